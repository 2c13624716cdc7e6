#include "core/draw_tools/CAngleMeasureDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/draw_tools/CArcDraw.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CJChar.h"
#include "figures/geometry/CGeoLine.h"
#include "platform/CDC.h"
#include "platform/Messages.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CAngleMeasureDraw, CMeasureDraw)

namespace {

// IsSelectedData: one line, two lines.
constexpr UINT kPickedLine = 1;
constexpr UINT kPickedTwoLines = 2;
// The mouse flag with which the second line joins the selection.
constexpr UINT kAddToSelection = 8;

const QString& FirstLineMessage()
{
    static const QString text = QStringLiteral("１つ目の線分を選択してください。");
    return text;
}

const QString& SecondLineMessage()
{
    static const QString text = QStringLiteral("２つ目の線分を選択してください。");
    return text;
}

// The point at the distance from the origin in the direction (degrees).
CDPoint PointInDirection(const CDPoint& origin, double distance, double degrees)
{
    const double radians = degrees * std::acos(-1.0) / 180.0;
    return CDPoint(origin.X() + distance * std::cos(radians), origin.Y() + distance * std::sin(radians));
}

// The direction of the ray of the line from the crossing: towards the
// line's end, or towards its start.
double RayDirection(const CDSline& line, bool startSide)
{
    const double direction = CGeometry().GetLineAngle(line.StartPt(), line.EndPt());
    if (!startSide) {
        return direction;
    }
    const double turned = direction + 180.0;
    return turned >= 360.0 ? turned - 360.0 : turned;
}

}  // namespace

// ----- Working dimension --------------------------------------------------

void CAngleMeasureDraw::SetDrawAngleMeasureData(const CDPoint& centre, const CDPoint& start, const CDPoint& position)
{
    if (start == centre || position == centre) {
        m_drawMeasure.SetAngleMeasureEmpty();
        return;
    }
    const double radius = std::hypot(start.X() - centre.X(), start.Y() - centre.Y());
    const CDPoint end = PointInDirection(centre, radius, CGeometry().GetLineAngle(centre, position));
    BuildFromArcEnds(centre, start, end);
}

void CAngleMeasureDraw::SetDrawAngleMeasureData(const CDSline& line1, const CDSline& line2, const CDPoint& position)
{
    const CGeoLine geometry;
    CDPoint crossing;
    if (geometry.IsParallel(line1, line2) || !geometry.PtIntersection(line1, line2, crossing)) {
        return;
    }
    const CROSSSIDE side = geometry.IsSideIntersect(line1, line2, position);
    if (side < SS_START_START || side > SS_END_END) {
        return;
    }
    const double radius = std::hypot(position.X() - crossing.X(), position.Y() - crossing.Y());
    const double direction1 = RayDirection(line1, side == SS_START_START || side == SS_START_END);
    const double direction2 = RayDirection(line2, side == SS_START_START || side == SS_END_START);
    const CDPoint ray1 = PointInDirection(crossing, radius, direction1);
    const CDPoint ray2 = PointInDirection(crossing, radius, direction2);
    // The arc runs counter-clockwise through the sector, below 180 degrees.
    const double spread = std::fabs(direction1 - direction2);
    if ((spread < 180.0 && direction1 > direction2) || (spread > 180.0 && direction2 > direction1)) {
        BuildFromArcEnds(crossing, ray2, ray1);
    } else {
        BuildFromArcEnds(crossing, ray1, ray2);
    }
}

