#pragma once
// The B-spline (type 25) and C-spline (type 26) tools: clicked points are
// the control points of a uniform cubic B-spline or the points a
// Catmull-Rom curve passes through; each click from the third on fixes one
// more Bezier segment of the working spline, and Space or a double click
// adds the closing segment and stores the curve. A click on the last
// clicked point is ignored.

#include "core/draw_tools/CSplineDraw.h"

class CBSplineDraw : public CSplineDraw {
    VRD_DECLARE_DYNCREATE(CBSplineDraw)
public:
    CBSplineDraw() = default;
    explicit CBSplineDraw(DRAWTYPE type) : CSplineDraw(type) {}

    const CDPointArray& CtrlPoints() const { return m_ctrlPoints; }
    BOOL IsEmptyDrawData() const override;

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnKeyDown(ToolView* view, UINT key, UINT repeatCount, UINT flags) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonDblClk(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // Mode 1 moves the picture, 4 erases it and drops the last clicked
    // point, 2 draws the shortened curve, 7 draws the picture after a paint.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    enum class Step : DRAWSTEP { idle = kStepIdle, second = 1, points = 4 };

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    const QString& ToolName() const;
    void ShowStepPrompt(ToolView* view, Step step) const;
    static CDPoint CalcProportionPoint(const CDPoint& a, const CDPoint& b, double t);
    // Append the six Bezier points that continue the curve of the clicked
    // points with the next point; nothing with fewer than two points.
    void CalcBezierPointsFromBSpline(const CDPoint& next, CDPointArray& out) const;
    void CalcBezierPointsFromCatmullRom(const CDPoint& next, CDPointArray& out) const;
    // The conversion of the current drawing type.
    void CalcBezierPoints(const CDPoint& next, CDPointArray& out) const;
    // Six points: keep the first three, or the last three.
    static void ExtractBezierPointsFromBSpline(CDPointArray& points);
    static void FinallyBezierPointsFromBSpline(CDPointArray& points);
    // Removes the last clicked point; TRUE with the new last one (also the
    // datum point while the cross cursor shows) when points remain.
    BOOL CancelCtrlPoints(CDPoint& last);
    // The control polygon and the curve for a pointer position.
    void DrawPicture(ToolView* view, CDC* pDC, const CDPoint& point, BOOL withNext);
    // Adds the closing segment to the last clicked point and stores.
    void FinishCurve(ToolView* view);
    void DrawOnClient(ToolView* view, int mode);

    CDPointArray m_ctrlPoints;
    // The last left press added a point (a double click takes it back).
    BOOL m_bPressAdded = FALSE;
};
