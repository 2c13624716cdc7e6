// The six edits of the corner tools (fillet, chamfer along a segment or by
// lengths, the joins of lines, polylines and arcs) and the shape of a corner.
#include "core/edit_tools/CJoinEdit.h"

#include "core/document/CVrdDoc.h"
#include "core/view/ToolView.h"
#include "figures/geometry/CGeoArc.h"
#include "figures/geometry/CGeoLine.h"

#include <cmath>

namespace {

// The picked pairings of lines and polylines, in the order they are tested.
enum class CornerPairing { none, lineLine, linePolyline, polylineLine, polylinePolyline };

// An arc end or start moved to the angle `at`, the end angle read first;
// a sweep of 0 or less (within the tolerance) goes once round.
void MoveCornerArcEnd(CDArc& arc, double at, bool moveStart)
{
    const CGeometry geo{};
    const double start = arc.StartAngle();
    const double end = arc.EndAngle();
    double sweep = moveStart ? end - at : at - start;
    if (geo.DiscrimSub(sweep, 0.0) <= 0.0) {
        sweep += 360.0;
    }
    if (moveStart) {
        arc.ChangeStartAngle(at);
    }
    arc.ChangeSweepAngle(sweep);
}

}  // namespace

// ----- Shared steps ---------------------------------------------------------

namespace {

CornerPairing CornerPairingOf(BOOL sline1, BOOL sline2, BOOL cline1, BOOL cline2)
{
    if (sline1 && sline2) {
        return CornerPairing::lineLine;
    }
    if (sline1 && cline2) {
        return CornerPairing::linePolyline;
    }
    if (cline1 && sline2) {
        return CornerPairing::polylineLine;
    }
    if (cline1 && cline2) {
        return CornerPairing::polylinePolyline;
    }
    return CornerPairing::none;
}

}  // namespace

BOOL CJoinEdit::CornerRound(ToolView* view, double radius, const CDPoint& side)
{
    // Not "<= 0": NaN must fail too.
    if (!(radius > 0.0)) {
        return FALSE;
    }
    const CornerPairing pairing = CornerPairingOf(m_bSline1, m_bSline2, m_bCline1, m_bCline2);
    if (pairing == CornerPairing::none) {
        return FALSE;
    }
    Corner corner = WorkingCorner(view);
    const UINT first = FirstLayer();
    const CDPoint point = CalcDatumPoint(view, m_bSline1 ? static_cast<const CFigureData*>(&m_Sline1) : &m_Cline1,
                                         side);
    const CGeoLine geo{};
    CDArc arc;
    BOOL done = FALSE;
    switch (pairing) {
    case CornerPairing::lineLine: done = geo.TwoLineCornerRound(radius, point, corner.line1, corner.line2, arc); break;
    case CornerPairing::linePolyline:
        done = geo.TwoLineCornerRound(radius, point, corner.cline2, corner.line1, arc);
        break;
    case CornerPairing::polylineLine:
        done = geo.TwoLineCornerRound(radius, point, corner.cline1, corner.line2, arc);
        break;
    case CornerPairing::polylinePolyline:
        done = geo.TwoLineCornerRound(radius, point, corner.cline1, corner.cline2, arc);
        break;
    case CornerPairing::none: break;
    }
    if (!done) {
        return FALSE;
    }
    CommitCorner(view, corner);
    ToLayer(view, arc, first, arc.LayerCode());
    view->GetDocument()->AddDrawData(arc);
    return TRUE;
}

void CJoinEdit::CommitCorner(ToolView* view, Corner& corner)
{
    const UINT first = FirstLayer();
    BeginCommit(view);
    if (m_bSline1) {
        UpdateSlineData(view, m_nDataID1, corner.line1);
    } else if (m_bCline1) {
        UpdateClineData(view, m_nDataID1, corner.cline1);
    }
    if (m_bSline2) {
        ToLayer(view, corner.line2, first, m_Sline2.LayerCode());
        UpdateSlineData(view, m_nDataID2, corner.line2);
    } else if (m_bCline2) {
        ToLayer(view, corner.cline2, first, m_Cline2.LayerCode());
        UpdateClineData(view, m_nDataID2, corner.cline2);
    }
}

