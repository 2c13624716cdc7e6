// Polygon tests and measures: self-crossing, orientation, area, centroid,
// point tests and the crossing points of two outlines.

#include "figures/geometry/CGeometry.h"

#include "figures/geometry/Tolerance.h"

namespace {

// Makes a side value within the tolerance exactly 0, so rounding noise cannot give a point on the
// line a sign.
double Snapped(double value) { return Geo::IsZero(value) ? 0.0 : value; }

// A closed polygon stays closed, since its equal end points change places. An empty one gives high
// = -1 and is left alone.
void Reverse(CArray<CDPoint>& polygon)
{
    for (qsizetype low = 0, high = polygon.GetSize() - 1; low < high; ++low, --high) {
        const CDPoint lowPoint = polygon[low];
        polygon[low] = polygon[high];
        polygon[high] = lowPoint;
    }
}

}  // namespace

// Twice the signed area. The closing edge is counted only because the last point repeats the
// first: the square (0,0), (1,0), (1,1), (0,1), (0,0) gives 0 + 1 + 1 + 0 = 2.
double CGeometry::ShoelaceSum(const CArray<CDPoint>& polygon) const
{
    double sum = 0.0;
    for (qsizetype k = 0; k + 1 < polygon.GetSize(); ++k) {
        sum += CrossProduct(polygon[k], polygon[k + 1]);
    }
    return sum;
}

BOOL CGeometry::OrientClosedPolygon(CArray<CDPoint>& polygon) const
{
    const qsizetype count = polygon.GetSize();
    // Four points are the least for a closed outline, a triangle. All checks come before the
    // reversal, so a refused polygon is unchanged.
    if (count < 4 || polygon[0] != polygon[count - 1] || IsPolygonCross(polygon)) {
        return FALSE;
    }
    if (!(ShoelaceSum(polygon) > 0.0)) {
        Reverse(polygon);
    }
    return TRUE;
}

BOOL CGeometry::IsPolygonCross(const CArray<CDPoint>& polygon) const
{
    const qsizetype count = polygon.GetSize();
    // Up to four points make at most three edges, and no two of those are non-adjacent.
    if (count <= 4) {
        return FALSE;
    }
    for (qsizetype i = 0; i <= count - 4; ++i) {
        const CDPoint& pi = polygon[i];
        const CDPoint& pi1 = polygon[i + 1];
        const CDSize edgeI = pi1 - pi;
        for (qsizetype j = i + 2; j <= count - 2; ++j) {
            // The first and the last edge meet at the closing point.
            if (i == 0 && j == count - 2) {
                continue;
            }
            const CDPoint& pj = polygon[j];
            const CDPoint& pj1 = polygon[j + 1];
            const CDSize edgeJ = pj1 - pj;
            // Separate edges on one line, such as (0,0)-(1,0) and (3,0)-(2,0), would have all four
            // side values 0 and pass the test below as a crossing.
            if (Geo::IsZero(CrossProduct(edgeI, edgeJ))) {
                continue;
            }
            const double o = Snapped(CrossProduct(edgeI, pj - pi));
            const double r = Snapped(CrossProduct(edgeI, pj1 - pi));
            const double t = Snapped(CrossProduct(edgeJ, pi - pj));
            const double u = Snapped(CrossProduct(edgeJ, pi1 - pj));
            // Each edge's ends must lie on opposite sides of the other edge, or on its line. In
            // the outline (0,0), (2,2), (2,0), (0,2), (0,0), edges 0 and 2 give o = -4, r = 4, t =
            // 4, u = -4: a crossing.
            if (r * o <= 0.0 && u * t <= 0.0) {
                return TRUE;
            }
        }
    }
    return FALSE;
}

// Unlike OrientClosedPolygon, this does not ask for a closed outline or a least number of points.
// A reversal renumbers the caller's points, so indices taken earlier no longer fit.
BOOL CGeometry::NormalizePolygon(CArray<CDPoint>& polygon) const
{
    if (polygon.IsEmpty() || IsPolygonCross(polygon)) {
        return FALSE;
    }
    if (!(ShoelaceSum(polygon) > 0.0)) {
        Reverse(polygon);
    }
    return TRUE;
}

double CGeometry::AreaOfPolygon(const CArray<CDPoint>& polygon) const
{
    // Orienting a copy keeps the caller's point order and makes the sum non-negative.
    CArray<CDPoint> oriented(polygon);
    if (!OrientClosedPolygon(oriented)) {
        return 0.0;
    }
    return ShoelaceSum(oriented) / 2.0;
}

