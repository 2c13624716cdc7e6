/*
 * Cuts one span out of a picked line, polyline, circle or arc and writes back what is left. The
 * first left click picks the element; the automatic type then searches the span and cuts at once,
 * while the other type waits for two more clicks. View points are projected onto the typed copy of
 * the element, and the matching HollowOutSpecify overload builds the remaining parts after calling
 * BeginCommit. The current step decides what a mouse event does. Between events m_workingPoints
 * holds the first point in 0, the last drawn mark in 3 and the pointer in 4.
 */
#include "core/edit_tools/CHollowOut.h"

#include "core/document/CVrdDoc.h"
#include "core/edit_tools/SplitElementWriter.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"
#include "figures/geometry/CGeoArc.h"
#include "platform/CDC.h"
#include "platform/CPen.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CHollowOut, CGeomEdit)

namespace {

// Compared with angles in degrees and, in the polyline cut, with a difference of lengths, so a new
// value changes both.
constexpr double kHollowTolerance = 0.0001;

// An angle difference snapped to 0 within the tolerance.
double HollowSnap(double value)
{
    return std::fabs(value) < kHollowTolerance ? 0.0 : value;
}

// A sweep snapped to 0 and brought above 0 by a turn when negative.
double HollowSweep(double value)
{
    // Snapping has to come first: -0.00005 becomes 0, an empty sweep, where adding the turn would
    // make it almost a full circle. A real negative gets the turn: an arc starting at 300 and cut
    // at 10 gives -290, so 70.
    value = HollowSnap(value);
    return value < 0.0 ? value + 360.0 : value;
}

const char16_t kHollowSubStep[] = u"中抜き";

}  // namespace

CHollowOut::CHollowOut() = default;

CHollowOut::CHollowOut(EDITTYPE type) : CGeomEdit(type) {}

CHollowOut::~CHollowOut() = default;

QString CHollowOut::ToolName() const
{
    return ClassType() == kAutoType ? QStringLiteral("中抜き：自動") : QStringLiteral("中抜き：任意");
}

// Shows text only and leaves m_edStep alone, so a caller that moves to another step must call
// SetStep as well.
void CHollowOut::ShowStepPrompt(ToolView* view, Step step) const
{
    switch (step) {
    case Step::element: ShowPrompt(view, CoreStrings::kPromptSelectElement, ToolName()); break;
    case Step::firstPoint:
        ShowPrompt(view, CoreStrings::kPromptStartPointOf, ToolName(), QString::fromUtf16(kHollowSubStep));
        break;
    case Step::secondPoint:
        ShowPrompt(view, CoreStrings::kPromptEndPointOf, ToolName(), QString::fromUtf16(kHollowSubStep));
        break;
    }
}

void CHollowOut::InitializeFunc(ToolView* view)
{
    CGeomEdit::InitializeFunc(view);
}

// ----- Events -------------------------------------------------------------

void CHollowOut::RedrawTmpData(ToolView* view, CDC* pDC)
{
    if (CurrentStep() == Step::element || !pDC) {
        return;
    }
    // After a repaint no old mark is left to erase, so the pointer mark is drawn once in draw
    // mode. The redraw mode would draw two marks here. The former mode is put back afterwards.
    const int mode = m_rubberBandMode;
    m_rubberBandMode = kRubberBandDraw;
    RubberBand(view, pDC);
    m_rubberBandMode = mode;
}

