#pragma once
// The ellipse tools of points: type 20 takes the centre, the end of the
// first axis (radius X, whose direction is the rotation) and a point that
// fixes the second axis; type 21 the ellipse inscribed in the axis-
// parallel rectangle of two corners. The radii are never exchanged: either
// may be the larger. The fixed-size ellipse and the elliptic arc tools
// build on its working ellipse and its axis construction.

#include "core/draw_tools/CDataDraw.h"
#include "figures/elements/CDEllipse.h"

class CEllipseDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CEllipseDraw)
public:
    CEllipseDraw() = default;
    explicit CEllipseDraw(DRAWTYPE type) : CDataDraw(type) {}

    // --- Working ellipse ---
    // A copy, codes included.
    void SetDrawEllipseData(const CDEllipse& ellipse);
    // With the tool's codes.
    void SetDrawEllipseData(const CDPoint& centre, double radiusX, double radiusY, double rotAngle);
    // Radius X to the axis point along the rotation, radius Y to the
    // second-axis point.
    void SetDrawEllipseData(const CDPoint& centre, const CDPoint& axisPoint, const CDPoint& otherAxisPoint);
    // Inscribed in the rectangle of the two corners, not turned.
    void SetDrawEllipseData(const CDPoint& corner1, const CDPoint& corner2);
    const CDEllipse& GetDrawEllipseData() const { return m_drawEllipse; }
    BOOL IsEmptyDrawData() const override;

    // --- Drawing for other tools: the ellipse from the setter of the same
    // arguments in the pen selected in the context, at the size its layer
    // shows; nothing when the layer is missing ---
    void DrawEllipse(ToolView* view, CDC* pDC, const CDEllipse& ellipse, COLORREF color, BOOL paint,
                     COLORREF paintColor);
    void DrawEllipse(ToolView* view, CDC* pDC, const CDPoint& centre, double radiusX, double radiusY,
                     double rotAngle, COLORREF color, BOOL paint, COLORREF paintColor);

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // The point on the line through the centre at right angles to the
    // first axis whose distance from the centre is the point's component
    // along that line; (0, 0) when the axis point is the centre.
    CDPoint OtherAxisPoint(const CDPoint& centre, const CDPoint& axisPoint, const CDPoint& point) const;
    // The working ellipse emptied and given the tool's codes.
    void ResetWorkingEllipse();
    // Modes: 1 moves the last step's figures, 3 the line of the second
    // point, 4 erases the last step's figures, 5 draws (or erases) the
    // line of the second point, 7 draws the step's figures after a repaint.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

    CDEllipse m_drawEllipse;

private:
    enum class Step : DRAWSTEP { idle = kStepIdle, secondPoint = 4, lastPoint = 5 };

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    bool IsRectangleTool() const;
    QString ToolName() const;
    void OnAxisLButtonDown(ToolView* view, const CDPoint& point);
    void OnRectangleLButtonDown(ToolView* view, const CDPoint& point);
    void StoreEllipse(ToolView* view);
    void DrawWorkingEllipse(ToolView* view, CDC* pDC, COLORREF color, BOOL paint, COLORREF paintColor);
};
