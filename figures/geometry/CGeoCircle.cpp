/*
 * Works out where circles meet lines, outlines, other circles and ellipses, and builds tangents
 * and nearest points from those crossings. LineParameters reduces a circle and a line to a centre
 * distance and a foot position, from which both the infinite-line forms and the segment form place
 * their points. The segment and two-circle outline forms ask IsIntersected first, and the polyline
 * and rectangle forms run the segment form on each side and then sort what was found. Tangents
 * reuse the two-circle crossing: contact points are found with a helper circle, then paired
 * through a centre of similitude. No state is kept between calls; results travel through reference
 * parameters, with the BOOL telling whether they were filled.
 */
#include "figures/geometry/CGeoCircle.h"

#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDEllipse.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/Tolerance.h"

#include <algorithm>
#include <cmath>

namespace {

// Linear interpolation from one point to another: ratio 0 gives the first and 1 the second. Ratios
// outside that range extrapolate, which crossings beyond a line's ends and external centres of
// similitude depend on.
CDPoint Scaled(const CDPoint& from, const CDPoint& to, double ratio)
{
    return CDPoint(from.X() + (to.X() - from.X()) * ratio, from.Y() + (to.Y() - from.Y()) * ratio);
}

// Takes the angle in degrees and converts it for the trigonometric functions; callers can
// therefore add and subtract degree angles directly.
CDPoint OnCircle(const CDPoint& centre, double radius, double angleDeg)
{
    const double a = Geo::DegToRad(angleDeg);
    return CDPoint(centre.X() + radius * std::cos(a), centre.Y() + radius * std::sin(a));
}

// Not negative, or zero within the tolerance.
bool NotNegative(double value) { return value >= 0.0 || Geo::IsZero(value); }

}  // namespace

// --- Meeting tests ---

BOOL CGeoCircle::IsIntersected(const CDCircle& circle, const CDSline& line) const
{
    if (circle.IsCircleEmpty() || line.IsSlineEmpty()) {
        return FALSE;
    }
    // The foot of the perpendicular from the centre is the point of the infinite line nearest the
    // centre, so it alone decides whether the line reaches the circle.
    CDPoint foot;
    if (!PtPerpendicToLine(line, circle.CenterPt(), foot)) {
        return FALSE;
    }
    const CDPoint start = line.StartPt();
    const CDPoint end = line.EndPt();
    const BOOL startIn = circle.PtInCircle(start);
    const BOOL endIn = circle.PtInCircle(end);
    // With both ends strictly inside, the whole segment is inside, because a disc is convex, and
    // it never reaches the circumference.
    if (startIn && endIn && !circle.PtOnCircle(start) && !circle.PtOnCircle(end)) {
        return FALSE;
    }
    // When neither end is inside, the segment can only reach the circle if the foot lies on it.
    // For radius 5 about (0,0), the segment (-10,3) to (10,3) has its foot (0,3) on it and meets;
    // (6,3) to (10,3) does not.
    if (startIn || endIn || line.PtOnLine(foot)) {
        return circle.PtInCircle(foot);
    }
    return FALSE;
}

BOOL CGeoCircle::IsIntersected(const CDCircle& circle1, const CDCircle& circle2) const
{
    if (circle1.IsCircleEmpty() || circle2.IsCircleEmpty()) {
        return FALSE;
    }
    const CDPoint c1 = circle1.CenterPt();
    const CDPoint c2 = circle2.CenterPt();
    // Equal centres are refused even when the radii are equal too. PtIntersectRgn depends on this,
    // since it divides by the centre distance.
    if (c1 == c2) {
        return FALSE;
    }
    if (circle1.PtOnCircle(c2) || circle2.PtOnCircle(c1)) {
        return TRUE;
    }
    const double distance = GetLineLength(c1, c2);
    const double r1 = circle1.Radius();
    const double r2 = circle2.Radius();
    // With one centre inside the other circle, the smaller circle may lie wholly within the larger
    // one. They meet once the gap larger - distance - smaller is no longer positive: radii 5 and 2
    // at distance 3 leave 0 and touch, while at distance 2 they leave 1 and do not meet.
    if (circle1.PtInCircle(c2) || circle2.PtInCircle(c1)) {
        const bool firstLarger = NotNegative(r1 - r2);
        const double larger = firstLarger ? r1 : r2;
        const double smaller = firstLarger ? r2 : r1;
        return NotNegative(-(larger - distance - smaller)) ? TRUE : FALSE;
    }
    // Here each centre is outside the other circle, so the only way to miss is to be further apart
    // than the two radii together.
    return NotNegative(-(distance - (r1 + r2))) ? TRUE : FALSE;
}