// Handles the click that picks the element. The automatic type finishes its whole job in here; the
// two-point type only prepares the state for the clicks that follow.
void CHollowOut::PickElement(ToolView* view, UINT flags, const CDPoint& point)
{
    // The selection may still hold an element from before, in which case nothing is picked and
    // FALSE comes back. Clearing it here keeps the old element from being taken for the new pick.
    if (!SelectFirstElement(view, flags, point, kPickSline | kPickCline | kPickCircle | kPickArc)) {
        ClearPicks(view);
    }
    switch (GetPickedElements(view)) {
    case kPickedNone: ShowStepPrompt(view, Step::element); return;
    case kPickedLine:
    case kPickedPolyline:
    case kPickedCircle:
    case kPickedArc: break;
    default:
        // InitializeFunc clears the copies but keeps the selection, so ClearPicks is needed too
        // before the tool waits for a new element.
        InitializeFunc(view);
        ClearPicks(view);
        ShowStepPrompt(view, Step::element);
        view->Invalidate();
        return;
    }
    // Both mark positions start at the click, so the first mouse move erases at the place where
    // the repaint drew.
    m_workingPoints[4] = point;
    m_workingPoints[3] = point;
    if (ClassType() == kAutoType) {
        // The span search sorts the pick among the crossings, so it needs the projected point and
        // not the raw click. Without a projection nothing is cut, and the tool still goes back to
        // its start.
        CDPoint onElement;
        if (GetPointOnLine(view, point, onElement)) {
            HollowOutAuto(view, onElement);
        }
        InitializeFunc(view);
        view->Invalidate();
        return;
    }
    SetStep(Step::firstPoint);
    // OnMouseMove ignores the pointer until this flag is set, so it belongs together with the
    // change of step above.
    m_bTmpDraw = TRUE;
    CrossCursorOn();
    SetAdhereGridState(view->IsViewOnGrid());
    ShowStepPrompt(view, Step::firstPoint);
    view->Invalidate();
}

void CHollowOut::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::element: PickElement(view, flags, point); break;
    case Step::firstPoint:
        SetStep(Step::secondPoint);
        // Kept as a view point, not as a projection: MarkAt projects it for its mark and
        // FinishSpecify projects it again for the cut.
        m_workingPoints[0] = point;
        m_workingPoints[4] = point;
        ShowStepPrompt(view, Step::secondPoint);
        view->Invalidate();
        break;
    case Step::secondPoint: FinishSpecify(view, point); break;
    default: break;
    }
}

void CHollowOut::FinishSpecify(ToolView* view, const CDPoint& point)
{
    m_workingPoints[4] = point;
    CDPoint p1;
    CDPoint p2;
    // Both points must project onto the element. If one does not, no undo step is recorded and
    // nothing changes, but the tool is reset below all the same.
    if (GetPointOnLine(view, m_workingPoints[0], p1) && GetPointOnLine(view, point, p2)) {
        const CGeometry geo;
        if (m_bSline1) {
            m_Sline1.NormalizeSline();
            HollowOutSpecify(view, m_Sline1, p1, p2);
        } else if (m_bCline1) {
            HollowOutSpecify(view, m_Cline1, p1, p2);
        } else if (m_bCircle1) {
            // The order of the clicks counts on a circle, because the angles are not sorted: 350
            // then 10 removes 20 degrees, 10 then 350 removes the other 340.
            HollowOutSpecify(view, m_Circle1, geo.GetLineAngle(m_Circle1.CenterPt(), p1),
                             geo.GetLineAngle(m_Circle1.CenterPt(), p2));
        } else if (m_bArc1) {
            double a1 = geo.GetLineAngle(m_Arc1.CenterPt(), p1);
            double a2 = geo.GetLineAngle(m_Arc1.CenterPt(), p2);
            // On an arc the order of the clicks does not count, since the angles come back
            // ascending from the arc's start.
            NormalizeAngle(m_Arc1, a1, a2);
            HollowOutSpecify(view, m_Arc1, a1, a2);
        }
    }
    // Clears the copies, so it has to follow the cut, which reads them.
    InitializeFunc(view);
    CrossCursorOff();
    SetAdhereGridState(FALSE);
    ShowStepPrompt(view, Step::element);
    view->Invalidate();
}

void CHollowOut::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!m_bTmpDraw || (CurrentStep() != Step::firstPoint && CurrentStep() != Step::secondPoint)) {
        return;
    }
    m_workingPoints[4] = point;
    // Redraw mode makes RubberBand erase the mark at position 3 before it draws the one at
    // position 4.
    m_rubberBandMode = kRubberBandRedraw;
    if (const std::unique_ptr<CDC> dc = view->GetClientDC()) {
        view->OnPrepareDC(dc.get());
        RubberBand(view, dc.get());
    }
}

