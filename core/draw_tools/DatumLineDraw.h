#pragma once
// Base of the construction tools that build one line from picked datum
// figures and the pointer: the angle line, the perpendicular and the
// tangents. It holds the working line (the tool's codes, normalised) with
// its reversal flag, the band that follows the pointer, the first datum
// pick and the store of one line at a click. The subclass computes its
// line for a pointer position and names itself in the prompts.

#include "core/draw_tools/CDataDraw.h"
#include "figures/elements/CDSline.h"

class DatumLineDraw : public CDataDraw {
    VRD_DECLARE_DYNAMIC(DatumLineDraw)
public:
    // --- Working line ---
    const CDSline& GetDrawSlineData() const { return m_drawSline; }
    BOOL IsSlineReverse() const { return m_bSlineReverse; }
    BOOL IsEmptyDrawData() const override;

    // --- Events ---
    // The base start; the working line emptied.
    void InitializeFunc(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    // The band follows the pointer while it is on.
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    // Idle: the default command. A release after a press that took the
    // band off only clears the band flag; otherwise the tool starts again.
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    DatumLineDraw() = default;
    explicit DatumLineDraw(DRAWTYPE type) : CDataDraw(type) {}

    // --- What the subclass gives ---
    // Its line for the pointer into the working line (SetWorkingLine);
    // FALSE when there is none.
    virtual BOOL BuildLineFor(const CDPoint& pointer) = 0;
    // The tool's name, "%1" of its prompts.
    virtual QString ToolName() const = 0;

    // --- Working line ---
    // The working line from start to end with the tool's codes, normalised
    // (the flag tells whether that reversed it); TRUE.
    BOOL SetWorkingLine(const CDPoint& start, const CDPoint& end);
    // The line for a pointer position into the working line: what the band
    // shows and a click stores; an empty line when there is none.
    CDSline LineFor(const CDPoint& pointer);

    // --- Steps shared by the tools ---
    // Mode 1 moves the line, 4 erases it, 7 draws it after a repaint.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowStepPrompt(ToolView* view, UINT id) const;
    // The first pick: lines, polylines, circles and arcs at the point (the
    // selection cancelled when one was there already); the kind picked
    // (IsSelectedData).
    UINT PickDatum(ToolView* view, UINT flags, const CDPoint& point);
    // The steps of a line from a clicked start point (the angle line, the
    // perpendicular): the start click begins the band and asks for the end,
    // the end click stores the line and asks for the next start, the datum
    // kept.
    static constexpr DRAWSTEP kLineStartStep = 4;
    static constexpr DRAWSTEP kLineEndStep = 5;
    void ClickLineStart(ToolView* view, const CDPoint& point);
    void ClickLineEnd(ToolView* view, const CDPoint& point);
    // The click that ends a line: the line for the point stored in one
    // undo step (none when there is no line), its arrow codes the
    // document's current ones, swapped for a reversed line. The step stays.
    void StoreLineAt(ToolView* view, const CDPoint& point);

private:
    BOOL m_bSlineReverse = FALSE;
    CDSline m_drawSline;
};
