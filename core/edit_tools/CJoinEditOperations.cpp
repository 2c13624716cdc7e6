// The six edits of the corner tools (fillet, chamfer along a segment or by
// lengths, the joins of lines, polylines and arcs) and the shape of a corner.
#include "core/edit_tools/CJoinEdit.h"

#include "core/document/CVrdDoc.h"
#include "core/edit_tools/JoinCornerPairs.h"
#include "core/view/ToolView.h"
#include "figures/geometry/CGeoArc.h"
#include "figures/geometry/CGeoLine.h"

#include <cmath>

namespace {

// An arc end or start moved to the angle `at`, the end angle read first;
// a sweep of 0 or less (within the tolerance) goes once round.
void MoveCornerArcEnd(CDArc& arc, double at, bool moveStart)
{
    const CGeometry geo{};
    // Both angles are read before the arc is touched, because the new sweep is measured against
    // the end that stays. With an arc from 30 to 120 degrees, moving the start to 90 gives 120 -
    // 90 = 30; moving the end to 10 gives 10 - 30 = -20, which becomes 340.
    const double start = arc.StartAngle();
    const double end = arc.EndAngle();
    double sweep = moveStart ? end - at : at - start;
    if (geo.DiscrimSub(sweep, 0.0) <= 0.0) {
        sweep += 360.0;
    }
    if (moveStart) {
        arc.ChangeStartAngle(at);
    }
    // The sweep is set for a moved start as well: with the old sweep kept, the end that should
    // stay would turn along with the start.
    arc.ChangeSweepAngle(sweep);
}

}  // namespace

// ----- Shared steps ---------------------------------------------------------

const CFigureData* CJoinEdit::FirstCornerElement() const
{
    // Falls back to the polyline without testing m_bCline1, so the result means something only
    // once the pairing is known not to be none.
    return m_bSline1 ? static_cast<const CFigureData*>(&m_Sline1) : &m_Cline1;
}

// The geometry works on the copies in `corner`: WithPair hands its members to `edit` by reference,
// so the trimmed elements are left there for the caller to commit. Nothing is written to the
// document here; the BOOL tells the caller whether to go on to the commit.
template <class Edit>
BOOL CJoinEdit::EditCorner(ToolView* view, const CDPoint& side, Corner& corner, Edit edit)
{
    const joincorner::Pairing pairing = joincorner::PairingOf(m_bSline1, m_bSline2, m_bCline1, m_bCline2);
    if (pairing == joincorner::Pairing::none) {
        return FALSE;
    }
    corner = WorkingCorner(view);
    const CDPoint point = CalcDatumPoint(view, FirstCornerElement(), side);
    return joincorner::WithPair(pairing, corner,
                                [&edit, &point](auto& a, auto& b, bool swapped) { return edit(a, b, swapped, point); });
}

BOOL CJoinEdit::CornerRound(ToolView* view, double radius, const CDPoint& side)
{
    // Not "<= 0": NaN must fail too.
    if (!(radius > 0.0)) {
        return FALSE;
    }
    const CGeoLine geo{};
    Corner corner;
    CDArc arc;
    // The `auto&` parameters let one lambda serve each pairing; the overload of the geometry call
    // follows from the types WithPair passes.
    const BOOL done = EditCorner(view, side, corner, [&](auto& a, auto& b, bool, const CDPoint& point) {
        return geo.TwoLineCornerRound(radius, point, a, b, arc);
    });
    // Only local copies can have changed so far, so leaving here keeps the document and its undo
    // steps as they were.
    if (!done) {
        return FALSE;
    }
    CommitCornerWith(view, corner, arc);
    return TRUE;
}

void CJoinEdit::CommitCorner(ToolView* view, Corner& corner)
{
    // Comes before both writes so that they fall into one undo step. WriteCornerElement still
    // reads the pick flags, IDs and picked copies afterwards, so BeginCommit has to leave those
    // members in place.
    BeginCommit(view);
    WriteCornerElement(view, PickOrder::first, corner.line1, corner.cline1);
    WriteCornerElement(view, PickOrder::second, corner.line2, corner.cline2);
}

void CJoinEdit::WriteCornerElement(ToolView* view, PickOrder pick, CDSline& line, CDCline& polyline)
{
    const bool second = pick == PickOrder::second;
    const UINT id = second ? m_nDataID2 : m_nDataID1;
    // The first pick's layer is the one the corner was computed in.
    const UINT first = FirstLayer();
    // The target layer comes from the picked copy, while the coordinates come from the working
    // element. The conversion must precede the update, since the working element is still in the
    // first pick's coordinates. A pick that is neither line nor polyline writes nothing.
    if (second ? m_bSline2 : m_bSline1) {
        ToLayer(view, line, first, (second ? m_Sline2 : m_Sline1).LayerCode());
        UpdateSlineData(view, id, line);
    } else if (second ? m_bCline2 : m_bCline1) {
        ToLayer(view, polyline, first, (second ? m_Cline2 : m_Cline1).LayerCode());
        UpdateClineData(view, id, polyline);
    }
}

