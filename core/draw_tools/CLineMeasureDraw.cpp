#include "core/draw_tools/CLineMeasureDraw.h"

#include "core/view/ToolView.h"
#include "figures/elements/CJChar.h"
#include "figures/geometry/CGeoLine.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CLineMeasureDraw, CMeasureDraw)

namespace {

// How far an extension line starts beyond a dimension line that lies
// closer to the measured points than the style's gap (drawing millimetres).
constexpr double kCloseGap = 0.1;

// The gaps of the style in drawing millimetres.
struct DrawingGaps {
    double offset;
    double overHeight;
    double valueFloat;
};

// The extension line at one end X' of the moved segment, for the foot F of
// the position on the perpendicular through X'. With the position at least
// the gap away it runs through F and the overshoot beyond; closer, it is a
// stub from X' further away from the measured points.
CDSline ExtensionLine(const CDPoint& end, const CDPoint& foot, double overHeight, bool beyondGap)
{
    const double length = std::hypot(foot.X() - end.X(), foot.Y() - end.Y());
    if (CGeometry().DiscrimSub(length, 0.0) == 0.0) {
        return CDSline(end, foot);
    }
    const double t = (length + overHeight) / length;
    const double sign = beyondGap ? t : -t;
    return CDSline(end, CDPoint(end.X() + sign * (foot.X() - end.X()), end.Y() + sign * (foot.Y() - end.Y())));
}

// The foot of the position on the perpendicular to the segment through the point.
CDPoint FootOnPerpendicular(const CDSline& segment, const CDPoint& through, const CDPoint& position)
{
    const CDPoint start = segment.StartPt();
    const CDPoint end = segment.EndPt();
    const CDPoint normalEnd(through.X() - (end.Y() - start.Y()), through.Y() + (end.X() - start.X()));
    CDPoint foot = through;
    CGeoLine().PtPerpendicToLine(through, normalEnd, position, foot);
    return foot;
}

}  // namespace

// ----- Working dimension --------------------------------------------------

BOOL CLineMeasureDraw::SetDrawLineMeasureData(ToolView* view, const CDPoint& point1, const CDPoint& point2,
                                              const CDPoint& position)
{
    double layerScale = 0.0;
    if (point1 == point2 || !CurrentLayerScale(view, layerScale)) {
        return FALSE;
    }
    const MeasureStyle& style = GetMeasureStyle();
    const DrawingGaps gaps{style.assistOffset * layerScale, style.assistOverHeight * layerScale,
                           style.valueFloat * layerScale};
    const CGeoLine geometry;

    // Extension lines at the ends of the measured segment, normalised.
    const double distance = geometry.GetLengthPtToLine(point1, point2, position);
    CDSline measured(point1, point2);
    measured.NormalizeSline();
    const bool leftSide = geometry.IsSideOfLine(measured, position) != FALSE;
    const bool beyondGap = gaps.offset <= distance;
    const double gap = beyondGap ? gaps.offset : distance + kCloseGap;
    CDSline moved;
    if (!geometry.OffsetLine(measured, leftSide ? gap : -gap, moved)) {
        return FALSE;
    }
    // The feet of the position on the two extension lines are the ends of
    // the dimension line, found even where an extension line is empty (the
    // position exactly the gap away without overshoot).
    const CDPoint foot1 = FootOnPerpendicular(measured, moved.StartPt(), position);
    const CDPoint foot2 = FootOnPerpendicular(measured, moved.EndPt(), position);
    const CDSline assist1 = ExtensionLine(moved.StartPt(), foot1, gaps.overHeight, beyondGap);
    const CDSline assist2 = ExtensionLine(moved.EndPt(), foot2, gaps.overHeight, beyondGap);
    if (foot1 == foot2) {
        return FALSE;
    }
    const CDSline dimensionLine(foot1, foot2);

    // The value stands the value gap to the left of the dimension line,
    // which runs like the normalised segment: above it, or left of it.
    CDSline raised;
    geometry.OffsetLine(dimensionLine, gaps.valueFloat, raised);
    const CDPoint textPoint((raised.StartPt().X() + raised.EndPt().X()) / 2.0,
                            (raised.StartPt().Y() + raised.EndPt().Y()) / 2.0);
    QString digits;
    ConvertValueToString(dimensionLine.Length(), digits);
    CJChar value;
    SetValueText(value, digits, textPoint, geometry.GetLineAngle(foot1, foot2));

    // Base point 1 is the measured point beside extension line 1, the one
    // at the normalised segment's start, as exports pair them by number.
    m_drawMeasure.SetLineMeasure(dimensionLine, IsDrawAssist1(), measured.StartPt(), assist1, IsDrawAssist2(),
                                 measured.EndPt(), assist2, GetDrawArrowCode1(), GetDrawArrowIOCode1(), foot1,
                                 GetDrawArrowMag1(), GetDrawArrowCode2(), GetDrawArrowIOCode2(), foot2,
                                 GetDrawArrowMag2(), IsDrawValue(), value, LayerCode(), ColorCode(), PenTypeCode(),
                                 PenWidthCode(), MeasureFontCode(), 0);
    return TRUE;
}

