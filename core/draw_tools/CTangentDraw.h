#pragma once
// The tangent line tools: type 32 draws the line from a start point to
// where it touches one picked circle, type 33 the common tangent of two
// picked circles between its touching points. Of the possible tangents
// the one nearest the pointer follows it; a click stores it, normalised,
// and the tool waits for the next circle.

#include "core/draw_tools/DatumLineDraw.h"
#include "figures/elements/CDCircle.h"

class CTangentDraw : public DatumLineDraw {
    VRD_DECLARE_DYNCREATE(CTangentDraw)
public:
    CTangentDraw() = default;
    explicit CTangentDraw(DRAWTYPE type) : DatumLineDraw(type) {}

    // --- Working line (the tool's codes, normalised) ---
    // From the start point to the touching point nearer the pointer (a tie
    // takes the first); FALSE, unchanged, for an empty circle or a start
    // inside or on it.
    BOOL CalcPointTangent(const CDCircle& circle, const CDPoint& start, const CDPoint& pointer);
    // The common tangent whose line lies nearest the pointer; FALSE,
    // unchanged, when the circles have none (one inside the other).
    BOOL CalcTwoCircleTangent(const CDCircle& circle1, const CDCircle& circle2, const CDPoint& pointer);

    // --- Events ---
    void StartDialog(ToolView* view) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    enum class Step : DRAWSTEP { idle = kStepIdle, secondCircle = 1, startPoint = 4, direction = 5 };

    BOOL BuildLineFor(const CDPoint& pointer) override;
    QString ToolName() const override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    bool IsTwoCircleType() const;
    // Circle 1 (and 2) taken with the document's codes, point input on.
    void TakeCircles(ToolView* view);
    // The direction step with the band on.
    void StartDirection(ToolView* view);
    void StartPicking(ToolView* view);

    CDCircle m_circle1;
    CDCircle m_circle2;
};
