#pragma once
// Calculator for straight-line geometry; stateless like its base. Lines are
// CDSline elements (start S, end E); a line is degenerate when S equals E.
// This class holds the predicates the elements themselves rest on: the foot
// of a perpendicular (for mirroring), joined and intersecting lines, the side
// of a directed line, and the nearest point of a polyline. Built on them:
// crossings and the crossing side, corner rounding, chamfer and join,
// extend/stretch/cut, offsets, and the sorting and searching of line and
// rectangle lists. Only elements a signature passes for change are changed.

#include "figures/geometry/CGeometry.h"

#include "figures/geometry/CDPoint.h"
#include "figures/geometry/CDRect.h"
#include "platform/CArray.h"
#include "platform/WinTypes.h"

class CDSline;
class CDCline;
class CDArc;
class CFigureData;

// For two elements crossing at X and a pick point: which part of each element
// (from X towards its start, or towards its end) the pick selects. The first
// name is the first argument's part.
enum CROSSSIDE {
    NOT_CROSS = 0,
    SS_START_START = 1,
    SS_START_END = 2,
    SS_END_START = 3,
    SS_END_END = 4,
    CC_START_START = 5,
    CC_START_END = 6,
    CC_END_START = 7,
    CC_END_END = 8,
    AA_START_START = 9,
    AA_START_END = 10,
    AA_END_START = 11,
    AA_END_END = 12,
    CS_START_START = 13,
    CS_START_END = 14,
    CS_END_START = 15,
    CS_END_END = 16,
    AS_START_START = 17,
    AS_START_END = 18,
    AS_END_START = 19,
    AS_END_END = 20
};

class CGeoLine : public CGeometry {
public:
    CGeoLine() = default;
    ~CGeoLine() override = default;

    using CGeometry::IsIntersected;
    using CGeometry::IsParallel;
    using CGeometry::PtIntersection;
    using CGeometry::PtIntersectRgn;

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

    // --- Predicates on lines and polylines ---
    BOOL IsOrthogonal(const CDSline& line1, const CDSline& line2) const;
    BOOL IsParallel(const CDSline& line1, const CDSline& line2) const;
    // Parallel and one end of either lies on the other.
    BOOL IsDuplicate(const CDSline& line1, const CDSline& line2) const;
    // Intersected without sharing an end point.
    BOOL IsIntersected2(const CDSline& line1, const CDSline& line2) const;
    BOOL IsIntersected(const CDCline& cline1, const CDCline& cline2) const;
    BOOL IsIntersected(const CDCline& cline, const CDSline& line) const;
    // On the infinite line through the segment.
    BOOL IsPointOnLine(const CDSline& line, const CDPoint& point) const;
    // Strictly nearer the start than the end.
    BOOL IsStartOrEnd(const CDSline& line, const CDPoint& point) const;
    // The same for the segment of the polyline nearest the point.
    BOOL IsElementStartOrEnd(const CDCline& cline, const CDPoint& point, int& index) const;
    // A vertex of either lies inside the other (onBoundary non-zero: on the
    // outline counts as inside).
    BOOL IsOverlapRegion(const CDCline& cline1, const CDCline& cline2, BOOL onBoundary) const;
    BOOL IsOverlapRegion(const CDRect& rect, const CDCline& cline, BOOL onBoundary) const;
    BOOL IsOverlapRegion(const CDRect& rect1, const CDRect& rect2) const;

    // --- Crossing side ---
    CROSSSIDE IsSideIntersect(const CDSline& line1, const CDSline& line2, const CDPoint& pick) const;
    CROSSSIDE IsSideIntersect(const CDCline& cline1, const CDCline& cline2, const CDPoint& pick) const;
    CROSSSIDE IsSideIntersect(const CDCline& cline, const CDSline& line, const CDPoint& pick) const;

    // --- Crossing points ---
    // Extension codes: 0 infinite, 1 segment only, 2 segment or beyond its
    // end, 3 segment or before its start.
    BOOL PtIntersection(const CDSline& line1, const CDSline& line2, CDPoint& cross) const;
    BOOL PtIntersection(const CDSline& line1, const CDSline& line2, UINT extend1, UINT extend2,
                        CDPoint& cross) const;
    BOOL PtIntersection(const CDCline& cline1, const CDCline& cline2, const CDPoint& pick,
                        CDPoint& cross) const;
    BOOL PtIntersection(const CDCline& cline, const CDSline& line, const CDPoint& pick,
                        CDPoint& cross) const;
    BOOL PtIntersection(const CDCline& cline1, const CDCline& cline2, CArray<CDPoint>& points) const;
    BOOL PtIntersection(const CDCline& cline, const CDSline& line, CArray<CDPoint>& points) const;
    BOOL PtIntersection(const CDRect& rect, const CDSline& line, CArray<CDPoint>& points) const;
    BOOL PtIntersectRgn(const CDRect& rect, const CDSline& line, CArray<CDPoint>& points) const;
    BOOL PtIntersectRgn(const CDRect& rect, const CDCline& cline, CArray<CDPoint>& points) const;
    BOOL PtIntersectRgn(const CDCline& cline, const CDSline& line, CArray<CDPoint>& points) const;

