#pragma once
// Calculator for circles; stateless like the whole calculator family. It
// reads a circle's centre and radius and a line's two points. This class
// holds the test the circle element picks itself with; a circle is empty
// when its radius counts as zero, a line degenerate when its ends are equal.

#include "figures/geometry/CGeoLine.h"

class CDCircle;

class CGeoCircle : public CGeoLine {
public:
    CGeoCircle() = default;
    ~CGeoCircle() override = default;

    using CGeoLine::IsIntersected;

    // The segment meets the circumference (a segment wholly inside does not).
    BOOL IsIntersected(const CDCircle& circle, const CDSline& line) const;
};
