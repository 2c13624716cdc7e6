#pragma once
// Dialog 2051 "ハッチング数値指定": the values of a line hatching: pitch
// (mm), angle (degrees), number of lines per family and the spacing of the
// lines of one family (mm). The number is an unsigned integer field.

#include "core/dialogs/ModalDialog.h"

class CHatchingDlg : public ModalDialog {
public:
    static constexpr UINT IDD = 2051;

    CHatchingDlg() : ModalDialog(IDD) {}

    void SetHatchingPitch(double pitch) { m_pitch = pitch; }
    double GetHatchingPitch() const { return m_pitch; }
    void SetHatchingAngle(double angle) { m_angle = angle; }
    double GetHatchingAngle() const { return m_angle; }
    void SetHatchingNumber(unsigned number) { m_number = number; }
    unsigned GetHatchingNumber() const { return m_number; }
    void SetHatchingSpace(double space) { m_space = space; }
    double GetHatchingSpace() const { return m_space; }

private:
    double m_pitch = 100.0;
    double m_angle = 0.0;
    unsigned m_number = 1;
    double m_space = 10.0;
};