// `added` must already carry its layer code, because the layer it is converted to is read from the
// element itself. It is added after CommitCorner so that it joins the undo step begun there.
template <class Added>
void CJoinEdit::CommitCornerWith(ToolView* view, Corner& corner, Added& added)
{
    const UINT first = FirstLayer();
    CommitCorner(view, corner);
    ToLayer(view, added, first, added.LayerCode());
    view->GetDocument()->AddDrawData(added);
}

BOOL CJoinEdit::ChamferLine(ToolView* view, const CDSline& segment, const CDPoint& side)
{
    CDSline cutter(segment);
    const joincorner::Pairing pairing = joincorner::PairingOf(m_bSline1, m_bSline2, m_bCline1, m_bCline2);
    if (pairing == joincorner::Pairing::none) {
        // One polyline alone: the segment cuts each of its corners it crosses.
        if (!m_bCline1 || m_bSline2 || m_bCline2 || m_bArc2 || m_bCircle2) {
            return FALSE;
        }
        // The polyline is cut in its own layer's coordinates, so the segment is brought into them
        // and the result needs no conversion back. The side point plays no part in this case.
        cutter.SetDSline(CalcDatumPoint(view, &m_Cline1, segment.StartPt()),
                         CalcDatumPoint(view, &m_Cline1, segment.EndPt()));
        CDCline polyline(m_Cline1);
        if (!CGeoLine().TwoLineChamfer(cutter, polyline)) {
            return FALSE;
        }
        BeginCommit(view);
        UpdateClineData(view, m_nDataID1, polyline);
        return TRUE;
    }
    const CFigureData* firstElement = FirstCornerElement();
    // The cutter must be in the same coordinates as the working corner, which are those of the
    // first pick's layer; EditCorner converts only the side point.
    cutter.SetDSline(CalcDatumPoint(view, firstElement, segment.StartPt()),
                     CalcDatumPoint(view, firstElement, segment.EndPt()));
    const CGeoLine geo{};
    Corner corner;
    CDSline chamfer;
    const BOOL done = EditCorner(view, side, corner, [&](auto& a, auto& b, bool, const CDPoint& point) {
        return geo.TwoLineChamfer(cutter, point, a, b, chamfer);
    });
    if (!done) {
        return FALSE;
    }
    CommitCornerWith(view, corner, chamfer);
    return TRUE;
}

BOOL CJoinEdit::ChamferValue(ToolView* view, double length1, double length2, const CDPoint& side)
{
    const CGeoLine geo{};
    Corner corner;
    CDSline chamfer;
    // Each length goes with its own element; the polyline comes first.
    const BOOL done = EditCorner(view, side, corner, [&](auto& a, auto& b, bool swapped, const CDPoint& point) {
        // If a line is picked first with length 5 and a polyline second with length 8, the
        // geometry receives the polyline as `a` and `swapped` is true. Passing (8, 5) then keeps 8
        // on the polyline and 5 on the line.
        return swapped ? geo.TwoLineChamfer(length2, length1, point, a, b, chamfer)
                       : geo.TwoLineChamfer(length1, length2, point, a, b, chamfer);
    });
    if (!done) {
        return FALSE;
    }
    CommitCornerWith(view, corner, chamfer);
    return TRUE;
}

BOOL CJoinEdit::JoinPointLineToLine(ToolView* view, const CDPoint& side)
{
    const CGeoLine geo{};
    Corner corner;
    const BOOL done = EditCorner(view, side, corner, [&geo](auto& a, auto& b, bool, const CDPoint& point) {
        return geo.TwoLineJoinPoint(point, a, b);
    });
    if (!done) {
        return FALSE;
    }
    // A join makes no new element, so the plain commit of the two corner elements is enough.
    CommitCorner(view, corner);
    return TRUE;
}

void CJoinEdit::JoinPointArcToLine(ToolView* view, CDArc& arc, CDSline& line, CDPoint side)
{
    const UINT arcLayer = arc.LayerCode();
    const UINT lineLayer = line.LayerCode();
    // Work goes on in copies, so the early return for a missed circle leaves the caller's arc and
    // line unchanged.
    CDArc workArc(arc);
    workArc.NormalizeArc();
    CDSline workLine(line);
    ToLayer(view, workLine, lineLayer, arcLayer);
    side = CalcDatumPoint(view, &arc, side);
    CDCircle circle;
    workArc.CopyArcToCircle(circle);
    const CGeoArc geo{};
    CDPoint cross;
    // The whole circle is intersected, not just the arc, so the corner may lie where the arc has
    // yet to grow. The side point chooses between two crossings.
    if (!geo.PtIntersection(circle, workLine, side, cross)) {
        return;
    }
    const double at = geo.GetLineAngle(circle.CenterPt(), cross);
    joincorner::Ends atEnd{};
    // A set flag means that the part towards the element's end is kept, so its start moves to the
    // corner; a clear flag moves the end. If the side gives no ends, nothing moves but the
    // elements are still written back.
    if (joincorner::EndsOf(geo.IsSideIntersect(workArc, workLine, side), AS_START_START, atEnd)) {
        if (atEnd.second) {
            workLine.MoveStartPt(cross);
        } else {
            workLine.MoveEndPt(cross);
        }
        MoveCornerArcEnd(workArc, at, atEnd.first);
    }
    ToLayer(view, workLine, arcLayer, lineLayer);
    arc = workArc;
    line = workLine;
    BeginCommit(view);
    // The line and the arc may have been picked in either order, so each ID is chosen by asking
    // which kind the first pick was.
    UpdateSlineData(view, m_bSline1 ? m_nDataID1 : m_nDataID2, line);
    UpdateArcData(view, m_bArc1 ? m_nDataID1 : m_nDataID2, arc);
}

