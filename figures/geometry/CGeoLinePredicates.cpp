/*
 * Answers yes/no questions about how lines, CDCline shapes and rectangles lie to each other, and
 * tells which parts of two crossing lines a pick point selects. Angle tests rest on the cross and
 * dot products, while the CDCline tests split the shape into segments and ask the single-line
 * version about each. IsSideIntersect for two single lines holds the whole decision; its CDCline
 * overloads first find the segments concerned and then shift the code into a range of their own.
 * The helpers at the end turn such a code back into an end point and write results with the right
 * codes.
 */
#include "figures/geometry/CGeoLine.h"

#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/Tolerance.h"

namespace {

// Zero when the two directions are parallel, positive when the second points to the left of the
// first with y upwards.
double Cross(const CDPoint& from, const CDPoint& to, const CDPoint& from2, const CDPoint& to2)
{
    return (to.X() - from.X()) * (to2.Y() - from2.Y()) - (to.Y() - from.Y()) * (to2.X() - from2.X());
}

double Dot(const CDPoint& from, const CDPoint& to, const CDPoint& from2, const CDPoint& to2)
{
    return (to.X() - from.X()) * (to2.X() - from2.X()) + (to.Y() - from.Y()) * (to2.Y() - from2.Y());
}

double Distance(const CDPoint& a, const CDPoint& b)
{
    return std::hypot(b.X() - a.X(), b.Y() - a.Y());
}

// A ratio within the tolerance of 1, 0 or -1 becomes exactly that value, so
// that the two ratios of a point on a slanted line compare as equal.
double SnapRatio(double ratio)
{
    if (ratio > 1.0 - Geo::kTolerance && ratio < 1.0 + Geo::kTolerance) {
        return 1.0;
    }
    if (Geo::IsZero(ratio)) {
        return 0.0;
    }
    if (ratio > -1.0 - Geo::kTolerance && ratio < -1.0 + Geo::kTolerance) {
        return -1.0;
    }
    return ratio;
}

}  // namespace

// A line without length gives a product of 0, so it counts as orthogonal, and in IsParallel as
// parallel, to every line. Callers that care must test for empty lines first, as DuplicateLine
// does.
BOOL CGeoLine::IsOrthogonal(const CDSline& line1, const CDSline& line2) const
{
    return Geo::IsZero(Dot(line1.StartPt(), line1.EndPt(), line2.StartPt(), line2.EndPt())) ? TRUE : FALSE;
}

BOOL CGeoLine::IsParallel(const CDSline& line1, const CDSline& line2) const
{
    return Geo::IsZero(Cross(line1.StartPt(), line1.EndPt(), line2.StartPt(), line2.EndPt())) ? TRUE : FALSE;
}

// One end lying on the other line is enough here. DuplicateLine is stricter, as it also needs a
// common part that is not empty.
BOOL CGeoLine::IsDuplicate(const CDSline& line1, const CDSline& line2) const
{
    if (!IsParallel(line1, line2)) {
        return FALSE;
    }
    return (line1.PtOnLine(line2.StartPt()) || line1.PtOnLine(line2.EndPt())
            || line2.PtOnLine(line1.StartPt()) || line2.PtOnLine(line1.EndPt()))
        ? TRUE
        : FALSE;
}

// Lines that share an end are reported as not intersecting, whatever else they have in common;
// this suits neighbours that are joined on purpose.
BOOL CGeoLine::IsIntersected2(const CDSline& line1, const CDSline& line2) const
{
    const CDPoint s1 = line1.StartPt();
    const CDPoint e1 = line1.EndPt();
    const CDPoint s2 = line2.StartPt();
    const CDPoint e2 = line2.EndPt();
    if (s1 == s2 || s1 == e2 || e1 == s2 || e1 == e2) {
        return FALSE;
    }
    return IsIntersected(line1, line2);
}

