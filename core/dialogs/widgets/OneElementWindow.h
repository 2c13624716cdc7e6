#pragma once
// The window of COneElement (dialog 2002): caption, value with its title
// and unit, the option check box (hidden while its text is empty) and the
// calculator button, which works on the value field.

#include <QDialog>

class COneElement;
class QCheckBox;
class QLineEdit;

class OneElementWindow : public QDialog {
    Q_OBJECT
public:
    OneElementWindow(COneElement& dialog, QWidget* parent = nullptr);

private:
    void OnOk();

    COneElement& m_dialog;
    QLineEdit* m_value = nullptr;
    QCheckBox* m_option = nullptr;
};
