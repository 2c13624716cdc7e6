/*
 * Works out how arcs meet lines, polylines, rectangles and other arcs, changes an arc's ends, and
 * splits two crossing circles into outlines. An arc is handled as its full circle first; the
 * circle's crossings are then kept only where they lie on the arc. The point lists follow one
 * path: a meeting test, the circle crossings, the filter KeepPointsOnArcs and, where several
 * segments or sides contribute, SortPoints. Changes to an arc keep centre and radius and rebuild
 * the angles, with the sweep counted in degrees.
 */
#include "figures/geometry/CGeoArc.h"

#include "figures/elements/CDArc.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/Tolerance.h"

namespace {

// The arc's own circle: the circle calculations read only centre and radius.
const CDCircle& CircleOf(const CDArc& arc) { return arc; }

// A sweep worked out from two angles: a difference below zero beyond the
// tolerance is taken one turn further.
double SweepBetween(double from, double to)
{
    // From 300 to 30 the difference is -270, which becomes a sweep of 90. A tiny negative
    // difference stays as it is, so two practically equal angles do not turn into a full circle.
    const double sweep = to - from;
    return (sweep < 0.0 && !Geo::IsZero(sweep)) ? sweep + 360.0 : sweep;
}

// A new sweep that is not positive is taken one turn further, so a sweep
// of exactly 0 becomes a full circle.
double PositiveSweep(double sweep) { return sweep <= 0.0 ? sweep + 360.0 : sweep; }

}  // namespace

// --- Meeting tests ---

BOOL CGeoArc::IsIntersected(const CDArc& arc, const CDSline& line) const
{
    if (arc.IsArcEmpty() || line.IsSlineEmpty()) {
        return FALSE;
    }
    const CDCircle& circle = CircleOf(arc);
    // The arc is part of its circle, so a line that fails the circle test is settled before the
    // costlier chord tests.
    if (!IsIntersected(circle, line)) {
        return FALSE;
    }
    // The ends of a full circle coincide, so the chord built below would have no length; the
    // circle's answer is final here.
    if (arc.SweepAngle() == 360.0) {
        return TRUE;
    }
    const CDPoint start = line.StartPt();
    const CDPoint end = line.EndPt();
    const CDPoint arcStart = arc.StartPt();
    const CDPoint arcEnd = arc.EndPt();
    // Touching at an end of either figure is settled first, so the side and chord tests below need
    // not deal with it.
    if (arc.PtOnArc(start) || arc.PtOnArc(end) || line.PtOnLine(arcStart) || line.PtOnLine(arcEnd)) {
        return TRUE;
    }
    CDSline chord(arcStart, arcEnd);
    chord.NormalizeSline();
    // With both ends outside the circle, crossing the chord forces the line through the arc as
    // well. Otherwise it can still cut the arc twice, and the foot from the centre, midway between
    // the two cuts, then lies between arc and chord.
    if (!circle.PtInCircle(start) && !circle.PtInCircle(end)) {
        if (CGeoLine::IsIntersected(line, chord)) {
            return TRUE;
        }
        CDPoint foot;
        return PtPerpendicToLine(line, circle.CenterPt(), foot) && arc.PtInArc(foot) ? TRUE : FALSE;
    }
    // An end lies in the circle: the segment leaves the circular segment of
    // the arc through the arc unless it leaves through the chord.
    const auto fromInside = [&](const CDPoint& inside, const CDPoint& other) -> BOOL {
        // From a point on the chord the way out depends on the side the other end is on. Seen from
        // arc end to arc start, a counter-clockwise arc lies on the left and a clockwise one on
        // the right, hence the negation for a nonzero direction.
        if (chord.PtOnLine(inside)) {
            const BOOL left = IsSideOfLine(CDSline(arcEnd, arcStart), other);
            return arc.GetDirection() != 0 ? !left : left;
        }
        return CGeoLine::IsIntersected(line, chord) ? FALSE : TRUE;
    };
    if (arc.PtInArc(start)) {
        return fromInside(start, end);
    }
    // Neither end lies between arc and chord, so the segment can reach the arc only by passing
    // through the chord.
    if (!arc.PtInArc(end)) {
        return CGeoLine::IsIntersected(line, chord);
    }
    return fromInside(end, start);
}

