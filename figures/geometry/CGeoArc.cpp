#include "figures/geometry/CGeoArc.h"

#include "figures/elements/CDArc.h"
#include "figures/elements/CDSline.h"

BOOL CGeoArc::IsIntersected(const CDArc& arc, const CDSline& line) const
{
    if (arc.IsArcEmpty() || line.IsSlineEmpty()) {
        return FALSE;
    }
    const CDCircle circle(arc.CenterPt(), arc.Radius());
    if (!CGeoCircle::IsIntersected(circle, line)) {
        return FALSE;
    }
    if (arc.SweepAngle() == 360.0) {
        return TRUE;
    }
    const CDPoint s = line.StartPt();
    const CDPoint e = line.EndPt();
    const CDPoint a = arc.StartPt();
    const CDPoint b = arc.EndPt();
    if (arc.PtOnArc(s) || arc.PtOnArc(e) || line.PtOnLine(a) || line.PtOnLine(b)) {
        return TRUE;
    }
    CDSline chord(a, b);
    chord.NormalizeSline();
    if (!circle.PtInCircle(s) && !circle.PtInCircle(e)) {
        if (CGeoLine::IsIntersected(line, chord)) {
            return TRUE;
        }
        CDPoint foot;
        return PtPerpendicToLine(line, arc.CenterPt(), foot) && arc.PtInArc(foot) ? TRUE : FALSE;
    }
    if (arc.PtInArc(s)) {
        return InsideEndDecides(arc, chord, s, e, line);
    }
    if (!arc.PtInArc(e)) {
        return CGeoLine::IsIntersected(line, chord);
    }
    return InsideEndDecides(arc, chord, e, s, line);
}

BOOL CGeoArc::InsideEndDecides(const CDArc& arc, const CDSline& chord, const CDPoint& inside,
                               const CDPoint& other, const CDSline& line) const
{
    if (chord.PtOnLine(inside)) {
        // Seen along the chord from the arc's end to its start, the arc lies left.
        const CDSline backward(arc.EndPt(), arc.StartPt());
        const BOOL left = IsSideOfLine(backward, other);
        return arc.GetDirection() != 0 ? !left : left;
    }
    return CGeoLine::IsIntersected(line, chord) ? FALSE : TRUE;
}
