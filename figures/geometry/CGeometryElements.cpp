// The line calculator's operations that take elements: lines (CDSline) and
// polylines (CDCline). They read the elements' points through their
// accessors and delegate to the point forms.

#include "figures/geometry/CGeoLine.h"

#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/Tolerance.h"

namespace {

// Positive when v points counter-clockwise of u (Y up), negative when clockwise: (1, 0) and (0, 1)
// give 1.
double Cross(const CDSize& u, const CDSize& v) { return u.CX() * v.CY() - u.CY() * v.CX(); }

double Snap(double value) { return Geo::IsZero(value) ? 0.0 : value; }

// Replaces a current best distance only when the candidate is nearer by more
// than the tolerance.
bool IsClearlyNearer(double best, double candidate) { return Snap(best - candidate) > 0.0; }

}  // namespace

BOOL CGeoLine::PtPerpendicToLine(const CDSline& line, const CDPoint& p, CDPoint& foot) const
{
    return PtPerpendicToLine(line.StartPt(), line.EndPt(), p, foot);
}

BOOL CGeoLine::IsPerpendicular(const CDSline& line, const CDPoint& q) const
{
    return IsPerpendicular(line.StartPt(), line.EndPt(), q);
}

// Lines join when they share an end without overlapping: (0,0)-(2,0) and (2,0)-(5,0) match through
// e1 == s2, leaving (0,0) and (5,0) as the far ends to test.
BOOL CGeoLine::IsJoinLine(const CDSline& line1, const CDSline& line2) const
{
    if (line1 == line2) {
        return FALSE;
    }
    const CDPoint s1 = line1.StartPt(), e1 = line1.EndPt();
    const CDPoint s2 = line2.StartPt(), e2 = line2.EndPt();
    CDPoint other1;
    CDPoint other2;
    if (s1 == s2) {
        other1 = e1;
        other2 = e2;
    } else if (s1 == e2) {
        other1 = e1;
        other2 = s2;
    } else if (e1 == s2) {
        other1 = s1;
        other2 = e2;
    } else if (e1 == e2) {
        other1 = s1;
        other2 = s2;
    } else {
        return FALSE;
    }
    // An overlap: the other end of one lies on the other line.
    return line1.PtOnLine(other2) || line2.PtOnLine(other1) ? FALSE : TRUE;
}

BOOL CGeoLine::IsIntersected(const CDSline& line1, const CDSline& line2) const
{
    if (line1 == line2) {
        return FALSE;
    }
    const CDPoint s1 = line1.StartPt(), e1 = line1.EndPt();
    const CDPoint s2 = line2.StartPt(), e2 = line2.EndPt();
    const CDSize d1 = e1 - s1;
    const CDSize d2 = e2 - s2;
    // Parallel lines are refused unless they meet end to end, whereas the CGeometry point form
    // refuses every parallel pair.
    if (Geo::IsZero(Cross(d1, d2)) && !IsJoinLine(line1, line2)) {
        return FALSE;
    }
    // Each pair holds the sides of one line on which the other's ends lie; a product of at most 0
    // means opposite sides or a touch. For (0,0)-(4,0) and (1,-1)-(1,1), m and o are -4 and 4, r
    // and t are 2 and -6, so they intersect.
    const double m = line1.PtOnLine(s2) ? 0.0 : Cross(d1, s2 - s1);
    const double o = line1.PtOnLine(e2) ? 0.0 : Cross(d1, e2 - s1);
    const double r = line2.PtOnLine(s1) ? 0.0 : Cross(d2, s1 - s2);
    const double t = line2.PtOnLine(e1) ? 0.0 : Cross(d2, e1 - s2);
    return m * o <= 0.0 && r * t <= 0.0 ? TRUE : FALSE;
}

// TRUE to the left of start -> end or on the line, so exchanging the line's ends swaps the sides.
BOOL CGeoLine::IsSideOfLine(const CDSline& line, const CDPoint& q) const
{
    const CDPoint s = line.StartPt();
    return Snap(Cross(line.EndPt() - s, q - s)) >= 0.0 ? TRUE : FALSE;
}

BOOL CGeoLine::PtNearContinuousLine(const CDCline& polyline, const CDPoint& p, CDPoint& nearest) const
{
    if (polyline.IsClineEmpty()) {
        return FALSE;
    }
    const CDPointArray& points = polyline.Points();
    CDPoint result = points[0];
    double best = GetLineLength(p, result);
    auto tryVertex = [&](const CDPoint& vertex) {
        const double distance = GetLineLength(p, vertex);
        if (IsClearlyNearer(best, distance)) {
            best = distance;
            result = vertex;
        }
    };
    const qsizetype last = points.GetUpperBound();
    for (qsizetype j = 0; j < last; ++j) {
        const CDPoint& a = points[j];
        const CDPoint& b = points[j + 1];
        tryVertex(a);
        // The distance is to the infinite line, so this test must come first: for the edge
        // (0,0)-(2,0) and p (5,1) it would be 1, though the edge's nearest point (2,0) is about
        // 3.16 away.
        if (a != b && IsPerpendicular(a, b, p)) {
            const double distance = GetLengthPtToLine(a, b, p);
            CDPoint foot;
            if (IsClearlyNearer(best, distance) && PtPerpendicToLine(a, b, p, foot)) {
                best = distance;
                result = foot;
            }
        }
        // Other vertices are tried as the start of their edge; the final one starts none.
        if (j + 1 == last) {
            tryVertex(b);
        }
    }
    // Written only now, so nearest may be the same object as p.
    nearest = result;
    return TRUE;
}