BOOL CGeoArc::IsIntersected(const CDArc& arc1, const CDArc& arc2) const
{
    if (arc1.Equals(arc2)) {
        return FALSE;
    }
    // Two arcs of one circle have no separate crossing points to compute, so their ends are
    // compared instead: counter-clockwise arcs from 0 to 90 and from 90 to 180 meet at 90.
    if (arc1.CenterPt() == arc2.CenterPt() && Geo::IsZero(arc1.Radius() - arc2.Radius())) {
        return (arc1.StartPt() == arc2.EndPt() || arc1.EndPt() == arc2.StartPt()) ? TRUE : FALSE;
    }
    CDCircle circle1;
    CDCircle circle2;
    if (!arc1.CopyArcToCircle(circle1) || !arc2.CopyArcToCircle(circle2) ||
        !IsIntersected(circle1, circle2)) {
        return FALSE;
    }
    if (arc1.SweepAngle() == 360.0 && arc2.SweepAngle() == 360.0) {
        return TRUE;
    }
    CArray<CDPoint> crossings;
    if (!PtIntersectRgn(circle1, circle2, crossings)) {
        return FALSE;
    }
    // A crossing of the two circles counts only when it lies on both arcs; the circles may cross
    // where one of the arcs has its gap.
    for (const CDPoint& crossing : crossings) {
        if (arc1.PtOnArc(crossing) && arc2.PtOnArc(crossing)) {
            return TRUE;
        }
    }
    return FALSE;
}

// TRUE when the start is strictly nearer to the point; at equal distances the end is chosen.
BOOL CGeoArc::IsStartOrEnd(const CDArc& arc, const CDPoint& point) const
{
    return GetLineLength(point, arc.StartPt()) < GetLineLength(point, arc.EndPt()) ? TRUE : FALSE;
}

BOOL CGeoArc::TangentOfPtArc(const CDArc& arc, CDPoint point, CDSline& tangent) const
{
    if (!arc.PtOnArc(point)) {
        return FALSE;
    }
    return TangentOfPtCircle(CircleOf(arc), point, tangent);
}

// --- Crossing side ---

CROSSSIDE CGeoArc::IsSideIntersect(const CDArc& arc, const CDSline& line, const CDPoint& pick) const
{
    const CDCircle& circle = CircleOf(arc);
    CDPoint crossing;
    if (!PtIntersection(circle, line, pick, crossing)) {
        return NOT_CROSS;
    }
    const CDSline radial(circle.CenterPt(), crossing);
    CDSline tangent;
    // A line that just touches the circle runs along the tangent there, so the tangent could not
    // tell its two ends apart; the radius through the crossing divides them instead.
    if (NumberOfIntersect(circle, line) == 1) {
        tangent = radial;
    } else if (!TangentOfPtCircle(circle, crossing, tangent)) {
        return NOT_CROSS;
    }
    const CDPoint start = line.StartPt();
    const CDPoint end = line.EndPt();
    const BOOL startSide = IsSideOfLine(tangent, start);
    const BOOL endSide = IsSideOfLine(tangent, end);
    const BOOL pickSide = IsSideOfLine(tangent, pick);
    const BOOL leftOfRadius = IsSideOfLine(radial, pick);
    // ExtendOrShorten keeps the arc's start for the AS_START values and its end for the AS_END
    // values. A pick left of the radius lies further counter-clockwise than the crossing, hence on
    // the end's part: with the crossing at 90 degrees, a pick left of the upward radius is past
    // 90. Which end of the line shares the pick's side of the dividing line selects between the
    // two values that remain.
    if (line.PtOnLine(crossing) && crossing != start && crossing != end) {
        if (startSide == pickSide) {
            return leftOfRadius ? AS_END_START : AS_START_START;
        }
        return (endSide == pickSide && !leftOfRadius) ? AS_START_END : AS_END_END;
    }
    // The crossing lies at an end of the line or beyond it, so the pick's side of the tangent is
    // not used; the line's end nearer to the crossing decides instead.
    if (crossing == start || GetLineLength(crossing, start) < GetLineLength(crossing, end)) {
        return leftOfRadius ? AS_END_END : AS_START_END;
    }
    return leftOfRadius ? AS_END_START : AS_START_START;
}

CROSSSIDE CGeoArc::IsSideIntersect(const CDArc& arc1, const CDArc& arc2, const CDPoint& pick) const
{
    CDPoint crossing;
    if (!PtIntersection(CircleOf(arc1), CircleOf(arc2), pick, crossing)) {
        return NOT_CROSS;
    }
    const BOOL leftOf1 = IsSideOfLine(CDSline(arc1.CenterPt(), crossing), pick);
    const BOOL leftOf2 = IsSideOfLine(CDSline(arc2.CenterPt(), crossing), pick);
    // The two sides form an offset from 0 to 3, with arc1 adding 2 and arc2 adding 1. This relies
    // on the four AA values being consecutive and in that order, so reordering the enumeration
    // would change the results.
    return static_cast<CROSSSIDE>(AA_START_START + (leftOf1 ? 2 : 0) + (leftOf2 ? 1 : 0));
}

