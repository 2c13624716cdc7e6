#pragma once
// The angle line tool (type 34): a picked datum line and an angle typed in
// the dialog; each line then starts at a clicked point, runs along the
// datum's direction turned by the angle and ends at the foot of the
// perpendicular from the pointer. Datum and angle stay after each line;
// the angle stays in the prototype between uses.

#include "core/draw_tools/DatumLineDraw.h"

class CAngleLineDraw : public DatumLineDraw {
    VRD_DECLARE_DYNCREATE(CAngleLineDraw)
public:
    CAngleLineDraw() = default;
    explicit CAngleLineDraw(DRAWTYPE type) : DatumLineDraw(type) {}

    // --- Working line (the tool's codes, normalised) ---
    // From the start along the datum turned by the angle (degrees,
    // counter-clockwise) to the foot of the pointer; FALSE, unchanged, for
    // an empty datum.
    BOOL CalcAngleLine(const CDSline& datum, const CDPoint& start, const CDPoint& pointer, double angle);
    double Angle() const { return m_dAngle; }

    // --- Events ---
    void StartDialog(ToolView* view) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    enum class Step : DRAWSTEP { idle = kStepIdle, startPoint = kLineStartStep, endPoint = kLineEndStep };

    BOOL BuildLineFor(const CDPoint& pointer) override;
    QString ToolName() const override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    // The angle dialog until a valid angle or Cancel; Cancel ends the tool.
    void RunAngleDialog(ToolView* view);

    double m_dAngle = 0.0;
};
