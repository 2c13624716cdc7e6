#pragma once
// The dividing line tool (type 31): two picked lines, their ends joined
// pairwise by two connecting lines, and the N - 1 lines that divide the
// space between them into N equal parts. The result is shown through the
// view's repaints; Space swaps the pairing of the ends, a click stores the
// lines in one undo step. N stays in the prototype between uses.

#include "core/draw_tools/CDataDraw.h"
#include "figures/elements/CDSline.h"

#include <vector>

class CDivideDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CDivideDraw)
public:
    // The largest count the dialog takes: each part is a line of the
    // drawing, and an unbounded count would exhaust memory.
    static constexpr UINT kMaxDivideNum = 10000;

    CDivideDraw() = default;
    explicit CDivideDraw(DRAWTYPE type) : CDataDraw(type) {}

    // --- Result ---
    // The connecting lines and the dividing lines of the two lines: the
    // pairing joins start with start and end with end when sameDirection,
    // else crosswise. Each dividing line takes line1's codes and runs
    // towards +X (+Y); FALSE, nothing changed, when either line is empty.
    BOOL CalcDivideLines(const CDSline& line1, const CDSline& line2, UINT count, BOOL sameDirection);
    const std::vector<CDSline>& DivideLines() const { return m_aDivideLines; }
    UINT DivideNum() const { return m_nDivideNum; }
    BOOL IsEmptyDrawData() const override;

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void StartDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnKeyDown(ToolView* view, UINT key, UINT repeatCount, UINT flags) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    enum class Step : DRAWSTEP { idle = kStepIdle, secondLine = 4, result = 5 };

    // Mode 7: the connecting and the dividing lines.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    void ShowStepPrompt(ToolView* view, UINT id) const;
    // The count dialog until a valid count or Cancel; on OK the codes,
    // the pairing step and point input. FALSE when the tool has ended.
    BOOL RunDivideDialog(ToolView* view);
    // Back to picking the first line: cross cursor and grid adherence off.
    void StartPicking(ToolView* view);
    // One figure in the band's not-XOR way with the given pen codes.
    void DrawWithPen(ToolView* view, CDC* pDC, CFigureData& figure, UINT penType, UINT penWidth) const;
    void Recalculate();

    BOOL m_bSameDirection = TRUE;
    BOOL m_bSelectAttr = TRUE;
    BOOL m_bFirstPicked = FALSE;
    BOOL m_bSecondPicked = FALSE;
    UINT m_nDivideNum = 5;
    CDSline m_linkLine1;
    CDSline m_linkLine2;
    // Line 1 and line 2 as picked (normalised after picks), own codes kept.
    CDSline m_line1;
    CDSline m_line2;
    std::vector<int> m_aSlineReverse;
    std::vector<CDSline> m_aDivideLines;
};