// Orders the points along the arc from its start to its end and drops repeats. If a pair contains
// a point that is not on the arc, the result is FALSE and the list may already be partly
// reordered.
BOOL CGeoArc::SortPoints(const CDArc& arc, CArray<CDPoint>& points) const
{
    if (points.IsEmpty() || arc.IsArcEmpty()) {
        return FALSE;
    }
    const double start = arc.StartAngle();
    const double span = start - arc.EndAngle();
    const bool clockwise = arc.GetDirection() != 0;
    // Angles are counted on from the start, so an arc through 0 degrees
    // takes the angles past 0 one turn further.
    const auto angleFromStart = [&](const CDPoint& point) {
        // A counter-clockwise arc from 300 to 30 has span 270, so a point at 20 counts as 380 and
        // sorts after one at 330. A clockwise arc from 30 to 300 has span -270, so a point at 330
        // counts as -30 and sorts after one at 10.
        double angle = AngleOf(arc, point);
        if (!clockwise && span > 0.0 && !Geo::IsZero(span) && angle < start && !Geo::IsZero(angle - start)) {
            angle += 360.0;
        } else if (clockwise && span < 0.0 && !Geo::IsZero(span) && angle > start &&
                   !Geo::IsZero(angle - start)) {
            angle -= 360.0;
        }
        return angle;
    };
    const qsizetype count = points.GetSize();
    for (qsizetype i = 0; i < count; ++i) {
        for (qsizetype j = count - 1; j > i; --j) {
            if (!arc.PtOnArc(points[j - 1]) || !arc.PtOnArc(points[j])) {
                return FALSE;
            }
            const double step = angleFromStart(points[j]) - angleFromStart(points[j - 1]);
            // Equal angles are not in order and get swapped too; this is harmless because the
            // number of passes is fixed rather than waiting for a pass without swaps.
            const bool inOrder = clockwise ? (step < 0.0 && !Geo::IsZero(step)) : (step > 0.0 && !Geo::IsZero(step));
            if (!inOrder) {
                const CDPoint swap = points[j];
                points[j] = points[j - 1];
                points[j - 1] = swap;
            }
        }
    }
    // Sorting has put equal points side by side. Going from the back keeps the indexes still to be
    // visited valid after a removal.
    for (qsizetype i = points.GetSize() - 1; i > 0; --i) {
        if (points[i] == points[i - 1]) {
            points.RemoveAt(i);
        }
    }
    return TRUE;
}

// --- Crossings lying on the arc ---

BOOL CGeoArc::PtIntersectArc(const CDArc& arc, const CDSline& line, CArray<CDPoint>& points) const
{
    // Cleared before any test, so a FALSE result comes with an empty list instead of points from
    // an earlier call.
    points.RemoveAll();
    if (!IsIntersected(arc, line)) {
        return FALSE;
    }
    PtIntersectRgn(CircleOf(arc), line, points);
    KeepPointsOnArcs(arc, nullptr, points);
    return points.IsEmpty() ? FALSE : TRUE;
}

BOOL CGeoArc::PtIntersectArc(const CDArc& arc, const CDCline& polyline, CArray<CDPoint>& points) const
{
    points.RemoveAll();
    CDSlineArray segments;
    if (!polyline.ElementSlines(segments)) {
        return FALSE;
    }
    for (const CDSline& segment : segments) {
        // Each segment needs its own list because the segment overload empties the one it is
        // given; passing points directly would lose earlier crossings.
        CArray<CDPoint> found;
        if (PtIntersectArc(arc, segment, found)) {
            points.Append(found);
        }
    }
    // A corner of the polyline lying on the arc is found by both segments that meet there; sorting
    // also removes that repeat.
    if (!points.IsEmpty()) {
        SortPoints(arc, points);
    }
    return points.IsEmpty() ? FALSE : TRUE;
}

