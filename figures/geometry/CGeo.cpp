/*
 * Measures, moves and compares points and tests figures for meeting. Angles, three-point products
 * and integer moves are passed to the CCalculate the object holds; lengths, distances and
 * floating-point moves go to a temporary CGeometry. The intersection tests are worked out here and
 * build on one another: the polyline test asks the line test for each segment in turn, and the arc
 * tests ask the circle tests first, then narrow the answer. Methods are const and hand results
 * back by return value or through p or foot, so calls need no order.
 */
#include "figures/geometry/CGeo.h"

#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CCalculate.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/CGeometry.h"
#include "figures/geometry/Tolerance.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CGeo, CObject)

CGeo::CGeo() : m_pCalculate(std::make_unique<CCalculate>()) {}

// Defined here because the header only forward-declares CCalculate, and unique_ptr needs the
// complete type to delete it.
CGeo::~CGeo() = default;

LONG CGeo::GetLength(const CPoint& p1, const CPoint& p2) const { return CGeometry().GetLineLength(p1, p2); }

double CGeo::GetLength(const CDPoint& p1, const CDPoint& p2) const { return CGeometry().GetLineLength(p1, p2); }

double CGeo::GetAngle(const CPoint& p1, const CPoint& p2) const { return m_pCalculate->GetAngle(p1.x, p1.y, p2.x, p2.y); }

double CGeo::GetAngle(const CDPoint& p1, const CDPoint& p2) const
{
    return m_pCalculate->GetAngle(p1.X(), p1.Y(), p2.X(), p2.Y());
}

// The angle is passed on in tenths, so 900 is a quarter turn here; the type of the points, not of
// the angle, decides which overload a call reaches.
void CGeo::RotatePoint(LONG angleTenths, const CPoint& centre, CPoint& p) const
{
    m_pCalculate->MoveRotate(angleTenths, centre.x, centre.y, p.x, p.y);
}

void CGeo::RotatePoint(double angle, const CDPoint& centre, CDPoint& p) const
{
    CGeometry().RotatePoint(angle, centre, p);
}

void CGeo::MovePtMagnif(LONG ratio, const CPoint& base, CPoint& p) const
{
    m_pCalculate->MoveExpand(ratio, base.x, base.y, p.x, p.y);
}

void CGeo::MovePtMagnif(double ratio, const CDPoint& base, CDPoint& p) const
{
    CGeometry().MovePtMagnif(ratio, base, p);
}

