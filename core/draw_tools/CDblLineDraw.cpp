/*
 * Turns clicked vertices into two parallel sides and stores only those. The mouse handlers collect
 * the vertices in m_centerPoints, and both the moving band and the final sides are built from them
 * by BuildSides and SidePoints. The band is erased by drawing the same picture a second time, so
 * it has to be erased while m_centerPoints and BandPrevious still hold what was drawn. Finish
 * builds the sides into m_leftLine and m_rightLine and hands their segments to StoreElements,
 * which returns the tool to its first step. The widths survive that restart, so the next double
 * line uses them again.
 */
#include "core/draw_tools/CDblLineDraw.h"

#include "core/dialogs/CTwoElement.h"
#include "core/dialogs/RangeWarning.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/geometry/CGeoLine.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CDblLineDraw, CParallelDraw)

namespace {

constexpr UINT kDoubleLineSpaceKey = 0x20;
// Bit 14 of the key message flags, which Windows sets when the key was already down before this
// message.
constexpr UINT kDoubleLineAutoRepeat = 0x4000;

// The offset of a segment at the width to its left (+1) or right (-1);
// empty for a segment of no length.
CDSline DoubleLineOffset(const CDSline& segment, double width, int side)
{
    CDSline offset;
    if (!segment.IsSlineEmpty()) {
        // The sign carries the side: width 3 on the right (-1) is passed as -3. A segment of no
        // length has no direction to offset from, so it skips this call and stays empty.
        CGeoLine().OffsetLine(segment, side * width, offset);
    }
    return offset;
}

// The mitre point of two consecutive offsets, taken as infinite lines.
BOOL DoubleLineCorner(const CDSline& first, const CDSline& second, CDPoint& corner)
{
    return CGeoLine().PtIntersection(first, second, corner);
}

}  // namespace

QString CDblLineDraw::ToolName() const
{
    return QStringLiteral("二重線");
}

// Shown whenever the tool waits for a first vertex: after the width dialog, after a store, and
// after right clicks have removed the last vertex.
void CDblLineDraw::ShowVertexStartPrompt(ToolView* view) const
{
    ShowPrompt(view, CoreStrings::kPromptStartPointOf, ToolName(), QStringLiteral("中心線"));
}

// ----- Sides --------------------------------------------------------------

void CDblLineDraw::SidePoints(const CDSlineArray& segments, const CDSline& rubber, double width, int side,
                              Closing closing, const CDPoint& first, const CDPoint& point,
                              CDPointArray& points) const
{
    points.RemoveAll();
    const qsizetype count = segments.GetSize();
    // With one vertex there are no segments yet, so the side is the offset of the line from that
    // vertex to the point. While both coincide, the list stays empty and the side has no figure.
    if (count == 0) {
        const CDSline offset = DoubleLineOffset(CDSline(first, point), width, side);
        if (!offset.IsSlineEmpty()) {
            points.Add(offset.StartPt());
            points.Add(offset.EndPt());
        }
        return;
    }
    std::vector<CDSline> offsets;
    offsets.reserve(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        offsets.push_back(DoubleLineOffset(segments[i], width, side));
    }
    // Example with y upwards: centre (0,0), (10,0), (10,10) and left width 2 give the offsets
    // (0,2)-(10,2) and (8,0)-(8,10). They cross at (8,2), so the side runs (0,2), (8,2), (8,10).
    // The mitre has no length limit: the sharper the turn, the farther out the corner lies.
    points.Add(offsets.front().StartPt());
    CDPoint corner;
    for (size_t i = 0; i + 1 < offsets.size(); ++i) {
        // Segments that run back along each other have no mitre point:
        // the side ends there with the earlier offset, as at the rubber end.
        points.Add(DoubleLineCorner(offsets[i], offsets[i + 1], corner) ? corner : offsets[i].EndPt());
    }
    const CGeoLine geometry;
    const CDSline& last = segments[count - 1];
    // The rubber is the stretch from the last vertex to the point, and it is empty when the point
    // is that vertex. A rubber parallel to the last segment counts only if IsJoinLine accepts the
    // pair; otherwise it is left out and the side ends at the last vertex.
    const bool rubberGoesOn = !rubber.IsSlineEmpty()
                              && (!geometry.IsParallel(last, rubber) || geometry.IsJoinLine(last, rubber));
    if (rubberGoesOn) {
        const CDSline rubberOffset = DoubleLineOffset(rubber, width, side);
        points.Add(DoubleLineCorner(offsets.back(), rubberOffset, corner) ? corner : offsets.back().EndPt());
        points.Add(rubberOffset.EndPt());
        return;
    }
    // A closed side needs one shared corner at both ends, so the mitre of the last and first
    // offsets is appended and also replaces the square start. For the square (0,0), (10,0),
    // (10,10), (0,10), (0,0) with left width 2, the start (0,2) becomes (2,2) and the side ends on
    // (2,2) too. Without an intersection the side keeps its square ends.
    if (closing == Closing::closeOnFirstVertex && first == last.EndPt()
        && DoubleLineCorner(offsets.back(), offsets.front(), corner)) {
        points.Add(corner);
        points[0] = corner;
        return;
    }
    points.Add(offsets.back().EndPt());
}