// Tests every pair of segments and stops at the first hit, so the cost grows with the product of
// the two segment counts.
BOOL CGeoLine::IsIntersected(const CDCline& cline1, const CDCline& cline2) const
{
    if (cline1.IsClineEmpty() || cline2.IsClineEmpty()) {
        return FALSE;
    }
    CArray<CDSline> segments1;
    CArray<CDSline> segments2;
    cline1.ElementSlines(segments1);
    cline2.ElementSlines(segments2);
    for (qsizetype i = 0; i < segments1.GetSize(); ++i) {
        for (qsizetype j = 0; j < segments2.GetSize(); ++j) {
            if (IsIntersected(segments1[i], segments2[j])) {
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CGeoLine::IsIntersected(const CDCline& cline, const CDSline& line) const
{
    if (cline.IsClineEmpty() || line.IsSlineEmpty()) {
        return FALSE;
    }
    CArray<CDSline> segments;
    cline.ElementSlines(segments);
    for (qsizetype i = 0; i < segments.GetSize(); ++i) {
        if (IsIntersected(segments[i], line)) {
            return TRUE;
        }
    }
    return FALSE;
}

// Tests against the endless line through both ends, not just the stretch between them. For (0,0)
// to (10,5) the point (20,10) gives the ratios 2 and 2 and is accepted.
BOOL CGeoLine::IsPointOnLine(const CDSline& line, const CDPoint& point) const
{
    if (line.IsSlineEmpty()) {
        return FALSE;
    }
    const CDPoint s = line.StartPt();
    const double dx = line.EndPt().X() - s.X();
    const double dy = line.EndPt().Y() - s.Y();
    // Vertical and horizontal lines are settled by one coordinate, which also keeps dx and dy away
    // from zero in the divisions below.
    if (Geo::IsZero(dx)) {
        return Geo::IsZero(point.X() - s.X()) ? TRUE : FALSE;
    }
    if (Geo::IsZero(dy)) {
        return Geo::IsZero(point.Y() - s.Y()) ? TRUE : FALSE;
    }
    const double tx = SnapRatio((point.X() - s.X()) / dx);
    const double ty = SnapRatio((point.Y() - s.Y()) / dy);
    return Geo::IsZero(tx - ty) ? TRUE : FALSE;
}

// TRUE means the start is nearer. At equal distances the end wins, as in PtPerpendicToSegment.
BOOL CGeoLine::IsStartOrEnd(const CDSline& line, const CDPoint& point) const
{
    return Distance(point, line.StartPt()) < Distance(point, line.EndPt()) ? TRUE : FALSE;
}

// FALSE stands both for the end being nearer and for no segment being found.
BOOL CGeoLine::IsElementStartOrEnd(const CDCline& cline, const CDPoint& point, int& index) const
{
    CDSline segment;
    if (!cline.PtNearLine(point, index, segment)) {
        return FALSE;
    }
    return IsStartOrEnd(segment, point);
}

// Only the vertices are tested, in both directions. The second pass is needed when cline2 lies
// wholly inside cline1, because then no vertex of cline1 is inside cline2. Without onBoundary, a
// vertex that lies on the other outline does not count.
BOOL CGeoLine::IsOverlapRegion(const CDCline& cline1, const CDCline& cline2, BOOL onBoundary) const
{
    CArray<CDPoint> points1;
    if (!cline1.LinePts(points1)) {
        return FALSE;
    }
    const auto anyInside = [onBoundary](const CArray<CDPoint>& points, const CDCline& region) {
        for (qsizetype i = 0; i < points.GetSize(); ++i) {
            if (region.PtInCloseCline(points[i]) && (onBoundary || !region.PtOnCline(points[i]))) {
                return true;
            }
        }
        return false;
    };
    if (anyInside(points1, cline2)) {
        return TRUE;
    }
    CArray<CDPoint> points2;
    cline2.LinePts(points2);
    return anyInside(points2, cline1) ? TRUE : FALSE;
}

BOOL CGeoLine::IsOverlapRegion(const CDRect& rect, const CDCline& cline, BOOL onBoundary) const
{
    CArray<CDPoint> corners;
    corners.Add(CDPoint(rect.Left(), rect.Top()));
    corners.Add(CDPoint(rect.Right(), rect.Top()));
    corners.Add(CDPoint(rect.Right(), rect.Bottom()));
    corners.Add(CDPoint(rect.Left(), rect.Bottom()));
    // The first corner is repeated to close the outline.
    corners.Add(CDPoint(rect.Left(), rect.Top()));
    CDCline outline(corners);
    outline.NormalizeCloseCline();
    return IsOverlapRegion(outline, cline, onBoundary);
}

BOOL CGeoLine::IsOverlapRegion(const CDRect& rect1, const CDRect& rect2) const
{
    // A rectangle thinner than the tolerance, or with its edges the wrong way round, has no area
    // and overlaps nothing.
    const auto hasArea = [this](const CDRect& r) {
        return DiscrimSub(r.Right(), r.Left()) >= Geo::kTolerance
            && DiscrimSub(r.Bottom(), r.Top()) >= Geo::kTolerance;
    };
    if (!hasArea(rect1) || !hasArea(rect2)) {
        return FALSE;
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap: for 0 to
    // 10 and 10 to 20, 10 > 10 fails.
    return (rect1.Left() < rect2.Right() && rect1.Right() > rect2.Left() && rect1.Top() < rect2.Bottom()
            && rect1.Bottom() > rect2.Top())
        ? TRUE
        : FALSE;
}

// In each code the first word names the end kept of line1 and the second the end kept of line2,
// both seen from the crossing. The choice depends on whether the crossing lies on both lines, on
// one or on neither; the pick decides only where both parts of a line exist.
CROSSSIDE CGeoLine::IsSideIntersect(const CDSline& line1, const CDSline& line2, const CDPoint& pick) const
{
    CDPoint cross;
    if (!PtIntersection(line1, line2, cross)) {
        return NOT_CROSS;
    }
    const CDPoint s1 = line1.StartPt();
    const CDPoint e1 = line1.EndPt();
    const CDPoint s2 = line2.StartPt();
    const CDPoint e2 = line2.EndPt();
    // The pick is on the same side of `line` as `point`.
    const auto sameSide = [this, &pick](const CDSline& line, const CDPoint& point) {
        return (IsSideOfLine(line, pick) != 0) == (IsSideOfLine(line, point) != 0);
    };
    const bool on1 = line1.PtOnLine(cross) != 0;
    const bool on2 = line2.PtOnLine(cross) != 0;

    if (on1 && on2) {
        const bool s2On1 = line1.PtOnLine(s2) != 0;
        const bool e2On1 = line1.PtOnLine(e2) != 0;
        const bool s1On2 = line2.PtOnLine(s1) != 0;
        const bool e1On2 = line2.PtOnLine(e1) != 0;
        // A true crossing: the pick's side of each line selects one of four quarters. With (0,0)
        // to (10,0), (5,-5) to (5,5) and pick (8,3), the pick is on the side of both ends, giving
        // SS_END_END.
        if (!s2On1 && !e2On1 && !s1On2 && !e1On2) {
            if (sameSide(line1, s2) && sameSide(line2, s1)) {
                return SS_START_START;
            }
            if (sameSide(line1, s2) && sameSide(line2, e1)) {
                return SS_END_START;
            }
            if (sameSide(line1, e2) && sameSide(line2, s1)) {
                return SS_START_END;
            }
            return SS_END_END;
        }
        // An end touches the other line: the part that would start and end at
        // the crossing does not exist, so the other part is taken.
        if (s2On1) {
            if (s1On2) {
                return SS_END_END;
            }
            if (e1On2) {
                return SS_START_END;
            }
            return sameSide(line2, e1) ? SS_END_END : SS_START_END;
        }
        if (e2On1) {
            if (s1On2) {
                return SS_END_START;
            }
            if (e1On2) {
                return SS_START_START;
            }
            return sameSide(line2, e1) ? SS_END_START : SS_START_START;
        }
        if (s1On2) {
            return sameSide(line1, s2) ? SS_END_START : SS_END_END;
        }
        return sameSide(line1, s2) ? SS_START_START : SS_START_END;
    }
    if (on1) {
        // line2 must be prolonged to the crossing: only one of its parts exists.
        const CDSline toStart2(cross, s2);
        // The farther end of line2 is the one kept. With line1 from (0,0) to (10,0) and line2 from
        // (4,3) to (4,8), the crossing is (4,0) and the end is farther, 8 against 3. A pick at
        // (1,5) is not on the side of line1's end, so the result is SS_START_END.
        if (Distance(cross, s2) > Distance(cross, e2)) {
            // For lines that are not parallel, an end of line1 found on this stretch is the
            // crossing itself. The part towards that end has no length, so the other one is taken
            // without asking the pick.
            if (toStart2.PtOnLine(s1)) {
                return SS_END_START;
            }
            if (toStart2.PtOnLine(e1)) {
                return SS_START_START;
            }
            return sameSide(line2, e1) ? SS_END_START : SS_START_START;
        }
        if (toStart2.PtOnLine(s1)) {
            return SS_END_END;
        }
        if (toStart2.PtOnLine(e1)) {
            return SS_START_END;
        }
        return sameSide(line2, e1) ? SS_END_END : SS_START_END;
    }
    if (on2) {
        const CDSline toStart1(cross, s1);
        if (Distance(cross, s1) > Distance(cross, e1)) {
            if (toStart1.PtOnLine(s2)) {
                return SS_START_END;
            }
            if (toStart1.PtOnLine(e2)) {
                return SS_START_START;
            }
            return sameSide(line1, e2) ? SS_START_END : SS_START_START;
        }
        if (toStart1.PtOnLine(s2)) {
            return SS_END_END;
        }
        if (toStart1.PtOnLine(e2)) {
            return SS_END_START;
        }
        return sameSide(line1, e2) ? SS_END_END : SS_END_START;
    }
    // Neither reaches the crossing: each keeps the one part that exists.
    const bool firstEnd = !(Distance(cross, s1) > Distance(cross, e1));
    const bool secondEnd = !(Distance(cross, s2) > Distance(cross, e2));
    // The sum needs the enumerators to run from 1 in the order start/start, start/end, end/start,
    // end/end. Keeping the start of line1 and the end of line2 gives 1 + 0 + 1 = 2.
    return static_cast<CROSSSIDE>(1 + (firstEnd ? 2 : 0) + (secondEnd ? 1 : 0));
}

CROSSSIDE CGeoLine::IsSideIntersect(const CDCline& cline1, const CDCline& cline2, const CDPoint& pick) const
{
    CDSline segment1;
    CDSline segment2;
    CDPoint cross;
    if (!GetIntersectElement(cline1, cline2, pick, segment1, segment2, cross)) {
        return NOT_CROSS;
    }
    const CROSSSIDE side = IsSideIntersect(segment1, segment2, pick);
    // Shifts 1 to 4 to 5 to 8, so the code also tells that two CDCline shapes were involved.
    // NOT_CROSS must pass unshifted or it would turn into a valid-looking side.
    return side == NOT_CROSS ? NOT_CROSS : static_cast<CROSSSIDE>(side + 4);
}

CROSSSIDE CGeoLine::IsSideIntersect(const CDCline& cline, const CDSline& line, const CDPoint& pick) const
{
    CDSline segment;
    CDPoint cross;
    if (!GetIntersectElement(cline, line, pick, segment, cross)) {
        return NOT_CROSS;
    }
    const CROSSSIDE side = IsSideIntersect(segment, line, pick);
    // The same scheme for a CDCline and a single line, giving 13 to 16.
    return side == NOT_CROSS ? NOT_CROSS : static_cast<CROSSSIDE>(side + 12);
}

// Gives the end of the kept part that lies away from the crossing.
CDPoint CGeoLine::FarEndOfFirst(const CDSline& line, int side)
{
    return FirstKeepsStart(side) ? line.StartPt() : line.EndPt();
}

CDPoint CGeoLine::FarEndOfSecond(const CDSline& line, int side)
{
    return SecondKeepsStart(side) ? line.StartPt() : line.EndPt();
}

// The shape's own codes are handed back to it, so only its points are replaced.
void CGeoLine::ReplaceCline(CDCline& cline, const CArray<CDPoint>& points)
{
    cline.SetDCline(points, cline.LayerCode(), cline.ColorCode(), cline.TypeCode(), cline.WidthCode(), 0);
}

// The ends are put in normal order in a temporary before the result is set, so the result is built
// from the final order. Its codes come from the codes argument, not from what the result held
// before.
void CGeoLine::SetTurnedLine(CDSline& result, const CDPoint& first, const CDPoint& second,
                             const CFigureData& codes)
{
    CDSline turned(first, second);
    turned.NormalizeSline();
    result.SetDSline(turned.StartPt(), turned.EndPt(), codes.LayerCode(), codes.ColorCode(),
                     codes.TypeCode(), codes.WidthCode(), 0);
}