BOOL CJoinEdit::ChamferLine(ToolView* view, const CDSline& segment, const CDPoint& side)
{
    CDSline cutter(segment);
    const CornerPairing pairing = CornerPairingOf(m_bSline1, m_bSline2, m_bCline1, m_bCline2);
    if (pairing == CornerPairing::none) {
        // One polyline alone: the segment cuts each of its corners it crosses.
        if (!m_bCline1 || m_bSline2 || m_bCline2 || m_bArc2 || m_bCircle2) {
            return FALSE;
        }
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
    const CFigureData* firstElement = m_bSline1 ? static_cast<const CFigureData*>(&m_Sline1) : &m_Cline1;
    const CDPoint point = CalcDatumPoint(view, firstElement, side);
    cutter.SetDSline(CalcDatumPoint(view, firstElement, segment.StartPt()),
                     CalcDatumPoint(view, firstElement, segment.EndPt()));
    Corner corner = WorkingCorner(view);
    const CGeoLine geo{};
    CDSline chamfer;
    BOOL done = FALSE;
    switch (pairing) {
    case CornerPairing::lineLine: done = geo.TwoLineChamfer(cutter, point, corner.line1, corner.line2, chamfer); break;
    case CornerPairing::linePolyline:
        done = geo.TwoLineChamfer(cutter, point, corner.cline2, corner.line1, chamfer);
        break;
    case CornerPairing::polylineLine:
        done = geo.TwoLineChamfer(cutter, point, corner.cline1, corner.line2, chamfer);
        break;
    case CornerPairing::polylinePolyline:
        done = geo.TwoLineChamfer(cutter, point, corner.cline1, corner.cline2, chamfer);
        break;
    case CornerPairing::none: break;
    }
    if (!done) {
        return FALSE;
    }
    const UINT first = FirstLayer();
    CommitCorner(view, corner);
    ToLayer(view, chamfer, first, chamfer.LayerCode());
    view->GetDocument()->AddDrawData(chamfer);
    return TRUE;
}

BOOL CJoinEdit::ChamferValue(ToolView* view, double length1, double length2, const CDPoint& side)
{
    const CornerPairing pairing = CornerPairingOf(m_bSline1, m_bSline2, m_bCline1, m_bCline2);
    if (pairing == CornerPairing::none) {
        return FALSE;
    }
    Corner corner = WorkingCorner(view);
    const CDPoint point = CalcDatumPoint(view, m_bSline1 ? static_cast<const CFigureData*>(&m_Sline1) : &m_Cline1,
                                         side);
    const CGeoLine geo{};
    CDSline chamfer;
    BOOL done = FALSE;
    // Each length goes with its own element; the polyline comes first.
    switch (pairing) {
    case CornerPairing::lineLine:
        done = geo.TwoLineChamfer(length1, length2, point, corner.line1, corner.line2, chamfer);
        break;
    case CornerPairing::linePolyline:
        done = geo.TwoLineChamfer(length2, length1, point, corner.cline2, corner.line1, chamfer);
        break;
    case CornerPairing::polylineLine:
        done = geo.TwoLineChamfer(length1, length2, point, corner.cline1, corner.line2, chamfer);
        break;
    case CornerPairing::polylinePolyline:
        done = geo.TwoLineChamfer(length1, length2, point, corner.cline1, corner.cline2, chamfer);
        break;
    case CornerPairing::none: break;
    }
    if (!done) {
        return FALSE;
    }
    const UINT first = FirstLayer();
    CommitCorner(view, corner);
    ToLayer(view, chamfer, first, chamfer.LayerCode());
    view->GetDocument()->AddDrawData(chamfer);
    return TRUE;
}

BOOL CJoinEdit::JoinPointLineToLine(ToolView* view, const CDPoint& side)
{
    const CornerPairing pairing = CornerPairingOf(m_bSline1, m_bSline2, m_bCline1, m_bCline2);
    if (pairing == CornerPairing::none) {
        return FALSE;
    }
    Corner corner = WorkingCorner(view);
    const CDPoint point = CalcDatumPoint(view, m_bSline1 ? static_cast<const CFigureData*>(&m_Sline1) : &m_Cline1,
                                         side);
    const CGeoLine geo{};
    BOOL done = FALSE;
    switch (pairing) {
    case CornerPairing::lineLine: done = geo.TwoLineJoinPoint(point, corner.line1, corner.line2); break;
    case CornerPairing::linePolyline: done = geo.TwoLineJoinPoint(point, corner.cline2, corner.line1); break;
    case CornerPairing::polylineLine: done = geo.TwoLineJoinPoint(point, corner.cline1, corner.line2); break;
    case CornerPairing::polylinePolyline: done = geo.TwoLineJoinPoint(point, corner.cline1, corner.cline2); break;
    case CornerPairing::none: break;
    }
    if (!done) {
        return FALSE;
    }
    CommitCorner(view, corner);
    return TRUE;
}

void CJoinEdit::JoinPointArcToLine(ToolView* view, CDArc& arc, CDSline& line, CDPoint side)
{
    const UINT arcLayer = arc.LayerCode();
    const UINT lineLayer = line.LayerCode();
    CDArc workArc(arc);
    workArc.NormalizeArc();
    CDSline workLine(line);
    ToLayer(view, workLine, lineLayer, arcLayer);
    side = CalcDatumPoint(view, &arc, side);
    CDCircle circle;
    workArc.CopyArcToCircle(circle);
    const CGeoArc geo{};
    CDPoint cross;
    if (!geo.PtIntersection(circle, workLine, side, cross)) {
        return;
    }
    const double at = geo.GetLineAngle(circle.CenterPt(), cross);
    switch (geo.IsSideIntersect(workArc, workLine, side)) {
    case AS_START_START:
        workLine.MoveEndPt(cross);
        MoveCornerArcEnd(workArc, at, false);
        break;
    case AS_START_END:
        workLine.MoveStartPt(cross);
        MoveCornerArcEnd(workArc, at, false);
        break;
    case AS_END_START:
        workLine.MoveEndPt(cross);
        MoveCornerArcEnd(workArc, at, true);
        break;
    case AS_END_END:
        workLine.MoveStartPt(cross);
        MoveCornerArcEnd(workArc, at, true);
        break;
    default: break;
    }
    ToLayer(view, workLine, arcLayer, lineLayer);
    arc = workArc;
    line = workLine;
    BeginCommit(view);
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
    const double at1 = geo.GetLineAngle(circle1.CenterPt(), cross);
    const double at2 = geo.GetLineAngle(circle2.CenterPt(), cross);
    switch (geo.IsSideIntersect(work1, work2, side)) {
    case AA_START_START:
        MoveCornerArcEnd(work1, at1, false);
        MoveCornerArcEnd(work2, at2, false);
        break;
    case AA_START_END:
        MoveCornerArcEnd(work1, at1, false);
        MoveCornerArcEnd(work2, at2, true);
        break;
    case AA_END_START:
        MoveCornerArcEnd(work1, at1, true);
        MoveCornerArcEnd(work2, at2, false);
        break;
    case AA_END_END:
        MoveCornerArcEnd(work1, at1, true);
        MoveCornerArcEnd(work2, at2, true);
        break;
    default: break;
    }
    ToLayer(view, work2, layer1, layer2);
    arc1 = work1;
    arc2 = work2;
    BeginCommit(view);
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
    return FALSE;
}

double CJoinEdit::GetLengthPtToLine(const CDSline& line, const CDPoint& point) const
{
    const double length = line.Length();
    if (length == 0.0) {
        return 0.0;
    }
    const double dx = line.EndPtX() - line.StartPtX();
    const double dy = line.EndPtY() - line.StartPtY();
    const double px = point.X() - line.StartPtX();
    const double py = point.Y() - line.StartPtY();
    return std::fabs(dx * py - dy * px) / length;
}