BOOL CGeometry::CenterPointPolygon(const CArray<CDPoint>& polygon, CDPoint& centre) const
{
    CArray<CDPoint> oriented(polygon);
    if (!OrientClosedPolygon(oriented)) {
        return FALSE;
    }
    // Fan of triangles from the first point; each adds its area-weighted
    // centroid offset.
    const CDPoint& origin = oriented[0];
    double area = 0.0;
    double weightedX = 0.0;
    double weightedY = 0.0;
    // The triangles are signed, so in a concave polygon the parts of the fan outside it cancel
    // out. For the square (0,0), (2,0), (2,2), (0,2) two triangles of area 2 give weighted sums of
    // 4 and 4 over area 4, hence the centre (1,1).
    for (qsizetype k = 1; k + 2 < oriented.GetSize(); ++k) {
        const CDSize a = oriented[k] - origin;
        const CDSize b = oriented[k + 1] - origin;
        const double triangle = CrossProduct(a, b) / 2.0;
        area += triangle;
        weightedX += triangle * (a.CX() + b.CX()) / 3.0;
        weightedY += triangle * (a.CY() + b.CY()) / 3.0;
    }
    // An outline without area passes OrientClosedPolygon, so the division is guarded here; centre
    // is then left unchanged.
    if (area == 0.0) {
        return FALSE;
    }
    centre.SetDPoint(origin.X() + weightedX / area, origin.Y() + weightedY / area);
    return TRUE;
}

// Neither orientation nor closure is checked: a clockwise polygon refuses its own interior points,
// and an array without edges accepts every point.
BOOL CGeometry::PtInPolyConvex(const CArray<CDPoint>& polygon, const CDPoint& point) const
{
    for (qsizetype k = 0; k + 1 < polygon.GetSize(); ++k) {
        const double side = CrossProduct(polygon[k + 1] - polygon[k], point - polygon[k]);
        if (side < 0.0 && !Geo::IsZero(side)) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CGeometry::PtOnPolygon(const CArray<CDPoint>& polygon, const CDPoint& point) const
{
    CArray<CDPoint> oriented(polygon);
    // Direction does not matter to the edge tests below; the call's effect is to refuse empty and
    // self-crossing outlines, even for a point on one of their edges.
    if (!NormalizePolygon(oriented)) {
        return FALSE;
    }
    for (qsizetype k = 0; k + 1 < oriented.GetSize(); ++k) {
        if (PtOnSegment(oriented[k], oriented[k + 1], point)) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CGeometry::PtInPolygon(const CArray<CDPoint>& polygon, const CDPoint& point) const
{
    // Must precede the winding sum, because at a vertex one of the vectors measured by GetArgument
    // has no length.
    if (PtOnPolygon(polygon, point)) {
        return TRUE;
    }
    CArray<CDPoint> oriented(polygon);
    if (!OrientClosedPolygon(oriented)) {
        return FALSE;
    }
    // Winding angle: about 2 pi for a point inside, about 0 outside.
    double winding = 0.0;
    // From the centre of a square each edge adds a quarter turn, 2 pi in all; seen from outside,
    // the signed angles cancel. A clockwise outline would sum to -2 pi and fail the test below,
    // hence the oriented copy.
    for (qsizetype k = 0; k + 1 < oriented.GetSize(); ++k) {
        winding += GetArgument(point, oriented[k], oriented[k + 1]);
    }
    return !Geo::IsZero(winding) && winding >= 0.1 ? TRUE : FALSE;
}

BOOL CGeometry::PtIntersectRgn(const CArray<CDPoint>& p, const CArray<CDPoint>& q, CArray<CDPoint>& crossings) const
{
    // Clearing comes before p and q are read, so crossings must not be the same array as either.
    crossings.RemoveAll();
    if (p.IsEmpty() || q.IsEmpty()) {
        return FALSE;
    }
    // Outlines that cross without either holding a point of the other
    // strictly inside (a plus sign of two bars) are not treated.
    auto holdsPointOf = [this](const CArray<CDPoint>& outer, const CArray<CDPoint>& inner) {
        for (const CDPoint& point : inner) {
            if (PtInPolygon(outer, point) && !PtOnPolygon(outer, point)) {
                return true;
            }
        }
        return false;
    };
    // For squares (0,0)-(4,4) and (2,2)-(6,6), corner (2,2) lies inside the first, and the loops
    // below then find (4,2) and (2,4).
    if (!holdsPointOf(q, p) && !holdsPointOf(p, q)) {
        return FALSE;
    }
    for (qsizetype i = 0; i + 1 < p.GetSize(); ++i) {
        const CDPoint& p1 = p[i];
        const CDPoint& p2 = p[i + 1];
        for (qsizetype j = 0; j + 1 < q.GetSize(); ++j) {
            const CDPoint& q1 = q[j];
            const CDPoint& q2 = q[j + 1];
            CDPoint crossing;
            // IsIntersected limits the pair to the segments themselves; PtIntersection alone would
            // also accept a meeting point beyond their ends.
            if (!IsIntersected(p1, p2, q1, q2) || !PtIntersection(p1, p2, q1, q2, crossing)) {
                continue;
            }
            // Crossings at vertices are not recorded.
            if (crossing == p1 || crossing == p2 || crossing == q1 || crossing == q2) {
                continue;
            }
            // Points are stored in order of p's edges, but within one edge in order of q's, so
            // RegionXorProcess sorts them along its target before walking.
            crossings.Add(crossing);
        }
    }
    // An outline wholly inside the other passes the containment test but has no crossings, so it
    // ends here with 0.
    return crossings.IsEmpty() ? FALSE : TRUE;
}

BOOL CGeometry::PolygonAndPolygon(const CArray<CDPoint>& a, const CArray<CDPoint>& b) const
{
    return TRUE;
}
