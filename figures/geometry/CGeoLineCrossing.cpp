/*
 * Computes where lines, polylines and rectangles cross. The two-line PtIntersection is the base:
 * it solves for the crossing of the unlimited lines, and the other forms narrow that down by
 * extension codes, by IsIntersected or by a test on a rectangle side. Forms with a pick return the
 * one crossing nearest to it, while forms with a point array collect the crossings, with
 * duplicates or order then settled by helpers or SortPoints.
 */
#include "figures/geometry/CGeoLine.h"

#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/Tolerance.h"

#include <cmath>

namespace {

double Distance(const CDPoint& a, const CDPoint& b)
{
    return std::hypot(b.X() - a.X(), b.Y() - a.Y());
}

// The crossing lies beyond the line's end when it is at least as far from
// the start as from the end.
bool BeyondEnd(const CDSline& line, const CDPoint& cross)
{
    return !(Distance(cross, line.StartPt()) < Distance(cross, line.EndPt()));
}

// Tells whether a crossing that is off the line may be reached by prolonging it: 0 allows both
// directions, 2 only past the end, 3 only past the start, and other codes neither. For the line
// (0,0)-(10,0), a crossing at (12,0) is 12 from the start and 2 from the end, so codes 0 and 2
// accept it. Callers first check that the crossing is not on the line, because this test does not.
bool AllowedBy(UINT extend, const CDSline& line, const CDPoint& cross)
{
    switch (extend) {
    case 0:
        return true;
    case 2:
        return BeyondEnd(line, cross);
    case 3:
        return !BeyondEnd(line, cross);
    default:
        return false;
    }
}

// Range of each segment of a polyline for the nearest-crossing search: the
// ends of an open polyline may be prolonged outwards, nothing else may.
UINT SegmentExtension(qsizetype index, qsizetype count, bool closed)
{
    if (closed) {
        return 1;
    }
    if (index == 0) {
        return 3;
    }
    return index == count - 1 ? 2 : 1;
}

// Suits the rectangle searches, where a line through a corner meets two sides in the same point.
void AppendUnlessPresent(CArray<CDPoint>& points, const CDPoint& point)
{
    for (qsizetype i = 0; i < points.GetSize(); ++i) {
        if (points[i] == point) {
            return;
        }
    }
    points.Add(point);
}

// Keeps the first of every run of equal points, in discovery order.
void RemoveLaterDuplicates(CArray<CDPoint>& points)
{
    for (qsizetype i = 0; i < points.GetSize(); ++i) {
        // Going backwards keeps the indexes still to be visited valid when RemoveAt closes the
        // gap.
        for (qsizetype j = points.GetSize() - 1; j > i; --j) {
            if (points[j] == points[i]) {
                points.RemoveAt(j);
            }
        }
    }
}

// The sides top, right, bottom, left, each running towards +X (+Y).
void RectSides(const CDRect& rect, CDSline sides[4])
{
    sides[0].SetDSline(CDPoint(rect.Left(), rect.Top()), CDPoint(rect.Right(), rect.Top()));
    sides[1].SetDSline(CDPoint(rect.Right(), rect.Bottom()), CDPoint(rect.Right(), rect.Top()));
    sides[2].SetDSline(CDPoint(rect.Left(), rect.Bottom()), CDPoint(rect.Right(), rect.Bottom()));
    sides[3].SetDSline(CDPoint(rect.Left(), rect.Bottom()), CDPoint(rect.Left(), rect.Top()));
    for (int i = 0; i < 4; ++i) {
        sides[i].NormalizeSline();
    }
}

}  // namespace