LONGLONG CGeo::DotProduct(const CPoint& p1, const CPoint& p2, const CPoint& p3) const
{
    return m_pCalculate->DotProduct(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
}

double CGeo::DotProduct(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3) const
{
    return m_pCalculate->DotProduct(p1.X(), p1.Y(), p2.X(), p2.Y(), p3.X(), p3.Y());
}

LONGLONG CGeo::DotProduct(const CPoint& a, const CPoint& b) const
{
    // Widening before the multiplication matters: 100000 * 100000 is 10000000000, which a 32-bit
    // LONG cannot hold.
    return static_cast<LONGLONG>(a.x) * b.x + static_cast<LONGLONG>(a.y) * b.y;
}

LONGLONG CGeo::DotProduct(const CSize& a, const CSize& b) const
{
    return static_cast<LONGLONG>(a.cx) * b.cx + static_cast<LONGLONG>(a.cy) * b.cy;
}

double CGeo::DotProduct(const CDPoint& a, const CDPoint& b) const { return CGeometry().DotProduct(a, b); }

double CGeo::DotProduct(const CDSize& a, const CDSize& b) const { return CGeometry().DotProduct(a, b); }

LONGLONG CGeo::CrossProduct(const CPoint& p1, const CPoint& p2, const CPoint& p3) const
{
    return m_pCalculate->CrossProduct(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
}

double CGeo::CrossProduct(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3) const
{
    return m_pCalculate->CrossProduct(p1.X(), p1.Y(), p2.X(), p2.Y(), p3.X(), p3.Y());
}

LONGLONG CGeo::CrossProduct(const CPoint& a, const CPoint& b) const
{
    return CGeometry().CrossProduct(CSize(a.x, a.y), CSize(b.x, b.y));
}

LONGLONG CGeo::CrossProduct(const CSize& a, const CSize& b) const { return CGeometry().CrossProduct(a, b); }

double CGeo::CrossProduct(const CDPoint& a, const CDPoint& b) const { return CGeometry().CrossProduct(a, b); }

double CGeo::CrossProduct(const CDSize& a, const CDSize& b) const { return CGeometry().CrossProduct(a, b); }

LONG CGeo::GetLengthPtToLine(const CPoint& p1, const CPoint& p2, const CPoint& q) const
{
    return CGeometry().GetLengthPtToLine(p1, p2, q);
}

double CGeo::GetLengthPtToLine(const CDPoint& p1, const CDPoint& p2, const CDPoint& q) const
{
    const CGeometry geometry;
    // Without two distinct points there is no direction to measure against, so this case is
    // answered before the line formula is used. Only a length of exactly 0.0 takes this way.
    if (geometry.GetLineLength(p1, p2) == 0.0) {
        return geometry.GetLineLength(p1, q);
    }
    return geometry.GetLengthPtToLine(p1, p2, q);
}

BOOL CGeo::IsOrthogonal(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3, const CDPoint& p4) const
{
    // The dot product of the two directions is 0 at a right angle: (0,0)-(2,0) and (5,1)-(5,4)
    // give 2*0 + 0*3 = 0. The tolerance applies to the product, not to an angle, so the lengths of
    // the lines matter, and a line of zero length passes.
    return Geo::IsZero(DotProduct(p2 - p1, p4 - p3)) ? TRUE : FALSE;
}

BOOL CGeo::IsOrthogonal(const CDSline& line1, const CDSline& line2) const
{
    return IsOrthogonal(line1.StartPt(), line1.EndPt(), line2.StartPt(), line2.EndPt());
}

BOOL CGeo::IsParallel(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3, const CDPoint& p4) const
{
    return Geo::IsZero(CrossProduct(p2 - p1, p4 - p3)) ? TRUE : FALSE;
}

BOOL CGeo::IsParallel(const CDSline& line1, const CDSline& line2) const
{
    return IsParallel(line1.StartPt(), line1.EndPt(), line2.StartPt(), line2.EndPt());
}

BOOL CGeo::IsJoin(const CDSline& line1, const CDSline& line2) const { return CGeoLine().IsJoinLine(line1, line2); }

BOOL CGeo::IsIntersected(const CDSline& line1, const CDSline& line2) const
{
    if (line1.IsSlineEmpty() || line2.IsSlineEmpty()) {
        return FALSE;
    }
    const CDPoint s1 = line1.StartPt();
    const CDPoint s2 = line2.StartPt();
    const CDSize d1 = line1.EndPt() - s1;
    const CDSize d2 = line2.EndPt() - s2;
    // Parallel lines count as meeting only when joined end to end; collinear lines that overlap in
    // any other way give FALSE.
    if (Geo::IsZero(CrossProduct(d1, d2)) && !IsJoin(line1, line2)) {
        return FALSE;
    }
    // Each product tells on which side of one line an end of the other lies; an end on the line is
    // forced to exactly 0 so rounding cannot give it a side. The lines meet when both pairs differ
    // in sign or hold a 0. For (0,0)-(4,4) and (0,4)-(4,0), m and o are 16 and -16, r and t are
    // -16 and 16, so the result is TRUE.
    const double m = line1.PtOnLine(s2) ? 0.0 : CrossProduct(d1, s2 - s1);
    const double o = line1.PtOnLine(line2.EndPt()) ? 0.0 : CrossProduct(d1, line2.EndPt() - s1);
    const double r = line2.PtOnLine(s1) ? 0.0 : CrossProduct(d2, s1 - s2);
    const double t = line2.PtOnLine(line1.EndPt()) ? 0.0 : CrossProduct(d2, line1.EndPt() - s2);
    return m * o <= 0.0 && r * t <= 0.0 ? TRUE : FALSE;
}

BOOL CGeo::IsIntersected(const CDCline& polyline, const CDSline& line) const
{
    if (polyline.IsClineEmpty() || line.IsSlineEmpty()) {
        return FALSE;
    }
    CDSlineArray segments;
    polyline.ElementSlines(segments);
    for (qsizetype i = 0; i < segments.GetSize(); ++i) {
        if (IsIntersected(segments[i], line)) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CGeo::IsIntersected(const CDCircle& circle, const CDSline& line) const
{
    if (circle.IsCircleEmpty() || line.IsSlineEmpty()) {
        return FALSE;
    }
    // The gap is the centre's distance from the infinite line less the radius; above 0 the line
    // passes the circle by.
    const double gap = CGeometry().DiscrimSub(
        GetLengthPtToLine(line.StartPt(), line.EndPt(), circle.CenterPt()), circle.Radius());
    if (gap > 0.0) {
        return FALSE;
    }
    // One end on or outside the circle is enough here; a segment with both ends strictly inside
    // never reaches the outline.
    auto reaches = [&](const CDPoint& p) { return circle.PtOnCircle(p) || !circle.PtInCircle(p); };
    return reaches(line.StartPt()) || reaches(line.EndPt()) ? TRUE : FALSE;
}

BOOL CGeo::IsIntersected(const CDCircle& circle1, const CDCircle& circle2) const
{
    if (circle1.IsCircleEmpty() || circle2.IsCircleEmpty() || circle1.CenterPt() == circle2.CenterPt()) {
        return FALSE;
    }
    const CGeometry geometry;
    const CDPoint c1 = circle1.CenterPt();
    const CDPoint c2 = circle2.CenterPt();
    const double r1 = circle1.Radius();
    const double r2 = circle2.Radius();
    const double distance = geometry.GetLineLength(c1, c2);
    if (circle1.PtOnCircle(c2) || circle2.PtOnCircle(c1)) {
        return TRUE;
    }
    if (circle1.PtInCircle(c2) || circle2.PtInCircle(c1)) {
        // With a centre inside the other circle, the smaller circle may lie wholly within the
        // larger. They meet when the larger radius is at most distance plus smaller radius: radii
        // 5 and 2 at distance 4 give 5 - 6 = -1, TRUE; at distance 2 they give 5 - 4 = 1, FALSE.
        const bool firstLarger = geometry.DiscrimSub(r1, r2) >= 0.0;
        const double larger = firstLarger ? r1 : r2;
        const double smaller = firstLarger ? r2 : r1;
        return geometry.DiscrimSub(larger, distance + smaller) <= 0.0 ? TRUE : FALSE;
    }
    // Here the distance exceeds both radii, so neither circle can contain the other and comparing
    // with the sum is enough. Radii 5 and 3 at distance 8 just touch, which counts as meeting.
    return geometry.DiscrimSub(distance, r1 + r2) <= 0.0 ? TRUE : FALSE;
}

// Tells whether other lies on the arc's side of its chord, or on the chord's line. The chord is
// read from start to end for a nonzero direction and from end to start otherwise, which puts the
// arc on the positive side both times. For the counter-clockwise arc from (5,0) to (-5,0) and the
// point (0,3), the product is 10*3 - 0*5 = 30, so TRUE.
BOOL CGeo::EndOnChordSide(const CDArc& arc, const CDPoint& other) const
{
    const CDPoint a1 = arc.StartPt();
    const CDPoint a2 = arc.EndPt();
    const double side = arc.GetDirection() != 0 ? CrossProduct(a2 - a1, other - a1) : CrossProduct(a1 - a2, other - a2);
    return CGeometry().DiscrimSub(side, 0.0) >= 0.0 ? TRUE : FALSE;
}

BOOL CGeo::IsIntersected(const CDArc& arc, const CDSline& line) const
{
    if (arc.IsArcEmpty() || line.IsSlineEmpty()) {
        return FALSE;
    }
    CDCircle circle(arc.CenterPt(), arc.Radius());
    if (!IsIntersected(circle, line)) {
        return FALSE;
    }
    // A full circle has no usable chord, so the circle's answer stands.
    if (arc.SweepAngle() == 360.0) {
        return TRUE;
    }
    const CDPoint s = line.StartPt();
    const CDPoint e = line.EndPt();
    if (arc.PtOnArc(s) || arc.PtOnArc(e) || line.PtOnLine(arc.StartPt()) || line.PtOnLine(arc.EndPt())) {
        return TRUE;
    }
    CDSline chord(arc.StartPt(), arc.EndPt());
    chord.NormalizeSline();
    const BOOL crossesChord = IsIntersected(line, chord);
    // With one end inside the circle, the segment leaves it once, through the arc or through the
    // rest of the circle. From between arc and chord, crossing the chord means it misses the arc;
    // from the other side of the chord, only crossing the chord leads to the arc. An inside end on
    // the chord itself cannot decide this, so the far end's side does.
    if (circle.PtInCircle(s) || circle.PtInCircle(e)) {
        if (arc.PtInArc(s)) {
            if (!chord.PtOnLine(s)) {
                return crossesChord ? FALSE : TRUE;
            }
            return EndOnChordSide(arc, e);
        }
        if (!arc.PtInArc(e)) {
            return crossesChord;
        }
        if (chord.PtOnLine(e)) {
            return EndOnChordSide(arc, s);
        }
        return crossesChord ? FALSE : TRUE;
    }
    if (crossesChord) {
        return TRUE;
    }
    // A line may cut the arc twice without touching the chord. The foot from the centre lies
    // midway between the two cuts: for the upper half of a radius 5 circle at the origin, y = 3
    // gives (0,3), between arc and chord, while y = -3 gives (0,-3), which is not.
    CDPoint foot;
    if (!PtPerpendicToLine(line, arc.CenterPt(), foot)) {
        return FALSE;
    }
    return arc.PtInArc(foot);
}

BOOL CGeo::IsIntersected(const CDArc& arc1, const CDArc& arc2) const
{
    if (arc1.IsArcEmpty() || arc2.IsArcEmpty() || arc1.Equals(arc2)) {
        return FALSE;
    }
    // This must come before the circle test, which answers FALSE for a shared centre. On one
    // circle only joined ends count: arcs running the same way join end to start, such as 0 to 90
    // and 90 to 180, while arcs running opposite ways join start to start or end to end.
    if (arc1.CenterPt() == arc2.CenterPt() && Geo::IsEqual(arc1.Radius(), arc2.Radius())) {
        if (arc1.GetDirection() == arc2.GetDirection()) {
            return arc1.StartPt() == arc2.EndPt() || arc1.EndPt() == arc2.StartPt() ? TRUE : FALSE;
        }
        return arc1.StartPt() == arc2.StartPt() || arc1.EndPt() == arc2.EndPt() ? TRUE : FALSE;
    }
    const CDCircle circle1(arc1.CenterPt(), arc1.Radius());
    const CDCircle circle2(arc2.CenterPt(), arc2.Radius());
    if (!IsIntersected(circle1, circle2)) {
        return FALSE;
    }
    if (arc1.SweepAngle() == 360.0 && arc2.SweepAngle() == 360.0) {
        return TRUE;
    }
    return arc1.PtOnArc(arc2.StartPt()) || arc1.PtOnArc(arc2.EndPt()) || arc2.PtOnArc(arc1.StartPt()) ||
                   arc2.PtOnArc(arc1.EndPt())
               ? TRUE
               : FALSE;
}

// Projects q onto the infinite line, so the foot may lie beyond p1 or p2. Equal points are refused
// because the squared length is the divisor; foot is then left unchanged. For (0,1)-(2,1) and q
// (1,5), k is 2 and the foot is (4/4, 4/4) = (1,1). Both coordinates are worked out before foot is
// written, so foot may be the same object as q.
BOOL CGeo::PtPerpendicToLine(const CDPoint& p1, const CDPoint& p2, const CDPoint& q, CDPoint& foot) const
{
    if (p1 == p2) {
        return FALSE;
    }
    const double dx = p2.X() - p1.X();
    const double dy = p2.Y() - p1.Y();
    const double lengthSquared = dx * dx + dy * dy;
    const double k = p1.Y() * p2.X() - p2.Y() * p1.X();
    foot.SetDPoint((dx * dx * q.X() + dx * dy * q.Y() - k * dy) / lengthSquared,
                   (dy * dy * q.Y() + dx * dy * q.X() + k * dx) / lengthSquared);
    return TRUE;
}

BOOL CGeo::PtPerpendicToLine(const CDSline& line, const CDPoint& q, CDPoint& foot) const
{
    return PtPerpendicToLine(line.StartPt(), line.EndPt(), q, foot);
}
