// The operations of the line calculator that read line and polyline
// elements.

#include "figures/geometry/CGeoLine.h"

// The element classes read here may be absent from a build of the
// calculators alone; the operations are then declared but not defined.
#if __has_include("figures/elements/CDSline.h")

#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/Tolerance.h"

BOOL CGeoLine::PtPerpendicToLine(const CDSline& line, const CDPoint& p, CDPoint& foot) const
{
    return PtPerpendicToLine(line.StartPt(), line.EndPt(), p, foot);
}

BOOL CGeoLine::IsPerpendicular(const CDSline& line, const CDPoint& q) const
{
    return IsPerpendicular(line.StartPt(), line.EndPt(), q);
}

BOOL CGeoLine::IsJoinLine(const CDSline& line1, const CDSline& line2) const
{
    if (line1 == line2) {
        return FALSE;
    }
    const CDPoint s1 = line1.StartPt();
    const CDPoint e1 = line1.EndPt();
    const CDPoint s2 = line2.StartPt();
    const CDPoint e2 = line2.EndPt();
    CDPoint free1;
    CDPoint free2;
    if (s1 == s2) {
        free1 = e1;
        free2 = e2;
    } else if (s1 == e2) {
        free1 = e1;
        free2 = s2;
    } else if (e1 == s2) {
        free1 = s1;
        free2 = e2;
    } else if (e1 == e2) {
        free1 = s1;
        free2 = s2;
    } else {
        return FALSE;
    }
    // A free end on the other line means the two overlap.
    if (line1.PtOnLine(free2) || line2.PtOnLine(free1)) {
        return FALSE;
    }
    return TRUE;
}

BOOL CGeoLine::IsIntersected(const CDSline& line1, const CDSline& line2) const
{
    if (line1 == line2) {
        return FALSE;
    }
    const CDPoint s1 = line1.StartPt();
    const CDPoint e1 = line1.EndPt();
    const CDPoint s2 = line2.StartPt();
    const CDPoint e2 = line2.EndPt();
    const CDSize d1 = e1 - s1;
    const CDSize d2 = e2 - s2;
    // Parallel lines meet only when collinear and joined end to end.
    if (Geo::IsZero(CrossProduct(d1, d2)) && !IsJoinLine(line1, line2)) {
        return FALSE;
    }
    const double m = line1.PtOnLine(s2) ? 0.0 : CrossProduct(d1, s2 - s1);
    const double o = line1.PtOnLine(e2) ? 0.0 : CrossProduct(d1, e2 - s1);
    const double r = line2.PtOnLine(s1) ? 0.0 : CrossProduct(d2, s1 - s2);
    const double t = line2.PtOnLine(e1) ? 0.0 : CrossProduct(d2, e1 - s2);
    return m * o <= 0.0 && r * t <= 0.0 ? TRUE : FALSE;
}

BOOL CGeoLine::IsSideOfLine(const CDSline& line, const CDPoint& q) const
{
    const CDPoint start = line.StartPt();
    const double side = DiscrimSub(CrossProduct(line.EndPt() - start, q - start), 0.0);
    return side >= 0.0 ? TRUE : FALSE;
}

BOOL CGeoLine::PtNearContinuousLine(const CDCline& polyline, const CDPoint& p, CDPoint& nearest) const
{
    if (polyline.IsClineEmpty()) {
        return FALSE;
    }
    const CDPointArray& points = polyline.Points();
    CDPoint best = points[0];
    double bestDistance = GetLineLength(p, best);
    // A candidate wins only when nearer by more than the tolerance, so the
    // earliest of equally near candidates stays.
    auto offer = [&](const CDPoint& candidate, double distance) {
        if (DiscrimSub(bestDistance, distance) > 0.0) {
            best = candidate;
            bestDistance = distance;
        }
    };
    const qsizetype lastSegment = points.GetSize() - 2;
    for (qsizetype j = 0; j <= lastSegment; ++j) {
        const CDPoint& vertex = points[j];
        const CDPoint& next = points[j + 1];
        offer(vertex, GetLineLength(p, vertex));
        // A degenerate segment has no line; its only point is the vertex.
        CDPoint foot;
        if (vertex != next && IsPerpendicular(vertex, next, p) && PtPerpendicToLine(vertex, next, p, foot)) {
            offer(foot, GetLengthPtToLine(vertex, next, p));
        }
        if (j == lastSegment) {
            offer(next, GetLineLength(p, next));
        }
    }
    nearest = best;
    return TRUE;
}

#endif