// Counts for the infinite line by comparing the centre distance with the radius, so the result can
// be 2 where the segment test IsIntersected says FALSE.
UINT CGeoCircle::NumberOfIntersect(const CDCircle& circle, const CDSline& line) const
{
    LineCrossing crossing;
    if (!LineParameters(circle, line, crossing)) {
        return 0;
    }
    const double excess = crossing.distance - circle.Radius();
    if (Geo::IsZero(excess)) {
        return 1;
    }
    return excess < 0.0 ? 2 : 0;
}

UINT CGeoCircle::NumberOfIntersect(const CDCircle& circle1, const CDCircle& circle2) const
{
    // The count is the size of the crossing list, so it follows the same touching rule as
    // PtIntersectRgn.
    CArray<CDPoint> points;
    if (!PtIntersectRgn(circle1, circle2, points)) {
        return 0;
    }
    return static_cast<UINT>(points.GetSize());
}

// --- Crossings of the infinite line ---

BOOL CGeoCircle::PtIntersection(const CDCircle& circle, const CDSline& line, CArray<CDPoint>& points) const
{
    points.RemoveAll();
    LineCrossing crossing;
    if (circle.IsCircleEmpty() || !LineParameters(circle, line, crossing)) {
        return FALSE;
    }
    const double radius = circle.Radius();
    const double excess = crossing.distance - radius;
    // Touching is tested before missing, so a line that is outside by less than the tolerance
    // still yields its foot as the single point.
    if (Geo::IsZero(excess)) {
        points.Add(PointAlong(line, crossing.along, crossing.length));
        return TRUE;
    }
    if (excess > 0.0) {
        return FALSE;
    }
    // Half the chord by Pythagoras, laid off on both sides of the foot. With radius 5, centre
    // distance 3 and the foot 10 along the line, half is 4 and the crossings lie at 6 and 14. The
    // clamp to 0 keeps rounding from handing sqrt a negative number.
    const double half = std::sqrt(std::max(0.0, radius * radius - crossing.distance * crossing.distance));
    points.Add(PointAlong(line, crossing.along - half, crossing.length));
    points.Add(PointAlong(line, crossing.along + half, crossing.length));
    return TRUE;
}

BOOL CGeoCircle::PtIntersection(const CDCircle& circle, const CDSline& line, const CDPoint& pick,
                                CDPoint& point) const
{
    CArray<CDPoint> points;
    if (!PtIntersection(circle, line, points)) {
        return FALSE;
    }
    // Success guarantees one or two points, so the second element is read only when it exists. On
    // failure the caller's point is left unchanged.
    point = points.GetSize() == 1 ? points[0] : Nearer(points[0], points[1], pick);
    return TRUE;
}

BOOL CGeoCircle::PtIntersection(const CDCircle& circle, const CDSline& line, int index, CDPoint& point) const
{
    CArray<CDPoint> points;
    if (!PtIntersection(circle, line, points)) {
        return FALSE;
    }
    // A touching line has a single crossing, which is returned whatever the index.
    point = (points.GetSize() == 1 || index == 1) ? points[0] : points[1];
    return TRUE;
}

BOOL CGeoCircle::PtIntersection(const CDCircle& circle1, const CDCircle& circle2, const CDPoint& pick,
                                CDPoint& point) const
{
    CArray<CDPoint> points;
    if (!PtIntersectRgn(circle1, circle2, points) || points.IsEmpty()) {
        return FALSE;
    }
    point = points.GetSize() == 1 ? points[0] : Nearer(points[0], points[1], pick);
    return TRUE;
}

