#include "figures/geometry/CGeoCircle.h"

// The element classes read here may be absent from a build of the
// calculators alone; the operations are then declared but not defined.
#if __has_include("figures/elements/CDSline.h")

#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"

BOOL CGeoCircle::IsIntersected(const CDCircle& circle, const CDSline& line) const
{
    if (circle.IsCircleEmpty() || line.IsSlineEmpty()) {
        return FALSE;
    }
    CDPoint foot;
    if (!PtPerpendicToLine(line, circle.CenterPt(), foot)) {
        return FALSE;
    }
    const CDPoint start = line.StartPt();
    const CDPoint end = line.EndPt();
    const bool startIn = circle.PtInCircle(start) != 0;
    const bool endIn = circle.PtInCircle(end) != 0;
    // Both ends strictly inside: the segment never reaches the circumference.
    if (startIn && endIn && !circle.PtOnCircle(start) && !circle.PtOnCircle(end)) {
        return FALSE;
    }
    // The foot is the point of the segment's line nearest the centre.
    if (startIn || endIn || line.PtOnLine(foot)) {
        return circle.PtInCircle(foot);
    }
    return FALSE;
}

#endif
