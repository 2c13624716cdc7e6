/*
 * Runs the two steps of a dimension on a circle or arc: pick the figure, then place the dimension.
 * The pick sets either m_bCircle or m_bArc, and BuildAt uses that flag to pass the figure as a
 * full circle to the subclass's BuildTowards. Band drawing and the storing click both go through
 * BuildAt, so the preview and the stored result are made the same way. InitializeFunc clears the
 * flags, the working dimension and the selection together.
 */
#include "core/draw_tools/CircleMeasureDraw.h"

#include "core/view/ToolView.h"
#include "figures/elements/CircleMeasureElement.h"

#include <cmath>

VRD_IMPLEMENT_DYNAMIC(CircleMeasureDraw, CMeasureDraw)

namespace {

// IsSelectedData: one circle, one arc.
constexpr UINT kCirclePicked = 5;
// Both values are compared with the result of PickDimensionDatum, which is also given them as the
// accepted kinds.
constexpr UINT kArcPicked = 7;

const QString& CircleOrArcMessage()
{
    static const QString text = QStringLiteral("１つの円または円弧を選択してください。");
    return text;
}

}  // namespace

// ----- Working dimension --------------------------------------------------

CDCircle CircleMeasureDraw::WholeCircle(const CDArc& arc)
{
    CDCircle circle;
    arc.CopyArcToCircle(circle);
    return circle;
}

// Scales the vector from centre to point to the length of the radius. With centre (0,0), radius 5
// and point (6,8), the distance is 10, the ratio 0.5 and the end (3,4).
BOOL CircleMeasureDraw::RadiusEndTowards(const CDCircle& circle, const CDPoint& point, CDPoint& end)
{
    const CDPoint centre = circle.CenterPt();
    const double distance = std::hypot(point.X() - centre.X(), point.Y() - centre.Y());
    // Keeps the division below away from zero; the negated test also catches a NaN distance. The
    // end is left unchanged on FALSE.
    if (point == centre || !(distance > 0.0)) {
        return FALSE;
    }
    const double ratio = circle.Radius() / distance;
    end = CDPoint(centre.X() + ratio * (point.X() - centre.X()), centre.Y() + ratio * (point.Y() - centre.Y()));
    return TRUE;
}

BOOL CircleMeasureDraw::IsMousePtCentPt(const CDPoint& point) const
{
    if (m_bCircle) {
        return point == DatumCircle1().CenterPt();
    }
    if (m_bArc) {
        return point == DatumArc().CenterPt();
    }
    return point == CDPoint(0.0, 0.0);
}

// Does nothing while neither flag is set. An arc is widened to its whole circle, so the position
// may lie outside the arc's sweep.
void CircleMeasureDraw::BuildAt(const CDPoint& point)
{
    if (m_bCircle) {
        BuildTowards(DatumCircle1(), point);
    } else if (m_bArc) {
        BuildTowards(WholeCircle(DatumArc()), point);
    }
}

// ----- Band ---------------------------------------------------------------

void CircleMeasureDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (CurrentStep() != Step::position || (!m_bCircle && !m_bArc)) {
        return;
    }
    // Each call rebuilds the one working dimension and returns its address, so a result holds only
    // until the next call.
    DrawBandAt(view, pDC, [this](const CDPoint& point) {
        BuildAt(point);
        return &WorkingMeasure();
    });
}

// ----- Events -------------------------------------------------------------

void CircleMeasureDraw::InitializeFunc(ToolView* view)
{
    CMeasureDraw::InitializeFunc(view);
    m_bCircle = 0;
    m_bArc = 0;
    EmptyWorkingMeasure();
    CancelSelectedData(view);
}

void CircleMeasureDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

void CircleMeasureDraw::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (CurrentStep() == Step::position) {
        if (IsMousePtCentPt(point)) {
            return;
        }
        BandCurrent() = point;
        InitializeElement();
        // Built again for the click, because the working dimension may still hold an earlier band
        // position.
        BuildAt(point);
        StoreWorkingMeasure(view);
        return;
    }
    const UINT picked = PickDimensionDatum(view, flags, point, m_arrowInOut2, WorkingMeasure(),
                                           {kCirclePicked, kArcPicked}, CircleOrArcMessage());
    if (picked == 0) {
        return;
    }
    m_bCircle = picked == kCirclePicked ? 1 : 0;
    m_bArc = picked == kArcPicked ? 1 : 0;
    // The flags and the step must be set before the band is drawn, since RubberBand returns at
    // once without them.
    SetStep(Step::position);
    SetRubberBandOn(TRUE);
    BandPrevious() = point;
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandDraw);
}

void CircleMeasureDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    // On the centre there is no direction, so BandCurrent() keeps the last usable position.
    if (CurrentStep() != Step::position || IsMousePtCentPt(point)) {
        return;
    }
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CircleMeasureDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CircleMeasureDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    if (CurrentStep() != Step::position) {
        return;
    }
    // Erased before InitializeFunc clears the flags that RubberBand needs to rebuild the figure.
    DrawBandOnClient(view, kRubberBandErase);
    InitializeFunc(view);
    view->Invalidate();
}
