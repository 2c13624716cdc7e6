#pragma once
// The three-point arc tool (type 16): the arc from the first point through
// the second to the third. The bulge arc tool (type 18): the arc over a
// chord through a bulge point that the mouse gives on the chord's
// perpendicular bisector, or that lies at a fixed distance from the chord
// on the mouse's side. Both store the arc counter-clockwise with the
// document's start arrow at the end picked first. The bulge setting stays
// in the prototype for the next use.

#include "core/draw_tools/CArcDraw.h"

class CTreArcDraw : public CArcDraw {
    VRD_DECLARE_DYNCREATE(CTreArcDraw)
public:
    CTreArcDraw() = default;
    explicit CTreArcDraw(DRAWTYPE type) : CArcDraw(type) {}

    // --- Working arc ---
    // The counter-clockwise arc through the three points (tool's codes),
    // starting at the first unless the way from the first through the
    // second to the last runs clockwise; then it starts at the last and the
    // reverse flag is set (never cleared here). Empty for collinear points.
    void SetDrawTreArcData(const CDPoint& first, const CDPoint& passing, const CDPoint& last);
    // The bulge setting of type 18.
    BOOL IsFixedProjection() const { return m_bFixedProjection; }
    double FixedProjection() const { return m_dFixedProjection; }

    // --- Drawing for other tools ---
    // The arc through the three points in the pen selected in the context,
    // at the size its layer shows it; nothing when the layer is missing.
    void DrawTreArc(ToolView* view, CDC* pDC, const CDPoint& first, const CDPoint& passing, const CDPoint& last,
                    DWORD color);

    // --- Events ---
    // The bulge dialog (type 18); Cancel ends the tool.
    void StartDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // Mode 1 moves the band, 2 draws the first line, 3 draws the second
    // line and the arc, 4 erases the band, 7 draws it after a repaint.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    enum class Step : DRAWSTEP { idle = kStepIdle, secondPoint = 4, lastPoint = 5 };
    static constexpr DRAWTYPE kThreePointType = 16;

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    bool IsBulgeType() const { return GetDrawType() != kThreePointType; }
    const QString& ToolName() const;
    // The bulge point of type 18 for a mouse point: on the chord's
    // perpendicular bisector, at the fixed distance on the point's side of
    // the chord when the bulge is fixed.
    CDPoint BulgePoint(const CDPoint& mouse);
    // The working arc for a band point: through the three points (type 16)
    // or over the chord through the bulge point (type 18).
    void SetBandArc(const CDPoint& bandPoint);
    // The dialog until a valid bulge or Cancel; TRUE for OK.
    BOOL RunBulgeDialog();
    void ShowStepPrompt(ToolView* view, Step step) const;

    BOOL m_bFixedProjection = FALSE;
    double m_dFixedProjection = 1000.0;
};
