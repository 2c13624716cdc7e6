#pragma once
// The circle tools of diameter: type 12 places circles of the diameter
// typed in its dialog, one a click, until the dialog is cancelled; type 13
// takes the two ends of a diameter. The preset diameter stays in the
// prototype.

#include "core/draw_tools/CCircleDraw.h"

class CDiaCircleDraw : public CCircleDraw {
    VRD_DECLARE_DYNCREATE(CDiaCircleDraw)
public:
    CDiaCircleDraw() = default;
    explicit CDiaCircleDraw(DRAWTYPE type) : CCircleDraw(type) {}

    double PresetDiameter() const { return m_dDiameter; }

protected:
    Kind ToolKind() const override;
    double PresetValue() const override { return m_dDiameter; }
    void SetPresetValue(double value) override { m_dDiameter = value; }
    void SetPresetCircle(const CDPoint& centre) override;
    void SetPickedCircle(const CDPoint& point) override;

private:
    double m_dDiameter = 10000.0;
};
