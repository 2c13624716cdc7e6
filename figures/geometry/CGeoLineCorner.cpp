/*
 * Rounds the corner between two lines, two polylines, or a polyline and a line, and works out the
 * largest radius such a corner can take. The polyline forms first reduce the job to the pair of
 * segments crossing nearest the pick. GetCornerRoundArc then gets the centre from PtCentCornerCir,
 * drops perpendiculars for the tangent points and derives the arc's angles. Only after the arc
 * exists are the elements cut back to the tangent points, polylines by way of ChangeLinePoints, so
 * a failure up to then leaves their extent uncut.
 */
#include "figures/geometry/CGeoLine.h"

#include "figures/elements/CDArc.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/Tolerance.h"

#include <algorithm>
#include <cmath>

namespace {

double Distance(const CDPoint& a, const CDPoint& b)
{
    return std::hypot(b.X() - a.X(), b.Y() - a.Y());
}

CDPoint Midpoint(const CDPoint& a, const CDPoint& b)
{
    return CDPoint((a.X() + b.X()) * 0.5, (a.Y() + b.Y()) * 0.5);
}

// keepStart of the polyline cuts for the polyline CROSSSIDE values.
BOOL FirstPolylineKeepsStart(int side) { return side == CC_START_START || side == CC_START_END; }
BOOL SecondPolylineKeepsStart(int side) { return side == CC_START_START || side == CC_END_START; }
BOOL PolylineWithLineKeepsStart(int side) { return side == CS_START_START || side == CS_START_END; }

}  // namespace

// Finds the centre of the circle of the given radius that touches both lines in the corner holding
// the pick. Both directions are turned to have the pick on their left, so the centre c, measured
// from the crossing, satisfies u x c = |u| * radius and v x c = |v| * radius. Parallel lines, a
// missing crossing or an unselected side give FALSE, and centre is then not written.
BOOL CGeoLine::PtCentCornerCir(const CDSline& line1, const CDSline& line2, const CDPoint& pick,
                               double radius, CDPoint& centre) const
{
    CDPoint cross;
    if (IsParallel(line1, line2) || !PtIntersection(line1, line2, cross)) {
        return FALSE;
    }
    const int side = IsSideIntersect(line1, line2, pick);
    if (side == NOT_CROSS) {
        return FALSE;
    }
    // Both helper lines start at the crossing, so the left-of-line tests below and the direction
    // vectors share one origin.
    const CDSline toFar1(cross, FarEndOfFirst(line1, side));
    const CDSline toFar2(cross, FarEndOfSecond(line2, side));
    double ux = toFar1.EndPt().X() - cross.X();
    double uy = toFar1.EndPt().Y() - cross.Y();
    double vx = toFar2.EndPt().X() - cross.X();
    double vy = toFar2.EndPt().Y() - cross.Y();
    // Each direction is turned so that the pick lies on its left; the centre
    // then lies on the bisector of the selected corner.
    if (!IsSideOfLine(toFar1, pick)) {
        ux = -ux;
        uy = -uy;
    }
    if (!IsSideOfLine(toFar2, pick)) {
        vx = -vx;
        vy = -vy;
    }
    const double length1 = std::hypot(ux, uy);
    const double length2 = std::hypot(vx, vy);
    // Scaling the two tangent conditions by the other length and subtracting them removes the
    // radius: (a, b) x c = 0. The centre therefore lies along (a, b) from the crossing, and one
    // tangent condition is enough to fix how far.
    const double a = ux * length2 - vx * length1;
    const double b = uy * length2 - vy * length1;
    // The divisors below vanish only for a part of zero length, which the
    // crossing side never selects; refuse rather than divide by zero.
    if (Geo::IsZero(a)) {
        if (ux == 0.0) {
            return FALSE;
        }
        centre = CDPoint(cross.X(), cross.Y() + length1 * radius / ux);
    } else if (Geo::IsZero(b)) {
        if (uy == 0.0) {
            return FALSE;
        }
        centre = CDPoint(cross.X() - length1 * radius / uy, cross.Y());
    } else {
        // With the crossing at (0,0), u = (10,0), v turned to (0,-10) and radius 2, a and b are
        // both 100, so k = 1, the divisor is 10 and s = 10 * 2 / 10 = 2. The centre is (2,2), two
        // units from both lines.
        const double k = b / a;
        const double divisor = ux * k - uy;
        if (divisor == 0.0) {
            return FALSE;
        }
        const double s = length1 * radius / divisor;
        centre = CDPoint(cross.X() + s, cross.Y() + k * s);
    }
    return TRUE;
}

