// The cut-out itself: each element kind against the rectangle, the polygon
// or the circle, brought into the element's layer space, and the pieces
// written back.
#include "core/edit_tools/CClipping.h"

#include "core/document/CVrdDoc.h"
#include "core/edit_tools/LineDivision.h"
#include "core/edit_tools/SplitElementWriter.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/geometry/CGeoArc.h"

#include <algorithm>
#include <type_traits>

namespace {

// The fixed point about which the three region types are scaled into a layer's space.
const CDPoint kClipOrigin(0.0, 0.0);

// What the cut does to one element.
enum class ClipVerdict { keep, remove, cut };

// The region of one variant in one layer's space, with the tests of the
// variant. `Inside` is the test of a piece's midpoint (or of a single point).
class RectRegion {
public:
    // The tool is not needed here; it is accepted so that CutAlong can treat the three region
    // types alike.
    RectRegion(const CClipping&, const CDRect& rect) : m_rect(rect) {}
    // Returns a new region and leaves this one in the view's millimetres, since the same source is
    // scaled afresh for the next element.
    RectRegion Scaled(const CClipping& tool, double factor) const
    {
        const CGeometry geo;
        CDPoint topLeft = m_rect.TopLeft();
        CDPoint bottomRight = m_rect.BottomRight();
        geo.MovePtMagnif(factor, kClipOrigin, topLeft);
        geo.MovePtMagnif(factor, kClipOrigin, bottomRight);
        CDRect rect;
        rect.SetDRect(topLeft, bottomRight);
        return RectRegion(tool, rect);
    }
    bool Inside(const CDPoint& point) const { return m_rect.PtInDRect(point) != FALSE; }
    ClipVerdict Judge(const CDSline& line, CDPointArray& points) const
    {
        if (CGeoLine().PtIntersectRgn(m_rect, line, points)) {
            return ClipVerdict::cut;
        }
        // Without a crossing the line lies wholly on one side, so both ends inside means all of it
        // is inside.
        return Inside(line.StartPt()) && Inside(line.EndPt()) ? ClipVerdict::remove : ClipVerdict::keep;
    }
    ClipVerdict Judge(const CDCline& polyline, CDPointArray& points) const
    {
        // Testing for containment first is enough here: a rectangle is convex, so edges between
        // inner vertexes cannot leave it.
        if (polyline.LineInRect(m_rect)) {
            return ClipVerdict::remove;
        }
        return CGeoLine().PtIntersectRgn(m_rect, polyline, points) ? ClipVerdict::cut : ClipVerdict::keep;
    }
    bool PolylineInside(const CDCline& piece) const
    {
        // A piece does not cross the outline between its ends, so one vertex decides. The first
        // may be a crossing on the border itself, hence the second. Two-point pieces, whose second
        // point may also be a crossing, are judged by their midpoint in CutAlong instead.
        return piece.Points().GetSize() > 1 && Inside(piece.Points()[1]);
    }
    ClipVerdict Judge(const CDCircle& circle, CDPointArray& points) const
    {
        if (circle.LineInRect(m_rect)) {
            return ClipVerdict::remove;
        }
        return CGeoCircle().PtIntersectRgn(circle, m_rect, points) ? ClipVerdict::cut : ClipVerdict::keep;
    }
    ClipVerdict Judge(const CDArc& arc, CDPointArray& points) const
    {
        if (arc.LineInRect(m_rect)) {
            return ClipVerdict::remove;
        }
        return CGeoArc().PtIntersectArc(arc, m_rect, points) ? ClipVerdict::cut : ClipVerdict::keep;
    }

private:
    CDRect m_rect;
};

class PolygonRegion {
public:
    PolygonRegion(const CClipping& tool, const CDCline& polygon) : m_tool(tool), m_polygon(polygon) {}
    PolygonRegion Scaled(const CClipping& tool, double factor) const
    {
        CDCline polygon(m_polygon);
        polygon.ModifySize(kClipOrigin, factor);
        return PolygonRegion(tool, polygon);
    }
    bool Inside(const CDPoint& point) const { return m_polygon.PtInCloseCline(point) != FALSE; }
    ClipVerdict Judge(const CDSline& line, CDPointArray& points) const
    {
        if (CGeoLine().PtIntersectRgn(m_polygon, line, points)) {
            return ClipVerdict::cut;
        }
        return Inside(line.StartPt()) && Inside(line.EndPt()) ? ClipVerdict::remove : ClipVerdict::keep;
    }
    ClipVerdict Judge(const CDCline& polyline, CDPointArray& points) const
    {
        // Crossings are tested before containment, the reverse of the rectangle and the circle: a
        // polygon may be concave, and an edge between two inner vertexes can then leave it and
        // come back.
        if (CGeoLine().PtIntersection(m_polygon, polyline, points)) {
            return ClipVerdict::cut;
        }
        return m_tool.IsLinePtInPolygon(m_polygon, polyline) ? ClipVerdict::remove : ClipVerdict::keep;
    }
    bool PolylineInside(const CDCline& piece) const { return m_tool.IsLinePtInPolygon(m_polygon, piece) != FALSE; }
    ClipVerdict Judge(const CDCircle& circle, CDPointArray& points) const
    {
        if (CGeoCircle().PtIntersectRgn(circle, m_polygon, points)) {
            // The crossings come in the polygon's order; the pieces need them
            // counter-clockwise about the centre.
            const CGeometry geo;
            // Crossings met at 200, 20 and 110 degrees become 20, 110, 200. Unsorted,
            // DivideElement would join the wrong neighbours and produce overlapping arcs.
            std::stable_sort(points.begin(), points.end(), [&](const CDPoint& a, const CDPoint& b) {
                return geo.GetLineAngle(circle.CenterPt(), a) < geo.GetLineAngle(circle.CenterPt(), b);
            });
            return ClipVerdict::cut;
        }
        // With no crossing, one point speaks for the whole circle. For centre (10, 5) and radius 3
        // it is (13, 5). A circle drawn around the polygon has this point outside and is kept.
        const CDPoint east(circle.CenterPtX() + circle.Radius(), circle.CenterPtY());
        return Inside(east) ? ClipVerdict::remove : ClipVerdict::keep;
    }
    ClipVerdict Judge(const CDArc& arc, CDPointArray& points) const
    {
        if (CGeoArc().PtIntersectArc(arc, m_polygon, points)) {
            return ClipVerdict::cut;
        }
        // An arc that does not cross the outline lies on one side of it, so its start point
        // decides.
        return Inside(arc.StartPt()) ? ClipVerdict::remove : ClipVerdict::keep;
    }

private:
    // Held by reference for its inside tests, so a region must not outlive the tool; CutAlong's
    // regions last no longer than the call.
    const CClipping& m_tool;
    CDCline m_polygon;
};

class CircleRegion {
public:
    CircleRegion(const CClipping& tool, const CDCircle& circle) : m_tool(tool), m_circle(circle) {}
    CircleRegion Scaled(const CClipping& tool, double factor) const
    {
        CDCircle circle(m_circle);
        circle.ModifySize(kClipOrigin, factor);
        return CircleRegion(tool, circle);
    }
    bool Inside(const CDPoint& point) const { return m_circle.PtInCircle(point) != FALSE; }
    ClipVerdict Judge(const CDSline& line, CDPointArray& points) const
    {
        points.RemoveAll();
        if (CGeoCircle().PtIntersectRgn(m_circle, line, points)) {
            // A line with both ends on the circle is a chord and lies inside between them. It is
            // removed at once, as dividing it at its own ends would gain nothing.
            const bool chord = m_circle.PtOnCircle(line.StartPt()) && m_circle.PtOnCircle(line.EndPt());
            return chord ? ClipVerdict::remove : ClipVerdict::cut;
        }
        return Inside(line.StartPt()) && Inside(line.EndPt()) ? ClipVerdict::remove : ClipVerdict::keep;
    }
    ClipVerdict Judge(const CDCline& polyline, CDPointArray& points) const
    {
        // A circle is convex, so a polyline whose vertexes are all inside cannot leave it.
        if (m_tool.IsLineInCircle(m_circle, polyline)) {
            return ClipVerdict::remove;
        }
        return CGeoCircle().PtIntersectRgn(m_circle, polyline, points) ? ClipVerdict::cut : ClipVerdict::keep;
    }
    bool PolylineInside(const CDCline& piece) const { return m_tool.IsLineInCircle(m_circle, piece) != FALSE; }
    ClipVerdict Judge(const CDCircle& circle, CDPointArray& points) const
    {
        points.RemoveAll();
        // No sorting is needed, unlike with the polygon: two different circles meet in at most two
        // points, and two points yield the same pair of arcs in either order.
        if (CGeoCircle().PtIntersectRgn(circle, m_circle, points)) {
            return ClipVerdict::cut;
        }
        const CDPoint east(circle.CenterPtX() + circle.Radius(), circle.CenterPtY());
        return Inside(east) ? ClipVerdict::remove : ClipVerdict::keep;
    }
    ClipVerdict Judge(const CDArc& arc, CDPointArray& points) const
    {
        CDArc whole;
        // The region's circle becomes an arc because the crossings are computed between two arcs
        // here.
        m_circle.CopyCircleToArc(whole);
        if (CGeoArc().PtIntersectArc(arc, whole, points)) {
            return ClipVerdict::cut;
        }
        return Inside(arc.StartPt()) ? ClipVerdict::remove : ClipVerdict::keep;
    }

private:
    const CClipping& m_tool;
    CDCircle m_circle;
};

// Takes centre, radius and codes from the source, which may be a circle or an arc. Angles are in
// degrees, and the sweep runs counter-clockwise from the start.
CDArc ClipArcPiece(const CDCircle& source, double start, double sweep)
{
    return CDArc(source.CenterPt(), source.Radius(), 0, start, sweep, source.LayerCode(), source.ColorCode(),
                 source.TypeCode(), source.WidthCode(), 0);
}

// The opening from one angle to the next, counter-clockwise.
double ClipOpening(double from, double to)
{
    // From 350 to 20 degrees the difference is -330, which becomes an opening of 30. Equal angles
    // give 0, not a full turn.
    const double opening = CGeometry().DiscrimSub(to, from);
    return opening < 0.0 ? opening + 360.0 : opening;
}

}  // namespace

