#pragma once
// The angle line tool (type 34): a picked datum line and an angle typed in
// the dialog; each line then starts at a clicked point, runs along the
// datum's direction turned by the angle and ends at the foot of the
// perpendicular from the pointer. Datum and angle stay after each line;
// the angle stays in the prototype between uses.

#include "core/draw_tools/CDataDraw.h"
#include "figures/elements/CDSline.h"

class CAngleLineDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CAngleLineDraw)
public:
    CAngleLineDraw() = default;
    explicit CAngleLineDraw(DRAWTYPE type) : CDataDraw(type) {}

    // --- Working line (the tool's codes, normalised) ---
    // From the start along the datum turned by the angle (degrees,
    // counter-clockwise) to the foot of the pointer; FALSE, unchanged, for
    // an empty datum.
    BOOL CalcAngleLine(const CDSline& datum, const CDPoint& start, const CDPoint& pointer, double angle);
    const CDSline& GetDrawSlineData() const { return m_drawSline; }
    double Angle() const { return m_dAngle; }
    BOOL IsEmptyDrawData() const override;

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void StartDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    enum class Step : DRAWSTEP { idle = kStepIdle, startPoint = 4, endPoint = 5 };

    // Mode 1 moves the line, 4 erases it, 7 draws it after a repaint.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    void ShowStepPrompt(ToolView* view, UINT id) const;
    // The line for a pointer position into the working line: what the
    // band shows and a click stores; an empty line when there is none.
    CDSline LineFor(const CDPoint& pointer);
    // The angle dialog until a valid angle or Cancel; Cancel ends the tool.
    void RunAngleDialog(ToolView* view);

    BOOL m_bSlineReverse = FALSE;
    double m_dAngle = 0.0;
    CDSline m_drawSline;
};
