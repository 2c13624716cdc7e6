#pragma once
// Dialog 2010 "固定長円弧": the radius of an arc, fixed ("半径固定", flag 1)
// or given by the mouse ("ﾏｳｽ指定", flag 0, the radius field disabled), and
// its fixed angle in degrees.

#include "core/dialogs/ModalDialog.h"

class CFixArcDL : public ModalDialog {
public:
    static constexpr UINT IDD = 2010;

    CFixArcDL() : ModalDialog(IDD) {}

    void SpecifyFixedRad(int flag) { m_fixedRadius = flag; }
    int IsSpecifiedFixRad() const { return m_fixedRadius; }
    // Millimetres.
    void SetFixedArcRadius(double radius) { m_radius = radius; }
    double FixedArcRadius() const { return m_radius; }
    void SetFixedArcAngle(double angle) { m_angle = angle; }
    double FixedArcAngle() const { return m_angle; }

    // OK: the flag of the checked radio button (unchanged for neither).
    void OnBnClickedOk(BOOL mouseChecked, BOOL fixedChecked);

private:
    int m_fixedRadius = 0;
    double m_radius = 0.0;
    double m_angle = 0.0;
};