void CAngleMeasureDraw::BuildFromArcEnds(const CDPoint& centre, const CDPoint& start, const CDPoint& end)
{
    CArcDraw arcTool;
    arcTool.SetDrawArcData(centre, start, end);
    const CDArc arc(*arcTool.GetDrawArcData());
    CJChar value;
    SetMeasureValue(arc, centre, start, end, value);
    m_drawMeasure.SetAngleMeasure(arc, IsDrawAssist1(), centre, CDSline(centre, start), IsDrawAssist2(), centre,
                                  CDSline(centre, end), GetDrawArrowCode1(), GetDrawArrowIOCode1(), start,
                                  GetDrawArrowMag1(), GetDrawArrowCode2(), GetDrawArrowIOCode2(), end,
                                  GetDrawArrowMag2(), IsDrawValue(), value, LayerCode(), ColorCode(), PenTypeCode(),
                                  PenWidthCode(), MeasureFontCode(), 0);
}

void CAngleMeasureDraw::SetMeasureValue(const CDArc& arc, const CDPoint& centre, const CDPoint& start,
                                        const CDPoint& end, CJChar& text) const
{
    if (start == end) {
        text.SetCharEmpty();
        return;
    }
    const CGeometry geometry;
    double angle = geometry.GetLineAngle(centre, end) - geometry.GetLineAngle(centre, start);
    if (angle < 0.0) {
        angle += 360.0;
    }
    QString digits;
    ConvertValueToString(angle, digits, ValueKind::angle);
    double textAngle = arc.MiddleAngle() - 90.0;
    if (textAngle < 0.0) {
        textAngle += 360.0;
    }
    SetValueText(text, digits, arc.MiddlePt(), textAngle);
}

BOOL CAngleMeasureDraw::IsEmptyDrawData() const
{
    return m_drawMeasure.IsAngleMeasureEmpty();
}

// ----- Drawing for other tools --------------------------------------------

void CAngleMeasureDraw::DrawAngleMeasure(ToolView* view, CDC* pDC, const CAngleMeasure& measure)
{
    m_drawMeasure.SetAngleMeasure(measure);
    DrawWorkingMeasure(view, pDC);
}

void CAngleMeasureDraw::DrawAngleMeasure(ToolView* view, CDC* pDC, const CDPoint& centre, const CDPoint& start,
                                         const CDPoint& position)
{
    SetDrawAngleMeasureData(centre, start, position);
    DrawWorkingMeasure(view, pDC);
}

void CAngleMeasureDraw::DrawWorkingMeasure(ToolView* view, CDC* pDC)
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

void CAngleMeasureDraw::BuildAt(const CDPoint& position)
{
    if (IsTwoLines()) {
        SetDrawAngleMeasureData(m_line1, m_line2, position);
    } else {
        SetDrawAngleMeasureData(Pick1(), Pick2(), position);
    }
}

void CAngleMeasureDraw::RubberBand(ToolView* view, CDC* pDC)
{
    const int mode = RubberBandMode();
    if (CurrentStep() == Step::second) {
        if (IsTwoLines()) {
            return;
        }
        CDSline previous(Pick1(), BandPrevious(), LayerCode(), ColorCode(), 1, 1, FALSE);
        CDSline current(Pick1(), BandCurrent(), LayerCode(), ColorCode(), 1, 1, FALSE);
        previous.NormalizeSline();
        current.NormalizeSline();
        switch (mode) {
        case kRubberBandRedraw:
            DrawShownBandFigures(view, pDC, {&previous, &current});
            BandPrevious() = BandCurrent();
            break;
        case kRubberBandErase: DrawShownBandFigures(view, pDC, {&previous}); break;
        case kRubberBandDraw: DrawShownBandFigures(view, pDC, {&current}); break;
        default: break;
        }
        return;
    }
    if (CurrentStep() != Step::position) {
        return;
    }
    // Built in the order drawn, so that the working dimension ends with
    // the one at the latest point.
    switch (mode) {
    case kRubberBandRedraw: {
        BuildAt(BandPrevious());
        CAngleMeasure previous(m_drawMeasure);
        DrawShownBandFigures(view, pDC, {&previous});
        BuildAt(BandCurrent());
        CAngleMeasure current(m_drawMeasure);
        DrawShownBandFigures(view, pDC, {&current});
        BandPrevious() = BandCurrent();
        break;
    }
    case kRubberBandErase: {
        BuildAt(BandPrevious());
        CAngleMeasure previous(m_drawMeasure);
        DrawShownBandFigures(view, pDC, {&previous});
        break;
    }
    case kRubberBandDraw: {
        BuildAt(BandCurrent());
        CAngleMeasure current(m_drawMeasure);
        DrawShownBandFigures(view, pDC, {&current});
        break;
    }
    case kRubberBandMode6: BuildAt(BandCurrent()); break;
    default: break;
    }
}

