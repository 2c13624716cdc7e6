#pragma once
// The cut-out tool: the user outlines a rectangle (type 34), a polygon
// ended by a double click (type 35) or a circle (type 36), and every line,
// polyline, circle and arc on a shown, unlocked layer loses what lies
// inside it. Other element kinds stay. The rubber band is a borrowed
// drawing-tool prototype (rectangle, continuous line or circle), never
// owned. Each cut is one undo step; the tool stays current afterwards.

#include "core/edit_tools/CGeomEdit.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/geometry/CDRect.h"

class CClipping : public CGeomEdit {
    VRD_DECLARE_DYNCREATE(CClipping)
public:
    static constexpr EDITTYPE kRectType = 34;
    static constexpr EDITTYPE kPolygonType = 35;
    static constexpr EDITTYPE kCircleType = 36;
    // The steps: nothing begun, a polygon being collected, the first point
    // of a rectangle or circle given.
    enum class Step : EDITSTEP { idle = 0, vertexes = 1, secondPoint = 5 };

    CClipping();
    explicit CClipping(EDITTYPE type);
    ~CClipping() override;

    // CGeomEdit's start, then no polygon vertexes.
    void InitializeFunc(ToolView* view) override;
    // The borrowed band is not drawn again after a repaint.
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonDblClk(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

    // --- Cutting along a region given in the view's millimetres: one undo
    // step (even when nothing changes), then lines, polylines, circles and
    // arcs in turn. The rectangle is normalised, the polygon closed. ---
    void ClippingRect(ToolView* view, const CDRect& rect);
    void ClippingPoint(ToolView* view, const CDCline& polygon);
    void ClippingCircl(ToolView* view, const CDCircle& circle);

    // Every vertex of the polyline inside the closed polygon, or in the
    // circle (border included); FALSE for an empty polygon, circle or polyline.
    BOOL IsLinePtInPolygon(const CDCline& polygon, const CDCline& polyline) const;
    BOOL IsLineInCircle(const CDCircle& circle, const CDCline& polyline) const;

protected:
    // --- Splitting at crossing points; the pieces are emptied first, take
    // the element's codes, are not selected, and empty ones are left out.
    // FALSE only without points. ---
    // Points ordered from the line's start to its end.
    BOOL DivideElement(const CDSline& line, const CDPointArray& points, CDSlineArray& pieces) const;
    // Points in any order; they are ordered along the polyline first.
    BOOL DivideElement(const CDCline& polyline, const CDPointArray& points, CDClineArray& pieces) const;
    // Points ordered counter-clockwise about the centre.
    BOOL DivideElement(const CDCircle& circle, const CDPointArray& points, CDArcArray& pieces) const;
    BOOL DivideElement(const CDArc& arc, const CDPointArray& points, CDArcArray& pieces) const;

    // Whether some line of the document, on any layer, has a part inside
    // the region (for the rectangle and the circle a crossing counts).
    BOOL IsClipping(ToolView* view, const CDRect& rect) const;
    BOOL IsClipping(ToolView* view, const CDCline& polygon) const;
    BOOL IsClipping(ToolView* view, const CDCircle& circle) const;

    CDPointArray m_aryVertex;

private:
    // The cut along a region of one variant (defined with the regions).
    template <class Region>
    void CutAlong(ToolView* view, const Region& region);
    Step CurrentStep() const { return static_cast<Step>(m_edStep); }
    void SetStep(Step step) { m_edStep = static_cast<EDITSTEP>(step); }
    // The rubber band's drawing type and the tool's prompt name of a type.
    int BandType() const;
    QString ToolName() const;
    // Borrows the band and lets it start at the point.
    void BorrowBand(ToolView* view, UINT flags, const CDPoint& point);
    // Lets the band erase itself and reset, then drops it.
    void ReleaseBand(ToolView* view, UINT flags, const CDPoint& point);
    void FinishRegion(ToolView* view, UINT flags, const CDPoint& point);
    void AddPolygonVertex(ToolView* view, UINT flags, const CDPoint& point);
};