// ----- Splitting ------------------------------------------------------------

BOOL CClipping::DivideElement(const CDSline& line, const CDPointArray& points, CDSlineArray& pieces) const
{
    return LineDivision::DivideAtPoints(line, points, pieces);
}

// Walks the segments once, closing a piece at each crossing and starting the next one there.
// Vertexes (0,0), (10,0), (10,10) with crossings (4,0) and (10,6) give (0,0)-(4,0), then
// (4,0)-(10,0)-(10,6), then (10,6)-(10,10).
BOOL CClipping::DivideElement(const CDCline& polyline, const CDPointArray& points, CDClineArray& pieces) const
{
    pieces.RemoveAll();
    if (points.IsEmpty()) {
        return FALSE;
    }
    const CGeometry geo;
    const CDPointArray& vertexes = polyline.Points();
    CDPointArray ordered(points);
    // The walk below moves through the crossings with a single index, so they must come in the
    // polyline's own order; one out of place would hold up those after it.
    geo.SortPoints(vertexes, ordered);
    CDPointArray current;
    // A vertex that is also a crossing point appears once in its pieces.
    const auto append = [&current](const CDPoint& point) {
        if (current.IsEmpty() || current[current.GetSize() - 1] != point) {
            current.Add(point);
        }
    };
    const auto emitPiece = [&]() {
        CDCline piece;
        piece.SetDCline(current, polyline.LayerCode(), polyline.ColorCode(), polyline.TypeCode(),
                        polyline.WidthCode(), 0);
        if (!piece.IsClineEmpty()) {
            pieces.Add(piece);
        }
    };
    qsizetype next = 0;
    for (qsizetype i = 0; i + 1 < vertexes.GetSize(); ++i) {
        append(vertexes[i]);
        // A loop, because one segment can hold several crossings. A crossing on a shared vertex is
        // used up by the earlier segment.
        while (next < ordered.GetSize() && geo.PtOnSegment(vertexes[i], vertexes[i + 1], ordered[next])) {
            append(ordered[next]);
            emitPiece();
            current.RemoveAll();
            current.Add(ordered[next]);
            ++next;
        }
    }
    if (!vertexes.IsEmpty()) {
        // The loop adds just the start of a segment, so the last vertex is still missing from the
        // final piece.
        append(vertexes[vertexes.GetSize() - 1]);
    }
    emitPiece();
    return TRUE;
}

