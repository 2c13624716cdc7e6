#pragma once
// The polygon area tool (type 48): vertices one click each; Space (three
// vertices or more) or a double click (which first takes back the vertex
// its own press added) closes the polygon and stores it. A click on the
// first vertex is ignored; a right click takes back the last vertex.

#include "core/draw_tools/CAreaDraw.h"
#include "figures/elements/CDCline.h"
#include "platform/CArray.h"

class CAreaPolyDraw : public CAreaDraw {
    VRD_DECLARE_DYNCREATE(CAreaPolyDraw)
public:
    CAreaPolyDraw() = default;
    explicit CAreaPolyDraw(DRAWTYPE type) : CAreaDraw(type) {}

    // The working polyline from points in logical units, with the tool's
    // codes, oriented counter-clockwise.
    void SetAreaPolyData(const CArray<CPoint>& points);
    // The working outline becomes the working polyline, shown.
    void SetAreaData();
    // Removes the last vertex; FALSE when there was none or none is left,
    // else TRUE with the new last vertex in logical units.
    BOOL CancelPolyPoints(CPoint& last);
    const CDCline& AreaCline() const { return m_areaCline; }

    BOOL IsEmptyDrawData() const override;
    void InitializeFunc(ToolView* view) override;
    void OnKeyDown(ToolView* view, UINT key, UINT repeatCount, UINT flags) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonDblClk(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    enum class Step : DRAWSTEP { idle = kStepIdle, nextVertex = 4 };

    BandFigures BandFiguresAt(const CDPoint& point) override;

private:
    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    // Appends the first vertex and stores the closed polygon.
    void CloseAndStore(ToolView* view);

    CDCline m_areaCline;
};