void CJoinEdit::JoinPointArcToArc(ToolView* view, CDArc& arc1, CDArc& arc2, CDPoint side)
{
    const UINT layer1 = arc1.LayerCode();
    const UINT layer2 = arc2.LayerCode();
    CDArc work1(arc1);
    CDArc work2(arc2);
    work1.NormalizeArc();
    work2.NormalizeArc();
    ToLayer(view, work2, layer2, layer1);
    side = CalcDatumPoint(view, &arc1, side);
    CDCircle circle1;
    CDCircle circle2;
    work1.CopyArcToCircle(circle1);
    work2.CopyArcToCircle(circle2);
    const CGeoArc geo{};
    CDPoint cross;
    if (!geo.PtIntersection(circle1, circle2, side, cross)) {
        return;
    }
    // The same corner has a different angle on each circle, since each is measured from its own
    // centre.
    const double at1 = geo.GetLineAngle(circle1.CenterPt(), cross);
    const double at2 = geo.GetLineAngle(circle2.CenterPt(), cross);
    joincorner::Ends atEnd{};
    if (joincorner::EndsOf(geo.IsSideIntersect(work1, work2, side), AA_START_START, atEnd)) {
        MoveCornerArcEnd(work1, at1, atEnd.first);
        MoveCornerArcEnd(work2, at2, atEnd.second);
    }
    ToLayer(view, work2, layer1, layer2);
    arc1 = work1;
    arc2 = work2;
    BeginCommit(view);
    // The IDs are fixed here, so `arc1` has to be the first pick and `arc2` the second.
    UpdateArcData(view, m_nDataID1, arc1);
    UpdateArcData(view, m_nDataID2, arc2);
}

// ----- Shape of the corner -------------------------------------------------------

BOOL CJoinEdit::IsDrawArcShape(const CDSline& line1, const CDSline& line2) const
{
    const CGeoLine geo{};
    CDPoint cross;
    if (!geo.PtIntersection(line1, line2, cross)) {
        return FALSE;
    }
    const CDPoint s1 = line1.StartPt();
    const CDPoint e1 = line1.EndPt();
    const CDPoint s2 = line2.StartPt();
    const CDPoint e2 = line2.EndPt();
    if (geo.IsIntersected(line1, line2)) {
        // The corner is closed when each line has an end on the other. (0,0)-(10,0) with
        // (10,0)-(10,5) is joined and gives FALSE; with (5,0)-(5,5) only the second line has an
        // end on the other, so the side is open and the result is TRUE.
        const bool startOn1 = line2.PtOnLine(s1) != FALSE;
        const bool endOn1 = line2.PtOnLine(e1) != FALSE;
        const bool startOn2 = line1.PtOnLine(s2) != FALSE;
        const bool endOn2 = line1.PtOnLine(e2) != FALSE;
        const bool joined = (startOn1 || endOn1) && (startOn2 || endOn2);
        return joined ? FALSE : TRUE;
    }
    if (line1.PtOnLine(cross)) {
        const CDSline towards(cross, s2);
        return towards.PtOnLine(s1) || towards.PtOnLine(e1) ? FALSE : TRUE;
    }
    if (line2.PtOnLine(cross)) {
        const CDSline towards(cross, s1);
        return towards.PtOnLine(s2) || towards.PtOnLine(e2) ? FALSE : TRUE;
    }
    // Neither line reaches the crossing, so both can grow towards it in one way only and no side
    // has to be asked for.
    return FALSE;
}

double CJoinEdit::GetLengthPtToLine(const CDSline& line, const CDPoint& point) const
{
    const double length = line.Length();
    // A segment without length has no direction; 0 is returned whatever the point, which also
    // avoids the division by zero below.
    if (length == 0.0) {
        return 0.0;
    }
    const double dx = line.EndPtX() - line.StartPtX();
    const double dy = line.EndPtY() - line.StartPtY();
    const double px = point.X() - line.StartPtX();
    const double py = point.Y() - line.StartPtY();
    // The cross product is the area of the parallelogram over the segment, and dividing by the
    // length leaves its height. For (0,0)-(10,0) and the point (3,4) this is |10 * 4 - 0 * 3| / 10
    // = 4.
    return std::fabs(dx * py - dy * px) / length;
}
