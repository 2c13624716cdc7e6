// Snap search of CCadFunc: the characteristic points of the elements near
// the mouse point, collected as numbered candidates and the nearest chosen.
#include "core/view/CCadFunc.h"

#include "core/document/CVrdDoc.h"
#include "core/document/OptionProfileKeys.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"
#include "figures/geometry/CGeoArc.h"

#include <vector>

namespace {

// The aperture's half width per unit of the current layer's scale: 5 mm of
// paper at that scale.
constexpr double kApertureMmOfPaper = 5.0;

// The aperture around a point at the current layer's scale; false when the
// document has no current layer in its table.
bool FindAperture(const CVrdDoc& doc, const CDPoint& point, CDRect& aperture)
{
    // Checked before the scale is asked for, so LayerScale below is called only with a code the
    // table holds.
    if (!doc.LayerTable().Contains(doc.LayerCode())) {
        return false;
    }
    // At a layer scale of 100 the half width is 500, so the aperture is a square 1000 wide with
    // the point at its centre.
    const double halfWidth = kApertureMmOfPaper * ToolScales::LayerScale(doc, doc.LayerCode());
    aperture.SetDRect(point.X() - halfWidth, point.Y() - halfWidth, point.X() + halfWidth, point.Y() + halfWidth);
    return true;
}

// The document's elements of one kind near the point, each scaled from its
// layer's scale into the document's, in the order of the map the query
// returns; elements on hidden layers are left out.
template <class T>
std::vector<T> PreparedElementsNear(const CVrdDoc& doc, const CDPoint& point)
{
    ElementMap<T> near;
    std::vector<T> prepared;
    // A query that finds nothing gives an empty list, so callers can loop over the result without
    // a test of their own.
    if (!doc.GetDrawDataMap(point, near)) {
        return prepared;
    }
    prepared.reserve(static_cast<std::size_t>(near.GetCount()));
    near.ForEach([&](UINT, const T& element) {
        const CDrawLayer* layer = doc.LayerTable().PLookup(element.LayerCode());
        // Only a layer that is found and hidden drops the element; an element whose layer is not
        // in the table is kept.
        if (layer && !layer->IsLayerShow()) {
            return;
        }
        // The scaling is applied to a copy, as the callback gets the element as const.
        T copy = element;
        copy.ModifySize(CDPoint(0.0, 0.0), ToolScales::LayerToDocumentRatio(doc, element.LayerCode()));
        prepared.push_back(copy);
    });
    return prepared;
}

// Returned by value as a vector, so that a range-based for can loop directly over the result.
std::vector<CDSline> SegmentsOf(const CDCline& polyline)
{
    CDSlineArray lines;
    polyline.ElementSlines(lines);
    return std::vector<CDSline>(lines.begin(), lines.end());
}

void Append(CArray<CDPoint>& to, const CArray<CDPoint>& points)
{
    for (const CDPoint& point : points) {
        to.Add(point);
    }
}

// Where a segment meets a segment, if they cross or touch.
void AddSegmentCrossing(const CGeoArc& geometry, const CDSline& first, const CDSline& second,
                        CArray<CDPoint>& found)
{
    CDPoint crossing;
    // The crossing is read only when both calls succeed; otherwise it was never given a usable
    // value.
    if (geometry.IsIntersected(first, second) && geometry.PtIntersection(first, second, crossing)) {
        found.Add(crossing);
    }
}

// Where a segment meets every circle and every arc.
void AddCurveCrossings(const CGeoArc& geometry, const CDSline& segment, const std::vector<CDCircle>& circles,
                       const std::vector<CDArc>& arcs, CArray<CDPoint>& found)
{
    for (const CDCircle& circle : circles) {
        // A fresh array for each curve, so points of an earlier curve are not appended again. It
        // is an array because a segment can cut a circle twice.
        CArray<CDPoint> points;
        if (geometry.PtIntersectRgn(circle, segment, points)) {
            Append(found, points);
        }
    }
    for (const CDArc& arc : arcs) {
        CArray<CDPoint> points;
        if (geometry.PtIntersectArc(arc, segment, points)) {
            Append(found, points);
        }
    }
}

}  // namespace

