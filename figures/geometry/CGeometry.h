#pragma once
// Root of the stateless geometry calculators (CGeometry > CGeoLine >
// CGeoCircle > CGeoArc). A calculator has no data: make one on the stack,
// call operations, drop it. Operations read their arguments and write only
// their out-parameters (or the point or polygon they are documented to
// change). Tests return 1 or 0; measures return their value. Tolerance and
// equality are those of Tolerance.h; angles are degrees unless stated.
//
// A polygon is a CArray of CDPoint whose last point equals its first, so n
// points make n - 1 edges; counter-clockwise (positive shoelace sum, Y up)
// is the orientation the polygon operations work in.

#include "figures/geometry/CDPoint.h"
#include "figures/geometry/CDSize.h"
#include "figures/geometry/CTriDPoint.h"
#include "figures/geometry/CTriDSize.h"
#include "platform/CArray.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

class CGeometry : public CObject {
public:
    CGeometry() = default;
    ~CGeometry() override = default;

    // --- Scalars ---
    // a - b, exactly 0 when the difference counts as zero.
    double DiscrimSub(double a, double b) const;
    // a / b with the quotient snapped to exactly 1, 0 or -1 when within the
    // tolerance of it.
    double DiscrimDiv(double a, double b) const;
    // Rounding to a multiple of 10^power (power -2: hundredths, 1: tens).
    double RoundUp(double value, int power) const;
    double RoundDown(double value, int power) const;
    // Half away from zero: RoundOff(-2.5, 0) is -3.
    double RoundOff(double value, int power) const;

    // --- Lengths, angles and distances ---
    double GetLineLength(const CDPoint& a, const CDPoint& b) const;
    double GetLineLength(const CTriDPoint& a, const CTriDPoint& b) const;
    // Rounded half up, saturated at the 32-bit limits.
    LONG GetLineLength(const CPoint& a, const CPoint& b) const;
    // Direction of from -> to in degrees, [0, 360).
    double GetLineAngle(const CDPoint& from, const CDPoint& to) const;
    double GetLineAngle(const CPoint& from, const CPoint& to) const;
    // Distance of p from the infinite line through p1 and p2.
    double GetLengthPtToLine(const CDPoint& p1, const CDPoint& p2, const CDPoint& p) const;
    // Integer form: truncating division by the rounded length of p1 p2; when
    // that length rounds to 0 the line is a point and the distance to p1 is
    // returned.
    LONG GetLengthPtToLine(const CPoint& p1, const CPoint& p2, const CPoint& p) const;

    // --- Transformations of the point passed last (changed in place) ---
    // Counter-clockwise by angleDeg degrees about centre.
    void RotatePoint(double angleDeg, const CDPoint& centre, CDPoint& point) const;
    // Angle in tenths of a degree; offsets rounded half up.
    void RotatePoint(LONG angleTenths, const CPoint& centre, CPoint& point) const;
    // point <- (point - base) * ratio + base
    void MovePtMagnif(double ratio, const CDPoint& base, CDPoint& point) const;
    void MovePtMagnif(const CDSize& ratios, const CDPoint& base, CDPoint& point) const;

    // --- Products of vectors given as points or sizes ---
    double DotProduct(const CDPoint& a, const CDPoint& b) const;
    double DotProduct(const CDSize& a, const CDSize& b) const;
    double DotProduct(const CTriDPoint& a, const CTriDPoint& b) const;
    double DotProduct(const CTriDSize& a, const CTriDSize& b) const;
    double CrossProduct(const CDPoint& a, const CDPoint& b) const;
    double CrossProduct(const CDSize& a, const CDSize& b) const;
    // In 64 bits, so no pair of 32-bit sizes overflows.
    LONGLONG CrossProduct(const CSize& a, const CSize& b) const;
    CTriDPoint CrossProduct(const CTriDPoint& a, const CTriDPoint& b) const;
    CTriDPoint CrossProduct(const CTriDSize& a, const CTriDSize& b) const;

    // --- Directions, orders and line tests ---
    // Signed angle in radians, [-pi, pi], from p1 - vertex to p2 - vertex.
    double GetArgument(const CDPoint& vertex, const CDPoint& p1, const CDPoint& p2) const;
    // Orders points along p1 -> p2 and drops neighbours that are equal; 0 when
    // p1 equals p2, the array is empty or a point is off the line (the array
    // may then be partly reordered).
    BOOL SortPoints(const CDPoint& p1, const CDPoint& p2, CArray<CDPoint>& points) const;
    // Keeps the points lying on the polyline, ordered along it; 0 (points
    // unchanged) when either array is empty or a segment's points cannot be
    // ordered.
    BOOL SortPoints(const CArray<CDPoint>& polyline, CArray<CDPoint>& points) const;
    BOOL IsParallel(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3, const CDPoint& p4) const;
    // The tolerance is relative to the segment's extent along each axis.
    BOOL PtOnSegment(const CDPoint& p1, const CDPoint& p2, const CDPoint& p) const;
    // Segments p1p2 and p3p4 cross or touch and are not parallel.
    BOOL IsIntersected(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3, const CDPoint& p4) const;
    // Intersection of the infinite lines; 0 for a degenerate or parallel pair.
    BOOL PtIntersection(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3, const CDPoint& p4,
                        CDPoint& crossing) const;

    // --- Polygons ---
    // Two non-adjacent edges cross or touch.
    BOOL IsPolygonCross(const CArray<CDPoint>& polygon) const;
    // Turns the polygon counter-clockwise; 0 when empty or self-crossing.
    BOOL NormalizePolygon(CArray<CDPoint>& polygon) const;
    // 0 unless a valid closed polygon.
    double AreaOfPolygon(const CArray<CDPoint>& polygon) const;
    BOOL CenterPointPolygon(const CArray<CDPoint>& polygon, CDPoint& centre) const;
    // For a convex counter-clockwise polygon: left of or on every edge.
    BOOL PtInPolyConvex(const CArray<CDPoint>& polygon, const CDPoint& point) const;
    // Inside or on the outline.
    BOOL PtInPolygon(const CArray<CDPoint>& polygon, const CDPoint& point) const;
    BOOL PtOnPolygon(const CArray<CDPoint>& polygon, const CDPoint& point) const;
    // Crossing points of the two outlines (vertices excluded); 0 when the
    // outlines do not overlap or do not cross. Empties crossings first.
    BOOL PtIntersectRgn(const CArray<CDPoint>& p, const CArray<CDPoint>& q, CArray<CDPoint>& crossings) const;
    // a becomes a minus b and b becomes b minus a; 0 when the outlines do not
    // cross as required (both then only normalised, or unchanged).
    BOOL PolygonXorPolygon(CArray<CDPoint>& a, CArray<CDPoint>& b) const;
    // The intersection of two outlines is not computed: always 1, changes
    // nothing.
    BOOL PolygonAndPolygon(const CArray<CDPoint>& a, const CArray<CDPoint>& b) const;

protected:
    // Inserts into the polygon's edges the given points lying on them.
    BOOL AddPointsPolygon(const CArray<CDPoint>& points, CArray<CDPoint>& polygon) const;
    // target becomes its part outside other; crossings is reordered along the
    // target's outline.
    BOOL RegionXorProcess(const CArray<CDPoint>& other, CArray<CDPoint>& target,
                          CArray<CDPoint>& crossings) const;

private:
    // Closed (at least 4 points, last equal to first), not self-crossing, and
    // turned counter-clockwise; the test closed polylines pass for area work.
    BOOL OrientClosedPolygon(CArray<CDPoint>& polygon) const;
    double ShoelaceSum(const CArray<CDPoint>& polygon) const;
};