void CDblLineDraw::BuildSides(const CDCline& centre, const CDPoint& point, double leftWidth, double rightWidth,
                              Closing closing, CDCline& left, CDCline& right) const
{
    CDSlineArray segments;
    centre.ElementSlines(segments);
    // A centre line without points starts at the point itself, so both sides come out empty
    // instead of reading a missing start.
    const CDPoint first = centre.GetNumber() > 0 ? centre.StartPt() : point;
    CDSline rubber;
    if (segments.GetSize() > 0) {
        rubber.SetDSline(segments[segments.GetSize() - 1].EndPt(), point);
    }
    CDPointArray points;
    SidePoints(segments, rubber, leftWidth, 1, closing, first, point, points);
    left.SetDClineEmpty();
    left.SetDCline(points, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    SidePoints(segments, rubber, rightWidth, -1, closing, first, point, points);
    right.SetDClineEmpty();
    right.SetDCline(points, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
}

void CDblLineDraw::AddTmpPoints(const CDCline& centre, const CDPoint& point, double leftWidth, double rightWidth,
                                Closing closing)
{
    BuildSides(centre, point, leftWidth, rightWidth, closing, m_leftLine, m_rightLine);
}

void CDblLineDraw::SetDrawDoubleLine(const CDCline& centre, double leftWidth, double rightWidth)
{
    m_centerLine.SetDCline(centre);
    // Passing the line's own end as the point leaves the rubber empty, which is what lets
    // SidePoints reach the closing test.
    AddTmpPoints(m_centerLine, m_centerLine.EndPt(), leftWidth, rightWidth, Closing::closeOnFirstVertex);
}

void CDblLineDraw::SetDrawDoubleLine(const std::vector<CPoint>& centre, double leftWidth, double rightWidth)
{
    CDPointArray points;
    for (const CPoint& vertex : centre) {
        points.Add(ScaleSizeToRealSize(vertex));
    }
    SetDrawDoubleLine(CDCline(points, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE), leftWidth,
                      rightWidth);
}

void CDblLineDraw::DrawDoubleLine(ToolView* view, CDC* pDC, const CDCline& centre, double leftWidth,
                                  double rightWidth, COLORREF color)
{
    // Replaces the sides held by the tool, so the two getters return this centre line's sides
    // afterwards.
    SetDrawDoubleLine(centre, leftWidth, rightWidth);
    DrawElement(view, pDC, m_leftLine, color);
    DrawElement(view, pDC, m_rightLine, color);
}

// TRUE until sides have been built, and again after InitializeFunc; drawing the band does not
// change it.
BOOL CDblLineDraw::IsEmptyDrawData() const
{
    return m_leftLine.IsClineEmpty() && m_rightLine.IsClineEmpty();
}

BOOL CDblLineDraw::CancelCenterPoints(CDPoint& last)
{
    if (m_centerPoints.GetSize() == 0) {
        return FALSE;
    }
    m_centerPoints.SetSize(m_centerPoints.GetSize() - 1);
    // FALSE also covers removing the only vertex, and `last` is then left unset. Callers that must
    // tell the cases apart look at the size of m_centerPoints.
    if (m_centerPoints.GetSize() == 0) {
        return FALSE;
    }
    last = m_centerPoints[m_centerPoints.GetSize() - 1];
    if (IsShowCrossCursor()) {
        SetDatumPoint(last);
    }
    return TRUE;
}

// ----- Band ---------------------------------------------------------------

CDCline CDblLineDraw::CentreThrough(const CDPoint& point) const
{
    CDCline centre(m_centerPoints, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    centre.AddPoint(point);
    return centre;
}

void CDblLineDraw::DrawPicture(ToolView* view, CDC* pDC, const CDPoint& point)
{
    CDCline centre = CentreThrough(point);
    CDCline left;
    CDCline right;
    // The vertices go in without the point, which BuildSides adds as the rubber end. The sides
    // stay open here even when the point lies on the first vertex; they close only when the whole
    // line is built. Local polylines keep m_leftLine and m_rightLine untouched by the band.
    BuildSides(CDCline(m_centerPoints), point, m_dLeftWidth, m_dRightWidth, Closing::open, left, right);
    DrawShownBandFigures(view, pDC, {&centre, &left, &right});
}

void CDblLineDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (StepNow() != DoubleStep::vertices) {
        return;
    }
    switch (RubberBandMode()) {
    // The first call erases the old picture by drawing it again, the second shows the new one.
    // This holds only while the vertices are those the old picture was drawn with.
    case kRubberBandRedraw:
        DrawPicture(view, pDC, BandPrevious());
        DrawPicture(view, pDC, BandCurrent());
        BandPrevious() = BandCurrent();
        m_bandShown = true;
        break;
    case kRubberBandErase: {
        // A right click: the last vertex goes, and the band then runs from
        // the vertex before it.
        DrawPicture(view, pDC, BandPrevious());
        CDPoint last;
        CancelCenterPoints(last);
        DrawPicture(view, pDC, BandCurrent());
        BandPrevious() = BandCurrent();
        m_bandShown = true;
        break;
    }
    // Leaves the vertices alone and only takes the picture away, so that the caller can add a
    // vertex before drawing again.
    case kEraseKeepingVertices:
        DrawPicture(view, pDC, BandPrevious());
        m_bandShown = false;
        break;
    case kRubberBandDraw:
        DrawPicture(view, pDC, BandCurrent());
        BandPrevious() = BandCurrent();
        m_bandShown = true;
        break;
    default:
        break;
    }
}

// ----- Dialog -------------------------------------------------------------

BOOL CDblLineDraw::RunWidthDialog()
{
    const QString leftName = QStringLiteral("左側幅");
    const QString rightName = QStringLiteral("右側幅");
    CTwoElement dialog;
    dialog.SetTwoElTitle(ToolName());
    dialog.SetTwoElDataTitle1(leftName);
    dialog.SetTwoElDataUnit1(QStringLiteral("mm"));
    dialog.SetTwoElData1(m_dLeftWidth);
    dialog.SetTwoElDataTitle2(rightName);
    dialog.SetTwoElDataUnit2(QStringLiteral("mm"));
    dialog.SetTwoElData2(m_dRightWidth);
    // Repeats until both widths are valid or the dialog is cancelled. A rejected field goes back
    // to the tool's current width. Zero is accepted and puts that side on the centre line.
    while (dialog.DoModal() == IDOK) {
        // NaN passes a plain "< 0" test and would place the sides nowhere.
        const double left = dialog.TwoElementData1();
        if (!std::isfinite(left) || left < 0.0) {
            RangeWarning::Show(leftName, QStringLiteral("0.0 以上の"));
            dialog.SetTwoElData1(m_dLeftWidth);
            continue;
        }
        const double right = dialog.TwoElementData2();
        if (!std::isfinite(right) || right < 0.0) {
            RangeWarning::Show(rightName, QStringLiteral("0.0 以上の"));
            dialog.SetTwoElData2(m_dRightWidth);
            continue;
        }
        // Both widths are taken together, after both tests: entering 5 and -1 passes the first
        // test, fails the second and changes neither.
        m_dLeftWidth = left;
        m_dRightWidth = right;
        return TRUE;
    }
    return FALSE;
}

void CDblLineDraw::StartDialog(ToolView* view)
{
    if (!RunWidthDialog()) {
        view->DefaultCommand();
        return;
    }
    ShowVertexStartPrompt(view);
}

// ----- Events -------------------------------------------------------------

void CDblLineDraw::InitializeFunc(ToolView* view)
{
    CParallelDraw::InitializeFunc(view);
    m_centerPoints.RemoveAll();
    m_centerLine.SetDClineEmpty();
    m_leftLine.SetDClineEmpty();
    m_rightLine.SetDClineEmpty();
    CancelSelectedData(view);
}

// Needs the vertices still in place, since StoreElements clears them through InitializeFunc. With
// a single vertex no side has points, the batch stays empty and nothing is stored.
void CDblLineDraw::Finish(ToolView* view)
{
    m_centerLine.SetDCline(m_centerPoints, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    AddTmpPoints(m_centerLine, m_centerLine.EndPt(), m_dLeftWidth, m_dRightWidth, Closing::closeOnFirstVertex);
    ElementBatch batch;
    for (const CDCline* side : {&m_leftLine, &m_rightLine}) {
        // Two vertices make each side one straight line, so it is stored directly from its end
        // points with both arrow settings.
        if (m_centerPoints.GetSize() == 2) {
            CDSline line(side->StartPt(), side->EndPt());
            line.SetLineAttribute(side->LayerCode(), side->ColorCode(), side->TypeCode(), side->WidthCode(), FALSE);
            batch.Add(line, ElementBatch::Arrows::Current(FALSE));
            continue;
        }
        CDSlineArray segments;
        side->ElementSlines(segments);
        const qsizetype count = segments.GetSize();
        for (qsizetype i = 0; i < count; ++i) {
            // The arrow settings belong to the side as a whole, not to its segments. Of three
            // segments, the first gets the start setting, the middle none and the last the end
            // setting.
            ElementBatch::Arrows arrows = ElementBatch::Arrows::None();
            if (i == 0 && i == count - 1) {
                arrows = ElementBatch::Arrows::Current(FALSE);
            } else if (i == 0) {
                arrows = ElementBatch::Arrows::CurrentStartOnly();
            } else if (i == count - 1) {
                arrows = ElementBatch::Arrows::CurrentEndOnly();
            }
            batch.Add(segments[i], arrows);
        }
    }
    StoreElements(view, batch);
}

void CDblLineDraw::ShowFirstPrompt(ToolView* view)
{
    ShowVertexStartPrompt(view);
}

void CDblLineDraw::OnKeyDown(ToolView* view, UINT key, UINT, UINT flags)
{
    // Auto-repeat is ignored, so a space bar held down since before the first click does not
    // finish the line.
    if (StepNow() != DoubleStep::vertices || key != kDoubleLineSpaceKey || (flags & kDoubleLineAutoRepeat) != 0) {
        return;
    }
    // Indexing the last vertex relies on the vertices step always having at least one;
    // OnRButtonDown goes back to the first step when it removes the only one.
    BandCurrent() = m_centerPoints[m_centerPoints.GetSize() - 1];
    Finish(view);
}

void CDblLineDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    if (StepNow() == DoubleStep::firstVertex) {
        // The codes are read again here, so a layer or colour changed since the tool started still
        // applies to this double line.
        InitializeDrawCode(view);
        ChangeStateDatumPoint(TRUE);
        SetDrawStep(static_cast<DRAWSTEP>(DoubleStep::vertices));
        SetRubberBandOn(TRUE);
        Pick1() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        m_centerPoints.RemoveAll();
        m_centerPoints.Add(point);
        ShowPrompt(view, CoreStrings::kPromptMiddlePointOrFinish, ToolName());
        return;
    }
    BandCurrent() = point;
    // A repeated click on the last vertex would add a segment of no length, which has no offset
    // and no corner.
    if (point == m_centerPoints[m_centerPoints.GetSize() - 1]) {
        return;
    }
    // Must come before the vertex is added: afterwards the picture would be built from other
    // points and would no longer cancel the one on screen.
    if (m_bandShown) {
        DrawBandOnClient(view, kEraseKeepingVertices);
    }
    m_centerPoints.Add(point);
    DrawBandOnClient(view, kRubberBandDraw);
    BandPrevious() = point;
}

void CDblLineDraw::OnLButtonDblClk(ToolView* view, UINT, const CDPoint&)
{
    // Removes the vertex added last and stores the rest, so at least three are needed: A, B, C
    // stores the sides of A to B.
    if (StepNow() != DoubleStep::vertices || m_centerPoints.GetSize() <= 2) {
        return;
    }
    CDPoint last;
    CancelCenterPoints(last);
    BandCurrent() = m_centerPoints[m_centerPoints.GetSize() - 1];
    Finish(view);
}

void CDblLineDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (StepNow() != DoubleStep::vertices || !IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    // Without a band on screen only the new picture is drawn, because drawing the previous one
    // would make it appear instead of erasing it.
    DrawBandOnClient(view, m_bandShown ? kRubberBandRedraw : kRubberBandDraw);
}

void CDblLineDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CDblLineDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    // Before the first vertex a right click asks for the widths; from then on each right click
    // takes back one vertex.
    if (StepNow() == DoubleStep::firstVertex) {
        ShowPrompt(view, CoreStrings::kPromptParallelSpacing, ToolName());
        StartDialog(view);
        return;
    }
    BandCurrent() = point;
    // The erase mode removes the vertex itself, between its two drawings. With no band on screen
    // the vertex is removed here and the picture is only drawn.
    if (m_bandShown) {
        DrawBandOnClient(view, kRubberBandErase);
    } else {
        CDPoint last;
        CancelCenterPoints(last);
        DrawBandOnClient(view, kRubberBandDraw);
    }
    // The only vertex was taken back, so the tool restarts in its first step, and the repaint
    // clears what is left of the band.
    if (m_centerPoints.GetSize() == 0) {
        InitializeFunc(view);
        ShowVertexStartPrompt(view);
        view->Invalidate();
        ChangeStateDatumPoint(FALSE);
    }
}

// The press has already done the work; this override keeps the inherited handler from running on
// release.
void CDblLineDraw::OnRButtonUp(ToolView*, UINT, const CDPoint&) {}
