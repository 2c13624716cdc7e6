/*
 * Draws and stores circles in two ways, chosen by HasDialog. With a dialog, a radius is asked for
 * first and each click then places a circle of that radius around the pointer; without one, the
 * first click sets the centre and the second a point on the circle. Both build their result in
 * m_drawCircle, which the band and the drawing helpers for other tools also overwrite, so it has
 * to be set again just before storing. The first-band flag tells whether a band is already on the
 * screen and must be removed before the next is drawn.
 */
#include "core/draw_tools/CCircleDraw.h"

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

VRD_IMPLEMENT_DYNCREATE(CCircleDraw, CDataDraw)

namespace {

constexpr DRAWTYPE kPresetRadiusType = 10;

}  // namespace

CCircleDraw::Kind CCircleDraw::ToolKind() const
{
    if (GetDrawType() == kPresetRadiusType) {
        // The value name is used as the dialog's label and in its range warning; the free-radius
        // tool asks for no value and so has none.
        return {u"円：半径寸法", u"半径", CoreStrings::kPromptRadius};
    }
    return {u"円：半径任意", nullptr, CoreStrings::kPromptCentrePoint};
}

// ----- Working circle -----------------------------------------------------

void CCircleDraw::SetDrawCircleData(const CDCircle& circle)
{
    m_drawCircle.SetDCircle(circle);
}

void CCircleDraw::SetDrawCircleData(const CDPoint& centre, double radius)
{
    m_drawCircle.SetDCircle(centre, radius, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
}

void CCircleDraw::SetDrawCircleData(const CDPoint& centre, const CDPoint& point)
{
    SetDrawCircleData(centre, std::sqrt((centre.Y() - point.Y()) * (centre.Y() - point.Y())
                                        + (centre.X() - point.X()) * (centre.X() - point.X())));
}

void CCircleDraw::SetDrawDiaCircleData(const CDPoint& centre, double diameter)
{
    SetDrawCircleData(centre, diameter * 0.5);
}

void CCircleDraw::SetDrawDiaCircleData(const CDPoint& p, const CDPoint& q)
{
    // The two points are the ends of a diameter: the centre is their midpoint and the radius half
    // their distance.
    const CDPoint middle((p.X() + q.X()) * 0.5, (p.Y() + q.Y()) * 0.5);
    SetDrawCircleData(middle, std::hypot(q.X() - p.X(), q.Y() - p.Y()) * 0.5);
}

void CCircleDraw::SetDrawTreCircleData(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3)
{
    const double x1 = p1.X();
    const double y1 = p1.Y();
    const double x2 = p2.X();
    const double y2 = p2.Y();
    const double x3 = p3.X();
    const double y3 = p3.Y();
    // Solves for the circle through three points by determinants, using the squared distance of
    // each point from the origin. For (0, 0), (6, 0) and (0, 8) these are 0, 36 and 64, and d is
    // 48, giving centre (288 / 96, 384 / 96) = (3, 4) and radius 5.
    const double s1 = x1 * x1 + y1 * y1;
    const double s2 = x2 * x2 + y2 * y2;
    const double s3 = x3 * x3 + y3 * y3;
    // Twice the signed area of the triangle: 0 within the tolerance for
    // points on one line.
    const double d = x1 * y2 + x2 * y3 + x3 * y1 - x1 * y3 - x2 * y1 - x3 * y2;
    // Points on one line have no common circle, and d is the divisor below. The working circle is
    // left empty in that case, with the current codes still set.
    if (CGeometry().DiscrimSub(d, 0.0) == 0.0) {
        ResetWorkingCircle();
        return;
    }
    const double cx = (s1 * y2 + s2 * y3 + s3 * y1 - s1 * y3 - s2 * y1 - s3 * y2) / (2.0 * d);
    const double cy = (s1 * x3 + s2 * x1 + s3 * x2 - s1 * x2 - s2 * x3 - s3 * x1) / (2.0 * d);
    const double squared =
        cx * cx + cy * cy + (x1 * y2 * s3 + x2 * y3 * s1 + x3 * y1 * s2 - x1 * y3 * s2 - x2 * y1 * s3 - x3 * y2 * s1) / d;
    // Rounding can push a tiny square just below zero, and its root would be NaN; such a value
    // becomes radius 0.
    SetDrawCircleData(CDPoint(cx, cy), std::sqrt(std::max(squared, 0.0)));
}

BOOL CCircleDraw::IsEmptyDrawData() const
{
    return m_drawCircle.IsCircleEmpty();
}

void CCircleDraw::ResetWorkingCircle()
{
    // Clears the circle but sets the line codes again, so that the empty circle still carries the
    // tool's layer, colour and pen.
    m_drawCircle.SetDCircleEmpty();
    m_drawCircle.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
}

void CCircleDraw::SetPresetCircle(const CDPoint& centre)
{
    SetDrawCircleData(centre, m_dRadius);
}

void CCircleDraw::SetPickedCircle(const CDPoint& point)
{
    SetDrawCircleData(Pick1(), point);
}

// ----- Drawing for other tools --------------------------------------------

void CCircleDraw::DrawCircle(ToolView* view, CDC* pDC, const CDCircle& circle, COLORREF color, BOOL paint,
                             COLORREF paintColor)
{
    // This replaces the working circle, as do the other drawing helpers, so a circle being built
    // in the same object is lost.
    SetDrawCircleData(circle);
    DrawWorkingCircle(view, pDC, color, paint, paintColor);
}

void CCircleDraw::DrawCircle(ToolView* view, CDC* pDC, const CDPoint& centre, double radius, COLORREF color,
                             BOOL paint, COLORREF paintColor)
{
    SetDrawCircleData(centre, radius);
    DrawWorkingCircle(view, pDC, color, paint, paintColor);
}

void CCircleDraw::DrawDiaCircle(ToolView* view, CDC* pDC, const CDPoint& centre, double diameter, COLORREF color,
                                BOOL paint, COLORREF paintColor)
{
    SetDrawDiaCircleData(centre, diameter);
    DrawWorkingCircle(view, pDC, color, paint, paintColor);
}

void CCircleDraw::DrawTreCircle(ToolView* view, CDC* pDC, const CDPoint& p1, const CDPoint& p2, const CDPoint& p3,
                                COLORREF color, BOOL paint, COLORREF paintColor)
{
    SetDrawTreCircleData(p1, p2, p3);
    DrawWorkingCircle(view, pDC, color, paint, paintColor);
}

void CCircleDraw::DrawWorkingCircle(ToolView* view, CDC* pDC, COLORREF color, BOOL paint, COLORREF paintColor)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!pDC || !doc) {
        return;
    }
    CDrawLayer layer;
    // The scale comes from the circle's own layer; when that layer is not found, nothing is drawn.
    if (!doc->SearchLayerData(m_drawCircle.LayerCode(), layer)) {
        return;
    }
    // A negative scale cast straight to UINT would wrap to a huge number, so it is taken as 0.
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    // The draw elements are prepared for this window and layer scale before the shape is drawn
    // with the same scales.
    m_drawCircle.InitializeDrawElements(windowScale, layerScale, layer);
    m_drawCircle.DrawShape(pDC, windowScale, layerScale, layerScale, 0, color, paint, paintColor);
}