BOOL CGeoArc::PtIntersectArc(const CDArc& arc, const CDRect& rect, CArray<CDPoint>& points) const
{
    points.RemoveAll();
    const CDPoint topLeft(rect.Left(), rect.Top());
    const CDPoint topRight(rect.Right(), rect.Top());
    const CDPoint bottomRight(rect.Right(), rect.Bottom());
    const CDPoint bottomLeft(rect.Left(), rect.Bottom());
    CDSline sides[] = {CDSline(topLeft, topRight), CDSline(topRight, bottomRight), CDSline(bottomRight, bottomLeft),
                       CDSline(topLeft, bottomLeft)};
    // The sides are tested one by one, so a rectangle corner on the arc is collected twice and
    // reduced to one point by SortPoints afterwards.
    for (CDSline& side : sides) {
        side.NormalizeSline();
        CArray<CDPoint> found;
        if (PtIntersectArc(arc, side, found)) {
            points.Append(found);
        }
    }
    if (!points.IsEmpty()) {
        SortPoints(arc, points);
    }
    return points.IsEmpty() ? FALSE : TRUE;
}

BOOL CGeoArc::PtIntersectArc(const CDArc& arc1, const CDArc& arc2, CArray<CDPoint>& points) const
{
    points.RemoveAll();
    if (!IsIntersected(arc1, arc2)) {
        return FALSE;
    }
    if (arc1.CenterPt() == arc2.CenterPt() && Geo::IsZero(arc1.Radius() - arc2.Radius())) {
        // On one circle the arcs meet only at joined ends.
        const bool sameWay = arc1.GetDirection() == arc2.GetDirection();
        const CDPoint meetsStart = sameWay ? arc2.EndPt() : arc2.StartPt();
        const CDPoint meetsEnd = sameWay ? arc2.StartPt() : arc2.EndPt();
        if (arc1.StartPt() == meetsStart) {
            points.Add(arc1.StartPt());
        }
        if (arc1.EndPt() == meetsEnd) {
            points.Add(arc1.EndPt());
        }
        return points.IsEmpty() ? FALSE : TRUE;
    }
    PtIntersectRgn(CircleOf(arc1), CircleOf(arc2), points);
    KeepPointsOnArcs(arc1, &arc2, points);
    return points.IsEmpty() ? FALSE : TRUE;
}

BOOL CGeoArc::PtNormalLineToArc(const CDArc& arc, const CDPoint& point, CDPoint& nearest) const
{
    CDPoint onCircle;
    if (!PtNormalLine(CircleOf(arc), point, onCircle)) {
        return FALSE;
    }
    // When the foot on the circle falls in the arc's gap, the nearer arc end is taken, measured
    // from the point itself. For the counter-clockwise upper half of a radius 5 circle at the
    // origin, the point (3,-4) gives the start (5,0).
    if (arc.PtOnArc(onCircle)) {
        nearest = onCircle;
    } else {
        nearest = IsStartOrEnd(arc, point) ? arc.StartPt() : arc.EndPt();
    }
    return TRUE;
}

// --- Changing an arc ---

BOOL CGeoArc::ExtendOrShorten(const CDSline& boundary, const CDPoint& pick, CDArc& arc) const
{
    CDPoint crossing;
    if (!PtIntersection(CircleOf(arc), boundary, pick, crossing)) {
        return FALSE;
    }
    const double angle = AngleOf(arc, crossing);
    const CROSSSIDE side = IsSideIntersect(arc, boundary, pick);
    const CDPoint centre = arc.CenterPt();
    const double radius = arc.Radius();
    // The kept end holds its angle and the crossing becomes the other end, with the sweep counted
    // upwards from the new arc's start. Keeping a start at 30 with a crossing at 100 gives 70;
    // with a crossing at 10 it gives -20, taken on to 340. Keeping an end at 90 with a crossing at
    // 350 gives -260, taken on to 100.
    if (side == AS_START_START || side == AS_START_END) {
        arc.SetDArc(centre, radius, 0, arc.StartAngle(), PositiveSweep(angle - arc.StartAngle()));
    } else if (side == AS_END_START || side == AS_END_END) {
        arc.SetDArc(centre, radius, 0, angle, PositiveSweep(arc.EndAngle() - angle));
    }
    return TRUE;
}

// Moves one end of the arc to the angle at which the point projects onto the circle. For an arc
// from 0 to 90, moving the start to 30 leaves a sweep of 60, and moving the end to 120 gives 120.
// Moving one end exactly onto the other yields a full circle, not an empty arc.
BOOL CGeoArc::ElasticElement(const CDPoint& point, BOOL moveStart, CDArc& arc) const
{
    CDPoint onCircle;
    if (!PtNormalLine(CircleOf(arc), point, onCircle)) {
        return FALSE;
    }
    const double angle = AngleOf(arc, onCircle);
    const CDPoint centre = arc.CenterPt();
    const double radius = arc.Radius();
    if (moveStart) {
        arc.SetDArc(centre, radius, 0, angle, PositiveSweep(arc.EndAngle() - angle));
    } else {
        arc.SetDArc(centre, radius, 0, arc.StartAngle(), PositiveSweep(angle - arc.StartAngle()));
    }
    return TRUE;
}