    // --- Corner rounding (fillet) ---
    double CornerRoundMaxRadius(const CDSline& line1, const CDSline& line2, const CDPoint& pick) const;
    double CornerRoundMaxRadius(const CDCline& cline1, const CDCline& cline2, const CDPoint& pick) const;
    double CornerRoundMaxRadius(const CDCline& cline, const CDSline& line, const CDPoint& pick) const;
    BOOL TwoLineCornerRound(double radius, const CDPoint& pick, CDSline& line1, CDSline& line2,
                            CDArc& arc) const;
    BOOL TwoLineCornerRound(double radius, const CDPoint& pick, CDCline& cline1, CDCline& cline2,
                            CDArc& arc) const;
    BOOL TwoLineCornerRound(double radius, const CDPoint& pick, CDCline& cline, CDSline& line,
                            CDArc& arc) const;

    // --- Chamfer and join ---
    BOOL TwoLineChamfer(const CDSline& cutter, const CDPoint& pick, CDSline& line1, CDSline& line2,
                        CDSline& chamfer) const;
    BOOL TwoLineChamfer(const CDSline& cutter, const CDPoint& pick, CDCline& cline1, CDCline& cline2,
                        CDSline& chamfer) const;
    BOOL TwoLineChamfer(const CDSline& cutter, const CDPoint& pick, CDCline& cline, CDSline& line,
                        CDSline& chamfer) const;
    BOOL TwoLineChamfer(const CDSline& cutter, CDCline& cline) const;
    BOOL TwoLineChamfer(double distance1, double distance2, const CDPoint& pick, CDSline& line1,
                        CDSline& line2, CDSline& chamfer) const;
    BOOL TwoLineChamfer(double distance1, double distance2, const CDPoint& pick, CDCline& cline1,
                        CDCline& cline2, CDSline& chamfer) const;
    BOOL TwoLineChamfer(double distance1, double distance2, const CDPoint& pick, CDCline& cline,
                        CDSline& line, CDSline& chamfer) const;
    BOOL TwoLineJoinPoint(const CDPoint& pick, CDSline& line1, CDSline& line2) const;
    BOOL TwoLineJoinPoint(const CDPoint& pick, CDCline& cline1, CDCline& cline2) const;
    BOOL TwoLineJoinPoint(const CDPoint& pick, CDCline& cline, CDSline& line) const;

    // --- Extend, stretch and cut ---
    BOOL ExtendOrShorten(const CDSline& boundary, const CDPoint& pick, CDSline& line) const;
    BOOL ExtendOrShorten(const CDSline& boundary, const CDPoint& pick, CDCline& cline) const;
    BOOL ElasticElement(const CDPoint& point, BOOL moveStart, CDSline& line) const;
    // An index naming no segment raises CInvalidArgException before any change.
    BOOL ElasticElement(const CDPoint& point, int index, BOOL moveStart, CDCline& cline) const;
    // Fragments are emptied first, except when the line is not cut at all.
    BOOL ElementCut(const CDSline& cutter, const CDSline& line, CArray<CDSline>& fragments) const;
    BOOL ElementCut(const CDSline& cutter, const CDCline& cline, CArray<CDCline>& fragments) const;

    // --- Perpendiculars, duplicates and offsets ---
    BOOL PtPerpendicToSegment(const CDSline& line, const CDPoint& point, CDPoint& nearest) const;
    BOOL PtPerpendicToSegment(const CDCline& cline, const CDPoint& point, CDPoint& nearest) const;
    BOOL DuplicateLine(const CDSline& line1, const CDSline& line2, CDSline& common) const;
    BOOL NotDuplicateLine(CDSline& line1, CDSline& line2, CDSline& rest1, CDSline& rest2) const;
    // A positive distance offsets to the left of the direction start to end.
    BOOL OffsetPoint(const CDSline& line, const CDPoint& point, double distance, CDPoint& moved) const;
    BOOL OffsetLine(const CDSline& line, double distance, CDSline& parallel) const;
    BOOL OffsetLine(const CDCline& cline, double distance, CDCline& parallel) const;