void CHollowOut::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    // Goes back one step at a time: from the second point to the first, from the first to picking
    // an element, and from there to the view's default command.
    switch (CurrentStep()) {
    case Step::firstPoint:
        InitializeFunc(view);
        ClearPicks(view);
        ShowStepPrompt(view, Step::element);
        view->Invalidate();
        break;
    case Step::secondPoint:
        SetStep(Step::firstPoint);
        ShowStepPrompt(view, Step::firstPoint);
        view->Invalidate();
        break;
    default: view->DefaultCommand(); break;
    }
}

// ----- Points on the element ----------------------------------------------

BOOL CHollowOut::GetPointOnLine(ToolView* view, const CDPoint& point, CDPoint& result) const
{
    const CGeoArc geo;
    if (m_bSline1) {
        return geo.PtPerpendicToSegment(m_Sline1, CalcDatumPoint(view, &m_Sline1, point), result);
    }
    if (m_bCline1) {
        return geo.PtNearContinuousLine(m_Cline1, CalcDatumPoint(view, &m_Cline1, point), result);
    }
    if (m_bCircle1) {
        return geo.PtNormalLine(m_Circle1, CalcDatumPoint(view, &m_Circle1, point), result);
    }
    if (m_bArc1) {
        return geo.PtNormalLineToArc(m_Arc1, CalcDatumPoint(view, &m_Arc1, point), result);
    }
    return FALSE;
}

void CHollowOut::NormalizeAngle(const CDArc& arc, double& a1, double& a2) const
{
    const double s = arc.StartAngle();
    const double e = arc.EndAngle();
    // An angle within the tolerance of an end takes that end's exact value, so that the part
    // beyond it gets a sweep of exactly 0.
    for (double* angle : {&a1, &a2}) {
        if (HollowSnap(*angle - s) == 0.0) {
            *angle = s;
        } else if (HollowSnap(*angle - e) == 0.0) {
            *angle = e;
        }
    }
    // A start above the end means that the arc passes 0 degrees. With start 300 and end 60, an
    // angle of 30 becomes 390 and 310 stays, so plain comparison follows the arc.
    if (HollowSnap(s - e) > 0.0) {
        for (double* angle : {&a1, &a2}) {
            if (HollowSnap(s - *angle) > 0.0) {
                *angle += 360.0;
            }
        }
    }
    if (a1 > a2) {
        std::swap(a1, a2);
    }
}

// ----- Removing a span ----------------------------------------------------

void CHollowOut::HollowOutSpecify(ToolView* view, const CDSline& line, const CDPoint& p1, const CDPoint& p2)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    // Records the undo step, so it has to run before the writer changes the document.
    BeginCommit(view);
    CDSline span(p1, p2);
    // Both lines are normalised so that they run the same way. The part before the span can then
    // be taken from start to start, and the part after it from end to end.
    span.NormalizeSline();
    CDSline whole(line);
    whole.NormalizeSline();
    CDSline first(whole);
    first.SetDSline(whole.StartPt(), span.StartPt());
    CDSline second(whole);
    second.SetDSline(span.EndPt(), whole.EndPt());
    SplitElementWriter writer(*doc, m_nDataID1, true);
    const bool firstEmpty = first.IsSlineEmpty() != FALSE;
    const bool secondEmpty = second.IsSlineEmpty() != FALSE;
    // A cut that reaches an end of the line leaves one part, which takes over the ID. A cut over
    // the full length leaves none, and the element is deleted.
    if (!firstEmpty && !secondEmpty) {
        writer.Replace(first);
        writer.Add(second);
    } else if (!secondEmpty) {
        writer.Replace(second);
    } else if (!firstEmpty) {
        writer.Replace(first);
    } else {
        writer.Delete();
    }
}

