#pragma once
// The double line tool (type 29): two sides along a centre line clicked
// vertex by vertex, one at a left and one at a right width from it, with
// mitred corners and square ends; a centre line that ends on its first
// vertex gives closed sides. Only the sides are stored, as plain lines.
// The widths stay in the prototype.

#include "core/draw_tools/CParallelDraw.h"
#include "figures/elements/CDCline.h"

#include <vector>

class CDblLineDraw : public CParallelDraw {
    VRD_DECLARE_DYNCREATE(CDblLineDraw)
public:
    // Whether a centre line ending on its first vertex closes the sides.
    enum class Closing { open, closeOnFirstVertex };

    CDblLineDraw() = default;
    explicit CDblLineDraw(DRAWTYPE type) : CParallelDraw(type) {}

    // --- Sides of a whole centre line (its own end point the last) ---
    void SetDrawDoubleLine(const CDCline& centre, double leftWidth, double rightWidth);
    // The same for vertices in logical units of the view.
    void SetDrawDoubleLine(const std::vector<CPoint>& centre, double leftWidth, double rightWidth);
    // The sides built for the centre line, drawn at the size the left
    // side's layer shows, in the colour, with the pen selected in the context.
    void DrawDoubleLine(ToolView* view, CDC* pDC, const CDCline& centre, double leftWidth, double rightWidth,
                        COLORREF color);
    const CDCline& GetDrawDoubleLineLeft() const { return m_leftLine; }
    const CDCline& GetDrawDoubleLineRight() const { return m_rightLine; }
    BOOL IsEmptyDrawData() const override;
    double LeftWidth() const { return m_dLeftWidth; }
    double RightWidth() const { return m_dRightWidth; }

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void StartDialog(ToolView* view) override;
    void OnKeyDown(ToolView* view, UINT key, UINT repeatCount, UINT flags) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonDblClk(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    QString ToolName() const override;
    void ShowFirstPrompt(ToolView* view) override;
    // The sides for the centre line extended to the point, into the tool's
    // left and right polylines.
    void AddTmpPoints(const CDCline& centre, const CDPoint& point, double leftWidth, double rightWidth,
                      Closing closing);
    // Drops the last vertex; FALSE when there was none or none is left,
    // else the new last vertex, also the datum point while the cross
    // cursor shows.
    BOOL CancelCenterPoints(CDPoint& last);

private:
    enum class DoubleStep : DRAWSTEP { firstVertex = kStepIdle, vertices = 4 };
    // Band mode of a vertex click: the picture before the click erased
    // (mode 2 of the base's free modes).
    static constexpr int kEraseKeepingVertices = kRubberBandMode2;

    DoubleStep StepNow() const { return static_cast<DoubleStep>(GetDrawStep()); }
    // One side's points: offsets of every segment at the width to the side
    // (+1 left, -1 right), joined at their mitre points.
    void SidePoints(const CDSlineArray& segments, const CDSline& rubber, double width, int side, Closing closing,
                    const CDPoint& first, const CDPoint& point, CDPointArray& points) const;
    void BuildSides(const CDCline& centre, const CDPoint& point, double leftWidth, double rightWidth, Closing closing,
                    CDCline& left, CDCline& right) const;
    // The centre polyline of the clicked vertices, extended by the point.
    CDCline CentreThrough(const CDPoint& point) const;
    // Draws the centre line and the sides of the vertices and a band point.
    void DrawPicture(ToolView* view, CDC* pDC, const CDPoint& point);
    void RubberBand(ToolView* view, CDC* pDC) override;
    BOOL RunWidthDialog();
    void Finish(ToolView* view);
    void ShowVertexStartPrompt(ToolView* view) const;

    double m_dLeftWidth = 0.0;
    double m_dRightWidth = 0.0;
    CDPointArray m_centerPoints;
    CDCline m_centerLine;
    CDCline m_leftLine;
    CDCline m_rightLine;
};
