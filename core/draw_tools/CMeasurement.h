#pragma once
// The measuring tool (type 43): the user clicks a chain of points and the
// tool reports its accumulated length or the area it encloses, in a
// message box or as a text placed by a position and a direction click.
// The kind and the placing switch come from its dialog and stay in the
// prototype from one start to the next. Only a placed value is stored.

#include "core/draw_tools/CMeasureDraw.h"
#include "figures/elements/CJChar.h"

class CMeasurement : public CMeasureDraw {
    VRD_DECLARE_DYNCREATE(CMeasurement)
public:
    static constexpr UINT kKindDistance = 1;
    static constexpr UINT kKindArea = 2;

    CMeasurement() = default;
    explicit CMeasurement(DRAWTYPE type) : CMeasureDraw(type) {}

    UINT GetMeasureKind() const { return m_nMeasureKind; }
    BOOL IsValuePlot() const { return m_bValuePlot; }

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    // The kind dialog; Cancel ends the tool.
    void StartDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnKeyDown(ToolView* view, UINT key, UINT repeatCount, UINT flags) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonDblClk(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // Drops the last point; FALSE when none was left or none remains, else
    // the new last point (the datum point while the cross cursor shows).
    BOOL CancelLinePoints(CDPoint& last);
    // The length of the chain; 0 below two points.
    double GetAccumulatedLength() const;
    // The area of the chain as a closed outline (mm²); 0 below three
    // points and for an outline that is not closed or crosses itself.
    double GetRegionArea() const;
    // Step 4 the chain to the cursor, step 3 the value text at the cursor,
    // step 5 the text turned towards the cursor with its guide line; thin
    // solid lines whatever the current pen.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    enum class Step : DRAWSTEP { idle = kStepIdle, position = 3, points = 4, direction = 5 };

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    void SetStep(Step step) { SetDrawStep(static_cast<DRAWSTEP>(step)); }
    // The chain through the first `count` points and the point.
    CDCline ChainTo(const CDPoint& point, qsizetype count) const;
    // The value text at the position, or at the first pick turned towards it.
    CJChar TextAt(const CDPoint& position) const;
    CJChar TextTurnedTo(const CDPoint& point) const;
    // Draws the figures in the band colour with a thin solid pen; texts as
    // their outline box.
    void DrawThinBand(ToolView* view, CDC* pDC, std::initializer_list<CFigureData*> figures) const;
    // The prompt of each step; while a length is measured the chain's
    // running total.
    void ShowStepPrompt(ToolView* view, Step step) const;
    // The result of the chain: a box, or the value text to place.
    void FinishMeasure(ToolView* view, const CDPoint* doubleClicked);
    // Back to the kind dialog from an idle or abandoned tool.
    void ReopenKindDialog(ToolView* view);

    UINT m_nMeasureKind = 0;
    BOOL m_bValuePlot = FALSE;
    CDPointArray m_aLinePoints;
    CJChar m_valueText;
};
