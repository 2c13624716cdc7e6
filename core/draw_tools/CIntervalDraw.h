#pragma once
// The interval line tool (type 30): a number of lines parallel to a base
// line, or of arcs concentric with a base arc, at equal spacing on the side
// the mouse shows. The base is picked, or drawn from a start to an end point
// and then never stored. Spacing, number and the way of giving the base stay
// in the prototype; the attribute switch lives in the profile.

#include "core/draw_tools/CParallelDraw.h"

#include <vector>

class CIntervalDraw : public CParallelDraw {
    VRD_DECLARE_DYNCREATE(CIntervalDraw)
public:
    // More lines are refused: every mouse move rebuilds them all.
    static constexpr unsigned kMaxIntervalNumber = 10000;

    CIntervalDraw() = default;
    explicit CIntervalDraw(DRAWTYPE type) : CParallelDraw(type) {}

    // --- Constructions, with the side memory of the parallel tool ---
    // Line k (1 to number) is the datum moved by k x spacing to the point's
    // side. FALSE, nothing changed, for a spacing or number of 0 or when the
    // point has not changed side; an empty datum empties the lines.
    BOOL SetDrawIntervalLines(double spacing, const CDSline& datum, const CDPoint& point, unsigned number);
    // Arc k has the radius less (point inside) or plus k x spacing; arcs
    // whose radius would not stay above 0 are left out.
    BOOL SetDrawIntervalArcs(double spacing, const CDArc& datum, const CDPoint& point, unsigned number);
    const std::vector<CDSline>& GetDrawIntervalLines() const { return m_intervalSlines; }
    // FALSE, out untouched, while there are no arcs.
    BOOL GetDrawIntervalArcs(std::vector<CDArc>& out) const;
    BOOL IsEmptyDrawData() const override;
    double IntervalValue() const { return m_dIntervalValue; }
    unsigned IntervalNumber() const { return m_nIntervalNumber; }
    BOOL IsSpecifyElement() const { return m_bSpecifyElement; }

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void StartDialog(ToolView* view) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonDblClk(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    QString ToolName() const override;
    QString SelectAttrEntry() const override;

private:
    enum class IntervalStep : DRAWSTEP { start = kStepIdle, baseEnd = 4, side = 5 };
    IntervalStep StepNow() const { return static_cast<IntervalStep>(GetDrawStep()); }
    void SetIntervalStep(IntervalStep step) { SetDrawStep(static_cast<DRAWSTEP>(step)); }

    // The lines of a side or the arcs for a point, in the codes new
    // elements take.
    void IntervalLinesFor(const CDSline& datum, int side, double spacing, unsigned number,
                          std::vector<CDSline>& lines) const;
    void IntervalArcsFor(const CDArc& datum, const CDPoint& point, double spacing, unsigned number,
                         std::vector<CDArc>& arcs) const;
    // The dialog until valid values or Cancel; TRUE for OK.
    BOOL RunIntervalDialog();
    void PickBase(ToolView* view, UINT flags, const CDPoint& point);
    void TakeBaseEnd(ToolView* view, const CDPoint& point);
    // Builds the result for the current band point; TRUE when it changed.
    BOOL BuildForCurrent();
    void StoreResult(ToolView* view);
    // After a pick or a drawn base: the side step in point input.
    void EnterSideStep(ToolView* view);
    void ShowConditionPrompt(ToolView* view) const;
    void RubberBand(ToolView* view, CDC* pDC) override;

    BOOL m_bSpecifyElement = TRUE;
    double m_dIntervalValue = 1000.0;
    unsigned m_nIntervalNumber = 5;
    std::vector<CDSline> m_intervalSlines;
    std::vector<CDArc> m_intervalArcs;
};
