#pragma once
// The perpendicular line tool (type 35): a picked datum line, circle or
// arc (an arc counts as its whole circle); each line then starts at a
// clicked point, runs along the perpendicular through it (towards the
// foot on the line, or radially) and ends at the foot of the
// perpendicular from the pointer. The datum stays after each line.

#include "core/draw_tools/CDataDraw.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"

class CPerpendicDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CPerpendicDraw)
public:
    CPerpendicDraw() = default;
    explicit CPerpendicDraw(DRAWTYPE type) : CDataDraw(type) {}

    // --- Working line (the tool's codes, normalised); FALSE, unchanged,
    // for an empty datum or a start on it (no direction) ---
    BOOL CalcPerpendicToLine(const CDSline& datum, const CDPoint& start, const CDPoint& pointer);
    BOOL CalcPerpendicToCircle(const CDCircle& datum, const CDPoint& start, const CDPoint& pointer);
    const CDSline& GetDrawSlineData() const { return m_drawSline; }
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
    // The perpendicular for a pointer position into the working line: what
    // the band shows and a click stores; an empty line when there is none.
    CDSline LineFor(const CDPoint& pointer);
    // Takes the datum of a selection code; TRUE for a line, circle or arc.
    BOOL TakeDatum(ToolView* view, UINT picked);
    // The start point shared by both datum kinds: the foot on the datum
    // gives the direction, the pointer's foot on it the end.
    BOOL SetLineToFoot(const CDPoint& start, const CDPoint& foot, const CDPoint& pointer);

    BOOL m_bSlineReverse = FALSE;
    BOOL m_bLineDatum = FALSE;
    BOOL m_bCircleDatum = FALSE;
    CDSline m_drawSline;
    CDSline m_datumLine;
    // The datum circle, or the whole circle of the datum arc.
    CDCircle m_datumCircle;
};
