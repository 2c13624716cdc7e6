#pragma once
// The window of CFixArcDL (dialog 2010 "固定長円弧"): the radius, fixed or
// by the mouse, and the fixed angle.

#include <QDialog>

class CFixArcDL;
class QLineEdit;
class QRadioButton;

class FixArcWindow : public QDialog {
    Q_OBJECT
public:
    FixArcWindow(CFixArcDL& dialog, QWidget* parent = nullptr);

private:
    void OnOk();

    CFixArcDL& m_dialog;
    QRadioButton* m_mouse = nullptr;
    QRadioButton* m_fixed = nullptr;
    QLineEdit* m_radius = nullptr;
    QLineEdit* m_angle = nullptr;
};
