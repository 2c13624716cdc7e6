/*
 * Projects points onto lines: one method computes the foot of a perpendicular, the other tests
 * with dot products whether it falls between two ends.
 */
#include "figures/geometry/CGeoLine.h"

#include "figures/geometry/Tolerance.h"

BOOL CGeoLine::PtPerpendicToLine(const CDPoint& p1, const CDPoint& p2, const CDPoint& p, CDPoint& foot) const
{
    if (p1 == p2) {
        return FALSE;
    }
    const double x1 = p1.X();
    const double y1 = p1.Y();
    const double dx = p2.X() - x1;
    const double dy = p2.Y() - y1;
    const double lengthSq = dx * dx + dy * dy;
    // With p1 (0, 1), p2 (2, 1) and p (1, 5), c is 2, lengthSq is 4 and the foot is (1, 1).
    const double c = y1 * p2.X() - p2.Y() * x1;
    const double px = p.X();
    const double py = p.Y();
    foot.SetDPoint((dx * dy * py + dx * dx * px - c * dy) / lengthSq,
                   (dx * dy * px + dy * dy * py + c * dx) / lengthSq);
    return TRUE;
}

BOOL CGeoLine::IsPerpendicular(const CDPoint& a, const CDPoint& b, const CDPoint& q) const
{
    return DotProduct(q - a, b - a) > -Geo::kTolerance && DotProduct(q - b, a - b) > -Geo::kTolerance
               ? TRUE
               : FALSE;
}
