#pragma once
// The circumscribed rectangle of a chain of points, as polylines and
// rounded polylines bound themselves: the extent of the points, except that
// a chain lying on one vertical or horizontal line reaches 100 mm beyond
// itself across its direction, so that it still has an area to pick.

#include "figures/elements/CFigureData.h"

class PointChain {
public:
    static CDRect CircumRect(const CDPointArray& points);
};
