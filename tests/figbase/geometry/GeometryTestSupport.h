#pragma once
// Helpers of the geometry tests: point arrays from lists, and readable
// points in failure messages.

#include "figures/geometry/CDPoint.h"
#include "platform/CArray.h"

#include <ostream>
#include <vector>

inline CArray<CDPoint> Points(const std::vector<CDPoint>& points)
{
    CArray<CDPoint> array;
    for (const CDPoint& point : points) {
        array.Add(point);
    }
    return array;
}

inline std::vector<CDPoint> ToVector(const CArray<CDPoint>& array)
{
    return std::vector<CDPoint>(array.begin(), array.end());
}

inline void PrintTo(const CDPoint& point, std::ostream* out)
{
    *out << "(" << point.X() << ", " << point.Y() << ")";
}