BOOL CGeoCircle::PtIntersection(const CDEllipse& ellipse, const CDSline& line, CDPoint pick, CDPoint& point) const
{
    const double rx = ellipse.RadiusX();
    const double ry = ellipse.RadiusY();
    // Shorter radius over longer, hence at most 1; an empty ellipse is given 0 so that one test
    // refuses it along with extremely flat ones, before anything is divided by the ratio.
    const double ratio = ellipse.IsEllipseEmpty() ? 0.0 : (rx > ry ? ry / rx : rx / ry);
    if (Geo::IsZero(ratio)) {
        return FALSE;
    }
    // Turn the ellipse's own axes onto the drawing's and stretch the shorter
    // one, so that the ellipse becomes its circumscribed circle.
    const CDPoint centre = ellipse.CenterPt();
    const double rotation = ellipse.RotAngle();
    const bool stretchY = rx > ry;
    // The ends are copied because the mapping below changes them in place.
    CDPoint ends[2] = {line.StartPt(), line.EndPt()};
    for (CDPoint& end : ends) {
        RotatePoint(-rotation, centre, end);
        if (stretchY) {
            // With radii 10 and 5 the ratio is 0.5, so a point 5 above the centre moves to 10
            // above it, onto the circle of radius 10. Straight lines stay straight under this
            // stretch, which is why the circle form can solve the crossing.
            end.SetY(centre.Y() + (end.Y() - centre.Y()) / ratio);
        } else {
            end.SetX(centre.X() + (end.X() - centre.X()) / ratio);
        }
    }
    RotatePoint(-rotation, centre, pick);
    CDCircle circle;
    if (!ellipse.CircumscribedCircle(circle)) {
        return FALSE;
    }
    CDPoint crossing;
    if (!PtIntersection(circle, CDSline(ends[0], ends[1]), pick, crossing)) {
        return FALSE;
    }
    // The mapping is undone in reverse order: first the stretch is removed along the ellipse's own
    // axis, then the rotation is restored. Swapping the two would squash along the wrong
    // direction.
    if (stretchY) {
        crossing.SetY(centre.Y() + (crossing.Y() - centre.Y()) * ratio);
    } else {
        crossing.SetX(centre.X() + (crossing.X() - centre.X()) * ratio);
    }
    RotatePoint(rotation, centre, crossing);
    point = crossing;
    return TRUE;
}

// --- Crossings on outlines ---

BOOL CGeoCircle::PtIntersectRgn(const CDCircle& circle, const CDSline& line, CArray<CDPoint>& points) const
{
    // This test comes before the list is emptied, so a miss leaves the caller's points untouched.
    if (!IsIntersected(circle, line)) {
        return FALSE;
    }
    points.RemoveAll();
    LineCrossing crossing;
    CDPoint foot;
    if (!LineParameters(circle, line, crossing) || !PtPerpendicToLine(line, circle.CenterPt(), foot)) {
        return FALSE;
    }
    const double radius = circle.Radius();
    if (Geo::IsZero(crossing.distance - radius)) {
        points.Add(foot);
        return TRUE;
    }
    const double half = std::sqrt(std::max(0.0, radius * radius - crossing.distance * crossing.distance));
    // Both positions are measured from the segment's start: a negative one lies behind the start,
    // and one greater than the length lies past the end.
    const double near = crossing.along - half;
    const double far = crossing.along + half;
    const CDPoint first = PointAlong(line, near, crossing.length);
    const CDPoint second = PointAlong(line, far, crossing.length);
    // The far crossing belongs to the segment only while it lies before the
    // end (or at it): a segment from the circumference to a point inside
    // meets the circle at its start alone.
    const bool secondOnSegment = far <= crossing.length || Geo::IsZero(far - crossing.length);
    // From a start inside, the near crossing lies behind it and counts only when the start is
    // itself on the circumference. For radius 5 about (0,0) and the segment (0,0) to (10,0), near
    // is -5 and far is 5, so only (5,0) is added.
    if (circle.PtInCircle(line.StartPt())) {
        if (Geo::IsZero(near)) {
            points.Add(line.StartPt());
        }
        if (secondOnSegment) {
            points.Add(second);
        }
    } else if (circle.PtInCircle(line.EndPt())) {
        points.Add(first);
        if (Geo::IsZero(far - crossing.length)) {
            points.Add(second);
        }
    } else {
        // Both ends are outside and IsIntersected has confirmed a meeting, so the segment passes
        // right through and both crossings belong to it.
        points.Add(first);
        points.Add(second);
    }
    return TRUE;
}

