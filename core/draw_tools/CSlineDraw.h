#pragma once
// The single line tool (type 4): a start point, then an end point stores
// one line, normalised to run towards +X (or +Y), its arrow codes staying
// where the user drew them. Other tools borrow it, registered or not, to
// draw lines with DrawSingleLine.

#include "core/draw_tools/CDataDraw.h"
#include "figures/elements/CDSline.h"

class CSlineDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CSlineDraw)
public:
    CSlineDraw() = default;
    explicit CSlineDraw(DRAWTYPE type) : CDataDraw(type) {}

    // --- Working line ---
    // The working line becomes a copy of the line, normalised.
    void SetDrawSlineData(const CDSline& line);
    // The working line from the points with the tool's codes, normalised.
    void SetDrawSlineData(const CDPoint& start, const CDPoint& end);
    const CDSline& GetDrawSlineData() const { return m_drawSline; }
    // The last normalisation swapped the working line's ends.
    BOOL IsSlineReverse() const { return m_bSlineReverse; }
    BOOL IsEmptyDrawData() const override;

    // --- Drawing for other tools (raster operation as the caller set it) ---
    // The line in its own pen type and width, in its own colour when the
    // colour is 0, else in the colour, at the size of the stored elements;
    // nothing when its layer or pen is missing. The working line becomes
    // the line, normalised.
    void DrawSingleLine(ToolView* view, CDC* pDC, const CDSline& line, COLORREF color);
    // The same for the line between the points with the tool's codes.
    void DrawSingleLine(ToolView* view, CDC* pDC, const CDPoint& start, const CDPoint& end, COLORREF color);

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    enum class Step : DRAWSTEP { idle = kStepIdle, endPoint = 5 };

    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    void ShowStepPrompt(ToolView* view, Step step) const;
    // The line from the start point to the point with the tool's codes,
    // normalised: what the band shows and what a click stores.
    CDSline LineTo(const CDPoint& end) const;
    void DrawLineWithOwnPen(ToolView* view, CDC* pDC, COLORREF color);

    BOOL m_bSlineReverse = FALSE;
    CDSline m_drawSline;
};
