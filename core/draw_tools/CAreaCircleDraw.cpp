/*
 * Builds a circular area outline from two clicks, the centre and a point that sets the radius.
 * Between the clicks each mouse move passes a fresh circle to the band of CAreaDraw, which leaves
 * the working circle untouched. The second click fills the working circle, copies it into the
 * outline and stores that, in this fixed order. A right press drops a started circle, or leaves
 * the tool when it is idle.
 */
#include "core/draw_tools/CAreaCircleDraw.h"

#include "core/view/ToolView.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CAreaCircleDraw, CAreaDraw)

CDCircle CAreaCircleDraw::CircleThrough(const CDPoint& point) const
{
    const double radius = std::hypot(point.X() - Pick1().X(), point.Y() - Pick1().Y());
    CDCircle circle;
    circle.SetDCircle(Pick1(), radius, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    return circle;
}

void CAreaCircleDraw::SetAreaCircleData(const CDPoint& centre, const CDPoint& onCircle)
{
    const double radius = std::hypot(onCircle.X() - centre.X(), onCircle.Y() - centre.Y());
    m_areaCircle.SetDCircle(centre, radius, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
}

void CAreaCircleDraw::SetAreaData()
{
    WorkingCurve().SetCompoundCurve(m_areaCircle, 1);
}

BOOL CAreaCircleDraw::IsEmptyDrawData() const
{
    // Both must be filled: SetAreaCircleData sets only the circle, and the outline follows with
    // SetAreaData.
    return m_areaCircle.IsCircleEmpty() ? TRUE : CAreaDraw::IsEmptyDrawData();
}

void CAreaCircleDraw::InitializeFunc(ToolView* view)
{
    CAreaDraw::InitializeFunc(view);
    m_areaCircle.SetDCircleEmpty();
}

CAreaDraw::BandFigures CAreaCircleDraw::BandFiguresAt(const CDPoint& point)
{
    BandFigures figures;
    // With the cursor on the centre the list stays empty, so ShowBandAt removes the old circle and
    // draws no new one.
    if (!(point == Pick1())) {
        figures.push_back(std::make_unique<CDCircle>(CircleThrough(point)));
    }
    return figures;
}

void CAreaCircleDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        StartFigure(view, point, static_cast<DRAWSTEP>(Step::onCircle));
        m_areaCircle.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        break;
    case Step::onCircle:
        BandCurrent() = point;
        // A radius of 0 is refused; the step stays, so the next click can still set the circle.
        if (point == Pick1()) {
            return;
        }
        SetAreaCircleData(Pick1(), point);
        SetAreaData();
        StoreArea(view);
        break;
    }
}

void CAreaCircleDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    ShowBandAt(view, point);
}

void CAreaCircleDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CAreaCircleDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    // Comes before InitializeFunc, which forgets the band figures without taking them off the
    // screen. When no band is shown it does nothing.
    EraseBand(view);
    if (CurrentStep() == Step::onCircle) {
        InitializeFunc(view);
        view->Invalidate();
    } else {
        view->DefaultCommand();
    }
}
