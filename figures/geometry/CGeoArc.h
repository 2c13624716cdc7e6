#pragma once
// Calculator for circular arcs; stateless like the whole calculator family.
// It reads an arc's circle, angles, end points and its own point tests, and
// a line's two points. This class holds the test the arc element picks
// itself with.

#include "figures/geometry/CGeoCircle.h"

class CDArc;

class CGeoArc : public CGeoCircle {
public:
    CGeoArc() = default;
    ~CGeoArc() override = default;

    using CGeoCircle::IsIntersected;

    // The segment meets the arc itself, not only its circle.
    BOOL IsIntersected(const CDArc& arc, const CDSline& line) const;

private:
    // One end of the segment lies in the arc region: decides by the chord.
    BOOL InsideEndDecides(const CDArc& arc, const CDSline& chord, const CDPoint& inside,
                          const CDPoint& other, const CDSline& line) const;
};
