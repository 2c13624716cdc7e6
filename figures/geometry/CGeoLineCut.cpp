/*
 * Changes lines and polylines at a crossing or at the foot of a perpendicular: fitting them to a
 * boundary, stretching them towards a point, or splitting them with a cutter. The first two alter
 * the element in place, while ElementCut leaves its source alone and returns fragments that carry
 * the source's attributes. Polylines are edited as point lists and written back through
 * ReplaceCline.
 */
#include "figures/geometry/CGeoLine.h"

#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"

// Moves one end of the line onto the boundary. Both are crossed as unlimited lines, so with the
// start kept, (0,0)-(10,0) becomes (0,0)-(6,0) for a boundary at x = 6 and (0,0)-(14,0) for one at
// x = 14. A crossing that coincides with an end is refused.
BOOL CGeoLine::ExtendOrShorten(const CDSline& boundary, const CDPoint& pick, CDSline& line) const
{
    CDPoint cross;
    if (!PtIntersection(line, boundary, cross)) {
        return FALSE;
    }
    if (cross == line.StartPt() || cross == line.EndPt()) {
        return FALSE;
    }
    const int side = IsSideIntersect(line, boundary, pick);
    if (side >= SS_START_START && side <= SS_END_END) {
        // The part on the pick side of the boundary is kept and ends on it.
        if (FirstKeepsStart(side)) {
            line.MoveEndPt(cross);
        } else {
            line.MoveStartPt(cross);
        }
    }
    return TRUE;
}

// The polyline may cross the boundary several times; the crossing nearest the pick is the one
// used. Only an end segment of an open polyline can be prolonged to reach it.
BOOL CGeoLine::ExtendOrShorten(const CDSline& boundary, const CDPoint& pick, CDCline& cline) const
{
    CDPoint cross;
    if (!PtIntersection(cline, boundary, pick, cross)) {
        return FALSE;
    }
    if (cross == cline.StartPt() || cross == cline.EndPt()) {
        return FALSE;
    }
    const int side = IsSideIntersect(cline, boundary, pick);
    CArray<CDPoint> points;
    cline.LinePts(points);
    if (side >= CS_START_START && side <= CS_END_END) {
        ChangeLinePoints(cross, (side == CS_START_START || side == CS_START_END) ? TRUE : FALSE, points);
    }
    ReplaceCline(cline, points);
    return TRUE;
}

// Slides the chosen end along the line's own direction to the foot of the perpendicular from the
// point: with the end moving, (0,0)-(10,0) and the point (13,5) give (0,0)-(13,0).
BOOL CGeoLine::ElasticElement(const CDPoint& point, BOOL moveStart, CDSline& line) const
{
    CDPoint foot;
    if (line.IsSlineEmpty() || !PtPerpendicToLine(line, point, foot)) {
        return FALSE;
    }
    // A foot on the moving end would change nothing, and one on the other end would leave a line
    // of zero length.
    if (foot == line.StartPt() || foot == line.EndPt()) {
        return FALSE;
    }
    if (moveStart) {
        line.MoveStartPt(foot);
    } else {
        line.MoveEndPt(foot);
    }
    return TRUE;
}