// ----- Band and prompts ---------------------------------------------------

void CCircleDraw::BandFigures(const CDPoint& bandPoint, CDSline& line, CDCircle& circle)
{
    // With a preset radius the pointer is the centre, and line stays as the caller passed it.
    // Otherwise the pointer lies on the circle and line shows the radius from the first pick.
    if (HasDialog()) {
        SetPresetCircle(bandPoint);
    } else {
        line.SetDSline(Pick1(), bandPoint, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        line.NormalizeSline();
        SetPickedCircle(bandPoint);
    }
    circle = m_drawCircle;
}

void CCircleDraw::RubberBand(ToolView* view, CDC* pDC)
{
    // Before the first band is drawn there is no previous picture to remove, and drawing one would
    // leave a stray figure.
    if (IsFirstBand() || CurrentStep() == Step::idle) {
        return;
    }
    CDSline previousLine;
    CDCircle previousCircle;
    BandFigures(BandPrevious(), previousLine, previousCircle);
    CDSline currentLine;
    CDCircle currentCircle;
    // Both sets are worked out whatever the mode, one after the other, because each call
    // overwrites m_drawCircle and hands its result back as a copy.
    BandFigures(BandCurrent(), currentLine, currentCircle);
    switch (RubberBandMode()) {
    case kRubberBandRedraw:
        DrawShownBandFigures(view, pDC, {&previousLine, &previousCircle, &currentLine, &currentCircle});
        // The band just drawn becomes the one to remove at the next move.
        BandPrevious() = BandCurrent();
        break;
    case kRubberBandErase:
        DrawShownBandFigures(view, pDC, {&previousLine, &previousCircle});
        break;
    case kRubberBandDraw:
        DrawShownBandFigures(view, pDC, {&currentLine, &currentCircle});
        break;
    default:
        break;
    }
}

void CCircleDraw::ShowFirstPrompt(ToolView* view)
{
    ShowPrompt(view, ToolKind().firstPrompt, ToolName());
}

// ----- Size dialog --------------------------------------------------------

BOOL CCircleDraw::RunSizeDialog()
{
    const QString valueName = QString::fromUtf16(ToolKind().valueName);
    COneElement dialog;
    dialog.SetOneElTitle(ToolName());
    dialog.SetOneElDataTitle(valueName);
    dialog.SetOneElDataUnit(QStringLiteral("mm"));
    dialog.SetOneElData(PresetValue());
    // DoModal answers only OK or Cancel (Cancel when nobody presents the
    // dialog), so the loop ends at the first Cancel.
    while (dialog.DoModal() == IDOK) {
        const double value = dialog.OneElementData();
        // NaN passes a plain "<= 0" test; it must not become a radius.
        if (!std::isfinite(value) || value <= 0.0) {
            RangeWarning::Show(valueName, QStringLiteral("0.0 より大きな"));
            dialog.SetOneElData(PresetValue());
            continue;
        }
        SetPresetValue(value);
        return TRUE;
    }
    return FALSE;
}

// ----- Events -------------------------------------------------------------

void CCircleDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    m_drawCircle.SetDCircleEmpty();
    CancelSelectedData(view);
}

