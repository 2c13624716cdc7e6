// The span search of CHollowOut: the crossings of the picked element with
// every other element on a shown, unlocked layer, and the span between the
// crossings (or the element's ends) on either side of a pick.
#include "core/document/CVrdDoc.h"
#include "core/edit_tools/CHollowOut.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/geometry/CGeoArc.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// In degrees: directions closer than this count as one.
constexpr double kSpanTolerance = 0.0001;

void AppendSpanPoints(const CArray<CDPoint>& from, CArray<CDPoint>& to)
{
    for (qsizetype i = 0; i < from.GetSize(); ++i) {
        to.Add(from[i]);
    }
}

// Lets a circle take part in PtIntersectArc, which is called with an arc on both sides when an arc
// meets a circle.
CDArc SpanAsArc(const CDCircle& circle)
{
    CDArc arc;
    circle.CopyCircleToArc(arc);
    return arc;
}

// The crossings of one other element with the picked element, by the kinds.
void SpanCrossings(const CGeoArc& geo, const CDSline& picked, const CDSline& other, CArray<CDPoint>& out)
{
    // The overloads from here on cover the sixteen pairs of picked and other kinds, and the
    // argument types choose between them. Each one only appends to out, so the crossings of all
    // elements gather in one list. For two lines, a point is added only when both calls succeed.
    CDPoint cross;
    if (geo.IsIntersected(other, picked) && geo.PtIntersection(other, picked, cross)) {
        out.Add(cross);
    }
}
void SpanCrossings(const CGeoArc& geo, const CDSline& picked, const CDCline& other, CArray<CDPoint>& out)
{
    CArray<CDPoint> found;
    if (geo.PtIntersection(other, picked, found)) {
        AppendSpanPoints(found, out);
    }
}
void SpanCrossings(const CGeoArc& geo, const CDSline& picked, const CDCircle& other, CArray<CDPoint>& out)
{
    CArray<CDPoint> found;
    if (geo.PtIntersectRgn(other, picked, found)) {
        AppendSpanPoints(found, out);
    }
}
void SpanCrossings(const CGeoArc& geo, const CDSline& picked, const CDArc& other, CArray<CDPoint>& out)
{
    CArray<CDPoint> found;
    if (geo.PtIntersectArc(other, picked, found)) {
        AppendSpanPoints(found, out);
    }
}
void SpanCrossings(const CGeoArc& geo, const CDCline& picked, const CDSline& other, CArray<CDPoint>& out)
{
    CArray<CDPoint> found;
    if (geo.PtIntersection(picked, other, found)) {
        AppendSpanPoints(found, out);
    }
}
void SpanCrossings(const CGeoArc& geo, const CDCline& picked, const CDCline& other, CArray<CDPoint>& out)
{
    CArray<CDPoint> found;
    // The document's polylines include the picked one, so a polyline that compares equal to it is
    // passed over instead of being crossed with itself.
    if (!(other == picked) && geo.PtIntersection(other, picked, found)) {
        AppendSpanPoints(found, out);
    }
}
void SpanCrossings(const CGeoArc& geo, const CDCline& picked, const CDCircle& other, CArray<CDPoint>& out)
{
    CArray<CDPoint> found;
    if (geo.PtIntersectRgn(other, picked, found)) {
        AppendSpanPoints(found, out);
    }
}
void SpanCrossings(const CGeoArc& geo, const CDCline& picked, const CDArc& other, CArray<CDPoint>& out)
{
    CArray<CDPoint> found;
    if (geo.PtIntersectArc(other, picked, found)) {
        AppendSpanPoints(found, out);
    }
}
void SpanCrossings(const CGeoArc& geo, const CDCircle& picked, const CDSline& other, CArray<CDPoint>& out)
{
    CArray<CDPoint> found;
    if (geo.PtIntersectRgn(picked, other, found)) {
        AppendSpanPoints(found, out);
    }
}
void SpanCrossings(const CGeoArc& geo, const CDCircle& picked, const CDCline& other, CArray<CDPoint>& out)
{
    CArray<CDPoint> found;
    if (geo.PtIntersectRgn(picked, other, found)) {
        AppendSpanPoints(found, out);
    }
}
void SpanCrossings(const CGeoArc& geo, const CDCircle& picked, const CDCircle& other, CArray<CDPoint>& out)
{
    CArray<CDPoint> found;
    if (geo.PtIntersectRgn(picked, other, found)) {
        AppendSpanPoints(found, out);
    }
}
void SpanCrossings(const CGeoArc& geo, const CDCircle& picked, const CDArc& other, CArray<CDPoint>& out)
{
    CArray<CDPoint> found;
    // With the circle turned into an arc, the crossings are still limited to what the other arc
    // covers.
    if (geo.PtIntersectArc(SpanAsArc(picked), other, found)) {
        AppendSpanPoints(found, out);
    }
}
void SpanCrossings(const CGeoArc& geo, const CDArc& picked, const CDSline& other, CArray<CDPoint>& out)
{
    CArray<CDPoint> found;
    if (geo.PtIntersectArc(picked, other, found)) {
        AppendSpanPoints(found, out);
    }
}
void SpanCrossings(const CGeoArc& geo, const CDArc& picked, const CDCline& other, CArray<CDPoint>& out)
{
    CArray<CDPoint> found;
    if (geo.PtIntersectArc(picked, other, found)) {
        AppendSpanPoints(found, out);
    }
}
void SpanCrossings(const CGeoArc& geo, const CDArc& picked, const CDCircle& other, CArray<CDPoint>& out)
{
    CArray<CDPoint> found;
    if (geo.PtIntersectArc(picked, SpanAsArc(other), found)) {
        AppendSpanPoints(found, out);
    }
}
void SpanCrossings(const CGeoArc& geo, const CDArc& picked, const CDArc& other, CArray<CDPoint>& out)
{
    CArray<CDPoint> found;
    if (geo.PtIntersectArc(picked, other, found)) {
        AppendSpanPoints(found, out);
    }
}