BOOL CClipping::DivideElement(const CDCircle& circle, const CDPointArray& points, CDArcArray& pieces) const
{
    pieces.RemoveAll();
    if (points.IsEmpty()) {
        return FALSE;
    }
    const CGeometry geo;
    const qsizetype count = points.GetSize();
    for (qsizetype i = 0; i < count; ++i) {
        const double from = geo.GetLineAngle(circle.CenterPt(), points[i]);
        // The index wraps, so the last piece runs back to the first crossing. Crossings at 20, 110
        // and 200 degrees give openings of 90, 90 and 180. A single crossing pairs with itself and
        // gives 0.
        const double to = geo.GetLineAngle(circle.CenterPt(), points[(i + 1) % count]);
        const CDArc piece = ClipArcPiece(circle, from, ClipOpening(from, to));
        if (!piece.IsArcEmpty()) {
            pieces.Add(piece);
        }
    }
    return TRUE;
}

BOOL CClipping::DivideElement(const CDArc& arc, const CDPointArray& points, CDArcArray& pieces) const
{
    pieces.RemoveAll();
    if (points.IsEmpty()) {
        return FALSE;
    }
    const CGeometry geo;
    // Carries the end of one piece over as the start of the next. An arc from 10 to 100 degrees
    // crossed at 40 and 70 gives three pieces of 30 degrees.
    double from = arc.StartAngle();
    const auto addPiece = [&](double to) {
        const CDArc piece = ClipArcPiece(arc, from, ClipOpening(from, to));
        if (!piece.IsArcEmpty()) {
            pieces.Add(piece);
        }
        from = to;
    };
    for (const CDPoint& point : points) {
        addPiece(geo.GetLineAngle(arc.CenterPt(), point));
    }
    // The stretch after the last crossing closes the arc, so n crossings give at most n + 1
    // pieces.
    addPiece(arc.EndAngle());
    return TRUE;
}

