/*
 * Computes a rectangle around a chain of points from its smallest and largest coordinates,
 * widening it by a fixed margin when all points agree in x or in y.
 */
#include "figures/elements/PointChain.h"

#include "figures/geometry/Tolerance.h"

#include <algorithm>
#include <utility>

namespace {

// Margin of a straight vertical or horizontal chain, in drawing millimetres.
constexpr double kFlatMargin = 100.0;

// True for an empty chain; points[0] is then never read, because the predicate does not run.
bool AllEqual(const CDPointArray& points, double (CDPoint::*coordinate)() const)
{
    return std::all_of(points.begin(), points.end(), [&](const CDPoint& p) {
        return Geo::IsEqual((p.*coordinate)(), (points[0].*coordinate)());
    });
}

}  // namespace

CDRect PointChain::CircumRect(const CDPointArray& points)
{
    const CDPoint first = points.IsEmpty() ? CDPoint() : points[0];
    const CDPoint last = points.IsEmpty() ? CDPoint() : points[points.GetUpperBound()];
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    // An empty chain and a single point both end up here, as the x test comes first: a point at
    // (5, 7) gives left -95, right 105 and 7 for top and bottom.
    if (AllEqual(points, &CDPoint::X)) {
        left = first.X() - kFlatMargin;
        right = last.X() + kFlatMargin;
        top = first.Y();
        bottom = last.Y();
    } else if (AllEqual(points, &CDPoint::Y)) {
        left = first.X();
        right = last.X();
        top = first.Y() - kFlatMargin;
        bottom = last.Y() + kFlatMargin;
    } else {
        left = right = first.X();
        top = bottom = first.Y();
        for (const CDPoint& p : points) {
            left = std::min(left, p.X());
            top = std::min(top, p.Y());
            right = std::max(right, p.X());
            bottom = std::max(bottom, p.Y());
        }
    }
    // A flat chain may run backwards, as from x 30 to x 10; differences within the tolerance are
    // left alone.
    if (left - right > 0.0 && !Geo::IsZero(left - right)) {
        std::swap(left, right);
    }
    if (top - bottom > 0.0 && !Geo::IsZero(top - bottom)) {
        std::swap(top, bottom);
    }
    return CDRect(left, top, right, bottom);
}
