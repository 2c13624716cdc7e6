#include "figures/geometry/CGeoArc.h"

// The element classes read here may be absent from a build of the
// calculators alone; the operations are then declared but not defined.
#if __has_include("figures/elements/CDSline.h")

#include "figures/elements/CDArc.h"
#include "figures/elements/CDSline.h"

namespace {

// An end lying on the chord: the segment meets the arc when its other end
// lies on the arc's side of the chord, that is left of the chord run from
// the arc's end to its start for a counter-clockwise arc, right of it for a
// clockwise one.
BOOL OtherEndOnArcSide(const CGeoLine& geo, const CDArc& arc, const CDPoint& otherEnd)
{
    const CDSline endToStart(arc.EndPt(), arc.StartPt());
    const bool left = geo.IsSideOfLine(endToStart, otherEnd) != 0;
    return (arc.GetDirection() != 0 ? !left : left) ? TRUE : FALSE;
}

}  // namespace

BOOL CGeoArc::IsIntersected(const CDArc& arc, const CDSline& line) const
{
    if (arc.IsArcEmpty() || line.IsSlineEmpty()) {
        return FALSE;
    }
    CDCircle circle;
    arc.CopyArcToCircle(circle);
    if (!IsIntersected(circle, line)) {
        return FALSE;
    }
    if (arc.SweepAngle() == 360.0) {
        return TRUE;
    }
    const CDPoint start = line.StartPt();
    const CDPoint end = line.EndPt();
    if (arc.PtOnArc(start) || arc.PtOnArc(end) || line.PtOnLine(arc.StartPt()) || line.PtOnLine(arc.EndPt())) {
        return TRUE;
    }
    CDSline chord(arc.StartPt(), arc.EndPt());
    chord.NormalizeSline();

    // The chord splits the disc into the arc region and the far region; a
    // line crosses the chord at most once and leaves the disc at most once
    // on each side.
    if (!circle.PtInCircle(start) && !circle.PtInCircle(end)) {
        if (IsIntersected(line, chord)) {
            return TRUE;
        }
        CDPoint foot;
        PtPerpendicToLine(line, circle.CenterPt(), foot);
        return arc.PtInArc(foot);
    }
    if (arc.PtInArc(start)) {
        if (chord.PtOnLine(start)) {
            return OtherEndOnArcSide(*this, arc, end);
        }
        return IsIntersected(line, chord) ? FALSE : TRUE;
    }
    if (!arc.PtInArc(end)) {
        return IsIntersected(line, chord);
    }
    if (chord.PtOnLine(end)) {
        return OtherEndOnArcSide(*this, arc, start);
    }
    return IsIntersected(line, chord) ? FALSE : TRUE;
}

#endif