    // --- Sorting and searching ---
    // Keys: 0 left / start x, 1 right / end x, 2 top / start y, 3 bottom /
    // end y. The index list is permuted in step and must be at least as long.
    BOOL AscendingSortRect(CArray<DWORD>& indexes, CArray<CDRect>& rects, int key) const;
    BOOL AscendingSortLine(CArray<UINT>& indexes, CArray<CDSline>& lines, int key) const;
    // Under: last position whose key is at most the coordinate (-1 when none);
    // Over: first position whose key is at least it (the count when none).
    int SearchRectUnderPointX(const CArray<CDRect>& rects, const CDPoint& point) const;
    int SearchRectOverPointX(const CArray<CDRect>& rects, const CDPoint& point) const;
    int SearchRectUnderPointY(const CArray<CDRect>& rects, const CDPoint& point) const;
    int SearchRectOverPointY(const CArray<CDRect>& rects, const CDPoint& point) const;
    int SearchLineUnderPointX(const CArray<CDSline>& lines, const CDPoint& point) const;
    int SearchLineOverPointX(const CArray<CDSline>& lines, const CDPoint& point) const;
    int SearchLineUnderPointY(const CArray<CDSline>& lines, const CDPoint& point) const;
    int SearchLineOverPointY(const CArray<CDSline>& lines, const CDPoint& point) const;
    void ChangeNormalizeSlineX(CArray<CDSline>& lines) const;
    void ChangeNormalizeSlineY(CArray<CDSline>& lines) const;

protected:
    // Nearest (possibly prolonged) crossing to the pick; ties go to the later pair.
    BOOL GetIntersectElement(const CDCline& cline1, const CDCline& cline2, const CDPoint& pick,
                             CDSline& segment1, CDSline& segment2, CDPoint& cross) const;
    BOOL GetIntersectElement(const CDCline& cline, const CDSline& line, const CDPoint& pick,
                             CDSline& segment, CDPoint& cross) const;

    BOOL PtCentCornerCir(const CDSline& line1, const CDSline& line2, const CDPoint& pick,
                         double radius, CDPoint& centre) const;
    BOOL GetCornerRoundArc(double radius, const CDPoint& pick, const CDSline& line1,
                           const CDSline& line2, CDArc& arc, CDPoint& tangent1,
                           CDPoint& tangent2) const;
    // Cuts the point list at point; keepStart non-zero keeps the first part.
    BOOL ChangeLinePoints(const CDPoint& point, BOOL keepStart, CArray<CDPoint>& points) const;

    BOOL IsChamferLine(const CDSline& line1, const CDSline& line2, const CDPoint& pick,
                       const CDSline& cutter) const;
    // Direction 2: towards the line's start; 3: towards its end; else the crossing.
    CDPoint GetChamferPoint(const CDSline& line, const CDPoint& cross, int direction,
                            double distance) const;

    // Sort positions 0 to last; the first position is not consulted.
    BOOL SortRect(CArray<DWORD>& indexes, CArray<CDRect>& rects, int first, int last, int key) const;
    BOOL SortLine(CArray<UINT>& indexes, CArray<CDSline>& lines, int first, int last, int key) const;
    BOOL SortValue(CArray<UINT>& indexes, CArray<double>& values, int first, int last) const;
    double SelectSearchValue(int position, const CArray<CDRect>& rects, int key) const;
    double SelectSearchValue(int position, const CArray<CDSline>& lines, int key) const;

    // --- Shared steps ---
    // Which part of each line a line CROSSSIDE value (1 to 4) selects.
    static bool FirstKeepsStart(int side) { return side == SS_START_START || side == SS_START_END; }
    static bool SecondKeepsStart(int side) { return side == SS_START_START || side == SS_END_START; }
    // The far end of the selected part of the first or the second line.
    static CDPoint FarEndOfFirst(const CDSline& line, int side);
    static CDPoint FarEndOfSecond(const CDSline& line, int side);
    // Replaces the polyline's points, keeping its codes, deselected.
    static void ReplaceCline(CDCline& cline, const CArray<CDPoint>& points);
    // The chamfer result: first to second with the codes of `codes`, start at
    // the smaller x (or y), deselected.
    static void SetTurnedLine(CDSline& result, const CDPoint& first, const CDPoint& second,
                              const CFigureData& codes);
};
