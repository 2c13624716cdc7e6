/*
 * Turns two clicked corners into a closed five-point rectangle and stores it as an area outline.
 * The first click starts the figure, and mouse moves preview the rectangle up to the pointer. A
 * second click with enough width and height fills m_areaCline, sets the working curve from it and
 * stores the result. The preview builds its own polyline, so m_areaCline is not filled before the
 * second corner is accepted.
 */
#include "core/draw_tools/CAreaRectDraw.h"

#include "core/view/ToolView.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CAreaRectDraw, CAreaDraw)

namespace {

// A corner closer than this to the first corner's x or y gives no area.
constexpr double kFlatTolerance = 0.0001;

}  // namespace

CDCline CAreaRectDraw::RectangleTo(const CDPoint& corner) const
{
    const CDPoint& first = Pick1();
    CDPointArray points;
    points.Add(first);
    points.Add(CDPoint(corner.X(), first.Y()));
    points.Add(corner);
    points.Add(CDPoint(first.X(), corner.Y()));
    points.Add(first);
    CDCline rectangle(points, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    // The direction of the corners depends on where the second one lies: from (0, 0) to (4, 3)
    // they run counter-clockwise, to (-4, 3) clockwise. Normalizing gives both the same
    // orientation.
    rectangle.NormalizeCloseCline();
    return rectangle;
}

void CAreaRectDraw::SetAreaRectData(const CDPoint& p1, const CDPoint& p2)
{
    CDPointArray points;
    points.Add(p1);
    points.Add(CDPoint(p2.X(), p1.Y()));
    points.Add(p2);
    points.Add(CDPoint(p1.X(), p2.Y()));
    points.Add(p1);
    m_areaCline.SetDCline(points, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    m_areaCline.NormalizeCloseCline();
}

void CAreaRectDraw::SetAreaData()
{
    WorkingCurve().SetCompoundCurve(m_areaCline, 1);
}

BOOL CAreaRectDraw::IsEmptyDrawData() const
{
    return m_areaCline.IsClineEmpty() ? TRUE : CAreaDraw::IsEmptyDrawData();
}

void CAreaRectDraw::InitializeFunc(ToolView* view)
{
    CAreaDraw::InitializeFunc(view);
    m_areaCline.SetDClineEmpty();
}

CAreaDraw::BandFigures CAreaRectDraw::BandFiguresAt(const CDPoint& point)
{
    BandFigures figures;
    figures.push_back(std::make_unique<CDCline>(RectangleTo(point)));
    return figures;
}

void CAreaRectDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        StartFigure(view, point, static_cast<DRAWSTEP>(Step::secondCorner));
        m_areaCline.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        break;
    case Step::secondCorner:
        BandCurrent() = point;
        // One flat side is enough to leave no area, hence the "or". From (0, 0) a click at (5,
        // 0.00005) is dropped, and the step stays, so another click can still finish the
        // rectangle.
        if (std::fabs(point.X() - Pick1().X()) <= kFlatTolerance
            || std::fabs(point.Y() - Pick1().Y()) <= kFlatTolerance) {
            return;
        }
        SetAreaRectData(Pick1(), point);
        SetAreaData();
        StoreArea(view);
        break;
    }
}

void CAreaRectDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    ShowBandAt(view, point);
}

void CAreaRectDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CAreaRectDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    EraseBand(view);
    // A press during a rectangle abandons just that rectangle; with none started, it leaves the
    // tool for the default command.
    if (CurrentStep() == Step::secondCorner) {
        InitializeFunc(view);
        view->Invalidate();
    } else {
        view->DefaultCommand();
    }
}
