/*
 * Finds nearest points on lines, cuts shared stretches out of overlapping lines and builds
 * parallels at a signed distance. NotDuplicateLine turns both lines into normal order, lets
 * DuplicateLine find the shared stretch and then removes it from both. Offsetting works in layers:
 * OffsetPoint shifts one point at right angles to a line, one OffsetLine applies that to both
 * ends, and the other does so for each segment of a CDCline and joins the results where they
 * intersect. Results come back through reference parameters, and FALSE means there is none.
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

}  // namespace

BOOL CGeoLine::PtPerpendicToSegment(const CDSline& line, const CDPoint& point, CDPoint& nearest) const
{
    if (line.IsSlineEmpty()) {
        return FALSE;
    }
    // The foot of the perpendicular is used only when IsPerpendicular accepts the point; otherwise
    // the nearer end of the line is the answer.
    if (IsPerpendicular(line, point)) {
        return PtPerpendicToLine(line, point, nearest);
    }
    // Equal distances give the end.
    nearest = Distance(point, line.EndPt()) > Distance(point, line.StartPt()) ? line.StartPt() : line.EndPt();
    return TRUE;
}

BOOL CGeoLine::PtPerpendicToSegment(const CDCline& cline, const CDPoint& point, CDPoint& nearest) const
{
    return PtNearContinuousLine(cline, point, nearest);
}

// For 0 to 10 and 5 to 15 on one axis, the second start and the first end each lie on the other
// line, so the common part is 5 to 10. It is emptied first, so a failed early test never leaves an
// old value in it.
BOOL CGeoLine::DuplicateLine(const CDSline& line1, const CDSline& line2, CDSline& common) const
{
    common.SetDSlineEmpty();
    if (line1.IsSlineEmpty() || line2.IsSlineEmpty() || !IsParallel(line1, line2)) {
        return FALSE;
    }
    const CDPoint s1 = line1.StartPt();
    const CDPoint e1 = line1.EndPt();
    const CDPoint s2 = line2.StartPt();
    const CDPoint e2 = line2.EndPt();
    const bool s2On1 = line1.PtOnLine(s2) != 0;
    const bool e2On1 = line1.PtOnLine(e2) != 0;
    const bool s1On2 = line2.PtOnLine(s1) != 0;
    const bool e1On2 = line2.PtOnLine(e1) != 0;
    if (!s2On1 && !e2On1 && !s1On2 && !e1On2) {
        return FALSE;
    }
    // Both lines run the same way (normal order), so the common part starts
    // at the later start and ends at the earlier end. Lines running opposite
    // ways can leave one end undetermined: no common part then.
    if ((!s2On1 && !s1On2) || (!e2On1 && !e1On2)) {
        return FALSE;
    }
    common.SetDSline(s2On1 ? s2 : s1, e2On1 ? e2 : e1);
    return common.IsSlineEmpty() ? FALSE : TRUE;
}

// Both lines are changed in place and may stay turned even when FALSE is returned. A rest is
// filled only for a line that sticks out on both sides of the common part.
BOOL CGeoLine::NotDuplicateLine(CDSline& line1, CDSline& line2, CDSline& rest1, CDSline& rest2) const
{
    rest1.SetDSlineEmpty();
    rest2.SetDSlineEmpty();
    // Set again after turning so that the line elements follow the new order.
    for (CDSline* line : {&line1, &line2}) {
        if (line->NormalizeSline()) {
            line->SetDSline(line->StartPt(), line->EndPt());
        }
    }
    CDSline common;
    if (!DuplicateLine(line1, line2, common)) {
        return FALSE;
    }
    common.NormalizeSline();
    const CDPoint from = common.StartPt();
    const CDPoint to = common.EndPt();
    const auto reduce = [&from, &to](CDSline& line, CDSline& rest) {
        const CDPoint start = line.StartPt();
        const CDPoint end = line.EndPt();
        // With a common part of 3 to 6, a line from 0 to 10 becomes 0 to 3 with rest 6 to 10, one
        // from 3 to 10 becomes 6 to 10, and one from 3 to 6 is emptied.
        if (start == from && end == to) {
            line.SetDSlineEmpty();
        } else if (!(start == from) && !(end == to)) {
            line.SetDSline(start, from);
            rest.SetDSline(to, end);
        } else if (start == from) {
            line.SetDSline(to, end);
        } else {
            line.SetDSline(start, from);
        }
    };
    reduce(line1, rest1);
    reduce(line2, rest2);
    return TRUE;
}

// The shift goes along (-sin, cos) of the line's angle, so turning the line round changes the
// side. For a line from (0,0) to (10,0) and distance 2, the point (0,0) moves to (0,2).
BOOL CGeoLine::OffsetPoint(const CDSline& line, const CDPoint& point, double distance, CDPoint& moved) const
{
    if (line.IsSlineEmpty()) {
        return FALSE;
    }
    const double theta = Geo::DegToRad(GetLineAngle(line.StartPt(), line.EndPt()));
    moved = CDPoint(point.X() - distance * std::sin(theta), point.Y() + distance * std::cos(theta));
    return TRUE;
}

BOOL CGeoLine::OffsetLine(const CDSline& line, double distance, CDSline& parallel) const
{
    CDPoint start;
    CDPoint end;
    if (!OffsetPoint(line, line.StartPt(), distance, start) || !OffsetPoint(line, line.EndPt(), distance, end)) {
        return FALSE;
    }
    parallel.SetDSline(start, end, line.LayerCode(), line.ColorCode(), line.TypeCode(), line.WidthCode(), 0);
    return TRUE;
}

// For (0,0), (10,0), (10,10) and distance 2 the offset segments lie on y = 2 and x = 8, which
// gives the points (0,2), (8,2), (8,10).
BOOL CGeoLine::OffsetLine(const CDCline& cline, double distance, CDCline& parallel) const
{
    if (cline.IsClineEmpty()) {
        return FALSE;
    }
    const bool closed = cline.OpenClose() == 0;
    CArray<CDSline> segments;
    cline.ElementSlines(segments);
    // A repeated vertex gives a segment without a direction; it has no offset
    // and is left out, so the corner is taken between its neighbours.
    CArray<CDSline> offsets;
    for (qsizetype i = 0; i < segments.GetSize(); ++i) {
        CDSline offset;
        if (OffsetLine(segments[i], distance, offset)) {
            offsets.Add(offset);
        }
    }
    if (offsets.IsEmpty()) {
        return FALSE;
    }
    CArray<CDPoint> points;
    // Provisional for a closed line: the corner between the last and first offsets replaces it
    // below.
    points.Add(offsets[0].StartPt());
    const qsizetype count = offsets.GetSize();
    for (qsizetype j = 0; j < count; ++j) {
        CDPoint corner;
        if (j + 1 < count) {
            // Mitred corner; a reversal (parallel offsets not joined) adds none.
            if (PtIntersection(offsets[j], offsets[j + 1], corner)) {
                points.Add(corner);
            }
        } else if (!closed) {
            points.Add(offsets[j].EndPt());
        } else if (PtIntersection(offsets[j], offsets[0], corner)) {
            points.Add(corner);
            // The closing corner is stored at both ends, so that the first and last points
            // coincide.
            points.SetAt(0, corner);
        }
    }
    parallel.SetDCline(points, cline.LayerCode(), cline.ColorCode(), cline.TypeCode(), cline.WidthCode(), 0);
    return TRUE;
}
