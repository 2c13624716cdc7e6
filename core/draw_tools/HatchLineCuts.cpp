/*
 * Detects lines without length and puts cut points in order along a direction, merging repeats.
 */
#include "core/draw_tools/HatchLineCuts.h"

#include "figures/geometry/Tolerance.h"

#include <algorithm>

namespace HatchLineCuts {

bool IsDegenerate(const CDSline& line)
{
    return Geo::IsEqual(line.StartPtX(), line.EndPtX()) && Geo::IsEqual(line.StartPtY(), line.EndPtY());
}

void SortAlong(const CDPoint& from, const CDPoint& to, CDPointArray& points)
{
    const double dx = to.X() - from.X();
    const double dy = to.Y() - from.Y();
    // A dot product, not a distance: from (0,0) to (10,0), the point (3,4) gets 30. Only the order
    // matters, so it is not normalised.
    const auto position = [&](const CDPoint& p) { return (p.X() - from.X()) * dx + (p.Y() - from.Y()) * dy; };
    std::stable_sort(points.begin(), points.end(),
                     [&](const CDPoint& a, const CDPoint& b) { return position(a) < position(b); });
    // Compacts in place, comparing with the last point kept. At x = 0, 0.00006 and 0.00012 on one
    // line, the second is dropped and the third stays.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < points.GetSize(); ++i) {
        if (kept > 0 && Geo::IsEqual(points[kept - 1].X(), points[i].X())
            && Geo::IsEqual(points[kept - 1].Y(), points[i].Y())) {
            continue;
        }
        points[kept++] = points[i];
    }
    points.SetSize(kept);
}

}  // namespace HatchLineCuts
