#pragma once
// Dialog 2090 "計測": distance (kind 1) or area (kind 2) measuring, and
// whether the measured value is placed in the drawing. Any kind but 2
// opens as distance.

#include "core/dialogs/ModalDialog.h"

class CMeasurementDlg : public ModalDialog {
public:
    static constexpr UINT IDD = 2090;

    CMeasurementDlg() : ModalDialog(IDD) {}

    void SetMeasurementType(unsigned kind) { m_kind = kind; }
    unsigned GetMeasurementType() const { return m_kind; }
    void SetValuePlotState(int state) { m_plotValue = state; }
    int IsValuePlotState() const { return m_plotValue; }

    // OK: kind 2 when "面積" is checked and "距離" is not, else 1.
    void OnBnClickedOk(BOOL distanceChecked, BOOL areaChecked)
    {
        m_kind = areaChecked && !distanceChecked ? 2u : 1u;
    }

private:
    unsigned m_kind = 0;
    int m_plotValue = 0;
};