void CHollowOut::HollowOutSpecify(ToolView* view, const CDCline& polyline, const CDPoint& p1, const CDPoint& p2)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    BeginCommit(view);
    CDPointArray points;
    polyline.LinePts(points);
    const qsizetype count = points.GetSize();
    qsizetype i1 = -1;
    qsizetype i2 = -1;
    // Finds the segment that holds each cut point; segment k runs from vertex k to vertex k + 1.
    // The search stops as soon as both are known.
    for (qsizetype k = 0; k + 1 < count; ++k) {
        const CDSline segment(points[k], points[k + 1]);
        if (segment.PtOnLine(p1)) {
            i1 = k;
        }
        if (segment.PtOnLine(p2)) {
            i2 = k;
        }
        if (i1 >= 0 && i2 >= 0) {
            break;
        }
    }
    if (i1 < 0 || i2 < 0) {
        return;
    }
    CDPoint q1 = p1;
    CDPoint q2 = p2;
    // From here on q1 must come before q2 along the polyline, whatever the order of the clicks,
    // and each index moves with its point.
    if (i2 < i1) {
        std::swap(q1, q2);
        std::swap(i1, i2);
    }
    const CGeometry geo;
    // Within one segment the indexes cannot tell the order, so the distance from its first vertex
    // does: q1 at 8 and q2 at 3 are exchanged.
    if (i1 == i2 && geo.GetLineLength(points[i1], q1) - geo.GetLineLength(points[i1], q2) > kHollowTolerance) {
        std::swap(q1, q2);
    }
    CDPointArray firstPoints;
    // The first part keeps the vertices up to i1 and ends at q1; the second starts at q2 and goes
    // on from i2 + 1. With vertices A, B, C, D and both cuts between B and C, this gives A, B, q1
    // and q2, C, D.
    for (qsizetype k = 0; k <= i1; ++k) {
        firstPoints.Add(points[k]);
    }
    firstPoints.Add(q1);
    CDPointArray secondPoints;
    secondPoints.Add(q2);
    for (qsizetype k = i2 + 1; k < count; ++k) {
        secondPoints.Add(points[k]);
    }

    SplitElementWriter writer(*doc, m_nDataID1, true);
    // A part of two points is a line of its own; longer parts stay polylines.
    const auto asPolyline = [&](const CDPointArray& part, CDCline& out) {
        // The line is stored at once under its own entry and false is returned, so it never
        // replaces the polyline. If both parts are lines, the last branch below deletes the
        // polyline.
        if (part.GetSize() == 2) {
            writer.Add(CDSline(part[0], part[1], polyline.LayerCode(), polyline.ColorCode(), polyline.TypeCode(),
                               polyline.WidthCode(), 0));
            return false;
        }
        out.SetDCline(part, polyline.LayerCode(), polyline.ColorCode(), polyline.TypeCode(), polyline.WidthCode(), 0);
        return out.IsClineEmpty() == FALSE;
    };
    CDCline first;
    CDCline second;
    const bool firstKept = asPolyline(firstPoints, first);
    const bool secondKept = asPolyline(secondPoints, second);
    if (firstKept && secondKept) {
        writer.Replace(first);
        writer.Add(second);
    } else if (firstKept) {
        writer.Replace(first);
    } else if (secondKept) {
        writer.Replace(second);
    } else {
        writer.Delete();
    }
}

void CHollowOut::HollowOutSpecify(ToolView* view, const CDCircle& circle, double a1, double a2)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    BeginCommit(view);
    // The rest runs from a2 round to a1. Angles 30 and 90 leave 300 degrees; 350 and 10 give 700,
    // brought back to 340.
    double sweep = 360.0 - HollowSnap(a2 - a1);
    if (sweep > 360.0) {
        sweep -= 360.0;
    }
    SplitElementWriter writer(*doc, m_nDataID1, false);
    // A circle cannot hold a gap, so the rest is added as an arc with the circle's codes and the
    // circle itself is deleted.
    writer.Add(CDArc(circle.CenterPt(), circle.Radius(), 0, a2, sweep, circle.LayerCode(), circle.ColorCode(),
                     circle.TypeCode(), circle.WidthCode(), 0));
    writer.Delete();
}

