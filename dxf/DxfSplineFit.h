#pragma once
// A smooth curve through given points as a chain of cubic Bezier segments
// (the control points of a free curve: 1 + 3k points). Each inner point's
// tangent runs parallel to the chord of its neighbours; the ends take the
// given end tangents when they are not zero, else their first chord. Used
// for DXF splines that give their fit points only.

#include "figures/geometry/CDPoint.h"

#include <vector>

namespace DxfSplineFit {

// Empty for fewer than two distinct points; a closed curve returns to its
// first point.
std::vector<CDPoint> BezierThrough(const std::vector<CDPoint>& fitPoints, bool closed, const CDPoint& startTangent,
                                   const CDPoint& endTangent);

}  // namespace DxfSplineFit
