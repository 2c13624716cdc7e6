#pragma once
// Dialog 2012 "固定長楕円": the X and Y radii of an ellipse and its rotation
// angle, fixed ("回転角固定", flag 1) or given by the mouse ("ﾏｳｽ指定", flag
// 0, the angle field disabled).

#include "core/dialogs/ModalDialog.h"

class CFixEllipseDL : public ModalDialog {
public:
    static constexpr UINT IDD = 2012;

    CFixEllipseDL() : ModalDialog(IDD) {}

    // Millimetres.
    void SetFixedEllipseRadius(double radiusX, double radiusY);
    double FixedEllipseRadiusX() const { return m_radiusX; }
    double FixedEllipseRadiusY() const { return m_radiusY; }
    void SpecifyFixedRotAng(int flag) { m_fixedAngle = flag; }
    int IsSpecifiedFixRot() const { return m_fixedAngle; }
    // Degrees.
    void SetFixedEllipseRotAngle(double angle) { m_angle = angle; }
    double FixedEllipseRotAngle() const { return m_angle; }

    // OK: the flag of the checked radio button (unchanged for neither).
    void OnBnClickedOk(BOOL mouseChecked, BOOL fixedChecked);

private:
    int m_fixedAngle = 0;
    double m_radiusX = 0.0;
    double m_radiusY = 0.0;
    double m_angle = 0.0;
};
