#pragma once
// Calculator for circles; stateless like its bases. Circles are CDCircle
// elements (centre, radius; empty when the radius counts as zero) and lines
// CDSline elements. This class holds the segment test on which the circle
// element picks itself with an aperture rectangle.

#include "figures/geometry/CGeoLine.h"

class CDCircle;

class CGeoCircle : public CGeoLine {
public:
    CGeoCircle() = default;
    ~CGeoCircle() override = default;

    using CGeoLine::IsIntersected;

    // The segment meets the circumference. A segment wholly inside the
    // circle does not, nor does one ending short of it; a tangent does.
    // FALSE for an empty circle or a degenerate line.
    BOOL IsIntersected(const CDCircle& circle, const CDSline& line) const;
};