BOOL CGeoCircle::PtIntersectRgn(const CDCircle& circle, const CDCline& polyline, CArray<CDPoint>& points) const
{
    points.RemoveAll();
    CDSlineArray segments;
    if (!polyline.ElementSlines(segments)) {
        return FALSE;
    }
    for (const CDSline& segment : segments) {
        // Each segment needs its own list, because the segment form empties the list it is given
        // once it finds a meeting; passing points directly would lose the crossings of earlier
        // segments.
        CArray<CDPoint> found;
        if (PtIntersectRgn(circle, segment, found)) {
            points.Append(found);
        }
    }
    if (!points.IsEmpty()) {
        SortPoints(polyline.Points(), points);
    }
    // A closed polyline's ordering returns a crossing at its first point
    // again where the outline closes.
    if (polyline.OpenClose() == 0 && points.GetSize() > 1 && points[0] == points[points.GetUpperBound()]) {
        points.RemoveAt(points.GetUpperBound());
    }
    return points.IsEmpty() ? FALSE : TRUE;
}

BOOL CGeoCircle::PtIntersectRgn(const CDCircle& circle, const CDRect& rect, CArray<CDPoint>& points) const
{
    points.RemoveAll();
    const CDPoint topLeft(rect.Left(), rect.Top());
    const CDPoint topRight(rect.Right(), rect.Top());
    const CDPoint bottomRight(rect.Right(), rect.Bottom());
    const CDPoint bottomLeft(rect.Left(), rect.Bottom());
    CDSline sides[] = {CDSline(topLeft, topRight), CDSline(topRight, bottomRight), CDSline(bottomRight, bottomLeft),
                       CDSline(topLeft, bottomLeft)};
    for (CDSline& side : sides) {
        side.NormalizeSline();
        CArray<CDPoint> found;
        if (PtIntersectRgn(circle, side, found)) {
            points.Append(found);
        }
    }
    if (points.IsEmpty()) {
        return FALSE;
    }
    CArray<CDPoint> outline;
    // The first corner is repeated at the end so that the left side is part of the path the points
    // are sorted along.
    for (const CDPoint& corner : {topLeft, topRight, bottomRight, bottomLeft, topLeft}) {
        outline.Add(corner);
    }
    SortPoints(outline, points);
    // The ordering walks the closed outline to its end, so a crossing at the
    // top-left corner comes back a second time as the outline closes.
    if (points.GetSize() > 1 && points[0] == points[points.GetUpperBound()]) {
        points.RemoveAt(points.GetUpperBound());
    }
    return points.IsEmpty() ? FALSE : TRUE;
}

BOOL CGeoCircle::PtIntersectRgn(const CDCircle& circle1, const CDCircle& circle2, CArray<CDPoint>& points) const
{
    if (!IsIntersected(circle1, circle2)) {
        return FALSE;
    }
    points.RemoveAll();
    const CDPoint c1 = circle1.CenterPt();
    const CDPoint c2 = circle2.CenterPt();
    const double r1 = circle1.Radius();
    const double r2 = circle2.Radius();
    const double distance = GetLineLength(c1, c2);
    // Cosine of the angle at c1 between the centre line and a crossing,
    // snapped to 1, 0 or -1 so that touching circles give one point on the
    // centre line, and clamped because tiny circles can stray past +-1.
    double cosine = DiscrimDiv(distance * distance - r2 * r2 + r1 * r1, 2.0 * r1 * distance);
    cosine = std::clamp(cosine, -1.0, 1.0);
    // Law of cosines at c1. For centres (0,0) and (5,0) with radii 3 and 4, the cosine is (25 - 16
    // + 9) / 30 = 0.6, alpha is about 53.13 degrees, and the crossings are (1.8,-2.4) and
    // (1.8,2.4).
    const double alpha = Geo::RadToDeg(std::acos(cosine));
    const double direction = GetLineAngle(c1, c2);
    points.Add(OnCircle(c1, r1, direction - alpha));
    // At exactly 1 or -1 both angles lead to the same point, so it is added once. Radii 2 and 5 at
    // distance 3 give (9 - 25 + 4) / 12 = -1: an inside touch, on the side of c1 away from c2.
    if (cosine > -1.0 && cosine < 1.0) {
        points.Add(OnCircle(c1, r1, direction + alpha));
    }
    return TRUE;
}

// --- Tangents ---