// The boundaries on either side of the pick in a sorted list that holds it.
CDSline SpanAround(const CArray<CDPoint>& sorted, const CDPoint& pick)
{
    // Expects the pick itself in the list, placed by SortPoints. With positions 0, 4, 5, 7, 10 and
    // the pick at 5, the span is 4 to 7. A pick that is first or last in the list becomes a
    // boundary itself, having a neighbour on one side only.
    const qsizetype count = sorted.GetSize();
    if (count < 2) {
        return CDSline();
    }
    qsizetype i = 0;
    for (qsizetype k = 0; k < count; ++k) {
        if (sorted[k] == pick) {
            i = k;
            break;
        }
    }
    if (i == 0) {
        return CDSline(pick, sorted[1]);
    }
    if (i == count - 1) {
        return CDSline(sorted[i - 1], pick);
    }
    return CDSline(sorted[i - 1], sorted[i + 1]);
}

bool SameDirection(double a, double b)
{
    return std::fabs(a - b) < kSpanTolerance;
}

// The crossings as directions seen from the centre.
std::vector<double> SpanDirections(const CGeometry& geo, const CDPoint& centre, const CArray<CDPoint>& crossings)
{
    // The centre and radius are fixed on a circle or arc, so one angle is enough to place a
    // crossing, and sorting angles replaces sorting points.
    std::vector<double> directions;
    for (qsizetype i = 0; i < crossings.GetSize(); ++i) {
        directions.push_back(geo.GetLineAngle(centre, crossings[i]));
    }
    return directions;
}

size_t IndexOfDirection(const std::vector<double>& directions, double m)
{
    // Callers add m to the list before they sort and search, so a match exists and the final 0 is
    // only a fallback.
    for (size_t j = 0; j < directions.size(); ++j) {
        if (SameDirection(directions[j], m)) {
            return j;
        }
    }
    return 0;
}

