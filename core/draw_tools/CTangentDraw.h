#pragma once
// The tangent line tools: type 32 draws the line from a start point to
// where it touches one picked circle, type 33 the common tangent of two
// picked circles between its touching points. Of the possible tangents
// the one nearest the pointer follows it; a click stores it, normalised,
// and the tool waits for the next circle.

#include "core/draw_tools/CDataDraw.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"

class CTangentDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CTangentDraw)
public:
    CTangentDraw() = default;
    explicit CTangentDraw(DRAWTYPE type) : CDataDraw(type) {}

    // --- Working line (the tool's codes, normalised) ---
    // From the start point to the touching point nearer the pointer (a tie
    // takes the first); FALSE, unchanged, for an empty circle or a start
    // inside or on it.
    BOOL CalcPointTangent(const CDCircle& circle, const CDPoint& start, const CDPoint& pointer);
    // The common tangent whose line lies nearest the pointer; FALSE,
    // unchanged, when the circles have none (one inside the other).
    BOOL CalcTwoCircleTangent(const CDCircle& circle1, const CDCircle& circle2, const CDPoint& pointer);
    const CDSline& GetDrawSlineData() const { return m_drawSline; }
    BOOL IsSlineReverse() const { return m_bSlineReverse; }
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
    enum class Step : DRAWSTEP { idle = kStepIdle, secondCircle = 1, startPoint = 4, direction = 5 };

    // Mode 1 moves the tangent, 4 erases it, 7 draws it after a repaint.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    bool IsTwoCircleType() const;
    QString ToolName() const;
    // The tangent for a pointer position into the working line: what the
    // band shows and a click stores; an empty line when there is none.
    CDSline TangentFor(const CDPoint& pointer);
    // Circle 1 (and 2) taken with the document's codes, point input on.
    void TakeCircles(ToolView* view);
    // The direction step with the band on.
    void StartDirection(ToolView* view);
    void StartPicking(ToolView* view);

    BOOL m_bSlineReverse = FALSE;
    CDSline m_drawSline;
    CDCircle m_circle1;
    CDCircle m_circle2;
};