// Crosses the two lines as if both were unlimited, so the result may lie outside either one. Empty
// lines, and parallel lines that are not joined end to end, give FALSE and leave cross untouched.
BOOL CGeoLine::PtIntersection(const CDSline& line1, const CDSline& line2, CDPoint& cross) const
{
    if (line1.IsSlineEmpty() || line2.IsSlineEmpty()) {
        return FALSE;
    }
    const CDPoint s1 = line1.StartPt();
    const CDPoint e1 = line1.EndPt();
    const CDPoint s2 = line2.StartPt();
    const CDPoint e2 = line2.EndPt();
    const double d1x = e1.X() - s1.X();
    const double d1y = e1.Y() - s1.Y();
    const double d2x = e2.X() - s2.X();
    const double d2y = e2.Y() - s2.Y();
    const double denominator = d1x * d2y - d1y * d2x;
    // Two collinear lines joined end to end have a zero denominator but still a common point, so
    // joined pairs pass this test and must be answered before the division below.
    const bool joined = IsJoinLine(line1, line2) != 0;
    if (Geo::IsZero(denominator) && !joined) {
        return FALSE;
    }
    if (joined) {
        // The shared end exactly, not a value computed by the line formula.
        cross = (s1 == s2 || s1 == e2) ? s1 : e1;
        return TRUE;
    }
    // t is the position along line1, 0 at its start and 1 at its end. For (0,0)-(10,0) and
    // (4,-2)-(4,2) the denominator is 10 * 4 = 40 and t = 4 * 4 / 40 = 0.4, which gives (4,0).
    // Values below 0 or above 1 are points on the prolongation.
    const double t = ((s2.X() - s1.X()) * d2y - (s2.Y() - s1.Y()) * d2x) / denominator;
    cross = CDPoint(s1.X() + t * d1x, s1.Y() + t * d1y);
    return TRUE;
}

// Limits the unlimited crossing by one extension code per line. A line that already contains the
// crossing needs no permission, so its code is consulted only when the crossing is off it. On
// FALSE, cross may still hold the rejected point and must not be used.
BOOL CGeoLine::PtIntersection(const CDSline& line1, const CDSline& line2, UINT extend1, UINT extend2,
                              CDPoint& cross) const
{
    if (!PtIntersection(line1, line2, cross)) {
        return FALSE;
    }
    const bool on1 = line1.PtOnLine(cross) != 0;
    const bool on2 = line2.PtOnLine(cross) != 0;
    if (on1 && on2) {
        return TRUE;
    }
    if (on1) {
        return AllowedBy(extend2, line2, cross) ? TRUE : FALSE;
    }
    if (on2) {
        return AllowedBy(extend1, line1, cross) ? TRUE : FALSE;
    }
    // Neither line holds the crossing, so both codes must agree; this rejects on the first code,
    // and the second decides the rest.
    if (extend1 == 1 || (extend1 == 2 && !BeyondEnd(line1, cross)) || (extend1 == 3 && BeyondEnd(line1, cross))) {
        return FALSE;
    }
    return AllowedBy(extend2, line2, cross) ? TRUE : FALSE;
}

// Tries every pair of segments and returns the pair whose crossing is nearest the pick. The
// outputs are written only for an accepted candidate, so they keep their old values on FALSE.
BOOL CGeoLine::GetIntersectElement(const CDCline& cline1, const CDCline& cline2, const CDPoint& pick,
                                   CDSline& segment1, CDSline& segment2, CDPoint& cross) const
{
    if (cline1.IsClineEmpty() || cline2.IsClineEmpty()) {
        return FALSE;
    }
    CArray<CDSline> segments1;
    CArray<CDSline> segments2;
    cline1.ElementSlines(segments1);
    cline2.ElementSlines(segments2);
    const bool closed1 = cline1.OpenClose() == 0;
    const bool closed2 = cline2.OpenClose() == 0;
    bool found = false;
    double best = 0.0;
    for (qsizetype i = 0; i < segments1.GetSize(); ++i) {
        const UINT extend1 = SegmentExtension(i, segments1.GetSize(), closed1);
        for (qsizetype j = 0; j < segments2.GetSize(); ++j) {
            const UINT extend2 = SegmentExtension(j, segments2.GetSize(), closed2);
            CDPoint candidate;
            BOOL crosses = FALSE;
            // When neither segment may be prolonged, IsIntersected decides whether they meet, and
            // PtIntersection only supplies the point.
            if (extend1 == 1 && extend2 == 1) {
                crosses = IsIntersected(segments1[i], segments2[j])
                    && PtIntersection(segments1[i], segments2[j], candidate);
            } else {
                crosses = PtIntersection(segments1[i], segments2[j], extend1, extend2, candidate);
            }
            if (!crosses) {
                continue;
            }
            const double distance = Distance(candidate, pick);
            // The found flag lets the first candidate in, as best has no meaning before that. With
            // <=, the later pair wins a tie, for instance when the crossing is a vertex shared by
            // two neighbouring segments.
            if (!found || distance <= best) {
                found = true;
                best = distance;
                segment1 = segments1[i];
                segment2 = segments2[j];
                cross = candidate;
            }
        }
    }
    return found ? TRUE : FALSE;
}