// --- Exclusive-or of two crossing circles ---

BOOL CGeoArc::CircleXorCircle(const CDCircle& circle1, const CDCircle& circle2, CArray<CDArc>& outline1,
                              CArray<CDArc>& outline2) const
{
    outline1.RemoveAll();
    outline2.RemoveAll();
    CArray<CDPoint> crossings;
    // Two distinct crossings are needed to cut the circles into parts; circles that only touch
    // give FALSE with both outlines empty.
    if (circle1.IsCircleEmpty() || circle2.IsCircleEmpty() || !PtIntersectRgn(circle1, circle2, crossings) ||
        crossings.GetSize() < 2) {
        return FALSE;
    }
    const CDPoint c1 = circle1.CenterPt();
    const CDPoint c2 = circle2.CenterPt();
    // P lies left of (or on) c1 -> c2, Q left of c2 -> c1.
    const auto pickCrossing = [&](const CDPoint& from, const CDPoint& to) {
        const CDPoint direction(to.X() - from.X(), to.Y() - from.Y());
        for (const CDPoint& crossing : crossings) {
            const double side = CrossProduct(direction, CDPoint(crossing.X() - from.X(), crossing.Y() - from.Y()));
            if (side >= 0.0 || Geo::IsZero(side)) {
                return crossing;
            }
        }
        return crossings[crossings.GetUpperBound()];
    };
    const CDPoint p = pickCrossing(c1, c2);
    const CDPoint q = pickCrossing(c2, c1);
    const double alphaP = GetLineAngle(c1, p);
    const double alphaQ = GetLineAngle(c1, q);
    const double betaP = GetLineAngle(c2, p);
    const double betaQ = GetLineAngle(c2, q);
    const auto arcOf = [](const CDCircle& circle, int direction, double start, double sweep) {
        // Layer, colour, type and width codes come from the circle the arc is cut from, so one
        // outline can mix the codes of both circles.
        return CDArc(circle.CenterPt(), circle.Radius(), direction, start, sweep, circle.LayerCode(),
                     circle.ColorCode(), circle.TypeCode(), circle.WidthCode(), 0);
    };
    // Each outline is closed: the outer part of one circle counter-clockwise, then the other
    // circle's part inside it clockwise back to the beginning. For radius 5 circles at (0,0) and
    // (6,0), P is (3,4) and Q is (3,-4). The first outline runs on circle1 from about 53.1 through
    // 253.7 degrees to Q, then on circle2 from 233.1 back through 106.3 degrees to P.
    outline1.Add(arcOf(circle1, 0, alphaP, SweepBetween(alphaP, alphaQ)));
    outline1.Add(arcOf(circle2, 1, betaQ, SweepBetween(betaP, betaQ)));
    outline2.Add(arcOf(circle2, 0, betaQ, SweepBetween(betaQ, betaP)));
    outline2.Add(arcOf(circle1, 1, alphaP, SweepBetween(alphaQ, alphaP)));
    return TRUE;
}

BOOL CGeoArc::ArcesXorArces(const CArray<CDArc>& arcs1, const CArray<CDArc>& arcs2) const
{
    return (!arcs1.IsEmpty() && !arcs2.IsEmpty()) ? TRUE : FALSE;
}

BOOL CGeoArc::RegionXorProcess(const CDCircle& circle, const CArray<CDArc>& arcs, const CArray<CDPoint>& points) const
{
    return (!circle.IsCircleEmpty() && !arcs.IsEmpty() && !points.IsEmpty()) ? TRUE : FALSE;
}

// --- Shared steps ---

double CGeoArc::AngleOf(const CDArc& arc, const CDPoint& point) const
{
    return GetLineAngle(arc.CenterPt(), point);
}

// Filters a list of at most two points, as a circle has with a line or with a different circle. A
// null arc2 means that only arc1 has to contain the point.
void CGeoArc::KeepPointsOnArcs(const CDArc& arc1, const CDArc* arc2, CArray<CDPoint>& points)
{
    const auto onArcs = [&](const CDPoint& point) {
        return arc1.PtOnArc(point) && (arc2 == nullptr || arc2->PtOnArc(point));
    };
    // The second point is examined first, so removing it cannot shift the first one out of its
    // place.
    if (points.GetSize() == 2 && !onArcs(points[1])) {
        points.RemoveAt(1);
    }
    if (!points.IsEmpty() && !onArcs(points[0])) {
        points.RemoveAt(0);
    }
}