double SpanSweep(double from, double to)
{
    // A difference of 0 means a full turn here, unlike in HollowSweep, where it means that nothing
    // is left. From 200 to 10 gives -190, so 170; from 40 to 40 gives 360.
    double sweep = to - from;
    if (std::fabs(sweep) < kSpanTolerance) {
        sweep = 0.0;
    }
    return sweep <= 0.0 ? sweep + 360.0 : sweep;
}

}  // namespace

// The span searches below instantiate this for the four picked kinds; the definition has to be
// visible wherever it is instantiated, which is why it stands in the same file as they do.
template <class Picked>
void CHollowOut::CollectCrossings(ToolView* view, const Picked& picked, CArray<CDPoint>& crossings) const
{
    const CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    const CGeoArc geo;
    // Brings document coordinates into the picked element's layer; multiplied by each element's
    // own ratio below, it leads from one layer straight to the other.
    const double toPicked = ToolScales::DocumentToLayerRatio(*doc, picked.LayerCode());
    const auto visit = [&]<class T>(const ElementMap<T>& map) {
        map.ForEach([&](UINT, const T& stored) {
            CDrawLayer layer;
            // An element whose layer is not found is judged by the flags of a default layer
            // instead of those left by the failed search.
            if (!doc->SearchLayerData(stored.LayerCode(), layer)) {
                layer = CDrawLayer();
            }
            if (!layer.IsLayerShow() || layer.IsLayerLock()) {
                return;
            }
            // Every element in the picked element layer's coordinates, so
            // that a crossing counts where it shows on the screen.
            const double ratio = ToolScales::LayerToDocumentRatio(*doc, stored.LayerCode()) * toPicked;
            // Layers of equal scale need no copy. Otherwise a copy is scaled about the origin,
            // leaving the stored element untouched: a ratio of 2 to the document and 0.25 back
            // gives 0.5.
            if (ratio == 1.0) {
                SpanCrossings(geo, picked, stored, crossings);
                return;
            }
            T other(stored);
            other.ModifySize(CDPoint(0, 0), ratio);
            SpanCrossings(geo, picked, other, crossings);
        });
    };
    ElementMap<CDSline> lines;
    doc->GetDrawDataMap(lines);
    visit(lines);
    ElementMap<CDCline> polylines;
    doc->GetDrawDataMap(polylines);
    visit(polylines);
    ElementMap<CDCircle> circles;
    doc->GetDrawDataMap(circles);
    visit(circles);
    ElementMap<CDArc> arcs;
    doc->GetDrawDataMap(arcs);
    visit(arcs);
}

CDSline CHollowOut::LineOfHollowOut(ToolView* view, const CDSline& line, const CDPoint& point) const
{
    CArray<CDPoint> points;
    CollectCrossings(view, line, points);
    // Tested before the ends are added, since afterwards the list is never empty. An element
    // without crossings therefore gives no span and is left whole.
    if (points.IsEmpty()) {
        return CDSline();
    }
    // The ends act as outer boundaries, so a pick beyond the last crossing still has a neighbour.
    // On a line from 0 to 10 crossed at 4 and 7, a pick at 8 gives 7 to 10.
    points.Add(line.StartPt());
    points.Add(point);
    points.Add(line.EndPt());
    const CGeometry geo;
    if (!geo.SortPoints(line.StartPt(), line.EndPt(), points)) {
        return CDSline();
    }
    return SpanAround(points, point);
}