// Same search against a single line. The line gets code 0 and may be prolonged both ways without
// limit, while the polyline segments keep their own restrictions.
BOOL CGeoLine::GetIntersectElement(const CDCline& cline, const CDSline& line, const CDPoint& pick,
                                   CDSline& segment, CDPoint& cross) const
{
    if (cline.IsClineEmpty() || line.IsSlineEmpty()) {
        return FALSE;
    }
    CArray<CDSline> segments;
    cline.ElementSlines(segments);
    const bool closed = cline.OpenClose() == 0;
    bool found = false;
    double best = 0.0;
    for (qsizetype i = 0; i < segments.GetSize(); ++i) {
        CDPoint candidate;
        if (!PtIntersection(segments[i], line, SegmentExtension(i, segments.GetSize(), closed), 0, candidate)) {
            continue;
        }
        const double distance = Distance(candidate, pick);
        if (!found || distance <= best) {
            found = true;
            best = distance;
            segment = segments[i];
            cross = candidate;
        }
    }
    return found ? TRUE : FALSE;
}

BOOL CGeoLine::PtIntersection(const CDCline& cline1, const CDCline& cline2, const CDPoint& pick,
                              CDPoint& cross) const
{
    CDSline segment1;
    CDSline segment2;
    return GetIntersectElement(cline1, cline2, pick, segment1, segment2, cross);
}

BOOL CGeoLine::PtIntersection(const CDCline& cline, const CDSline& line, const CDPoint& pick,
                              CDPoint& cross) const
{
    CDSline segment;
    return GetIntersectElement(cline, line, pick, segment, cross);
}

// Collects crossings that lie on both polylines; unlike the forms with a pick, no end is prolonged
// here. The points come in the order of the segments of cline1, then of cline2.
BOOL CGeoLine::PtIntersection(const CDCline& cline1, const CDCline& cline2, CArray<CDPoint>& points) const
{
    points.RemoveAll();
    if (cline1.IsClineEmpty() || cline2.IsClineEmpty()) {
        return FALSE;
    }
    CArray<CDSline> segments1;
    CArray<CDSline> segments2;
    cline1.ElementSlines(segments1);
    cline2.ElementSlines(segments2);
    for (qsizetype i = 0; i < segments1.GetSize(); ++i) {
        for (qsizetype j = 0; j < segments2.GetSize(); ++j) {
            CDPoint cross;
            if (IsIntersected(segments1[i], segments2[j]) && PtIntersection(segments1[i], segments2[j], cross)) {
                points.Add(cross);
            }
        }
    }
    // A crossing at a vertex is found once for each segment that ends there, so equal points have
    // to be removed.
    RemoveLaterDuplicates(points);
    return points.IsEmpty() ? FALSE : TRUE;
}

BOOL CGeoLine::PtIntersection(const CDCline& cline, const CDSline& line, CArray<CDPoint>& points) const
{
    points.RemoveAll();
    if (cline.IsClineEmpty() || line.IsSlineEmpty()) {
        return FALSE;
    }
    CArray<CDSline> segments;
    cline.ElementSlines(segments);
    for (qsizetype i = 0; i < segments.GetSize(); ++i) {
        CDPoint cross;
        if (IsIntersected(segments[i], line) && PtIntersection(segments[i], line, cross)) {
            points.Add(cross);
        }
    }
    RemoveLaterDuplicates(points);
    return points.IsEmpty() ? FALSE : TRUE;
}

