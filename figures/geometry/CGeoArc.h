#pragma once
// Calculator for circular arcs; stateless like its bases. Arcs are CDArc
// elements read through their circle, direction flag, angles, end points and
// their own tests PtOnArc and PtInArc (the arc region: the part of the disc
// on the arc's side of the chord). This class holds the segment test on
// which the arc element picks itself with an aperture rectangle.

#include "figures/geometry/CGeoCircle.h"

class CDArc;

class CGeoArc : public CGeoCircle {
public:
    CGeoArc() = default;
    ~CGeoArc() override = default;

    using CGeoCircle::IsIntersected;

    // The segment meets the arc itself, not merely its circle. FALSE for an
    // empty arc or a degenerate line; any segment meeting the circle of an
    // arc with a sweep of exactly 360 meets the arc.
    BOOL IsIntersected(const CDArc& arc, const CDSline& line) const;
};
