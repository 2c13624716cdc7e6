#pragma once
// The rectangle tools: type 6 takes two opposite corners, type 7 a width
// and height from its dialog, a base position (which point of the
// rectangle lies on the placement point), the placement point and a
// direction. A rectangle is stored as its four sides, each with no arrow
// at either end. Size and base position stay in the prototype for the
// next use. The type-6 prototype also draws the rectangle band of the
// cut-out and outline tools.

#include "core/draw_tools/CClineDraw.h"
#include "figures/geometry/CDSize.h"

class CRectanDraw : public CClineDraw {
    VRD_DECLARE_DYNCREATE(CRectanDraw)
public:
    // The arrow code "なし" that every side of a rectangle takes at both ends.
    static constexpr UINT kNoArrowCode = 14;

    CRectanDraw() = default;
    explicit CRectanDraw(DRAWTYPE type) : CClineDraw(type) {}

    // --- Working polyline (oriented counter-clockwise) ---
    // a, (b.x, a.y), b, (a.x, b.y), a with the tool's codes.
    void SetDrawRectanData(const CDPoint& a, const CDPoint& b);
    void SetDrawRectanData(const CDPointArray& points);
    // A copy with its own codes.
    void SetDrawRectanData(const CDCline& polyline);

    // --- Drawing for other tools: the rectangle in the pen selected in the
    // context, at the size its layer shows; nothing when the layer is
    // missing. The colour and fill arguments go to the polyline ---
    void DrawRectangle(ToolView* view, CDC* pDC, const CDCline& polyline, COLORREF color, int fill,
                       COLORREF fillColor);
    void DrawRectangle(ToolView* view, CDC* pDC, const CDPointArray& points, COLORREF color, int fill,
                       COLORREF fillColor);
    void DrawRectangle(ToolView* view, CDC* pDC, const CDPoint& a, const CDPoint& b, COLORREF color, int fill,
                       COLORREF fillColor);

    // --- Size of type 7 ---
    unsigned BasePosition() const { return m_nBasePosition; }
    const CDSize& RectSize() const { return m_sizeRect; }

    // --- Events ---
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
    // Mode 1 moves the band, 4 erases it, 7 draws it after a repaint.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    // Type 6 picks the second corner in step 5; type 7 places in step 4
    // and turns in step 5.
    enum class Step : DRAWSTEP { idle = kStepIdle, placement = 4, secondPoint = 5 };
    static constexpr DRAWTYPE kCornerType = 6;

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    bool IsSizeType() const { return GetDrawType() != kCornerType; }
    const QString& ToolName() const;
    // The size rectangle placed at the point and turned by the angle
    // (degrees, counter-clockwise), into the working polyline.
    void SetSpecifiedSizeRect(const CDPoint& point, double angle);
    // The band's figures for a band point: the rectangle and, while a
    // size rectangle is turned, the direction line.
    void BandFigures(const CDPoint& bandPoint, CDCline& rectangle, CDSline& direction);
    // Type 7 ready to place: codes read, polyline emptied, step 4.
    void ReadyToPlace(ToolView* view);
    // Stores the working polyline as four sides without arrows.
    void StoreRectangle(ToolView* view);
    // The size dialog until valid values or Cancel; TRUE for OK.
    BOOL RunSizeDialog();
    void DrawWorkingPolyline(ToolView* view, CDC* pDC, COLORREF color, int fill, COLORREF fillColor);

    unsigned m_nBasePosition = 1;
    CDSize m_sizeRect{10000.0, 5000.0};
};