void CHollowOut::HollowOutSpecify(ToolView* view, const CDArc& arc, double a1, double a2)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    BeginCommit(view);
    const double s = arc.StartAngle();
    const double e = arc.EndAngle();
    CDArc first(arc);
    first.SetDArc(arc.CenterPt(), arc.Radius(), 0, s, HollowSweep(a1 - s));
    // NormalizeAngle may have pushed a2 past 360, so it is brought back for use as a start angle.
    // For an arc from 300 to 60 cut from 310 to 390, the parts are 300 with sweep 10 and 30 with
    // sweep 30.
    const double b = a2 >= 360.0 ? a2 - 360.0 : a2;
    CDArc second(arc);
    second.SetDArc(arc.CenterPt(), arc.Radius(), 0, b, HollowSweep(e - b));
    SplitElementWriter writer(*doc, m_nDataID1, true);
    const bool firstEmpty = first.IsArcEmpty() != FALSE;
    const bool secondEmpty = second.IsArcEmpty() != FALSE;
    if (!firstEmpty && !secondEmpty) {
        writer.Replace(first);
        writer.Add(second);
    } else if (!firstEmpty) {
        writer.Replace(first);
    } else if (!secondEmpty) {
        writer.Replace(second);
    } else {
        writer.Delete();
    }
}

void CHollowOut::HollowOutAuto(ToolView* view, const CDPoint& point)
{
    if (m_bSline1) {
        const CDSline span = LineOfHollowOut(view, m_Sline1, point);
        // An empty span returns without reaching HollowOutSpecify, and so without BeginCommit; the
        // other kinds below do the same.
        if (!span.IsSlineEmpty()) {
            HollowOutSpecify(view, m_Sline1, span.StartPt(), span.EndPt());
        }
    } else if (m_bCline1) {
        const CDSline span = LineOfHollowOut(view, m_Cline1, point);
        if (!span.IsSlineEmpty()) {
            HollowOutSpecify(view, m_Cline1, span.StartPt(), span.EndPt());
        }
    } else if (m_bCircle1) {
        const CDArc span = ArcOfHollowOut(view, m_Circle1, point);
        if (!span.IsArcEmpty()) {
            HollowOutSpecify(view, m_Circle1, span.StartAngle(), span.EndAngle());
        }
    } else if (m_bArc1) {
        const CDArc span = ArcOfHollowOut(view, m_Arc1, point);
        if (!span.IsArcEmpty()) {
            // These angles do not pass through NormalizeAngle. They already run from start to end
            // round the arc, and HollowSweep adds the turn where the arc passes 0.
            HollowOutSpecify(view, m_Arc1, span.StartAngle(), span.EndAngle());
        }
    }
}

// ----- Position marks -----------------------------------------------------

BOOL CHollowOut::DirectionAt(const CDPoint& point, CDSline& direction) const
{
    // A line has one direction everywhere, a polyline that of the segment near the point, and
    // circles and arcs their tangent there.
    const CGeoArc geo;
    if (m_bSline1) {
        direction = m_Sline1;
        return TRUE;
    }
    if (m_bCline1) {
        int index = 0;
        return m_Cline1.PtNearLine(point, index, direction);
    }
    if (m_bCircle1) {
        return geo.TangentOfPtCircle(m_Circle1, point, direction);
    }
    if (m_bArc1) {
        return geo.TangentOfPtArc(m_Arc1, point, direction);
    }
    return FALSE;
}

