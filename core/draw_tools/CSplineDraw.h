#pragma once
// The spline tool (type 24), drawn the way a pen tool draws: the left
// button pressed at an anchor drags out the anchor's handle; the release
// point is the anchor's outgoing control point and its mirror image
// through the anchor the incoming one of the segment that ends there.
// Space or a double click stores the curve; right presses walk it back
// segment by segment. The B- and C-spline tools build on its working
// spline and its right-button release.

#include "core/draw_tools/CDataDraw.h"
#include "figures/elements/CDSpline.h"
#include "platform/CArray.h"

#include <initializer_list>

class CSplineDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CSplineDraw)
public:
    // The key that stores the curve.
    static constexpr UINT kKeySpace = 0x20;
    // Flag bit of a key message that repeats a held key.
    static constexpr UINT kKeyRepeatFlag = 0x4000;
    // Radius of the circle marker and half the side of the square marker,
    // in drawing millimetres, so that their size follows the zoom.
    static constexpr double kMarkerSize = 100.0;

    CSplineDraw() = default;
    explicit CSplineDraw(DRAWTYPE type) : CDataDraw(type) {}

    // --- Working spline ---
    void SetDrawSplineData(const CDSpline& spline);
    // From points in logical units with the tool's codes; the spline takes
    // them only when their count is one more than a multiple of three.
    void SetDrawSplineData(const CArray<CPoint>& points);
    const CDSpline& GetDrawSplineData() const { return m_drawSpline; }
    BOOL IsEmptyDrawData() const override;

    // --- Drawing for other tools (raster operation as the caller set it) ---
    // The spline becomes the working spline and is drawn in the colour
    // with its own pen at its layer's scale; nothing without its layer.
    void DrawSpline(ToolView* view, CDC* pDC, const CDSpline& spline, COLORREF color);
    void DrawSpline(ToolView* view, CDC* pDC, const CArray<CPoint>& points, COLORREF color);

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
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // Band mode of a left release: the old handle is erased.
    static constexpr int kRubberBandRelease = kRubberBandMode5;
    // Band mode after a withdrawal: the working spline is drawn again.
    static constexpr int kRubberBandShortened = kRubberBandMode2;

    // The handles of the whole working spline; drawing them twice erases them.
    void DrawingControlLine(ToolView* view, CDC* pDC);
    // The point symmetric to the point through the current anchor.
    CDPoint GetContSymPoint(const CDPoint& point) const;
    static void RectangleMarker(const CDPoint& point, CDCline& marker);
    static void CircleMarker(const CDPoint& point, CDCircle& marker);

    // Draws the figures not-XOR in the band colour with a pen of the type
    // and width, sized for the layer of the tool's layer code; nothing
    // without context, layer or pen.
    void DrawToolFigures(ToolView* view, CDC* pDC, UINT penType, UINT penWidth, BOOL geometric,
                         std::initializer_list<CFigureData*> figures) const;
    // The curve pen: the tool's pen type and width, geometric.
    void DrawCurve(ToolView* view, CDC* pDC, CDSpline& curve) const;
    // Stores the working spline with the current arrow codes at its ends
    // and starts the tool over.
    void StoreSpline(ToolView* view);
    // TRUE when the tool's layer code names a layer of the document.
    BOOL HasToolLayer(ToolView* view) const;
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

    CDSpline m_drawSpline;
    BOOL m_bDragging = FALSE;

private:
    enum class Step : DRAWSTEP { idle = kStepIdle, anchors = 4 };

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    // The current anchor and the pending outgoing control point.
    CDPoint& Anchor() { return Pick1(); }
    CDPoint& PendingControl() { return Pick2(); }
    // The working spline with the tentative segment for a pointer position.
    CDSpline CurveTo(const CDPoint& point);
    // The handle line through the pointer position and its markers.
    void DrawHandle(ToolView* view, CDC* pDC, const CDPoint& point);
    void DrawSplineWithOwnPen(ToolView* view, CDC* pDC, COLORREF color);
};
