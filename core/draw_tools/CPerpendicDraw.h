#pragma once
// The perpendicular line tool (type 35): a picked datum line, circle or
// arc (an arc counts as its whole circle); each line then starts at a
// clicked point, runs along the perpendicular through it (towards the
// foot on the line, or radially) and ends at the foot of the
// perpendicular from the pointer. The datum stays after each line.

#include "core/draw_tools/DatumLineDraw.h"
#include "figures/elements/CDCircle.h"

class CPerpendicDraw : public DatumLineDraw {
    VRD_DECLARE_DYNCREATE(CPerpendicDraw)
public:
    CPerpendicDraw() = default;
    explicit CPerpendicDraw(DRAWTYPE type) : DatumLineDraw(type) {}

    // --- Working line (the tool's codes, normalised); FALSE, unchanged,
    // for an empty datum or a start on it (no direction) ---
    BOOL CalcPerpendicToLine(const CDSline& datum, const CDPoint& start, const CDPoint& pointer);
    BOOL CalcPerpendicToCircle(const CDCircle& datum, const CDPoint& start, const CDPoint& pointer);

    // --- Events ---
    // The base start; the datum forgotten.
    void InitializeFunc(ToolView* view) override;
    void StartDialog(ToolView* view) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    enum class Step : DRAWSTEP { idle = kStepIdle, startPoint = kLineStartStep, endPoint = kLineEndStep };

    BOOL BuildLineFor(const CDPoint& pointer) override;
    QString ToolName() const override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    // Takes the datum of a selection code; TRUE for a line, circle or arc.
    BOOL TakeDatum(ToolView* view, UINT picked);
    // The start point shared by both datum kinds: the foot on the datum
    // gives the direction, the pointer's foot on it the end.
    BOOL SetLineToFoot(const CDPoint& start, const CDPoint& foot, const CDPoint& pointer);

    BOOL m_bLineDatum = FALSE;
    BOOL m_bCircleDatum = FALSE;
    CDSline m_datumLine;
    // The datum circle, or the whole circle of the datum arc.
    CDCircle m_datumCircle;
};