BOOL CGeoCircle::PtFocusOfTangent(const CDCircle& circle1, const CDCircle& circle2, CArray<CDPoint>& points) const
{
    if (circle1.IsCircleEmpty() || circle2.IsCircleEmpty()) {
        return FALSE;
    }
    points.RemoveAll();
    const CDPoint c1 = circle1.CenterPt();
    const CDPoint c2 = circle2.CenterPt();
    const double r1 = circle1.Radius();
    const double r2 = circle2.Radius();
    // Divides the centre line in the ratio of the radii. For radii 3 and 1 at distance 8, the
    // internal centre is 6 from c1 and the external one 12 from c1, beyond c2. When r1 is the
    // smaller radius the external ratio is negative and the point falls behind c1.
    points.Add(Scaled(c1, c2, r1 / (r1 + r2)));
    if (!Geo::IsZero(r1 - r2)) {
        points.Add(Scaled(c1, c2, r1 / (r1 - r2)));
    }
    return TRUE;
}

BOOL CGeoCircle::PtTangent(const CDCircle& circle, const CDPoint& point, CArray<CDPoint>& points) const
{
    if (circle.IsCircleEmpty() || circle.PtInCircle(point)) {
        return FALSE;
    }
    points.RemoveAll();
    const double distance = GetLineLength(circle.CenterPt(), point);
    const double radius = circle.Radius();
    // A tangent meets its radius at a right angle, so each contact point is sqrt(distance² -
    // radius²) from the given point. With distance 5 and radius 3 a circle of radius 4 about the
    // point cuts out both contacts. Refusing points in the circle beforehand keeps the root's
    // argument from going negative.
    const CDCircle reach(point, std::sqrt(distance * distance - radius * radius));
    PtIntersectRgn(circle, reach, points);
    return points.IsEmpty() ? FALSE : TRUE;
}

BOOL CGeoCircle::PtTangentTwoCircle(const CDCircle& circleA, const CDCircle& circleB, const CDPoint& pick,
                                    CDSline& tangent) const
{
    if (circleA.IsCircleEmpty() || circleB.IsCircleEmpty()) {
        return FALSE;
    }
    CArray<CDSline> candidates;
    const CDPoint a = circleA.CenterPt();
    const CDPoint b = circleB.CenterPt();
    const double rA = circleA.Radius();
    const double rB = circleB.Radius();
    if (Geo::IsZero(rA - rB) && a != b) {
        // Equal circles: the outer tangents are parallel to the centre line.
        const double length = GetLineLength(a, b);
        // Unit normal of the centre line, offset by the radius to either side. Centres (0,0) and
        // (10,0) with radius 2 give the tangents y = 2 and y = -2. The a != b condition above
        // protects this division.
        const double nx = -(b.Y() - a.Y()) / length;
        const double ny = (b.X() - a.X()) / length;
        for (double side : {1.0, -1.0}) {
            CDSline outer(CDPoint(a.X() + side * rA * nx, a.Y() + side * rA * ny),
                          CDPoint(b.X() + side * rB * nx, b.Y() + side * rB * ny));
            outer.NormalizeSline();
            candidates.Add(outer);
        }
    }
    // Adds the inner pair and then, for unequal radii, the outer pair. This order matters because
    // the strict comparison below lets the earlier candidate win a tie.
    CArray<CDPoint> foci;
    if (PtFocusOfTangent(circleA, circleB, foci)) {
        for (const CDPoint& focus : foci) {
            AddTangentPair(circleA, circleB, focus, candidates);
        }
    }
    bool found = false;
    double best = 0.0;
    CDSline chosen;
    for (const CDSline& candidate : candidates) {
        CDPoint foot;
        if (!PtPerpendicToLine(candidate, pick, foot)) {
            continue;
        }
        const double distance = GetLineLength(pick, foot);
        if (!found || distance < best) {
            found = true;
            best = distance;
            chosen = candidate;
        }
    }
    if (!found) {
        return FALSE;
    }
    tangent.SetDSline(chosen.StartPt(), chosen.EndPt());
    return TRUE;
}

