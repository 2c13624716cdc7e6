#pragma once
// Calculator for circular arcs; stateless like the rest of the family. Arcs
// are read through their circle, direction flag, start and sweep angles
// (degrees), their end points and their own point tests (on the arc; in the
// circular segment cut off by the chord). Only ExtendOrShorten and
// ElasticElement change an arc, the one passed to them. Every
// PtIntersectArc form empties its output list first.

#include "figures/geometry/CGeoCircle.h"

class CDArc;

class CGeoArc : public CGeoCircle {
public:
    CGeoArc() = default;
    ~CGeoArc() override = default;

    using CGeoCircle::ElasticElement;
    using CGeoCircle::ExtendOrShorten;
    using CGeoCircle::IsIntersected;
    using CGeoCircle::IsSideIntersect;
    using CGeoCircle::IsStartOrEnd;
    using CGeoCircle::SortPoints;

    // --- Meeting tests ---
    // The segment meets the arc itself, not only its circle.
    BOOL IsIntersected(const CDArc& arc, const CDSline& line) const;
    // The arcs share a point. Arcs on one circle meet only where one ends
    // and the other starts; an arc never meets itself.
    BOOL IsIntersected(const CDArc& arc1, const CDArc& arc2) const;
    // Strictly nearer the arc's start point than its end point.
    BOOL IsStartOrEnd(const CDArc& arc, const CDPoint& point) const;
    // The tangent stretch at a point of the arc (see TangentOfPtCircle).
    BOOL TangentOfPtArc(const CDArc& arc, CDPoint point, CDSline& tangent) const;

    // --- Crossing side (17 to 20 for arc and line, 9 to 12 for two arcs) ---
    CROSSSIDE IsSideIntersect(const CDArc& arc, const CDSline& line, const CDPoint& pick) const;
    CROSSSIDE IsSideIntersect(const CDArc& arc1, const CDArc& arc2, const CDPoint& pick) const;

    // Orders points along the arc from its start and drops repeated
    // neighbours; FALSE at the first point off the arc (partly reordered).
    BOOL SortPoints(const CDArc& arc, CArray<CDPoint>& points) const;

    // --- Crossings lying on the arc ---
    BOOL PtIntersectArc(const CDArc& arc, const CDSline& line, CArray<CDPoint>& points) const;
    BOOL PtIntersectArc(const CDArc& arc, const CDCline& polyline, CArray<CDPoint>& points) const;
    BOOL PtIntersectArc(const CDArc& arc, const CDRect& rect, CArray<CDPoint>& points) const;
    BOOL PtIntersectArc(const CDArc& arc1, const CDArc& arc2, CArray<CDPoint>& points) const;
    // The point of the arc nearest the point: on the arc, or its nearer end.
    BOOL PtNormalLineToArc(const CDArc& arc, const CDPoint& point, CDPoint& nearest) const;

    // --- Changing an arc (rebuilt counter-clockwise, a sweep of 0 becoming 360) ---
    // Moves the end (or the start) that the pick selects to the boundary's
    // infinite line; FALSE, arc unchanged, when that line misses the circle.
    BOOL ExtendOrShorten(const CDSline& boundary, const CDPoint& pick, CDArc& arc) const;
    // Moves the start (moveStart non-zero) or the end to the point's
    // projection on the circle.
    BOOL ElasticElement(const CDPoint& point, BOOL moveStart, CDArc& arc) const;

    // --- Exclusive-or of two crossing circles (both lists emptied first) ---
    // outline1: circle 1 minus circle 2 (counter-clockwise arc of circle 1,
    // then the clockwise arc of circle 2); outline2 the other way round.
    // FALSE unless the circles cross in two points.
    BOOL CircleXorCircle(const CDCircle& circle1, const CDCircle& circle2, CArray<CDArc>& outline1,
                         CArray<CDArc>& outline2) const;
    // TRUE when both lists hold an arc; changes nothing.
    BOOL ArcesXorArces(const CArray<CDArc>& arcs1, const CArray<CDArc>& arcs2) const;
    // TRUE for a circle that is not empty and two lists that are not; changes nothing.
    BOOL RegionXorProcess(const CDCircle& circle, const CArray<CDArc>& arcs, const CArray<CDPoint>& points) const;

private:
    // Angle of a point about the arc's centre, degrees in [0, 360).
    double AngleOf(const CDArc& arc, const CDPoint& point) const;
    // Keeps the crossings (at most two) that lie on both arcs (arc2 may be null).
    static void KeepPointsOnArcs(const CDArc& arc1, const CDArc* arc2, CArray<CDPoint>& points);
};