BOOL CLineMeasureDraw::IsEmptyDrawData() const
{
    return m_drawMeasure.IsLineMeasureEmpty();
}

// ----- Drawing for other tools --------------------------------------------

void CLineMeasureDraw::DrawLineMeasure(ToolView* view, CDC* pDC, const CLineMeasure& measure)
{
    m_drawMeasure.SetLineMeasure(measure);
    DrawAtLayerScale(view, pDC, m_drawMeasure);
}

void CLineMeasureDraw::DrawLineMeasure(ToolView* view, CDC* pDC, const CDPoint& point1, const CDPoint& point2,
                                       const CDPoint& position)
{
    SetDrawLineMeasureData(view, point1, point2, position);
    DrawAtLayerScale(view, pDC, m_drawMeasure);
}

// ----- Band ---------------------------------------------------------------

void CLineMeasureDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (CurrentStep() == Step::secondPoint) {
        DrawSegmentBand(view, pDC);
        return;
    }
    if (CurrentStep() != Step::position) {
        return;
    }
    DrawBandAt(view, pDC, [this, view](const CDPoint& position) {
        SetDrawLineMeasureData(view, Pick1(), Pick2(), position);
        return &m_drawMeasure;
    });
}

// ----- Events -------------------------------------------------------------

void CLineMeasureDraw::InitializeFunc(ToolView* view)
{
    CMeasureDraw::InitializeFunc(view);
    m_drawMeasure.SetLineMeasureEmpty();
    CancelSelectedData(view);
}

void CLineMeasureDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    if (RubberBandMode() != kRubberBandMode6) {
        RedrawBand(view, pDC);
    }
}

void CLineMeasureDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        BeginTwoPointDimension(view, point, m_drawMeasure);
        SetStep(Step::secondPoint);
        break;
    case Step::secondPoint:
        DrawBandOnClient(view, kRubberBandErase);
        SetStep(Step::position);
        Pick2() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        view->Invalidate();
        break;
    case Step::position:
        BandCurrent() = point;
        if (point == Pick1()) {
            return;
        }
        StoreDimensionAt(view, point, m_drawMeasure, [this, view](const CDPoint& position) {
            SetDrawLineMeasureData(view, Pick1(), Pick2(), position);
        });
        break;
    }
}

void CLineMeasureDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    MoveTwoPointBand(view, point, static_cast<DRAWSTEP>(Step::secondPoint));
}

void CLineMeasureDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CLineMeasureDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle: PickWithPlainCursor(); break;
    case Step::secondPoint:
        // A band already erased by an earlier press is not drawn back.
        if (IsRubberBandOn()) {
            DrawBandOnClient(view, kRubberBandErase);
        }
        SetRubberBandOn(FALSE);
        break;
    case Step::position:
        DrawBandOnClient(view, kRubberBandErase);
        m_drawMeasure.SetLineMeasureEmpty();
        SetStep(Step::secondPoint);
        BandPrevious() = point;
        BandCurrent() = point;
        DrawBandOnClient(view, kRubberBandDraw);
        break;
    }
}

void CLineMeasureDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle: view->DefaultCommand(); break;
    case Step::secondPoint:
        if (!IsRubberBandOn()) {
            InitializeFunc(view);
            view->Invalidate();
        }
        break;
    case Step::position: break;
    }
}