// Stretches one segment and shifts the points beyond its moved end by the same amount, so the
// other segments keep their shape. For (0,0), (10,0), (10,10), index 0, a moving end and the point
// (13,5), the foot is (13,0) and the list becomes (0,0), (13,0), (13,10).
BOOL CGeoLine::ElasticElement(const CDPoint& point, int index, BOOL moveStart, CDCline& cline) const
{
    CArray<CDSline> segments;
    if (!cline.ElementSlines(segments) || segments.IsEmpty()) {
        return FALSE;
    }
    const CDSline segment = segments.GetAt(index);   // throws for an index naming no segment
    CDPoint foot;
    if (segment.IsSlineEmpty() || !PtPerpendicToLine(segment, point, foot)) {
        return FALSE;
    }
    const CDPoint segmentStart = segment.StartPt();
    const CDPoint segmentEnd = segment.EndPt();
    if (foot == segmentStart || foot == segmentEnd) {
        return FALSE;
    }
    CArray<CDPoint> points;
    cline.LinePts(points);
    const qsizetype count = points.GetSize();
    // Points are matched by equality, not by index: the part of the polyline
    // before (or after) the segment moves as a whole with its moved end.
    if (moveStart) {
        const double dx = foot.X() - segmentStart.X();
        const double dy = foot.Y() - segmentStart.Y();
        for (qsizetype k = 0; k < count; ++k) {
            // The comparison has to come before Offset, which changes the very point being
            // compared.
            const bool last = points[k] == segmentStart;
            points[k].Offset(dx, dy);
            if (last) {
                break;
            }
        }
    } else {
        const double dx = foot.X() - segmentEnd.X();
        const double dy = foot.Y() - segmentEnd.Y();
        // Starting from count means that nothing is moved if no point equals the segment end.
        qsizetype first = count;
        for (qsizetype k = 0; k < count; ++k) {
            if (points[k] == segmentEnd) {
                first = k;
                break;
            }
        }
        for (qsizetype k = first; k < count; ++k) {
            points[k].Offset(dx, dy);
        }
    }
    ReplaceCline(cline, points);
    return TRUE;
}

// Splits the line at the cutter. A cut exactly at an end yields one fragment, since the
// zero-length piece is dropped. Without a crossing, FALSE is returned before fragments is cleared.
BOOL CGeoLine::ElementCut(const CDSline& cutter, const CDSline& line, CArray<CDSline>& fragments) const
{
    CDPoint cross;
    if (!IsIntersected(line, cutter) || !PtIntersection(line, cutter, cross)) {
        return FALSE;
    }
    fragments.RemoveAll();
    const auto addFragment = [&](const CDPoint& from, const CDPoint& to) {
        if (!(from == to)) {
            fragments.Add(CDSline(from, to, line.LayerCode(), line.ColorCode(), line.TypeCode(), line.WidthCode(), 0));
        }
    };
    addFragment(line.StartPt(), cross);
    addFragment(cross, line.EndPt());
    return fragments.IsEmpty() ? FALSE : TRUE;
}

// Walks the segments and collects points in a run that is closed at a crossing and reopened from
// it. A cutter at x = 5 splits (0,0), (10,0), (10,10) into (0,0), (5,0) and (5,0), (10,0),
// (10,10). Without a crossing the whole polyline comes back as the only fragment.
BOOL CGeoLine::ElementCut(const CDSline& cutter, const CDCline& cline, CArray<CDCline>& fragments) const
{
    CArray<CDSline> segments;
    if (!cline.ElementSlines(segments) || segments.IsEmpty()) {
        return FALSE;
    }
    CArray<CDPoint> points;
    cline.LinePts(points);
    fragments.RemoveAll();
    const auto addFragment = [&](const CArray<CDPoint>& run) {
        CDCline fragment(run, cline.LayerCode(), cline.ColorCode(), cline.TypeCode(), cline.WidthCode(), 0);
        if (!fragment.IsClineEmpty()) {
            fragments.Add(fragment);
        }
    };
    CArray<CDPoint> run;
    const qsizetype count = segments.GetSize();
    for (qsizetype i = 0; i < count; ++i) {
        run.Add(points[i]);
        CDPoint cross;
        if (IsIntersected(segments[i], cutter) && PtIntersection(segments[i], cutter, cross)) {
            // A crossing at a vertex is found on both neighbouring segments;
            // the run between the two is a single point and is dropped.
            run.Add(cross);
            addFragment(run);
            run.RemoveAll();
            run.Add(cross);
        }
        // Each step adds only the segment's first point, so the final vertex must be added
        // separately. This relies on the point list holding one more entry than there are
        // segments.
        if (i == count - 1) {
            run.Add(points[i + 1]);
        }
    }
    addFragment(run);
    return fragments.IsEmpty() ? FALSE : TRUE;
}
