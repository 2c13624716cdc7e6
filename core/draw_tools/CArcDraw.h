#pragma once
// The arc tool (type 15): centre, start point (which fixes the radius) and
// end point (which fixes only the direction); the arc runs counter-
// clockwise from the start. It is stored with the document's start arrow
// at the end the user picked first. The three-point and fixed arc tools
// build on its working arc and its storing; other tools make unregistered
// instances to build arcs and to draw assist arcs with DrawArc.

#include "core/draw_tools/CDataDraw.h"
#include "figures/elements/CDArc.h"

class CArcDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CArcDraw)
public:
    CArcDraw() = default;
    explicit CArcDraw(DRAWTYPE type) : CDataDraw(type) {}

    // --- Working arc ---
    // A copy, normalised counter-clockwise; the reverse flag tells whether
    // it was turned round.
    void SetDrawArcData(const CDArc& arc);
    // With the tool's codes, then normalised the same way.
    void SetDrawArcData(const CDPoint& centre, double radius, int direction, double start, double sweep);
    // Counter-clockwise from the start point's direction to the end
    // point's, radius from the start point; the reverse flag stays.
    void SetDrawArcData(const CDPoint& centre, const CDPoint& start, const CDPoint& end);
    CDArc* GetDrawArcData() { return &m_drawArc; }
    BOOL IsArcReverse() const { return m_bArcReverse; }
    BOOL IsEmptyDrawData() const override;

    // --- Drawing for other tools (raster operation as the caller set it) ---
    // The arc in its own pen type and width, in its own colour when the
    // colour is 0, else in the colour, at the document's scale; nothing
    // when its layer or pen is missing.
    void DrawArc(ToolView* view, CDC* pDC, const CDArc& arc, COLORREF color);
    void DrawArc(ToolView* view, CDC* pDC, const CDPoint& centre, double radius, int direction, double start,
                 double sweep, COLORREF color);

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // Modes: 1 moves line and arc, 3 moves line and circle, 4 erases line
    // and arc, 5 erases line and circle, 7 draws the step's figures.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;
    // Stores the working arc in one undo step with the document's current
    // arrow codes, exchanged when the arc was turned round, and starts again.
    void StoreArc(ToolView* view);

    BOOL m_bArcReverse = FALSE;
    CDArc m_drawArc;

private:
    enum class Step : DRAWSTEP { idle = kStepIdle, startPoint = 4, endPoint = 5 };

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    void ShowStepPrompt(ToolView* view, Step step) const;
    void DrawWorkingArc(ToolView* view, CDC* pDC, COLORREF color);
};