// ----- Events -------------------------------------------------------------

void CAngleMeasureDraw::InitializeFunc(ToolView* view)
{
    CMeasureDraw::InitializeFunc(view);
    m_drawMeasure.SetAngleMeasureEmpty();
    m_line1.SetDSlineEmpty();
    m_line2.SetDSlineEmpty();
    CancelSelectedData(view);
}

void CAngleMeasureDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    if (RubberBandMode() != kRubberBandMode6) {
        RedrawBand(view, pDC);
    }
}

void CAngleMeasureDraw::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (IsTwoLines()) {
        ClickTwoLines(view, flags, point);
    } else {
        ClickAtCentre(view, point);
    }
}

void CAngleMeasureDraw::ClickAtCentre(ToolView* view, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        BeginDimension(view, 1, 1, m_drawMeasure);
        SetStep(Step::second);
        SetRubberBandOn(TRUE);
        Pick1() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        break;
    case Step::second:
        DrawBandOnClient(view, kRubberBandErase);
        SetStep(Step::position);
        Pick2() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        DrawBandOnClient(view, kRubberBandDraw);
        break;
    case Step::position:
        BandCurrent() = point;
        if (point == Pick1()) {
            return;
        }
        StoreAt(view, point);
        break;
    }
}

void CAngleMeasureDraw::ClickTwoLines(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle: {
        BeginDimension(view, 1, 1, m_drawMeasure);
        // The preview shows no extension lines; the final click reads the
        // style again for the stored dimension.
        SetDrawStateAssist(0, 0);
        if (!SelectOneDatumData(view, flags, point)) {
            CancelSelectedData(view);
        }
        const UINT picked = IsSelectedData(view);
        if (picked == kPickedLine) {
            SetStep(Step::second);
            BandPrevious() = point;
        } else if (picked != 0) {
            Messages::ShowMessage(FirstLineMessage());
            InitializeFunc(view);
            CancelSelectedData(view);
            view->Invalidate();
        }
        break;
    }
    case Step::second:
        SelectSndDatumData(view, kAddToSelection, point);
        if (IsSelectedData(view) != kPickedTwoLines) {
            Messages::ShowMessage(SecondLineMessage());
            CancelSelectedData(view);
            SelectOneDatumData(view, 0, BandPrevious());
            view->Invalidate();
            break;
        }
        SetStep(Step::position);
        SetRubberBandOn(TRUE);
        BandPrevious() = point;
        BandCurrent() = point;
        m_line1 = DatumSline1();
        m_line2 = DatumSline2();
        m_line1.NormalizeSline();
        m_line2.NormalizeSline();
        DrawBandOnClient(view, kRubberBandDraw);
        break;
    case Step::position: StoreAt(view, point); break;
    }
}

void CAngleMeasureDraw::StoreAt(ToolView* view, const CDPoint& position)
{
    BandCurrent() = position;
    SetRubberBandMode(kRubberBandMode6);
    InitializeElement();
    BuildAt(position);
    StoreDimension(view, m_drawMeasure);
}

void CAngleMeasureDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    if (CurrentStep() == Step::second) {
        Pick2() = point;
    }
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CAngleMeasureDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CAngleMeasureDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    if (CurrentStep() != Step::position) {
        return;
    }
    DrawBandOnClient(view, kRubberBandErase);
    InitializeFunc(view);
    view->Invalidate();
}