void CCircleDraw::StartDialog(ToolView* view)
{
    if (!HasDialog()) {
        return;
    }
    // Without a radius the tool has nothing to place, so cancelling resets it and goes back to the
    // default command.
    if (!RunSizeDialog()) {
        InitializeFunc(view);
        view->DefaultCommand();
        return;
    }
    // The codes are read once here; every circle placed until the dialog
    // shows again takes them.
    InitializeDrawCode(view);
    ResetWorkingCircle();
    SetDrawStep(static_cast<DRAWSTEP>(Step::lastPoint));
    SetRubberBandOn(TRUE);
    // No pointer position is known yet, so the first mouse move has to draw the band without
    // removing an earlier one.
    SetFirstBand(TRUE);
    ShowPrompt(view, CoreStrings::kPromptCentrePoint, ToolName());
}

void CCircleDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

void CCircleDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    if (HasDialog()) {
        if (CurrentStep() != Step::lastPoint) {
            return;
        }
        // Rebuilt from the click, since the band may have left the circle at another position.
        SetPresetCircle(point);
        ElementBatch batch;
        batch.Add(m_drawCircle);
        if (CVrdDoc* doc = view->GetDocument()) {
            batch.StoreInto(*doc);
        }
        // The step stays at lastPoint, so the next click places another circle of the same radius
        // without a new dialog.
        ResetWorkingCircle();
        // The repaint requested below clears the band, so the next move must start a new one
        // instead of removing the old.
        SetFirstBand(TRUE);
        view->Invalidate();
        return;
    }
    switch (CurrentStep()) {
    case Step::idle:
        InitializeDrawCode(view);
        ResetWorkingCircle();
        ChangeStateDatumPoint(TRUE);
        SetDrawStep(static_cast<DRAWSTEP>(Step::lastPoint));
        SetRubberBandOn(TRUE);
        // The centre click already gives both band positions, so the next move can go straight to
        // redrawing.
        SetFirstBand(FALSE);
        Pick1() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        ShowPrompt(view, CoreStrings::kPromptEndPoint, ToolName());
        break;
    case Step::lastPoint: {
        BandCurrent() = point;
        // A second click on the centre would give radius 0; it is ignored and the tool keeps
        // waiting for a point.
        if (point == Pick1()) {
            return;
        }
        SetPickedCircle(point);
        ElementBatch batch;
        batch.Add(m_drawCircle);
        StoreElements(view, batch);
        break;
    }
    case Step::secondPoint:
        break;
    }
}

void CCircleDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn() || CurrentStep() == Step::idle) {
        return;
    }
    BandCurrent() = point;
    if (IsFirstBand()) {
        // Nothing of the band is on the screen yet: draw it here first.
        SetFirstBand(FALSE);
        DrawBandOnClient(view, kRubberBandDraw);
        BandPrevious() = point;
        return;
    }
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CCircleDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CCircleDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    if (CurrentStep() == Step::idle) {
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        return;
    }
    if (HasDialog()) {
        // While the first-band flag is set no band is shown, so there is nothing to erase.
        if (!IsFirstBand()) {
            DrawBandOnClient(view, kRubberBandErase);
        }
        SetFirstBand(TRUE);
        ShowFirstPrompt(view);
        // A right click during placing asks for another radius; cancelling that dialog ends the
        // tool.
        StartDialog(view);
        return;
    }
    // A band already erased by an earlier press is not drawn back.
    if (IsRubberBandOn()) {
        DrawBandOnClient(view, kRubberBandErase);
    }
    // Turned off so that mouse moves between this press and its release draw no new band. The step
    // is left alone, which lets OnRButtonUp see that a circle was under way.
    SetRubberBandOn(FALSE);
    ShowFirstPrompt(view);
    ChangeStateDatumPoint(FALSE);
}

void CCircleDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    // With no circle started, the release leaves the tool. Otherwise the free-radius tool drops
    // its centre and repaints, ready for a new one, while the dialog tool has already done its
    // work on the press.
    if (CurrentStep() == Step::idle) {
        view->DefaultCommand();
        return;
    }
    if (!HasDialog()) {
        InitializeFunc(view);
        view->Invalidate();
    }
}
