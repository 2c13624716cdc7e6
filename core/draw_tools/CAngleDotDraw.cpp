/*
 * Turns two clicks into one turned marker or into a row of markers that divides a segment. The
 * first click fixes Pick1 and starts the rubber band, mouse moves redraw the band at the pointer,
 * and the second click builds the markers once more from the clicked point and stores them. Band
 * and stored result go through the same working members, m_dotMarker and m_aDivideDots, so these
 * hold whatever was built last. The dividing form takes its count from the dialog that StartDialog
 * runs.
 */
#include "core/draw_tools/CAngleDotDraw.h"

#include "core/dialogs/COneElement.h"
#include "core/dialogs/RangeWarning.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CDC.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CAngleDotDraw, CDotMarkDraw)

namespace {

const QString& AngleDotName()
{
    static const QString name = QStringLiteral("角度指定点");
    return name;
}

const QString& DividingDotName()
{
    static const QString name = QStringLiteral("分割点");
    return name;
}

}  // namespace

// ----- Working markers ----------------------------------------------------

void CAngleDotDraw::SetDrawAngleDotData(const CDPoint& point, double angle)
{
    m_dotMarker.SetDotMarker(point, DotMarkCode(), angle, DotMarkScale(), LayerCode(), ColorCode(), FALSE);
}

void CAngleDotDraw::SetDrawAngleDotData(const CDPoint& point, const CDPoint& direction)
{
    SetDrawAngleDotData(point, CGeometry().GetLineAngle(point, direction));
}

void CAngleDotDraw::SetDrawAngleDotData(const CDPoint& start, const CDPoint& end, UINT count)
{
    const double angle = CGeometry().GetLineAngle(start, end);
    const CDSline segment(start, end);
    m_aDivideDots.RemoveAll();
    // Widened before the addition, so the sum is made in qsizetype and not in UINT. A count of 4
    // gives 5 markers, at 0, 0.25, 0.5, 0.75 and 1 of the segment.
    m_aDivideDots.SetSize(static_cast<qsizetype>(count) + 1);
    for (UINT i = 0; i <= count; ++i) {
        CDPoint plot = start;
        // Both ends are taken from the points as given, so rounding in the proportion cannot move
        // them. A count of 0 also ends here, with a single marker at the end point and no division
        // by zero.
        if (i == count) {
            plot = end;
        } else if (i > 0) {
            // Both operands are converted first, because an integer division would give 0 for
            // every inner marker.
            plot = segment.PtProportSline(static_cast<double>(i) / static_cast<double>(count));
        }
        m_aDivideDots[i].SetDotMarker(plot, DotMarkCode(), angle, DotMarkScale(), LayerCode(), ColorCode(), FALSE);
    }
}

BOOL CAngleDotDraw::GetDrawAngleDotArray(CDotMarkerArray& markers) const
{
    // The caller's array is left as it was when there is nothing to copy; otherwise its old
    // content is replaced.
    if (m_aDivideDots.GetSize() == 0) {
        return FALSE;
    }
    markers.RemoveAll();
    for (const CDotMarker& marker : m_aDivideDots) {
        markers.Add(marker);
    }
    return TRUE;
}

BOOL CAngleDotDraw::IsEmptyDrawData() const
{
    return CDotMarkDraw::IsEmptyDrawData() && m_aDivideDots.GetSize() == 0 ? TRUE : FALSE;
}

// ----- Drawing ------------------------------------------------------------

void CAngleDotDraw::DrawAngleDot(ToolView* view, CDC* pDC, const CDPoint& point, double angle, COLORREF color)
{
    // Drawing goes through the working marker, so a call from another tool also replaces what
    // m_dotMarker held.
    SetDrawAngleDotData(point, angle);
    DrawDotMarker(view, pDC, m_dotMarker, color);
}

void CAngleDotDraw::DrawAngleDot(ToolView* view, CDC* pDC, const CDPoint& point, const CDPoint& direction,
                                 COLORREF color)
{
    SetDrawAngleDotData(point, direction);
    DrawDotMarker(view, pDC, m_dotMarker, color);
}

void CAngleDotDraw::DrawAngleDot(ToolView* view, CDC* pDC, const CDPoint& start, const CDPoint& end, UINT count,
                                 COLORREF color)
{
    SetDrawAngleDotData(start, end, count);
    for (const CDotMarker& marker : m_aDivideDots) {
        DrawDotMarker(view, pDC, marker, color);
    }
}

// ----- Band and prompts ---------------------------------------------------

