/*
 * Cuts off or closes the corner where two elements meet, for two lines, two polylines or a
 * polyline with a line, and also clips a corner within one polyline. The two-element routines find
 * their points first, then ask IsSideIntersect which parts the pick selects, and only then trim.
 * The side is worked out from the elements as they stand, so it has to be taken before either is
 * changed. Polylines are edited as copied point lists that ReplaceCline writes back. On FALSE the
 * elements are untouched, while a chamfer argument has already been emptied.
 */
#include "figures/geometry/CGeoLine.h"

#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"

#include <cmath>

namespace {

double Distance(const CDPoint& a, const CDPoint& b)
{
    return std::hypot(b.X() - a.X(), b.Y() - a.Y());
}

// The group tests rely on the four CROSSSIDE values of a group being consecutive: 5 to 8 for two
// polylines, 13 to 16 for a polyline with a line.
bool InPolylineGroup(int side) { return side >= CC_START_START && side <= CC_END_END; }
bool InPolylineLineGroup(int side) { return side >= CS_START_START && side <= CS_END_END; }
// The first word of the value speaks for the first polyline and the second word for the other, so
// 6 (CC_START_END) keeps the start of the first and the end of the second.
BOOL FirstPolylineKeepsStart(int side) { return side == CC_START_START || side == CC_START_END; }
BOOL SecondPolylineKeepsStart(int side) { return side == CC_START_START || side == CC_END_START; }
BOOL PolylineWithLineKeepsStart(int side) { return side == CS_START_START || side == CS_START_END; }
// The line's start part is selected for 13 and 15.
bool LineWithPolylineKeepsStart(int side) { return side == CS_START_START || side == CS_END_START; }

// Direction code of GetChamferPoint for a part that keeps its start (2) or end (3).
int TowardsKeptEnd(bool keepsStart) { return keepsStart ? 2 : 3; }

}  // namespace

// Tells whether the cutter really meets both parts the pick selects, not merely their
// prolongations. Each part is rebuilt as a segment between the crossing and the kept end, and the
// cutter is tested against both. Lines without a crossing have no corner and give FALSE.
BOOL CGeoLine::IsChamferLine(const CDSline& line1, const CDSline& line2, const CDPoint& pick,
                             const CDSline& cutter) const
{
    CDPoint cross;
    if (!PtIntersection(line1, line2, cross)) {
        return FALSE;
    }
    const int side = IsSideIntersect(line1, line2, pick);
    // The selected parts run up to the crossing even where the lines stop short.
    const CDSline part1 = FirstKeepsStart(side) ? CDSline(line1.StartPt(), cross) : CDSline(cross, line1.EndPt());
    const CDSline part2 = SecondKeepsStart(side) ? CDSline(line2.StartPt(), cross) : CDSline(cross, line2.EndPt());
    return (IsIntersected(cutter, part1) && IsIntersected(cutter, part2)) ? TRUE : FALSE;
}

// Finds the point at the given distance from the crossing, measured along the line towards the end
// that is kept. The ratio is not limited to 0..1, so a distance longer than the part gives a point
// beyond that end.
CDPoint CGeoLine::GetChamferPoint(const CDSline& line, const CDPoint& cross, int direction, double distance) const
{
    if (direction == 2) {
        const CDPoint start = line.StartPt();
        const double length = Distance(cross, start);
        // When the crossing coincides with the kept end there is no direction to measure in, and
        // the division below would be by zero.
        if (length == 0.0) {
            return cross;
        }
        // The ratio counts from the start here, so the distance is subtracted first: start (0, 0),
        // crossing (10, 0) and distance 3 give 0.7 and the point (7, 0).
        const double ratio = (length - distance) / length;
        return CDPoint(start.X() + ratio * (cross.X() - start.X()), start.Y() + ratio * (cross.Y() - start.Y()));
    }
    if (direction == 3) {
        const CDPoint end = line.EndPt();
        const double length = Distance(end, cross);
        if (length == 0.0) {
            return cross;
        }
        // Here the ratio counts from the crossing: crossing (10, 0), end (20, 0) and distance 3
        // give 0.3 and the point (13, 0).
        const double ratio = distance / length;
        return CDPoint(cross.X() + ratio * (end.X() - cross.X()), cross.Y() + ratio * (end.Y() - cross.Y()));
    }
    return cross;
}

