#pragma once
// Calculator for circles; stateless like the rest of the family. Circles
// are read through their centre and radius, lines through their ends, the
// ellipse through centre, radii and rotation. A circle is empty when its
// radius counts as zero; concentric circles never meet. Lines given with a
// circle are infinite unless the operation says "segment". Which output list
// an operation empties on failure is stated at each group.

#include "figures/geometry/CGeoLine.h"

#include "figures/geometry/CDPoint.h"
#include "figures/geometry/CDRect.h"
#include "platform/CArray.h"

class CDCircle;
class CDCline;
class CDEllipse;
class CDSline;

class CGeoCircle : public CGeoLine {
public:
    CGeoCircle() = default;
    ~CGeoCircle() override = default;

    using CGeoLine::IsIntersected;
    using CGeoLine::PtIntersection;
    using CGeoLine::PtIntersectRgn;

    // --- Meeting tests ---
    // The segment meets the circumference (a segment wholly inside does not).
    BOOL IsIntersected(const CDCircle& circle, const CDSline& line) const;
    // The circumferences meet; touching counts.
    BOOL IsIntersected(const CDCircle& circle1, const CDCircle& circle2) const;
    // 0, 1 (touching within the tolerance) or 2.
    UINT NumberOfIntersect(const CDCircle& circle, const CDSline& line) const;
    UINT NumberOfIntersect(const CDCircle& circle1, const CDCircle& circle2) const;

    // --- Crossings of the infinite line (list emptied first) ---
    // One point (touching) or two, the one nearer the line's start first.
    BOOL PtIntersection(const CDCircle& circle, const CDSline& line, CArray<CDPoint>& points) const;
    // Nearest the pick point; of two equally far, the second.
    BOOL PtIntersection(const CDCircle& circle, const CDSline& line, const CDPoint& pick, CDPoint& point) const;
    // Index 1 the first crossing, any other index the second.
    BOOL PtIntersection(const CDCircle& circle, const CDSline& line, int index, CDPoint& point) const;
    BOOL PtIntersection(const CDCircle& circle1, const CDCircle& circle2, const CDPoint& pick,
                        CDPoint& point) const;
    BOOL PtIntersection(const CDEllipse& ellipse, const CDSline& line, CDPoint pick, CDPoint& point) const;

    // --- Crossings on outlines ---
    // Segment and two-circle forms leave the list as it was when the
    // elements do not meet; the polyline and rectangle forms empty it first.
    // Points on the segment only, in order from its start.
    BOOL PtIntersectRgn(const CDCircle& circle, const CDSline& line, CArray<CDPoint>& points) const;
    // Ordered along the polyline.
    BOOL PtIntersectRgn(const CDCircle& circle, const CDCline& polyline, CArray<CDPoint>& points) const;
    // Ordered along the outline (left, top), (right, top), (right, bottom), (left, bottom).
    BOOL PtIntersectRgn(const CDCircle& circle, const CDRect& rect, CArray<CDPoint>& points) const;
    // First the crossing right of c1 -> c2, then the left one (none for touching circles).
    BOOL PtIntersectRgn(const CDCircle& circle1, const CDCircle& circle2, CArray<CDPoint>& points) const;

    // --- Tangents (lists left as they were on failure) ---
    // Internal centre of similitude, then for unequal radii the external one.
    BOOL PtFocusOfTangent(const CDCircle& circle1, const CDCircle& circle2, CArray<CDPoint>& points) const;
    // Points of contact of the tangents from a point outside the circle.
    BOOL PtTangent(const CDCircle& circle, const CDPoint& point, CArray<CDPoint>& points) const;
    // The common tangent whose infinite line is nearest the pick point; ties
    // go to the earlier candidate. Pairs of tangents that do not exist are
    // skipped; FALSE when no candidate exists.
    BOOL PtTangentTwoCircle(const CDCircle& circleA, const CDCircle& circleB, const CDPoint& pick,
                            CDSline& tangent) const;
    // A stretch of the tangent 1000 units either side in X (or Y), normal order.
    BOOL TangentOfPtCircle(const CDCircle& circle, const CDPoint& point, CDSline& tangent) const;
    // The point of the circumference nearest the point; FALSE at the centre.
    BOOL PtNormalLine(const CDCircle& circle, const CDPoint& point, CDPoint& nearest) const;

private:
    // Where the infinite line meets the circle: the distance of the centre
    // from the line, the foot's distance from the start along it and the
    // line's length. FALSE for a degenerate line.
    struct LineCrossing {
        double distance = 0.0;
        double along = 0.0;
        double length = 0.0;
    };
    BOOL LineParameters(const CDCircle& circle, const CDSline& line, LineCrossing& crossing) const;
    // The point at `along` millimetres from the line's start towards its end.
    static CDPoint PointAlong(const CDSline& line, double along, double length);
    // The nearer of two points to the pick; the second when equally far.
    CDPoint Nearer(const CDPoint& first, const CDPoint& second, const CDPoint& pick) const;
    // Appends the tangent pair through the centre of similitude `focus`.
    void AddTangentPair(const CDCircle& circleA, const CDCircle& circleB, const CDPoint& focus,
                        CArray<CDSline>& candidates) const;
};