BOOL CGeoCircle::TangentOfPtCircle(const CDCircle& circle, const CDPoint& point, CDSline& tangent) const
{
    if (!circle.PtOnCircle(point)) {
        return FALSE;
    }
    const CDPoint centre = circle.CenterPt();
    const double dx = point.X() - centre.X();
    CDPoint from;
    CDPoint to;
    // A radius straight up or down has no finite slope, and its tangent is horizontal. A level
    // radius is handled separately below because the general case divides by the slope.
    if (dx == 0.0) {
        from.SetDPoint(point.X() - 1000.0, point.Y());
        to.SetDPoint(point.X() + 1000.0, point.Y());
    } else {
        const double slope = (point.Y() - centre.Y()) / dx;
        if (slope == 0.0) {
            from.SetDPoint(point.X(), point.Y() - 1000.0);
            to.SetDPoint(point.X(), point.Y() + 1000.0);
        } else {
            // The tangent's slope is the negative reciprocal of the radius's. At (3,4) on a circle
            // about (0,0) the radius has slope 4/3, so the ends are (-997,754) and (1003,-746).
            from.SetDPoint(point.X() - 1000.0, point.Y() + 1000.0 / slope);
            to.SetDPoint(point.X() + 1000.0, point.Y() - 1000.0 / slope);
        }
    }
    tangent.SetDSline(from, to);
    tangent.NormalizeSline();
    return TRUE;
}

BOOL CGeoCircle::PtNormalLine(const CDCircle& circle, const CDPoint& point, CDPoint& nearest) const
{
    CDSline radial(circle.CenterPt(), point);
    radial.NormalizeSline();
    // The radial line cuts the circle on both sides of the centre, and using the point itself as
    // the pick selects its own side. This holds for points inside as well: (2,0) with radius 5
    // about (0,0) is 3 from (5,0) and 7 from (-5,0).
    return PtIntersection(circle, radial, point, nearest);
}

// --- Shared steps ---

BOOL CGeoCircle::LineParameters(const CDCircle& circle, const CDSline& line, LineCrossing& crossing) const
{
    // Must come first, since both results below are divided by the line's length.
    if (line.IsSlineEmpty()) {
        return FALSE;
    }
    const CDPoint start = line.StartPt();
    const CDPoint direction(line.EndPtX() - start.X(), line.EndPtY() - start.Y());
    const CDPoint toCentre(circle.CenterPtX() - start.X(), circle.CenterPtY() - start.Y());
    crossing.length = GetLineLength(line.StartPt(), line.EndPt());
    // Cross product over length gives the perpendicular distance, dot product over length the
    // signed position of the foot. For the line (0,0) to (10,0) and centre (4,3) these are 30/10 =
    // 3 and 40/10 = 4; a foot before the start comes out negative.
    crossing.distance = std::fabs(CrossProduct(direction, toCentre)) / crossing.length;
    crossing.along = DotProduct(direction, toCentre) / crossing.length;
    return TRUE;
}

CDPoint CGeoCircle::PointAlong(const CDSline& line, double along, double length)
{
    return Scaled(line.StartPt(), line.EndPt(), along / length);
}

CDPoint CGeoCircle::Nearer(const CDPoint& first, const CDPoint& second, const CDPoint& pick) const
{
    return GetLineLength(first, pick) < GetLineLength(second, pick) ? first : second;
}

void CGeoCircle::AddTangentPair(const CDCircle& circleA, const CDCircle& circleB, const CDPoint& focus,
                                CArray<CDSline>& candidates) const
{
    CArray<CDPoint> onA;
    CArray<CDPoint> onB;
    // Nothing is added unless both circles have two contact points. Radii 3 and 1 at distance 3
    // put the internal centre 2.25 from A, inside it, so the inner pair is skipped, while the
    // external centre at 4.5 still yields the outer pair.
    if (!PtTangent(circleA, focus, onA) || !PtTangent(circleB, focus, onB) || onA.GetSize() != 2 ||
        onB.GetSize() != 2) {
        return;
    }
    CDSline first(onA[0], onB[0]);
    CDSline second(onA[1], onB[1]);
    // Both contacts of a common tangent lie on one line with the focus. If pairing by index does
    // not satisfy that, the contacts on B are swapped.
    if (!IsPointOnLine(first, focus) || !IsPointOnLine(second, focus)) {
        first.SetDSline(onA[0], onB[1]);
        second.SetDSline(onA[1], onB[0]);
    }
    candidates.Add(first);
    candidates.Add(second);
}