// Trims both lines back to where the cutter meets them and returns the piece between as the
// chamfer. IsChamferLine has to pass first, because PtIntersection also accepts crossings beyond
// the ends of a line.
BOOL CGeoLine::TwoLineChamfer(const CDSline& cutter, const CDPoint& pick, CDSline& line1, CDSline& line2,
                              CDSline& chamfer) const
{
    chamfer.SetDSlineEmpty();
    if (cutter.IsSlineEmpty() || !IsChamferLine(line1, line2, pick, cutter)) {
        return FALSE;
    }
    CDPoint point1;
    CDPoint point2;
    // Equal points mean the cutter runs through the corner itself, which leaves no chamfer to
    // draw. Both points are computed before either line is trimmed, so a failure here changes
    // neither.
    if (!PtIntersection(line1, cutter, point1) || !PtIntersection(line2, cutter, point2) || point1 == point2) {
        return FALSE;
    }
    const int side = IsSideIntersect(line1, line2, pick);
    if (FirstKeepsStart(side)) {
        line1.SetDSline(line1.StartPt(), point1);
    } else {
        line1.SetDSline(point1, line1.EndPt());
    }
    if (SecondKeepsStart(side)) {
        line2.SetDSline(line2.StartPt(), point2);
    } else {
        line2.SetDSline(point2, line2.EndPt());
    }
    SetTurnedLine(chamfer, point1, point2, line1);
    return TRUE;
}

// A polyline may meet the cutter several times, so the pick is passed on to choose the crossing on
// each one. The chamfer takes its codes from the second polyline, unlike the two-line form, which
// uses the first line.
BOOL CGeoLine::TwoLineChamfer(const CDSline& cutter, const CDPoint& pick, CDCline& cline1, CDCline& cline2,
                              CDSline& chamfer) const
{
    chamfer.SetDSlineEmpty();
    if (cutter.IsSlineEmpty() || cline1.IsClineEmpty() || cline2.IsClineEmpty()) {
        return FALSE;
    }
    CDPoint point1;
    CDPoint point2;
    if (!PtIntersection(cline1, cutter, pick, point1) || !PtIntersection(cline2, cutter, pick, point2)
        || point1 == point2) {
        return FALSE;
    }
    const int side = IsSideIntersect(cline1, cline2, pick);
    CArray<CDPoint> points1;
    CArray<CDPoint> points2;
    cline1.LinePts(points1);
    cline2.LinePts(points2);
    // For a side outside this group both point lists are written back uncut.
    if (InPolylineGroup(side)) {
        ChangeLinePoints(point1, FirstPolylineKeepsStart(side), points1);
        ChangeLinePoints(point2, SecondPolylineKeepsStart(side), points2);
    }
    ReplaceCline(cline1, points1);
    ReplaceCline(cline2, points2);
    SetTurnedLine(chamfer, point1, point2, cline2);
    return TRUE;
}

BOOL CGeoLine::TwoLineChamfer(const CDSline& cutter, const CDPoint& pick, CDCline& cline, CDSline& line,
                              CDSline& chamfer) const
{
    chamfer.SetDSlineEmpty();
    if (cutter.IsSlineEmpty() || cline.IsClineEmpty() || line.IsSlineEmpty()) {
        return FALSE;
    }
    CDPoint point1;
    CDPoint point2;
    if (!PtIntersection(cline, cutter, pick, point1) || !PtIntersection(line, cutter, point2) || point1 == point2) {
        return FALSE;
    }
    const int side = IsSideIntersect(cline, line, pick);
    CArray<CDPoint> points;
    cline.LinePts(points);
    if (InPolylineLineGroup(side)) {
        ChangeLinePoints(point1, PolylineWithLineKeepsStart(side), points);
        // The kept end stays in its place and point2 replaces the end at the corner, so the line
        // keeps its direction. Both ends are read before SetDSline overwrites the line, and its
        // own codes are passed back in.
        const CDPoint start = LineWithPolylineKeepsStart(side) ? line.StartPt() : point2;
        const CDPoint end = LineWithPolylineKeepsStart(side) ? point2 : line.EndPt();
        line.SetDSline(start, end, line.LayerCode(), line.ColorCode(), line.TypeCode(), line.WidthCode(), 0);
    }
    ReplaceCline(cline, points);
    SetTurnedLine(chamfer, point1, point2, line);
    return TRUE;
}