// Loads the snap switch and the table of enabled kinds from the profile. The kinds are cleared
// first, so calling it again leaves no old entries.
void CCadFunc::InitializeSnapMode()
{
    m_snapKinds.RemoveAll();
    c_bSnapOn = OptionProfileKeys::kSnapState.Read();
    for (int kind = kFirstSnapKind; kind <= kLastSnapKind; ++kind) {
        // The key array is indexed from 0 while the kinds start at kFirstSnapKind, so it needs one
        // entry for each kind from first to last, in the same order.
        m_snapKinds[static_cast<POINTTYPE>(kind)] = OptionProfileKeys::kSnapKinds[kind - kFirstSnapKind].Read();
    }
}

// A kind missing from the table counts as off, and any nonzero value as on. The general switch
// c_bSnapOn is not looked at here.
BOOL CCadFunc::IsSnapKindOn(POINTTYPE kind) const
{
    const int* enabled = m_snapKinds.PLookup(kind);
    return enabled && *enabled != 0 ? TRUE : FALSE;
}

// Files a point under the next number if it lies in the aperture and its kind is enabled. The same
// number keys both maps, which is how GetShapePoint finds the kind of the chosen point. The
// counter moves only when something is added, so callers detect success by comparing it with its
// earlier value.
void CCadFunc::AddCandidate(const CDRect& aperture, const CDPoint& candidate, POINTTYPE kind, UINT& counter,
                            SnapPointMap& points, SnapKindMap& kinds) const
{
    if (aperture.PtInDRect(candidate) && IsSnapKindOn(kind)) {
        points[counter] = candidate;
        kinds[counter] = kind;
        ++counter;
    }
}

// Gathers candidates from each element kind, then from crossings, then from SearchOtherPoint, and
// picks the nearest to the mouse. The result is returned and also left in m_currentSnapPoint and
// m_currentSnapKind, from which RubberBandPoint draws the marker. With no candidate the mouse
// point comes back unchanged.
CDPoint CCadFunc::GetShapePoint(ToolView* view, const CDPoint& point)
{
    // Cleared before the early return, so that a failed search leaves no kind and the old marker
    // gets erased.
    m_currentSnapKind = 0;
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDRect aperture;
    if (!doc || !FindAperture(*doc, point, aperture)) {
        return point;
    }

    UINT counter = 1;
    SnapPointMap points;
    SnapKindMap kinds;
    for (const CDotMarker& marker : PreparedElementsNear<CDotMarker>(*doc, point)) {
        CDPoint plot;
        // Unlike the other searches, this one hands back a point instead of filing it, so the
        // entry is made here. The current snap point set here is provisional: the choice at the
        // end overwrites it.
        if (SearchDotMarkPoint(aperture, marker, plot)) {
            m_currentSnapPoint = plot;
            points[counter] = plot;
            kinds[counter] = SNAP_DOT;
            ++counter;
        }
    }
    for (const CDSline& line : PreparedElementsNear<CDSline>(*doc, point)) {
        SearchSlinePoint(aperture, line, counter, points, kinds);
    }
    for (const CDCline& polyline : PreparedElementsNear<CDCline>(*doc, point)) {
        SearchClinePoint(aperture, polyline, counter, points, kinds);
    }
    for (const CDCircle& circle : PreparedElementsNear<CDCircle>(*doc, point)) {
        SearchCirclePoint(aperture, circle, counter, points, kinds);
    }
    for (const CDArc& arc : PreparedElementsNear<CDArc>(*doc, point)) {
        SearchArcPoint(aperture, arc, counter, points, kinds);
    }
    CArray<CDPoint> crossings;
    // The crossings come back already limited to the same aperture, so only the kind's switch is
    // left to test and AddCandidate is not needed.
    if (SearchIntersectPoint(view, point, crossings) && IsSnapKindOn(SNAP_INTERSECT)) {
        for (const CDPoint& crossing : crossings) {
            points[counter] = crossing;
            kinds[counter] = SNAP_INTERSECT;
            ++counter;
        }
    }
    // Called before the choice and given the same counter and tables, so candidates filed there
    // compete on distance with the others.
    SearchOtherPoint(view, aperture, counter, points, kinds);

    if (points.IsEmpty()) {
        return point;
    }
    // The first candidate in the table's order is kept unless a later one is
    // strictly nearer, so the table's order decides ties.
    const CGeometry geometry;
    // The flag lets the first candidate in whatever its distance, as the starting 0.0 is no real
    // distance. With distances 3, 2 and 2 the second candidate is chosen: it beats 3, and the
    // third is not strictly nearer.
    bool taken = false;
    UINT best = 0;
    double bestDistance = 0.0;
    points.ForEach([&](UINT number, const CDPoint& candidate) {
        const double distance = geometry.GetLineLength(candidate, point);
        if (!taken || distance < bestDistance) {
            taken = true;
            best = number;
            bestDistance = distance;
        }
    });
    // The number comes from the walk over this non-empty table, so the lookup finds an entry.
    m_currentSnapPoint = *points.PLookup(best);
    const POINTTYPE* kind = kinds.PLookup(best);
    // Replaces whatever the single searches left in the field; they reset it to 0 as they go.
    m_currentSnapKind = kind ? *kind : 0;
    return m_currentSnapPoint;
}