BOOL CHollowOut::MarkAt(ToolView* view, const CDPoint& viewPoint, CPoint& centre, CDSline& direction) const
{
    const CVrdDoc* doc = view->GetDocument();
    CDPoint onElement;
    if (!doc || !GetPointOnLine(view, viewPoint, onElement) || !DirectionAt(onElement, direction)) {
        return FALSE;
    }
    // The arc can be the last choice without a test of its own, because GetPointOnLine has already
    // failed when no kind is picked.
    const CFigureData* element = m_bSline1   ? static_cast<const CFigureData*>(&m_Sline1)
                                 : m_bCline1 ? static_cast<const CFigureData*>(&m_Cline1)
                                 : m_bCircle1 ? static_cast<const CFigureData*>(&m_Circle1)
                                              : static_cast<const CFigureData*>(&m_Arc1);
    // Projection works in the layer's coordinates while the mark needs the view's, so the point
    // goes through the document scale first.
    const double ratio = ToolScales::LayerToDocumentRatio(*doc, element->LayerCode());
    direction.ModifySize(CDPoint(0, 0), ratio);
    centre = RealSizeToScaleSize(CDPoint(onElement.X() * ratio, onElement.Y() * ratio));
    return TRUE;
}

void CHollowOut::RubberBand(ToolView* view, CDC* pDC)
{
    if (!pDC) {
        return;
    }
    CPoint previous;
    CPoint last;
    CPoint first;
    CDSline previousDirection;
    CDSline lastDirection;
    CDSline firstDirection;
    // All positions are projected before anything is drawn, so a failure leaves the screen and the
    // stored positions as they were.
    if (!MarkAt(view, m_workingPoints[3], previous, previousDirection)
        || !MarkAt(view, m_workingPoints[4], last, lastDirection)) {
        return;
    }
    const bool withFirst = CurrentStep() == Step::secondPoint;
    if (withFirst && !MarkAt(view, m_workingPoints[0], first, firstDirection)) {
        return;
    }
    // In this mode drawing the same mark twice restores the background, so the mark at the
    // previous position is erased by drawing it again.
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    if (m_rubberBandMode == kRubberBandRedraw) {
        DrawAssistShape(pDC, previousDirection, previous);
        DrawAssistShape(pDC, lastDirection, last);
        m_workingPoints[3] = m_workingPoints[4];
    } else if (m_rubberBandMode == kRubberBandDraw) {
        DrawAssistShape(pDC, lastDirection, last);
    }
    pDC->SetROP2(previousRop);
    // Drawn in the restored mode, because it is repeated on each move and the inverting mode would
    // make it vanish every second time.
    if (withFirst && !firstDirection.IsSlineEmpty()) {
        DrawAssistShape(pDC, firstDirection, first);
    }
}

void CHollowOut::DrawAssistShape(CDC* pDC, const CDSline& direction, const CPoint& centre) const
{
    // The hourglass, 10 pixels wide and 20 high, in device offsets.
    static constexpr int kOffsets[5][2] = {{-5, -10}, {5, 10}, {-5, 10}, {5, -10}, {-5, -10}};
    const CGeometry geo;
    // The angle in tenths of a degree. The added 0.2 keeps a value just below a full tenth from
    // dropping: 29.9999 gives 300, not 299.
    const LONG tenths =
        static_cast<LONG>(std::floor(geo.GetLineAngle(direction.StartPt(), direction.EndPt()) * 10.0 + 0.2));
    // The corners are offset in device pixels and converted back, which keeps the mark the same
    // size at any zoom; the rotation is then done in logical units.
    CPoint device = centre;
    pDC->LPtoDP(&device);
    CPoint points[5];
    for (int i = 0; i < 5; ++i) {
        points[i] = CPoint(device.x + kOffsets[i][0], device.y + kOffsets[i][1]);
        pDC->DPtoLP(&points[i]);
        geo.RotatePoint(tenths, centre, points[i]);
    }
    CPen pen(PS_SOLID, 1, m_rubberBandColor);
    CPen* previousPen = pDC->SelectObject(&pen);
    pDC->MoveTo(points[0]);
    pDC->Polyline(points, 5);
    // The local pen must be out of the device context before it is destroyed at the end of this
    // function.
    pDC->SelectObject(previousPen);
}
