#pragma once
// Dialog 2082 "イメージサイズ調整": two lengths measured on a placed picture
// (X and Y) and the real lengths they should have, in millimetres. The
// window's calculator works on the real-size field that last had the focus.
// The dialog checks no ranges.

#include "core/dialogs/ModalDialog.h"

class CAdjustSizeDlg : public ModalDialog {
public:
    static constexpr UINT IDD = 2082;
    static constexpr int kReferXLabel = 5275;
    static constexpr int kReferYLabel = 5276;
    static constexpr int kRealXEdit = 5272;
    static constexpr int kRealYEdit = 5273;
    static constexpr int kCalculatorButton = 5274;

    CAdjustSizeDlg() : ModalDialog(IDD) {}

    void SetReferX(double length) { m_referX = length; }
    void SetReferY(double length) { m_referY = length; }
    double ReferX() const { return m_referX; }
    double ReferY() const { return m_referY; }
    // The real lengths: set by the window on OK, read by the caller.
    void SetRealX(double length) { m_realX = length; }
    void SetRealY(double length) { m_realY = length; }
    double GetRealX() const { return m_realX; }
    double GetRealY() const { return m_realY; }

private:
    double m_referX = 0.0;
    double m_referY = 0.0;
    double m_realX = 0.0;
    double m_realY = 0.0;
};