// Tests one marker and reports its point without filing it. On failure the output point is not
// written.
BOOL CCadFunc::SearchDotMarkPoint(const CDRect& aperture, const CDotMarker& marker, CDPoint& found)
{
    if (aperture.IsDRectEmpty() || marker.IsDotMarkerEmpty()) {
        return FALSE;
    }
    m_currentSnapKind = 0;
    if (aperture.PtInDRect(marker.PlotPt()) && IsSnapKindOn(SNAP_DOT)) {
        found = marker.PlotPt();
        m_currentSnapKind = SNAP_DOT;
        return TRUE;
    }
    return FALSE;
}

// Offers the ends, the middle, the foot of the perpendicular from the datum and the foot from the
// aperture's centre. The result says whether this line added anything, not whether any candidate
// exists.
BOOL CCadFunc::SearchSlinePoint(const CDRect& aperture, const CDSline& line, UINT& counter, SnapPointMap& points,
                                SnapKindMap& kinds)
{
    if (aperture.IsDRectEmpty() || line.IsSlineEmpty()) {
        return FALSE;
    }
    m_currentSnapKind = 0;
    const UINT first = counter;
    AddCandidate(aperture, line.StartPt(), SNAP_TIP, counter, points, kinds);
    AddCandidate(aperture, line.EndPt(), SNAP_TIP, counter, points, kinds);
    AddCandidate(aperture, line.MiddlePt(), SNAP_MIDDLE, counter, points, kinds);
    const CGeoLine geometry;
    CDPoint foot;
    // Needs a datum. The order of the tests matters: the foot is computed only after
    // IsPerpendicular has accepted the line, and is used only if that computation succeeds.
    if (c_bDatumOn && geometry.IsPerpendicular(line, c_ptDatum) && geometry.PtPerpendicToLine(line, c_ptDatum, foot)) {
        AddCandidate(aperture, foot, SNAP_PERPENDIC, counter, points, kinds);
    }
    // FindAperture builds the square around the mouse point, so its centre is the mouse position
    // and the foot from it is the line's point nearest the mouse.
    const CDPoint centre = aperture.CenterPoint();
    if (line.LineOnRect(aperture) && geometry.IsPerpendicular(line, centre) &&
        geometry.PtPerpendicToLine(line, centre, foot)) {
        AddCandidate(aperture, foot, SNAP_ONLINE, counter, points, kinds);
    }
    return counter != first ? TRUE : FALSE;
}