// ----- Inside tests of polylines ------------------------------------------

BOOL CClipping::IsLinePtInPolygon(const CDCline& polygon, const CDCline& polyline) const
{
    // Tested up front because a polyline without vertexes would pass the loop unchallenged and
    // count as inside.
    if (polygon.IsClineEmpty() || polyline.IsClineEmpty()) {
        return FALSE;
    }
    for (const CDPoint& vertex : polyline.Points()) {
        if (!polygon.PtInCloseCline(vertex)) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CClipping::IsLineInCircle(const CDCircle& circle, const CDCline& polyline) const
{
    if (circle.IsCircleEmpty() || polyline.IsClineEmpty()) {
        return FALSE;
    }
    for (const CDPoint& vertex : polyline.Points()) {
        if (!circle.PtInCircle(vertex)) {
            return FALSE;
        }
    }
    return TRUE;
}

// ----- The passes ------------------------------------------------------------

namespace {

// Whether the element's layer takes part: shown and not locked (a missing
// layer counts as the default record).
bool ClipLayerOpen(const CVrdDoc& doc, UINT layerCode)
{
    CDrawLayer layer;
    if (!doc.SearchLayerData(layerCode, layer)) {
        layer = CDrawLayer();
    }
    return layer.IsLayerShow() && !layer.IsLayerLock();
}

// Walks a copy of every element of the kind in the map's order and hands
// each open one, with the region in its layer's space, to the handler.
template <class T, class Region, class Handler>
void ClipEachElement(CVrdDoc& doc, const CClipping& tool, const Region& region, Handler&& handle)
{
    ElementMap<T> elements;
    // The handler deletes and adds elements while this walk runs. Working on a copy keeps the loop
    // valid and keeps new pieces of the same kind out of the current pass.
    doc.GetDrawDataMap(elements);
    elements.ForEach([&](UINT id, const T& element) {
        if (!ClipLayerOpen(doc, element.LayerCode())) {
            return;
        }
        // Scaled per element, as the ratio depends on the element's layer. The handler gets
        // coordinates comparable with the element's own.
        handle(id, element, region.Scaled(tool, ToolScales::DocumentToLayerRatio(doc, element.LayerCode())));
    });
}

// The pieces one element kind is cut into.
template <class T>
struct ClipPieces;
template <>
struct ClipPieces<CDSline> {
    using type = CDSlineArray;
};
template <>
struct ClipPieces<CDCline> {
    using type = CDClineArray;
};
template <>
struct ClipPieces<CDCircle> {
    using type = CDArcArray;
};
template <>
struct ClipPieces<CDArc> {
    using type = CDArcArray;
};

}  // namespace

// Takes the four kinds in turn under one undo snapshot. A kind differs only in its piece type and
// in the `place` step that decides which pieces survive and under which ID.
template <class Region>
void CClipping::CutAlong(ToolView* view, const Region& region)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) {
        return;
    }
    // Must precede the first deletion or replacement, so that one undo brings back the uncut
    // drawing.
    doc->SetUndoList();

    // Judges each element of one kind against the region: kept, removed, or
    // divided at its crossings and its pieces handed to `place`.
    const auto clipKind = [&]<class T>(std::type_identity<T>, auto place) {
        ClipEachElement<T>(*doc, *this, region, [&](UINT id, const T& element, const Region& local) {
            CDPointArray points;
            switch (local.Judge(element, points)) {
            case ClipVerdict::keep: return;
            case ClipVerdict::remove: doc->DelDrawData(id); return;
            case ClipVerdict::cut: break;
            }
            typename ClipPieces<T>::type pieces;
            // The overload follows from the element and piece types. Without points it yields no
            // pieces.
            DivideElement(element, points, pieces);
            place(id, element, pieces, local);
        });
    };

    clipKind(std::type_identity<CDSline>{}, [&](UINT id, const CDSline&, const CDSlineArray& pieces, const Region& local) {
        // The first outside piece keeps the line's ID, the others get new IDs.
        SplitElementWriter writer(*doc, id, false);
        bool written = false;
        for (const CDSline& piece : pieces) {
            // The midpoint decides, since a piece's ends may lie on the outline itself. A line
            // from x = 0 to 100 across a region from 30 to 60 has midpoints 15, 45 and 80: the
            // first piece replaces the line, the second is dropped, the third is added.
            if (!local.Inside(piece.MiddlePt())) {
                if (written) {
                    writer.Add(piece);
                } else {
                    // Set only when the replacement succeeds; after a failure the next outside
                    // piece tries to take over the ID.
                    written = writer.Replace(piece) != FALSE;
                }
            }
        }
        // Every piece inside (a line reaching the outline with one end only).
        if (!written && !pieces.IsEmpty()) {
            doc->DelDrawData(id);
        }
    });

    clipKind(std::type_identity<CDCline>{},
             [&](UINT id, const CDCline& polyline, const CDClineArray& pieces, const Region& local) {
                 SplitElementWriter writer(*doc, id, false);
                 bool written = false;
                 for (const CDCline& piece : pieces) {
                     // A piece of two points is stored as a plain line instead of a polyline. It
                     // cannot take over the polyline's ID, so `written` stays unchanged.
                     if (piece.Points().GetSize() == 2) {
                         CDSline line(piece.StartPt(), piece.EndPt());
                         line.NormalizeSline();
                         // The new line has no codes of its own and takes those of the polyline;
                         // the closing 0 leaves it unselected.
                         line.SetLineAttribute(polyline.LayerCode(), polyline.ColorCode(), polyline.TypeCode(),
                                               polyline.WidthCode(), 0);
                         if (!local.Inside(line.MiddlePt())) {
                             doc->AddDrawData(line);
                         }
                     } else if (!local.PolylineInside(piece)) {
                         if (written) {
                    writer.Add(piece);
                } else {
                    written = writer.Replace(piece) != FALSE;
                }
                     }
                 }
                 // Covers a polyline whose outside pieces all became plain lines, as well as one
                 // with nothing left outside. An L from (0,0) over (10,0) to (10,10) that loses
                 // its corner leaves two lines, and the polyline goes.
                 if (!written) {
                     doc->DelDrawData(id);
                 }
             });

    // Circles and arcs: the source gives way at its first outside piece,
    // so every piece gets a new ID.
    const auto placeArcs = [&](UINT id, const auto&, const CDArcArray& pieces, const Region& local) {
        bool deleted = false;
        for (const CDArc& piece : pieces) {
            if (local.Inside(piece.MiddlePt())) {
                continue;
            }
            // The flag keeps the source from being deleted again when a second outside piece
            // follows.
            if (!deleted) {
                doc->DelDrawData(id);
                deleted = true;
            }
            doc->AddDrawData(piece);
        }
        // Pieces exist but lie inside without exception, so the source goes without a replacement.
        // With no pieces at all it stays.
        if (!deleted && !pieces.IsEmpty()) {
            doc->DelDrawData(id);
        }
    };
    clipKind(std::type_identity<CDCircle>{}, placeArcs);
    // Runs after the circles and fetches the arcs anew, so arcs just cut from circles are judged
    // once more here.
    clipKind(std::type_identity<CDArc>{}, placeArcs);
}

