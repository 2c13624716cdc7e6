#pragma once
// The continuous line tool (type 5): clicked vertices make a chain that
// Space or a double click ends; the chain is stored as one line per
// segment in the clicked direction, the start arrow on the first segment's
// start and the end arrow on the last segment's end. Right clicks walk the
// chain back vertex by vertex. The rectangle and polygon tools build on
// its vertex list; other tools borrow DrawContinuousLine.

#include "core/draw_tools/CDataDraw.h"
#include "figures/elements/CDCline.h"
#include "platform/CArray.h"

class CClineDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CClineDraw)
public:
    // The key that ends a chain.
    static constexpr UINT kKeySpace = 0x20;
    // Flag bit of a key message that repeats a held key.
    static constexpr UINT kKeyRepeatFlag = 0x4000;

    CClineDraw() = default;
    explicit CClineDraw(DRAWTYPE type) : CDataDraw(type) {}

    // --- Working polyline ---
    void SetDrawClineData(const CDCline& polyline);
    // Through the points with the tool's codes (repeated points dropped).
    void SetDrawClineData(const CDPointArray& points);
    const CDCline& GetDrawClineData() const { return m_drawCline; }
    const CDPointArray& ClinePoints() const { return m_aClinePoints; }
    BOOL IsEmptyDrawData() const override;

    // --- Drawing for other tools (raster operation as the caller set it) ---
    // The polyline in its own pen type and width, in its own colour when
    // the colour is 0, else in the colour, at the size of the stored
    // elements; the fill switch and colour go to the polyline. Nothing when
    // its layer or pen is missing.
    void DrawContinuousLine(ToolView* view, CDC* pDC, const CDCline& polyline, COLORREF color, BOOL fill,
                            COLORREF fillColor);
    // The same through the points with the tool's codes.
    void DrawContinuousLine(ToolView* view, CDC* pDC, const CDPointArray& points, COLORREF color, BOOL fill,
                            COLORREF fillColor);

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnKeyDown(ToolView* view, UINT key, UINT repeatCount, UINT flags) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonDblClk(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    enum class Step : DRAWSTEP { idle = kStepIdle, vertices = 4 };

    // Removes the last vertex; TRUE with the new last vertex (also the
    // datum point while the cross cursor is shown) when one remains.
    BOOL CancelClinePoints(CDPoint& last);
    // Mode 1 moves the band, 3 shows a vertex just added, 4 erases the
    // band and drops the last vertex, 7 draws the band after a repaint.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

    CDPointArray m_aClinePoints;
    CDCline m_drawCline;

private:
    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    void ShowStepPrompt(ToolView* view, Step step) const;
    // The polyline through the vertices and then the point, with the
    // tool's codes; `vertexCount` of the vertices from the first.
    CDCline ChainTo(const CDPoint& point, qsizetype vertexCount) const;
    // Stores the chain (one line per segment) and starts again.
    void FinishChain(ToolView* view);
    void DrawPolylineWithOwnPen(ToolView* view, CDC* pDC, COLORREF color, BOOL fill, COLORREF fillColor);
};