const QString& CAngleDotDraw::ToolName() const
{
    // Any type other than kAngleType counts as dividing, so the type number is tested in one place
    // only.
    return IsDividing() ? DividingDotName() : AngleDotName();
}

void CAngleDotDraw::ShowFirstPrompt(ToolView* view)
{
    ShowPrompt(view, IsDividing() ? CoreStrings::kPromptStartPoint : CoreStrings::kPromptPlacePosition, ToolName());
}

void CAngleDotDraw::DrawGuideLine(ToolView* view, CDC* pDC, const CDPoint& bandPoint) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDrawLayer layer;
    // The layer is needed for its scale, so without a context, a document or a known layer no
    // guide line is drawn.
    if (!pDC || !doc || !doc->SearchLayerData(LayerCode(), layer)) {
        return;
    }
    // Pen type 1: one solid polyline in whatever pen the context holds.
    CDSline guide(Pick1(), bandPoint, LayerCode(), ColorCode(), 1, 1, FALSE);
    if (guide.IsSlineEmpty()) {
        return;
    }
    // A negative scale is cut to 0 before the cast, since -1 would turn into the largest UINT.
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    guide.InitializeDrawElements(windowScale, layerScale, layer);
    guide.DrawShape(pDC, windowScale, layerScale, layerScale, 0, 0, 0, 0);
}

void CAngleDotDraw::DrawBandMarkers(ToolView* view, CDC* pDC, const CDPoint& bandPoint)
{
    // Only the dividing form skips a segment of no length. The angle form is drawn even then,
    // because the first click shows its marker while the band point still lies on Pick1.
    if (!IsDividing()) {
        DrawAngleDot(view, pDC, Pick1(), bandPoint, m_rubberBandColor);
        return;
    }
    if (bandPoint == Pick1()) {
        return;
    }
    DrawAngleDot(view, pDC, Pick1(), bandPoint, m_nDivideNum, m_rubberBandColor);
}

void CAngleDotDraw::DrawBandFigure(ToolView* view, CDC* pDC, const CDPoint& bandPoint)
{
    DrawGuideLine(view, pDC, bandPoint);
    DrawBandMarkers(view, pDC, bandPoint);
}

void CAngleDotDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (CurrentStep() == Step::idle || !pDC) {
        return;
    }
    // With not-XOR, drawing the same figure a second time brings the old pixels back, so erasing
    // is just drawing again at the earlier point. The context belongs to the caller, so its former
    // mode is restored at the end.
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    switch (RubberBandMode()) {
    case kRubberBandRedraw:
        DrawGuideLine(view, pDC, BandPrevious());
        DrawGuideLine(view, pDC, BandCurrent());
        DrawBandMarkers(view, pDC, BandPrevious());
        DrawBandMarkers(view, pDC, BandCurrent());
        // The current point is now the one on screen, so the next redraw or erase must start from
        // it. Without this step the old figure would stay behind.
        BandPrevious() = BandCurrent();
        break;
    case kRubberBandErase:
        DrawBandFigure(view, pDC, BandPrevious());
        break;
    case kRubberBandDraw:
        DrawBandFigure(view, pDC, BandCurrent());
        break;
    default:
        break;
    }
    pDC->SetROP2(previousRop);
}

// ----- Count dialog -------------------------------------------------------

BOOL CAngleDotDraw::RunCountDialog()
{
    const QString fieldName = QStringLiteral("分割数");
    COneElement dialog;
    dialog.SetOneElTitle(DividingDotName());
    dialog.SetOneElDataTitle(fieldName);
    dialog.SetOneElDataUnit(QString());
    dialog.SetOneElData(m_nDivideNum);
    // DoModal answers only OK or Cancel (Cancel when nobody presents the
    // dialog), so the loop ends at the first Cancel.
    while (dialog.DoModal() == IDOK) {
        const double value = dialog.OneElementData();
        // Tested before rounding, so 0.6 is refused although it would round to 1. A NaN compares
        // false here and goes on to the next test.
        if (value < kFewestDivisions) {
            RangeWarning::Show(fieldName, QStringLiteral("1 以上の"));
            dialog.SetOneElData(m_nDivideNum);
            continue;
        }
        // Halves round up. A count past the bound (or a value that is not a
        // number) would not fit the count or would make millions of markers.
        const double rounded = std::floor(value + 0.5);
        // Written as a negation so that a NaN, for which the comparison is false, is refused as
        // well. 10000.4 rounds to 10000 and passes, while 10000.5 rounds to 10001 and does not.
        if (!(rounded <= kMostDivisions)) {
            RangeWarning::Show(fieldName, QStringLiteral("1 以上 10000 以下の"));
            // The dialog opens again with the last accepted count instead of the refused value.
            dialog.SetOneElData(m_nDivideNum);
            continue;
        }
        // The count changes only here, so Cancel keeps the earlier one. The cast is in range
        // because both bounds have been checked.
        m_nDivideNum = static_cast<UINT>(rounded);
        return TRUE;
    }
    return FALSE;
}