void CClipping::ClippingRect(ToolView* view, const CDRect& rect)
{
    // The temporary region lives until CutAlong returns, which is as long as the reference to it
    // is used.
    CutAlong(view, RectRegion(*this, rect));
}

void CClipping::ClippingPoint(ToolView* view, const CDCline& polygon)
{
    CutAlong(view, PolygonRegion(*this, polygon));
}

void CClipping::ClippingCircl(ToolView* view, const CDCircle& circle)
{
    CutAlong(view, CircleRegion(*this, circle));
}

// ----- Whether a region holds part of a line --------------------------------

namespace {

// Whether the test holds for any line of the document, on any layer.
template <class Test>
BOOL AnyDocumentLine(ToolView* view, Test&& holds)
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    BOOL found = FALSE;
    if (doc) {
        // Once a line has been found, the remaining ones are still visited but no longer tested,
        // as || stops at the first true operand.
        doc->DrawDataMap<CDSline>().ForEach([&](UINT, const CDSline& line) { found = found || holds(line); });
    }
    return found;
}

}  // namespace

BOOL CClipping::IsClipping(ToolView* view, const CDRect& rect) const
{
    return AnyDocumentLine(view, [&rect](const CDSline& line) {
        CDPointArray points;
        // The second test catches a line lying wholly inside, which has no crossing to report.
        return CGeoLine().PtIntersectRgn(rect, line, points) ||
               (rect.PtInDRect(line.StartPt()) && rect.PtInDRect(line.EndPt()));
    });
}

BOOL CClipping::IsClipping(ToolView* view, const CDCline& polygon) const
{
    return AnyDocumentLine(view, [&polygon](const CDSline& line) {
        CDPointArray points;
        // One end is enough: a line without crossings has both ends on the same side of the
        // polygon.
        return CGeoLine().PtIntersectRgn(polygon, line, points) || polygon.PtInCloseCline(line.StartPt()) ||
               polygon.PtInCloseCline(line.EndPt());
    });
}

BOOL CClipping::IsClipping(ToolView* view, const CDCircle& circle) const
{
    return AnyDocumentLine(view, [&circle](const CDSline& line) {
        // Asks just whether there is a crossing, so no list of points is needed.
        return CGeoCircle().IsIntersected(circle, line) ||
               (circle.PtInCircle(line.StartPt()) && circle.PtInCircle(line.EndPt()));
    });
}