// Clips one polyline by trying its segment pairs in order and using the first pair that the cutter
// crosses at two different points. The new side becomes part of the polyline, so there is no
// separate chamfer line. The polyline is left unchanged when no pair fits.
BOOL CGeoLine::TwoLineChamfer(const CDSline& cutter, CDCline& cline) const
{
    if (cutter.IsSlineEmpty() || cline.IsClineEmpty()) {
        return FALSE;
    }
    CArray<CDSline> segments;
    CArray<CDPoint> points;
    cline.ElementSlines(segments);
    cline.LinePts(points);
    const qsizetype count = segments.GetSize();
    for (qsizetype i = 0; i < count; ++i) {
        for (qsizetype j = i + 1; j < count; ++j) {
            CDPoint pointI;
            CDPoint pointJ;
            // IsIntersected comes first because PtIntersection alone would also accept a cutter
            // that only meets the prolongation of a segment. Equal points arise when the cutter
            // passes through the vertex two segments share.
            if (!IsIntersected(cutter, segments[i]) || !IsIntersected(cutter, segments[j])
                || !PtIntersection(segments[i], cutter, pointI) || !PtIntersection(segments[j], cutter, pointJ)
                || pointI == pointJ) {
                continue;
            }
            CArray<CDPoint> result;
            // The first and the last segment meet at the first (= last)
            // point of a closed figure; there the corner is cut off and the
            // chamfer closes the figure. Two segments of a two-segment
            // polyline meet at its middle vertex instead, an ordinary corner.
            if (i == 0 && j == count - 1 && j != i + 1) {
                // For a closed square A B C D A this yields I B C D J I: both copies of A are
                // dropped, and pointI is added twice so that the figure ends where it begins.
                result.Add(pointI);
                for (qsizetype k = 1; k + 1 < points.GetSize(); ++k) {
                    result.Add(points[k]);
                }
                result.Add(pointJ);
                result.Add(pointI);
            } else {
                // Vertices i + 1 to j are replaced by the two cut points. With i = 0 and j = 1 in
                // P0 P1 P2 P3 the result is P0 I J P2 P3; a pair further apart loses all the
                // vertices between.
                for (qsizetype k = 0; k <= i; ++k) {
                    result.Add(points[k]);
                }
                result.Add(pointI);
                result.Add(pointJ);
                for (qsizetype k = j + 1; k < points.GetSize(); ++k) {
                    result.Add(points[k]);
                }
            }
            ReplaceCline(cline, result);
            return TRUE;
        }
    }
    return FALSE;
}

// Sets each cut point back from the crossing by its own distance, distance1 on line1 and distance2
// on line2. A zero distance is refused, since that point would stay on the crossing.
BOOL CGeoLine::TwoLineChamfer(double distance1, double distance2, const CDPoint& pick, CDSline& line1,
                              CDSline& line2, CDSline& chamfer) const
{
    chamfer.SetDSlineEmpty();
    CDPoint cross;
    if (distance1 == 0.0 || distance2 == 0.0 || !PtIntersection(line1, line2, cross)) {
        return FALSE;
    }
    const int side = IsSideIntersect(line1, line2, pick);
    // Both points start at the crossing and stay there, with the lines unchanged, when the side is
    // not one of the line values 1 to 4.
    CDPoint point1 = cross;
    CDPoint point2 = cross;
    if (side >= SS_START_START && side <= SS_END_END) {
        // MoveStartPt/MoveEndPt leave a line alone when the point is one of its ends.
        point1 = GetChamferPoint(line1, cross, TowardsKeptEnd(FirstKeepsStart(side)), distance1);
        if (FirstKeepsStart(side)) {
            line1.MoveEndPt(point1);
        } else {
            line1.MoveStartPt(point1);
        }
        point2 = GetChamferPoint(line2, cross, TowardsKeptEnd(SecondKeepsStart(side)), distance2);
        if (SecondKeepsStart(side)) {
            line2.MoveEndPt(point2);
        } else {
            line2.MoveStartPt(point2);
        }
    }
    SetTurnedLine(chamfer, point1, point2, line1);
    return TRUE;
}

// GetIntersectElement supplies the two segments that form the corner near the pick along with
// their crossing. The distances are measured along those segments, not along the whole polylines,
// and the point lists are then cut at the results.
BOOL CGeoLine::TwoLineChamfer(double distance1, double distance2, const CDPoint& pick, CDCline& cline1,
                              CDCline& cline2, CDSline& chamfer) const
{
    chamfer.SetDSlineEmpty();
    CDSline segment1;
    CDSline segment2;
    CDPoint cross;
    if (distance1 == 0.0 || distance2 == 0.0
        || !GetIntersectElement(cline1, cline2, pick, segment1, segment2, cross)) {
        return FALSE;
    }
    const int side = IsSideIntersect(cline1, cline2, pick);
    CDPoint point1 = cross;
    CDPoint point2 = cross;
    CArray<CDPoint> points1;
    CArray<CDPoint> points2;
    cline1.LinePts(points1);
    cline2.LinePts(points2);
    if (InPolylineGroup(side)) {
        const BOOL keep1 = FirstPolylineKeepsStart(side);
        const BOOL keep2 = SecondPolylineKeepsStart(side);
        point1 = GetChamferPoint(segment1, cross, TowardsKeptEnd(keep1 != 0), distance1);
        point2 = GetChamferPoint(segment2, cross, TowardsKeptEnd(keep2 != 0), distance2);
        ChangeLinePoints(point1, keep1, points1);
        ChangeLinePoints(point2, keep2, points2);
    }
    ReplaceCline(cline1, points1);
    ReplaceCline(cline2, points2);
    SetTurnedLine(chamfer, point1, point2, cline2);
    return TRUE;
}

