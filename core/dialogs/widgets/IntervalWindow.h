#pragma once
// The window of CIntervalDlg (dialog 2049 "等間隔線分"): spacing, number of
// lines (an integer field), the optional check box and how the base line
// is given.

#include <QDialog>

class CIntervalDlg;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class IntervalWindow : public QDialog {
    Q_OBJECT
public:
    IntervalWindow(CIntervalDlg& dialog, QWidget* parent = nullptr);

private:
    void OnOk();

    CIntervalDlg& m_dialog;
    QLineEdit* m_spacing = nullptr;
    QLineEdit* m_number = nullptr;
    QCheckBox* m_option = nullptr;
    QRadioButton* m_draw = nullptr;
    QRadioButton* m_pick = nullptr;
};
