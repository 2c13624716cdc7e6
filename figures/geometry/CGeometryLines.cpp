// Directions, orders of points along lines and polylines, and the basic
// tests and intersection of two lines.

#include "figures/geometry/CGeometry.h"

#include "figures/geometry/Tolerance.h"

#include <cmath>
#include <utility>
#include <vector>

double CGeometry::GetArgument(const CDPoint& vertex, const CDPoint& p1, const CDPoint& p2) const
{
    const CDSize u = p1 - vertex;
    const CDSize v = p2 - vertex;
    const double cross = CrossProduct(u, v);
    const double dot = DotProduct(u, v);
    const double lengths = std::sqrt(DotProduct(u, u)) * std::sqrt(DotProduct(v, v));
    // Snapping keeps asin inside its domain when rounding pushes the sine a
    // hair past 1 or -1.
    const double sine = DiscrimDiv(cross, lengths);
    if (Geo::IsZero(dot) || dot >= 0.0) {
        return std::asin(sine);
    }
    // Obtuse: exactly opposite directions (cross within the tolerance) give +pi.
    if (cross > -Geo::kTolerance) {
        return Geo::Pi() - std::asin(sine);
    }
    return -Geo::Pi() - std::asin(sine);
}

BOOL CGeometry::SortPoints(const CDPoint& p1, const CDPoint& p2, CArray<CDPoint>& points) const
{
    if (points.IsEmpty() || p1 == p2) {
        return FALSE;
    }
    const double dx = p2.X() - p1.X();
    const double dy = p2.Y() - p1.Y();
    // Parameter of each point along p1 -> p2; every point is checked before
    // anything moves, so a point off the line leaves the array as it was.
    std::vector<double> parameters;
    parameters.reserve(static_cast<size_t>(points.GetSize()));
    for (const CDPoint& q : points) {
        const double offX = q.X() - p1.X();
        const double offY = q.Y() - p1.Y();
        double t = 0.0;
        if (Geo::IsZero(dx)) {
            if (!Geo::IsZero(offX)) {
                return FALSE;
            }
            t = DiscrimDiv(offY, dy);
        } else if (Geo::IsZero(dy)) {
            if (!Geo::IsZero(offY)) {
                return FALSE;
            }
            t = DiscrimDiv(offX, dx);
        } else {
            t = DiscrimDiv(offX, dx);
            if (!Geo::IsZero(t - DiscrimDiv(offY, dy))) {
                return FALSE;
            }
        }
        parameters.push_back(t);
    }
    // Exchange sort from the back; points with equal parameters change places
    // at each comparison, which decides which of two equal points survives
    // the removal of duplicates below.
    const qsizetype count = points.GetSize();
    for (qsizetype i = 0; i < count; ++i) {
        for (qsizetype j = count - 1; j > i; --j) {
            if (!(parameters[j - 1] < parameters[j])) {
                std::swap(parameters[j - 1], parameters[j]);
                const CDPoint earlier = points[j - 1];
                points[j - 1] = points[j];
                points[j] = earlier;
            }
        }
    }
    qsizetype index = 1;
    while (index < points.GetSize()) {
        if (points[index] == points[index - 1]) {
            points.RemoveAt(index);
        } else {
            ++index;
        }
    }
    return TRUE;
}

BOOL CGeometry::SortPoints(const CArray<CDPoint>& polyline, CArray<CDPoint>& points) const
{
    if (polyline.IsEmpty() || points.IsEmpty()) {
        return FALSE;
    }
    CArray<CDPoint> ordered;
    const qsizetype lastSegment = polyline.GetSize() - 2;
    for (qsizetype k = 0; k <= lastSegment; ++k) {
        const CDPoint& start = polyline[k];
        const CDPoint& end = polyline[k + 1];
        CArray<CDPoint> collected;
        for (const CDPoint& point : points) {
            // A point at a segment's end is its successor's start: collected there.
            if (PtOnSegment(start, end, point) && (k == lastSegment || point != end)) {
                collected.Add(point);
            }
        }
        // A segment holding none of the points adds nothing (ordering an empty
        // list is refused, which must not fail the whole polyline).
        if (collected.IsEmpty()) {
            continue;
        }
        if (!SortPoints(start, end, collected)) {
            return FALSE;
        }
        ordered.Append(collected);
    }
    points = ordered;
    return TRUE;
}

BOOL CGeometry::IsParallel(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3, const CDPoint& p4) const
{
    return Geo::IsZero(CrossProduct(p2 - p1, p4 - p3)) ? TRUE : FALSE;
}

BOOL CGeometry::PtOnSegment(const CDPoint& p1, const CDPoint& p2, const CDPoint& p) const
{
    if (p1 == p2) {
        return FALSE;
    }
    const double dx = p2.X() - p1.X();
    const double dy = p2.Y() - p1.Y();
    const double offX = p.X() - p1.X();
    const double offY = p.Y() - p1.Y();
    const double low = -Geo::kTolerance;
    const double high = 1.0 + Geo::kTolerance;
    if (Geo::IsZero(dx)) {
        const double t = offY / dy;
        return Geo::IsZero(offX) && t > low && t < high ? TRUE : FALSE;
    }
    if (Geo::IsZero(dy)) {
        const double t = offX / dx;
        return Geo::IsZero(offY) && t > low && t < high ? TRUE : FALSE;
    }
    const double tx = DiscrimDiv(offX, dx);
    const double ty = DiscrimDiv(offY, dy);
    return Geo::IsZero(tx - ty) && tx >= 0.0 && tx <= 1.0 ? TRUE : FALSE;
}

BOOL CGeometry::IsIntersected(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3, const CDPoint& p4) const
{
    if (p1 == p2 || p3 == p4 || (p1 == p3 && p2 == p4)) {
        return FALSE;
    }
    const CDSize d1 = p2 - p1;
    const CDSize d2 = p4 - p3;
    if (Geo::IsZero(CrossProduct(d1, d2))) {
        return FALSE;
    }
    // A side value of an end lying on the other segment counts as 0, so
    // touching ends intersect.
    double h = CrossProduct(d1, p3 - p1);
    double l = CrossProduct(d1, p4 - p1);
    double m = CrossProduct(d2, p1 - p3);
    double o = CrossProduct(d2, p2 - p3);
    if (h != 0.0 && PtOnSegment(p1, p2, p3)) {
        h = 0.0;
    }
    if (l != 0.0 && PtOnSegment(p1, p2, p4)) {
        l = 0.0;
    }
    if (m != 0.0 && PtOnSegment(p3, p4, p1)) {
        m = 0.0;
    }
    if (o != 0.0 && PtOnSegment(p3, p4, p2)) {
        o = 0.0;
    }
    return l * h <= 0.0 && o * m <= 0.0 ? TRUE : FALSE;
}

BOOL CGeometry::PtIntersection(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3, const CDPoint& p4,
                               CDPoint& crossing) const
{
    if (p1 == p2 || p3 == p4) {
        return FALSE;
    }
    const double m = (p4.Y() - p3.Y()) * (p2.X() - p1.X()) - (p4.X() - p3.X()) * (p2.Y() - p1.Y());
    if (Geo::IsZero(m)) {
        return FALSE;
    }
    const double t = ((p3.X() - p1.X()) * (p4.Y() - p3.Y()) - (p3.Y() - p1.Y()) * (p4.X() - p3.X())) / m;
    crossing.SetDPoint(p1.X() + t * (p2.X() - p1.X()), p1.Y() + t * (p2.Y() - p1.Y()));
    return TRUE;
}
