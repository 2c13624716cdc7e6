#pragma once
// The window of CProArcDL (dialog 2011 "張出指定円弧"): the projection,
// fixed or by the mouse.

#include <QDialog>

class CProArcDL;
class QLineEdit;
class QRadioButton;

class ProArcWindow : public QDialog {
    Q_OBJECT
public:
    ProArcWindow(CProArcDL& dialog, QWidget* parent = nullptr);

private:
    void OnOk();

    CProArcDL& m_dialog;
    QRadioButton* m_mouse = nullptr;
    QRadioButton* m_fixed = nullptr;
    QLineEdit* m_projection = nullptr;
};