// distance1 belongs to the polyline and distance2 to the line, whatever the pick. The polyline's
// distance runs along the segment found near the pick, the line's along the line itself.
BOOL CGeoLine::TwoLineChamfer(double distance1, double distance2, const CDPoint& pick, CDCline& cline,
                              CDSline& line, CDSline& chamfer) const
{
    chamfer.SetDSlineEmpty();
    CDSline segment;
    CDPoint cross;
    if (distance1 == 0.0 || distance2 == 0.0 || !GetIntersectElement(cline, line, pick, segment, cross)) {
        return FALSE;
    }
    const int side = IsSideIntersect(cline, line, pick);
    CDPoint point1 = cross;
    CDPoint point2 = cross;
    CArray<CDPoint> points;
    cline.LinePts(points);
    if (InPolylineLineGroup(side)) {
        const BOOL keep = PolylineWithLineKeepsStart(side);
        point1 = GetChamferPoint(segment, cross, TowardsKeptEnd(keep != 0), distance1);
        ChangeLinePoints(point1, keep, points);
        const bool lineKeepsStart = LineWithPolylineKeepsStart(side);
        // This point is taken from the line's present ends, so it has to be computed before the
        // move below changes one of them.
        point2 = GetChamferPoint(line, cross, TowardsKeptEnd(lineKeepsStart), distance2);
        if (lineKeepsStart) {
            line.MoveEndPt(point2);
        } else {
            line.MoveStartPt(point2);
        }
    }
    ReplaceCline(cline, points);
    SetTurnedLine(chamfer, point1, point2, line);
    return TRUE;
}

// Trims or prolongs both lines so that they end at their crossing. If line1 runs from (0, 0) to
// (4, 0), the crossing is (6, 0) and its start is kept, it becomes (0, 0) to (6, 0).
BOOL CGeoLine::TwoLineJoinPoint(const CDPoint& pick, CDSline& line1, CDSline& line2) const
{
    CDPoint cross;
    if (!PtIntersection(line1, line2, cross)) {
        return FALSE;
    }
    const int side = IsSideIntersect(line1, line2, pick);
    // With any other side value the lines stay as they are, and the result is still TRUE because a
    // crossing exists.
    if (side >= SS_START_START && side <= SS_END_END) {
        if (FirstKeepsStart(side)) {
            line1.SetDSline(line1.StartPt(), cross);
        } else {
            line1.SetDSline(cross, line1.EndPt());
        }
        if (SecondKeepsStart(side)) {
            line2.SetDSline(line2.StartPt(), cross);
        } else {
            line2.SetDSline(cross, line2.EndPt());
        }
    }
    return TRUE;
}

BOOL CGeoLine::TwoLineJoinPoint(const CDPoint& pick, CDCline& cline1, CDCline& cline2) const
{
    CDPoint cross;
    if (cline1.IsClineEmpty() || cline2.IsClineEmpty() || !PtIntersection(cline1, cline2, pick, cross)) {
        return FALSE;
    }
    const int side = IsSideIntersect(cline1, cline2, pick);
    CArray<CDPoint> points1;
    CArray<CDPoint> points2;
    cline1.LinePts(points1);
    cline2.LinePts(points2);
    if (InPolylineGroup(side)) {
        // Both lists are cut at the same crossing, which is what makes the two polylines share an
        // end point afterwards.
        ChangeLinePoints(cross, FirstPolylineKeepsStart(side), points1);
        ChangeLinePoints(cross, SecondPolylineKeepsStart(side), points2);
    }
    ReplaceCline(cline1, points1);
    ReplaceCline(cline2, points2);
    return TRUE;
}

BOOL CGeoLine::TwoLineJoinPoint(const CDPoint& pick, CDCline& cline, CDSline& line) const
{
    CDPoint cross;
    if (cline.IsClineEmpty() || line.IsSlineEmpty() || !PtIntersection(cline, line, pick, cross)) {
        return FALSE;
    }
    const int side = IsSideIntersect(cline, line, pick);
    CArray<CDPoint> points;
    cline.LinePts(points);
    if (InPolylineLineGroup(side)) {
        ChangeLinePoints(cross, PolylineWithLineKeepsStart(side), points);
        // Only the end at the corner is moved, so the line's other end and its direction from
        // start to end are kept.
        if (LineWithPolylineKeepsStart(side)) {
            line.MoveEndPt(cross);
        } else {
            line.MoveStartPt(cross);
        }
    }
    ReplaceCline(cline, points);
    return TRUE;
}