// Builds the arc and reports where it touches each line, without changing the lines. The tangent
// points are the feet of the perpendiculars from the centre, and they may lie on a prolongation
// because nothing here limits them to the lines. The arc has been set only when TRUE is returned,
// while the tangent points may already be written on FALSE.
BOOL CGeoLine::GetCornerRoundArc(double radius, const CDPoint& pick, const CDSline& line1,
                                 const CDSline& line2, CDArc& arc, CDPoint& tangent1,
                                 CDPoint& tangent2) const
{
    const CDPoint s1 = line1.StartPt();
    const CDPoint e1 = line1.EndPt();
    const CDPoint s2 = line2.StartPt();
    const CDPoint e2 = line2.EndPt();
    // A click next to a proper crossing lies in the corner it means; for lines
    // that touch or must be prolonged the corner is taken between the far ends.
    CDPoint effectivePick = pick;
    // Proper means that neither line has an end lying on the other. An L of (0,0)-(10,0) and
    // (0,0)-(0,10) fails this, and with (10,0) and (0,10) as far ends its pick becomes the
    // midpoint (5,5), inside the angle.
    const bool properCrossing = IsIntersected(line1, line2) && !line1.PtOnLine(s2) && !line1.PtOnLine(e2)
        && !line2.PtOnLine(s1) && !line2.PtOnLine(e1);
    if (!properCrossing) {
        const int side = IsSideIntersect(line1, line2, pick);
        if (side != NOT_CROSS) {
            effectivePick = Midpoint(FarEndOfFirst(line1, side), FarEndOfSecond(line2, side));
        }
    }
    CDPoint centre;
    if (!PtCentCornerCir(line1, line2, effectivePick, radius, centre)) {
        return FALSE;
    }
    if (!PtPerpendicToLine(line1, centre, tangent1) || !PtPerpendicToLine(line2, centre, tangent2)) {
        return FALSE;
    }
    const double angle1 = GetLineAngle(centre, tangent1);
    const double angle2 = GetLineAngle(centre, tangent2);
    // The side is asked again because the pick may have been replaced above; the choice of arc
    // direction must match the corner the centre was computed for.
    const int side = IsSideIntersect(line1, line2, effectivePick);
    const bool leftOfSecond = IsSideOfLine(line2, effectivePick) != 0;
    const bool secondStartPart = side == SS_START_START || side == SS_END_START;
    const bool secondEndPart = side == SS_START_END || side == SS_END_END;
    // The circle offers two arcs between the tangent points. By default the arc starts at the
    // second tangent; the start moves to the first when the pick is right of a kept start part or
    // left of a kept end part of the second line.
    double start = angle2;
    double sweep = angle1 - angle2;
    if ((secondStartPart && !leftOfSecond) || (secondEndPart && leftOfSecond)) {
        start = angle1;
        sweep = angle2 - angle1;
    }
    if (Geo::IsZero(sweep)) {
        sweep = 0.0;
    }
    // The difference of two angles can be negative when the arc passes through zero: 10 - 280 =
    // -270 becomes a sweep of 90. A difference within tolerance of zero is set to exactly 0 first,
    // so rounding noise of either sign ends up as 360.
    if (sweep <= 0.0) {
        sweep += 360.0;
    }
    arc.SetDArc(centre, radius, 0, start, sweep);
    return TRUE;
}

