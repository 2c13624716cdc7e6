#include "figures/geometry/CGeoCircle.h"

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
    const bool startIn = circle.PtInCircle(start);
    const bool endIn = circle.PtInCircle(end);
    if (startIn && endIn && !circle.PtOnCircle(start) && !circle.PtOnCircle(end)) {
        return FALSE;   // the segment stays inside
    }
    if (startIn || endIn || line.PtOnLine(foot)) {
        return circle.PtInCircle(foot);
    }
    return FALSE;
}
