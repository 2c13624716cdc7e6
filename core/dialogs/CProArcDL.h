#pragma once
// Dialog 2011 "張出指定円弧": the projection (bulge) of an arc, fixed
// ("張出固定", flag 1) or given by the mouse ("ﾏｳｽ指定", flag 0, the value
// field disabled).

#include "core/dialogs/ModalDialog.h"

class CProArcDL : public ModalDialog {
public:
    static constexpr UINT IDD = 2011;

    CProArcDL() : ModalDialog(IDD) {}

    void SpecifyFixedPro(int flag) { m_fixedProjection = flag; }
    int IsSpecifiedFixPro() const { return m_fixedProjection; }
    // Millimetres.
    void SetFixedProjection(double projection) { m_projection = projection; }
    double FixedProjection() const { return m_projection; }

    // OK: the flag of the checked radio button (unchanged for neither).
    void OnBnClickedOk(BOOL mouseChecked, BOOL fixedChecked);

private:
    int m_fixedProjection = 0;
    double m_projection = 0.0;
};