// Rounds the corner of two lines and trims or prolongs both to the tangent points. A zero radius
// or lines without a crossing are refused before the lines are touched; the arc is emptied in any
// case, so an old arc never survives a failure.
BOOL CGeoLine::TwoLineCornerRound(double radius, const CDPoint& pick, CDSline& line1, CDSline& line2,
                                  CDArc& arc) const
{
    arc.SetDArcEmpty();
    CDPoint cross;
    if (radius == 0.0 || !PtIntersection(line1, line2, cross)) {
        return FALSE;
    }
    // Normalizing must come before the side is determined, since the side names starts and ends
    // and the Move calls below rely on those same names.
    line1.NormalizeSline();
    line2.NormalizeSline();
    CDPoint tangent1;
    CDPoint tangent2;
    if (!GetCornerRoundArc(radius, pick, line1, line2, arc, tangent1, tangent2)) {
        return FALSE;
    }
    const int side = IsSideIntersect(line1, line2, pick);
    // A side outside this range leaves both lines at their full extent, yet the arc is still
    // delivered with TRUE.
    if (side >= SS_START_START && side <= SS_END_END) {
        // MoveStartPt/MoveEndPt leave the line alone when the tangent point is
        // one of its ends, so no zero-length line arises.
        if (FirstKeepsStart(side)) {
            line1.MoveEndPt(tangent1);
        } else {
            line1.MoveStartPt(tangent1);
        }
        if (SecondKeepsStart(side)) {
            line2.MoveEndPt(tangent2);
        } else {
            line2.MoveStartPt(tangent2);
        }
    }
    arc.SetLineAttribute(line1.LayerCode(), line1.ColorCode(), line1.TypeCode(), line1.WidthCode(), 0);
    return TRUE;
}

// The arc is computed on copies of the two crossing segments, and the cuts are then made in the
// point lists of the whole polylines. Normalizing the copies therefore does not disturb the point
// order of the polylines.
BOOL CGeoLine::TwoLineCornerRound(double radius, const CDPoint& pick, CDCline& cline1, CDCline& cline2,
                                  CDArc& arc) const
{
    arc.SetDArcEmpty();
    if (radius == 0.0) {
        return FALSE;
    }
    CDSline segment1;
    CDSline segment2;
    CDPoint cross;
    if (!GetIntersectElement(cline1, cline2, pick, segment1, segment2, cross)) {
        return FALSE;
    }
    segment1.NormalizeSline();
    segment2.NormalizeSline();
    CDPoint tangent1;
    CDPoint tangent2;
    if (!GetCornerRoundArc(radius, pick, segment1, segment2, arc, tangent1, tangent2)) {
        return FALSE;
    }
    // The side is taken from the polylines rather than from the segments, because it must tell
    // which end of the entire point list survives. It is read before either polyline is replaced.
    const int side = IsSideIntersect(cline1, cline2, pick);
    if (side >= CC_START_START && side <= CC_END_END) {
        CArray<CDPoint> points1;
        CArray<CDPoint> points2;
        cline1.LinePts(points1);
        cline2.LinePts(points2);
        ChangeLinePoints(tangent1, FirstPolylineKeepsStart(side), points1);
        ChangeLinePoints(tangent2, SecondPolylineKeepsStart(side), points2);
        ReplaceCline(cline1, points1);
        ReplaceCline(cline2, points2);
    }
    arc.SetLineAttribute(cline2.LayerCode(), cline2.ColorCode(), cline2.TypeCode(), cline2.WidthCode(), 0);
    return TRUE;
}

// Mixed form: the polyline is cut through its point list, the line by moving one end. The line
// itself is normalized here, whereas only a copy of the polyline's segment is. The arc takes its
// attributes from the line.
BOOL CGeoLine::TwoLineCornerRound(double radius, const CDPoint& pick, CDCline& cline, CDSline& line,
                                  CDArc& arc) const
{
    arc.SetDArcEmpty();
    if (radius == 0.0) {
        return FALSE;
    }
    CDSline segment;
    CDPoint cross;
    if (!GetIntersectElement(cline, line, pick, segment, cross)) {
        return FALSE;
    }
    segment.NormalizeSline();
    line.NormalizeSline();
    CDPoint tangent1;
    CDPoint tangent2;
    if (!GetCornerRoundArc(radius, pick, segment, line, arc, tangent1, tangent2)) {
        return FALSE;
    }
    const int side = IsSideIntersect(cline, line, pick);
    if (side >= CS_START_START && side <= CS_END_END) {
        CArray<CDPoint> points;
        cline.LinePts(points);
        ChangeLinePoints(tangent1, PolylineWithLineKeepsStart(side), points);
        ReplaceCline(cline, points);
        // In the polyline-and-line sides the second word names the part of the line that stays, so
        // a kept start means that the end moves.
        if (side == CS_START_START || side == CS_END_START) {
            line.MoveEndPt(tangent2);
        } else {
            line.MoveStartPt(tangent2);
        }
    }
    arc.SetLineAttribute(line.LayerCode(), line.ColorCode(), line.TypeCode(), line.WidthCode(), 0);
    return TRUE;
}