// Crosses the unlimited line with the rectangle's border: the crossing must lie on the side but
// need not lie on the line. Skipping parallel sides loses nothing for a line running along one,
// because the two adjoining sides still yield the corners.
BOOL CGeoLine::PtIntersection(const CDRect& rect, const CDSline& line, CArray<CDPoint>& points) const
{
    points.RemoveAll();
    if (line.IsSlineEmpty()) {
        return FALSE;
    }
    CDSline sides[4];
    RectSides(rect, sides);
    for (const CDSline& side : sides) {
        CDPoint cross;
        if (!IsParallel(side, line) && PtIntersection(side, line, cross) && side.PtOnLine(cross)) {
            AppendUnlessPresent(points, cross);
        }
    }
    if (points.IsEmpty()) {
        return FALSE;
    }
    return SortPoints(line.StartPt(), line.EndPt(), points) && !points.IsEmpty() ? TRUE : FALSE;
}

// Unlike the form above, the crossing must lie on the line itself as well. A line with both ends
// inside the rectangle is answered early with FALSE and an empty array.
BOOL CGeoLine::PtIntersectRgn(const CDRect& rect, const CDSline& line, CArray<CDPoint>& points) const
{
    points.RemoveAll();
    if (rect.PtInDRect(line.StartPt()) && rect.PtInDRect(line.EndPt())) {
        return FALSE;
    }
    CDSline sides[4];
    RectSides(rect, sides);
    for (const CDSline& side : sides) {
        CDPoint cross;
        if (IsIntersected(side, line) && PtIntersection(side, line, cross)) {
            AppendUnlessPresent(points, cross);
        }
    }
    if (points.IsEmpty()) {
        return FALSE;
    }
    return SortPoints(line.StartPt(), line.EndPt(), points) && !points.IsEmpty() ? TRUE : FALSE;
}

// Gathers the border crossings of successive vertex pairs and orders them by the vertex list, so
// that they follow the polyline instead of a single line.
BOOL CGeoLine::PtIntersectRgn(const CDRect& rect, const CDCline& cline, CArray<CDPoint>& points) const
{
    points.RemoveAll();
    if (rect.IsDRectEmpty() || cline.IsClineEmpty()) {
        return FALSE;
    }
    CArray<CDPoint> vertexes;
    cline.LinePts(vertexes);
    for (qsizetype i = 0; i + 1 < vertexes.GetSize(); ++i) {
        // The inner call empties the array it is given, so it needs one of its own; passing points
        // would lose the crossings of earlier segments.
        CArray<CDPoint> crossings;
        if (PtIntersectRgn(rect, CDSline(vertexes[i], vertexes[i + 1]), crossings)) {
            points.Append(crossings);
        }
    }
    if (points.IsEmpty()) {
        return FALSE;
    }
    return SortPoints(vertexes, points) && !points.IsEmpty() ? TRUE : FALSE;
}

// Here points is replaced only when the polyline and the line meet; on FALSE it keeps its previous
// contents, while the other array forms clear it first.
BOOL CGeoLine::PtIntersectRgn(const CDCline& cline, const CDSline& line, CArray<CDPoint>& points) const
{
    if (!IsIntersected(cline, line)) {
        return FALSE;
    }
    CArray<CDSline> segments;
    cline.ElementSlines(segments);
    CArray<CDPoint> crossings;
    for (qsizetype i = 0; i < segments.GetSize(); ++i) {
        CDPoint cross;
        if (IsIntersected(segments[i], line) && PtIntersection(segments[i], line, cross)) {
            crossings.Add(cross);
        }
    }
    SortPoints(line.StartPt(), line.EndPt(), crossings);
    points = crossings;
    return TRUE;
}