// Each segment is searched as a line of its own, so an inner vertex is offered twice, as the end
// of one segment and the start of the next. The repeat has the same distance and kind, so it does
// not change the snap result.
BOOL CCadFunc::SearchClinePoint(const CDRect& aperture, const CDCline& polyline, UINT& counter,
                                SnapPointMap& points, SnapKindMap& kinds)
{
    const UINT first = counter;
    for (const CDSline& segment : SegmentsOf(polyline)) {
        SearchSlinePoint(aperture, segment, counter, points, kinds);
    }
    return counter != first ? TRUE : FALSE;
}

BOOL CCadFunc::SearchCirclePoint(const CDRect& aperture, const CDCircle& circle, UINT& counter,
                                 SnapPointMap& points, SnapKindMap& kinds)
{
    if (aperture.IsDRectEmpty() || circle.IsCircleEmpty()) {
        return FALSE;
    }
    m_currentSnapKind = 0;
    const UINT first = counter;
    AddCandidate(aperture, circle.CenterPt(), SNAP_CENTER, counter, points, kinds);
    CDPointArray quarters;
    circle.QuarterPt(quarters);
    for (const CDPoint& quarter : quarters) {
        AddCandidate(aperture, quarter, SNAP_QUARTER, counter, points, kinds);
    }
    CDPointArray tangents;
    // Tangent points depend on the datum as well as the circle: they are where lines from the
    // datum touch it. Without a datum this step is skipped, and AddCandidate still drops those
    // outside the aperture.
    if (c_bDatumOn && CGeoCircle().PtTangent(circle, c_ptDatum, tangents)) {
        for (const CDPoint& tangent : tangents) {
            AddCandidate(aperture, tangent, SNAP_TANGENT, counter, points, kinds);
        }
    }
    return counter != first ? TRUE : FALSE;
}

BOOL CCadFunc::SearchArcPoint(const CDRect& aperture, const CDArc& arc, UINT& counter, SnapPointMap& points,
                              SnapKindMap& kinds)
{
    if (aperture.IsDRectEmpty() || arc.IsArcEmpty()) {
        return FALSE;
    }
    m_currentSnapKind = 0;
    const UINT first = counter;
    AddCandidate(aperture, arc.CenterPt(), SNAP_CENTER, counter, points, kinds);
    AddCandidate(aperture, arc.StartPt(), SNAP_TIP, counter, points, kinds);
    AddCandidate(aperture, arc.EndPt(), SNAP_TIP, counter, points, kinds);
    AddCandidate(aperture, arc.MiddlePt(), SNAP_MIDDLE, counter, points, kinds);
    CDPointArray quarters;
    arc.QuarterPt(quarters);
    for (const CDPoint& quarter : quarters) {
        // A quarter point can fall on the part of the full circle that the arc does not cover. For
        // an arc from 0 to 100 degrees, those at 180 and 270 degrees must not be offered.
        if (arc.PtOnArc(quarter)) {
            AddCandidate(aperture, quarter, SNAP_QUARTER, counter, points, kinds);
        }
    }
    return counter != first ? TRUE : FALSE;
}