CDSline CHollowOut::LineOfHollowOut(ToolView* view, const CDCline& polyline, const CDPoint& point) const
{
    CArray<CDPoint> points;
    CollectCrossings(view, polyline, points);
    if (points.IsEmpty()) {
        return CDSline();
    }
    points.Add(polyline.StartPt());
    points.Add(point);
    points.Add(polyline.EndPt());
    CDPointArray vertices;
    polyline.LinePts(vertices);
    const CGeometry geo;
    // Sorting follows the vertices and not a straight line between the ends, so neighbours in the
    // list are neighbours along the polyline even where it turns back.
    if (!geo.SortPoints(vertices, points)) {
        return CDSline();
    }
    return SpanAround(points, point);
}

CDArc CHollowOut::ArcOfHollowOut(ToolView* view, const CDCircle& circle, const CDPoint& point) const
{
    CArray<CDPoint> crossings;
    CollectCrossings(view, circle, crossings);
    const CGeometry geo;
    std::vector<double> directions = SpanDirections(geo, circle.CenterPt(), crossings);
    if (directions.empty()) {
        return CDArc();
    }
    const double m = geo.GetLineAngle(circle.CenterPt(), point);
    // A pick that lies on a crossing has no side to choose, so no span is returned.
    if (std::any_of(directions.begin(), directions.end(), [m](double d) { return SameDirection(d, m); })) {
        return CDArc();
    }
    directions.push_back(m);
    std::sort(directions.begin(), directions.end());
    const size_t j = IndexOfDirection(directions, m);
    const size_t last = directions.size() - 1;
    // The list closes on itself at 0 degrees. With crossings at 10 and 200 and a pick at 300, the
    // pick is last, so the span runs from 200 to 10 with a sweep of 170. A single crossing is the
    // neighbour on both sides and gives 360.
    const double from = j == 0 ? directions[last] : directions[j - 1];
    const double to = j == last ? directions[0] : directions[j + 1];
    return CDArc(circle.CenterPt(), circle.Radius(), 0, from, SpanSweep(from, to));
}

CDArc CHollowOut::ArcOfHollowOut(ToolView* view, const CDArc& arc, const CDPoint& point) const
{
    CArray<CDPoint> crossings;
    CollectCrossings(view, arc, crossings);
    const CGeometry geo;
    std::vector<double> directions = SpanDirections(geo, arc.CenterPt(), crossings);
    if (directions.empty()) {
        return CDArc();
    }
    const double m = geo.GetLineAngle(arc.CenterPt(), point);
    // Captures the list by reference, so later calls also see the directions pushed in between,
    // the pick included.
    const auto listed = [&](double angle) {
        return std::any_of(directions.begin(), directions.end(),
                           [angle](double d) { return SameDirection(d, angle); });
    };
    if (listed(m)) {
        return CDArc();
    }
    directions.push_back(m);
    const double s = arc.StartAngle();
    const double e = arc.EndAngle();
    // The ends join as boundaries unless a crossing or the pick is already there. Two entries for
    // one direction would put a span of no real width between them. Ends that coincide are added
    // once.
    if (!listed(s)) {
        directions.push_back(s);
    }
    if (!SameDirection(s, e) && !listed(e)) {
        directions.push_back(e);
    }
    std::sort(directions.begin(), directions.end());
    const size_t j = IndexOfDirection(directions, m);
    const size_t last = directions.size() - 1;
    // Works round the 0 mark as on the circle. With an arc from 300 to 60, a crossing at 10 and a
    // pick at 320, the sorted list is 10, 60, 300, 320 and the span runs from 300 to 10, a sweep
    // of 70.
    double from = j == 0 ? directions[last] : directions[j - 1];
    double to = j == last ? directions[0] : directions[j + 1];
    // A pick on an end stands in for that end in the list, so its neighbour on the outer side lies
    // across the arc's gap. That boundary is replaced by the end itself, which keeps the span on
    // the arc.
    if (SameDirection(m, s)) {
        from = s;
    } else if (SameDirection(m, e)) {
        to = e;
    }
    return CDArc(arc.CenterPt(), arc.Radius(), 0, from, SpanSweep(from, to));
}
