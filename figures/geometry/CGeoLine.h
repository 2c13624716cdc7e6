#pragma once
// Calculator for straight-line geometry; stateless like its base. Lines are
// CDSline elements (start S, end E); a line is degenerate when S equals E.
// This class holds the predicates the elements themselves rest on: the foot
// of a perpendicular (for mirroring), joined and intersecting lines, the side
// of a directed line, and the nearest point of a polyline.

#include "figures/geometry/CGeometry.h"

class CDSline;
class CDCline;

class CGeoLine : public CGeometry {
public:
    CGeoLine() = default;
    ~CGeoLine() override = default;

    using CGeometry::IsIntersected;

    // --- Perpendiculars ---
    // Foot of the perpendicular from p on the infinite line p1 p2; foot is
    // written only on success, FALSE when p1 equals p2.
    BOOL PtPerpendicToLine(const CDPoint& p1, const CDPoint& p2, const CDPoint& p, CDPoint& foot) const;
    BOOL PtPerpendicToLine(const CDSline& line, const CDPoint& p, CDPoint& foot) const;
    // The foot of the perpendicular from q falls within a..b (ends included).
    BOOL IsPerpendicular(const CDPoint& a, const CDPoint& b, const CDPoint& q) const;
    BOOL IsPerpendicular(const CDSline& line, const CDPoint& q) const;

    // --- Two lines ---
    // The lines share exactly one end point and do not overlap.
    BOOL IsJoinLine(const CDSline& line1, const CDSline& line2) const;
    // The segments cross or touch; parallel lines and overlapping collinear
    // segments never do, collinear segments sharing only an end do.
    BOOL IsIntersected(const CDSline& line1, const CDSline& line2) const;

    // --- Side of a directed line ---
    // q lies left of S -> E (counter-clockwise side, Y up) or on its line.
    BOOL IsSideOfLine(const CDSline& line, const CDPoint& q) const;

    // --- Polylines ---
    // Point of the polyline nearest p; FALSE (nearest untouched) for an empty
    // polyline. Of candidates equally near within the tolerance the earliest
    // along the polyline wins, a vertex before the foot on the next segment.
    BOOL PtNearContinuousLine(const CDCline& polyline, const CDPoint& p, CDPoint& nearest) const;
};