// Collects the crossings of the nearby lines, polylines, circles and arcs that lie in the
// aperture. It neither looks at the enabled kinds nor changes the current snap kind; GetShapePoint
// does both. The output is emptied first, so a failure leaves no old points.
BOOL CCadFunc::SearchIntersectPoint(ToolView* view, const CDPoint& point, CArray<CDPoint>& found)
{
    found.RemoveAll();
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDRect aperture;
    if (!doc || !FindAperture(*doc, point, aperture)) {
        return FALSE;
    }
    const std::vector<CDSline> lines = PreparedElementsNear<CDSline>(*doc, point);
    const std::vector<CDCline> polylines = PreparedElementsNear<CDCline>(*doc, point);
    const std::vector<CDCircle> circles = PreparedElementsNear<CDCircle>(*doc, point);
    const std::vector<CDArc> arcs = PreparedElementsNear<CDArc>(*doc, point);
    // Each polyline is split once here, as its segments are needed again for every line and
    // polyline it is paired with.
    std::vector<std::vector<CDSline>> polylineSegments;
    polylineSegments.reserve(polylines.size());
    for (const CDCline& polyline : polylines) {
        polylineSegments.push_back(SegmentsOf(polyline));
    }

    // Each element is paired with the elements of its own kind that follow
    // it (it leaves its map once paired) and with every element of the
    // kinds after it, so each pair is computed once.
    const CGeoArc geometry;
    CArray<CDPoint> crossings;
    for (std::size_t outer = 0; outer < lines.size(); ++outer) {
        const CDSline& line = lines[outer];
        // Starts at the line itself, which the inequality then rejects along with any line equal
        // to it. For lines A, B and C the pairs are AB, AC and BC.
        for (std::size_t inner = outer; inner < lines.size(); ++inner) {
            if (line != lines[inner]) {
                AddSegmentCrossing(geometry, line, lines[inner], crossings);
            }
        }
        for (const std::vector<CDSline>& segments : polylineSegments) {
            for (const CDSline& segment : segments) {
                AddSegmentCrossing(geometry, line, segment, crossings);
            }
        }
        AddCurveCrossings(geometry, line, circles, arcs, crossings);
    }
    for (std::size_t outer = 0; outer < polylineSegments.size(); ++outer) {
        for (const CDSline& segment : polylineSegments[outer]) {
            // The polyline itself included: its neighbouring segments meet
            // at their shared vertex.
            for (std::size_t inner = outer; inner < polylineSegments.size(); ++inner) {
                // Within one polyline a pair of segments comes up in both orders, so a shared
                // vertex may be collected twice. Repeats do not affect the choice of the nearest
                // point.
                for (const CDSline& other : polylineSegments[inner]) {
                    AddSegmentCrossing(geometry, segment, other, crossings);
                }
            }
            AddCurveCrossings(geometry, segment, circles, arcs, crossings);
        }
    }
    for (std::size_t outer = 0; outer < circles.size(); ++outer) {
        const CDCircle& circle = circles[outer];
        for (std::size_t inner = outer; inner < circles.size(); ++inner) {
            CArray<CDPoint> points;
            if (circle != circles[inner] && geometry.PtIntersectRgn(circle, circles[inner], points)) {
                Append(crossings, points);
            }
        }
        // The circle is turned into an arc so that the arc-with-arc intersection serves this pair
        // too; once per circle is enough for all the arcs.
        CDArc whole;
        circle.CopyCircleToArc(whole);
        for (const CDArc& arc : arcs) {
            CArray<CDPoint> points;
            if (geometry.PtIntersectArc(whole, arc, points)) {
                Append(crossings, points);
            }
        }
    }
    // Only arcs against arcs remain, as the loops above have already paired them with segments and
    // circles.
    for (std::size_t outer = 0; outer < arcs.size(); ++outer) {
        for (std::size_t inner = outer; inner < arcs.size(); ++inner) {
            CArray<CDPoint> points;
            if (arcs[outer] != arcs[inner] && geometry.PtIntersectArc(arcs[outer], arcs[inner], points)) {
                Append(crossings, points);
            }
        }
    }

    for (const CDPoint& crossing : crossings) {
        // Elements near the mouse can still cross far away from it, so the crossings of all the
        // pairs are filtered here in one place.
        if (aperture.PtInDRect(crossing)) {
            found.Add(crossing);
        }
    }
    return found.IsEmpty() ? FALSE : TRUE;
}