// Returns the largest radius whose tangent points still fall on the selected parts, or 0 when
// there is no corner to round. Parallel lines are handled first because they have no crossing; two
// of them 8 apart give 4.
double CGeoLine::CornerRoundMaxRadius(const CDSline& line1, const CDSline& line2, const CDPoint& pick) const
{
    if (line1.IsSlineEmpty() || line2.IsSlineEmpty()) {
        return 0.0;
    }
    if (IsParallel(line1, line2)) {
        // The half circle that joins the two lines.
        CDPoint foot;
        if (!PtPerpendicToLine(line2, line1.StartPt(), foot)) {
            return 0.0;
        }
        return Distance(line1.StartPt(), foot) / 2.0;
    }
    CDPoint cross;
    const int side = IsSideIntersect(line1, line2, pick);
    if (side == NOT_CROSS || !PtIntersection(line1, line2, cross)) {
        return 0.0;
    }
    const CDPoint far1 = FarEndOfFirst(line1, side);
    const CDPoint far2 = FarEndOfSecond(line2, side);
    // Both angles are taken towards the crossing, which leaves their difference equal to the angle
    // of the corner. It is folded to at most 180: directions of 350 and 20 differ by 330, which
    // becomes 30. For a right angle with parts of 10 and 6 the result is tan(45) * 6 = 6.
    double theta = std::fabs(GetLineAngle(far2, cross) - GetLineAngle(far1, cross));
    if (theta > 180.0) {
        theta = 360.0 - theta;
    }
    // A fillet of this radius touches the shorter selected part at its far end.
    return std::tan(Geo::DegToRad(theta / 2.0)) * std::min(Distance(far1, cross), Distance(far2, cross));
}

double CGeoLine::CornerRoundMaxRadius(const CDCline& cline1, const CDCline& cline2, const CDPoint& pick) const
{
    CDSline segment1;
    CDSline segment2;
    CDPoint cross;
    if (!GetIntersectElement(cline1, cline2, pick, segment1, segment2, cross)) {
        return 0.0;
    }
    return CornerRoundMaxRadius(segment1, segment2, pick);
}

double CGeoLine::CornerRoundMaxRadius(const CDCline& cline, const CDSline& line, const CDPoint& pick) const
{
    CDSline segment;
    CDPoint cross;
    if (!GetIntersectElement(cline, line, pick, segment, cross)) {
        return 0.0;
    }
    return CornerRoundMaxRadius(segment, line, pick);
}

// Cuts a point list at the given point and keeps the part from the start or up to the end. For
// (0,0), (10,0), (10,10) and the point (10,4), keeping the start gives (0,0), (10,0), (10,4);
// keeping the end gives (10,4), (10,10). An empty list is refused.
BOOL CGeoLine::ChangeLinePoints(const CDPoint& point, BOOL keepStart, CArray<CDPoint>& points) const
{
    const qsizetype count = points.GetSize();
    if (count == 0) {
        return FALSE;
    }
    CArray<CDPoint> result;
    if (keepStart) {
        bool cut = false;
        for (qsizetype i = 0; i + 1 < count; ++i) {
            result.Add(points[i]);
            if (PtOnSegment(points[i], points[i + 1], point)) {
                cut = true;
                break;
            }
        }
        if (!cut) {
            // The point lies on the prolongation of the last segment: it
            // replaces the last point.
            result.RemoveAll();
            for (qsizetype i = 0; i + 1 < count; ++i) {
                result.Add(points[i]);
            }
        }
        result.Add(point);
    } else {
        result.Add(point);
        // If no segment carries the point, it lies on the prolongation of the first segment and
        // takes the place of the first point, so copying resumes at index 1.
        qsizetype from = 1;
        // The search runs backwards so that, where the polyline passes the point more than once,
        // the cut nearest the kept end is used, mirroring the forward search above.
        for (qsizetype i = count - 1; i >= 1; --i) {
            if (PtOnSegment(points[i - 1], points[i], point)) {
                from = i;
                break;
            }
        }
        for (qsizetype i = from; i < count; ++i) {
            result.Add(points[i]);
        }
    }
    points = result;
    return TRUE;
}
