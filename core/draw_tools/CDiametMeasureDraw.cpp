#include "core/draw_tools/CDiametMeasureDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CJChar.h"
#include "platform/CDC.h"
#include "platform/Messages.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CDiametMeasureDraw, CMeasureDraw)

namespace {

// IsSelectedData: one circle, one arc.
constexpr UINT kDiametPickedCircle = 5;
constexpr UINT kDiametPickedArc = 7;

const QString& DiametPickMessage()
{
    static const QString text = QStringLiteral("１つの円または円弧を選択してください。");
    return text;
}

// The point of the circle in the direction of the point from the centre;
// FALSE for the centre itself.
BOOL DiametEndTowards(const CDCircle& circle, const CDPoint& point, CDPoint& end)
{
    const CDPoint centre = circle.CenterPt();
    const double distance = std::hypot(point.X() - centre.X(), point.Y() - centre.Y());
    if (point == centre || !(distance > 0.0)) {
        return FALSE;
    }
    const double ratio = circle.Radius() / distance;
    end = CDPoint(centre.X() + ratio * (point.X() - centre.X()), centre.Y() + ratio * (point.Y() - centre.Y()));
    return TRUE;
}

}  // namespace

// ----- Working dimension --------------------------------------------------

void CDiametMeasureDraw::SetDrawDiametMeasureData(const CDCircle& circle, const CDPoint& point)
{
    CDPoint end;
    if (!DiametEndTowards(circle, point, end)) {
        m_drawMeasure.SetDiametMeasureEmpty();
        return;
    }
    // The opposite end of the diameter through the centre.
    const CDPoint centre = circle.CenterPt();
    const CDPoint start(2.0 * centre.X() - end.X(), 2.0 * centre.Y() - end.Y());
    const CDSline line(start, end);
    CJChar value;
    SetMeasureValue(2.0 * circle.Radius(), line, value);
    m_drawMeasure.SetDiametMeasure(line, GetDrawArrowCode1(), GetDrawArrowIOCode1(), start, GetDrawArrowMag1(),
                                   GetDrawArrowCode2(), GetDrawArrowIOCode2(), end, GetDrawArrowMag2(),
                                   IsDrawValue(), value, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(),
                                   MeasureFontCode(), 0);
}

void CDiametMeasureDraw::SetDrawDiametMeasureData(const CDArc& arc, const CDPoint& point)
{
    CDCircle circle;
    arc.CopyArcToCircle(circle);
    SetDrawDiametMeasureData(circle, point);
}

BOOL CDiametMeasureDraw::IsEmptyDrawData() const
{
    return m_drawMeasure.IsDiametMeasureEmpty();
}

BOOL CDiametMeasureDraw::IsMousePtCentPt(const CDPoint& point) const
{
    if (m_bCircle) {
        return point == DatumCircle1().CenterPt();
    }
    if (m_bArc) {
        return point == DatumArc().CenterPt();
    }
    return point == CDPoint(0.0, 0.0);
}

void CDiametMeasureDraw::BuildAt(const CDPoint& point)
{
    if (m_bCircle) {
        SetDrawDiametMeasureData(DatumCircle1(), point);
    } else if (m_bArc) {
        SetDrawDiametMeasureData(DatumArc(), point);
    }
}

// ----- Drawing for other tools --------------------------------------------

void CDiametMeasureDraw::DrawDiametMeasure(ToolView* view, CDC* pDC, const CDiametMeasure& measure)
{
    m_drawMeasure.SetDiametMeasure(measure);
    DrawWorkingMeasure(view, pDC);
}

void CDiametMeasureDraw::DrawWorkingMeasure(ToolView* view, CDC* pDC)
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDrawLayer layer;
    if (!pDC || !doc || !doc->SearchLayerData(m_drawMeasure.LayerCode(), layer)) {
        return;
    }
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    m_drawMeasure.InitializeDrawElements(windowScale, layerScale, layer);
    m_drawMeasure.DrawShape(pDC, windowScale, layerScale, layerScale, 0, 0, 0, 0);
}

// ----- Band ---------------------------------------------------------------

void CDiametMeasureDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (CurrentStep() != Step::position || (!m_bCircle && !m_bArc)) {
        return;
    }
    // Built in the order drawn, so that the working dimension ends with
    // the one at the latest point.
    switch (RubberBandMode()) {
    case kRubberBandRedraw: {
        BuildAt(BandPrevious());
        CDiametMeasure previous(m_drawMeasure);
        BuildAt(BandCurrent());
        CDiametMeasure current(m_drawMeasure);
        DrawShownBandFigures(view, pDC, {&previous, &current});
        BandPrevious() = BandCurrent();
        break;
    }
    case kRubberBandErase: {
        BuildAt(BandPrevious());
        CDiametMeasure previous(m_drawMeasure);
        DrawShownBandFigures(view, pDC, {&previous});
        break;
    }
    case kRubberBandDraw: {
        BuildAt(BandCurrent());
        CDiametMeasure current(m_drawMeasure);
        DrawShownBandFigures(view, pDC, {&current});
        break;
    }
    default: break;
    }
}

// ----- Events -------------------------------------------------------------

void CDiametMeasureDraw::InitializeFunc(ToolView* view)
{
    CMeasureDraw::InitializeFunc(view);
    m_bCircle = 0;
    m_bArc = 0;
    m_drawMeasure.SetDiametMeasureEmpty();
    CancelSelectedData(view);
}

void CDiametMeasureDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

void CDiametMeasureDraw::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (CurrentStep() == Step::position) {
        if (IsMousePtCentPt(point)) {
            return;
        }
        BandCurrent() = point;
        InitializeElement();
        BuildAt(point);
        StoreDimension(view, m_drawMeasure);
        return;
    }
    BeginDimension(view, 1, 1);
    m_drawMeasure.SetAllAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), MeasureFontCode(), 0);
    SetDrawStateAssist(0, 0);
    if (!SelectOneDatumData(view, flags, point)) {
        CancelSelectedData(view);
    }
    const UINT picked = IsSelectedData(view);
    if (picked == 0) {
        return;
    }
    if (picked != kDiametPickedCircle && picked != kDiametPickedArc) {
        Messages::ShowMessage(DiametPickMessage());
        InitializeFunc(view);
        view->Invalidate();
        return;
    }
    m_bCircle = picked == kDiametPickedCircle ? 1 : 0;
    m_bArc = picked == kDiametPickedArc ? 1 : 0;
    SetStep(Step::position);
    SetRubberBandOn(TRUE);
    BandPrevious() = point;
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandDraw);
}

void CDiametMeasureDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (CurrentStep() != Step::position || IsMousePtCentPt(point)) {
        return;
    }
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CDiametMeasureDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CDiametMeasureDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    if (CurrentStep() != Step::position) {
        return;
    }
    DrawBandOnClient(view, kRubberBandErase);
    InitializeFunc(view);
    view->Invalidate();
}
