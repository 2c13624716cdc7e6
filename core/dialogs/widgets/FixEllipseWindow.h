#pragma once
// The window of CFixEllipseDL (dialog 2012 "固定長楕円"): the X and Y radii
// and the rotation angle, fixed or by the mouse.

#include <QDialog>

class CFixEllipseDL;
class QLineEdit;
class QRadioButton;

class FixEllipseWindow : public QDialog {
    Q_OBJECT
public:
    FixEllipseWindow(CFixEllipseDL& dialog, QWidget* parent = nullptr);

private:
    void OnOk();

    CFixEllipseDL& m_dialog;
    QLineEdit* m_radiusX = nullptr;
    QLineEdit* m_radiusY = nullptr;
    QRadioButton* m_mouse = nullptr;
    QRadioButton* m_fixed = nullptr;
    QLineEdit* m_angle = nullptr;
};