// ----- Events -------------------------------------------------------------

void CAngleDotDraw::InitializeFunc(ToolView* view)
{
    CDotMarkDraw::InitializeFunc(view);
    m_aDivideDots.RemoveAll();
    CancelSelectedData(view);
}

void CAngleDotDraw::StartDialog(ToolView* view)
{
    if (!IsDividing()) {
        return;
    }
    // On Cancel the working markers and the selection are cleared before the view goes to its
    // default command.
    if (!RunCountDialog()) {
        InitializeFunc(view);
        view->DefaultCommand();
        return;
    }
    ShowPrompt(view, CoreStrings::kPromptStartPoint, DividingDotName());
}

void CAngleDotDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

void CAngleDotDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        InitializeDrawCode(view);
        // The marker takes its layer and colour from the tool's codes, so this follows
        // InitializeDrawCode.
        m_dotMarker.SetDotAttribute(LayerCode(), ColorCode(), FALSE);
        SetDrawStep(static_cast<DRAWSTEP>(Step::secondPoint));
        SetRubberBandOn(TRUE);
        // All three points start out equal, so the first redraw erases at Pick1. That removes the
        // marker the angle form has just drawn there, and it draws nothing for the dividing form,
        // which has shown nothing yet.
        Pick1() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        if (IsDividing()) {
            ShowPrompt(view, CoreStrings::kPromptEndPoint, DividingDotName());
        } else {
            // The marker shows at once, turned nowhere yet.
            DrawBandOnClient(view, kRubberBandDraw);
            ShowPrompt(view, CoreStrings::kPromptDirection, AngleDotName());
        }
        break;
    case Step::secondPoint: {
        BandCurrent() = point;
        // Two equal points give no direction. The click stores nothing and the tool keeps waiting
        // for a second point, with the band still running.
        if (point == Pick1()) {
            return;
        }
        // Read before the markers are built, because they take their shape and scale from the
        // profile.
        ReadVrdProfile();
        // All markers of one segment are stored with a single call; a count of 4 hands over 5
        // elements together.
        ElementBatch batch;
        if (IsDividing()) {
            SetDrawAngleDotData(Pick1(), point, m_nDivideNum);
            for (const CDotMarker& marker : m_aDivideDots) {
                batch.Add(marker);
            }
        } else {
            SetDrawAngleDotData(Pick1(), point);
            batch.Add(m_dotMarker);
        }
        StoreElements(view, batch);
        break;
    }
    }
}

void CAngleDotDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn() || CurrentStep() == Step::idle) {
        return;
    }
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CAngleDotDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    // The wheel takes the same path as a mouse move, so the band is redrawn for the point that
    // comes with the event.
    OnMouseMove(view, flags, point);
}

void CAngleDotDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    // Press and release work as a pair. Before the first click, the press opens the count dialog
    // again for the dividing form, while the angle form ends on the release. After the first
    // click, the press takes the band off the screen and the release resets the tool.
    switch (CurrentStep()) {
    case Step::idle:
        if (IsDividing()) {
            ShowPrompt(view, CoreStrings::kPromptDivisions, DividingDotName());
            StartDialog(view);
        } else {
            CrossCursorOff();
            SetAdhereGridState(FALSE);
        }
        break;
    case Step::secondPoint:
        // A band already erased by an earlier press is not drawn back.
        if (IsRubberBandOn()) {
            DrawBandOnClient(view, kRubberBandErase);
        }
        // With the band off, OnMouseMove returns early, so a move between press and release cannot
        // draw it again.
        SetRubberBandOn(FALSE);
        ShowFirstPrompt(view);
        break;
    }
}

void CAngleDotDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle:
        // The dividing form does not end here, because its press has already run the dialog, whose
        // Cancel ends the tool by itself.
        if (!IsDividing()) {
            view->DefaultCommand();
        }
        break;
    case Step::secondPoint:
        // The press left the step at secondPoint, which is how the release knows that a started
        // figure is to be dropped.
        InitializeFunc(view);
        view->Invalidate();
        break;
    }
}
