/*
 * Feeds made-up mouse and key events into a view. The left and right button calls and Move pass
 * the exact drawing point beside its rounded pixel. The wheel and middle button calls pass the
 * pixel alone, so the part of the position finer than a pixel is lost there.
 */
#include "core/view/ViewInputDriver.h"

#include "core/view/CCadFunc.h"
#include "core/view/CVrdView.h"
#include "platform/Numbers.h"

#include <cmath>

CPoint ViewInputDriver::DevicePoint(const CDPoint& point) const
{
    // This scale is shared state that the view's OnPrepareDC writes, so it must hold this view's
    // window scale when the driver is used. Adding 0.5 before floor rounds halves upward: at scale
    // 10, 1.25 becomes 13 and -1.25 becomes -12.
    const int scale = CCadFunc::c_nWndScale;
    const CPoint logical(Numbers::SaturateToLong(std::floor(point.X() * scale + 0.5)),
                         Numbers::SaturateToLong(std::floor(point.Y() * scale + 0.5)));
    return m_view.LogicalToDevice(logical);
}

void ViewInputDriver::LeftDown(const CDPoint& point, UINT flags)
{
    m_view.RouteLButtonDown(flags | CVrdView::kLeftButton, DevicePoint(point), point);
}

void ViewInputDriver::LeftUp(const CDPoint& point, UINT flags)
{
    // The button is no longer held at its release, so its flag is not added as it is for a press.
    m_view.RouteLButtonUp(flags, DevicePoint(point), point);
}

void ViewInputDriver::LeftDoubleClick(const CDPoint& point, UINT flags)
{
    m_view.RouteLButtonDblClk(flags | CVrdView::kLeftButton, DevicePoint(point), point);
}

void ViewInputDriver::Move(const CDPoint& point, UINT flags)
{
    const CPoint device = DevicePoint(point);
    m_view.OnNcHitTest(device);
    m_view.RouteMouseMove(flags, device, point);
}

void ViewInputDriver::Wheel(const CDPoint& point, short delta, UINT flags)
{
    m_view.OnMouseWheel(flags, delta, DevicePoint(point));
}

void ViewInputDriver::RightDown(const CDPoint& point, UINT flags)
{
    m_view.RouteRButtonDown(flags | CVrdView::kRightButton, DevicePoint(point), point);
}

void ViewInputDriver::RightUp(const CDPoint& point, UINT flags)
{
    m_view.RouteRButtonUp(flags, DevicePoint(point), point);
}

void ViewInputDriver::MiddleDown(const CDPoint& point)
{
    m_view.OnMButtonDown(CVrdView::kMiddleButton, DevicePoint(point));
}

void ViewInputDriver::MiddleUp(const CDPoint& point)
{
    m_view.OnMButtonUp(0, DevicePoint(point));
}

void ViewInputDriver::MiddleDoubleClick(const CDPoint& point)
{
    m_view.OnMButtonDblClk(CVrdView::kMiddleButton, DevicePoint(point));
}

void ViewInputDriver::Click(const CDPoint& point, UINT flags)
{
    LeftDown(point, flags);
    LeftUp(point, flags);
}

void ViewInputDriver::RightClick(const CDPoint& point, UINT flags)
{
    RightDown(point, flags);
    RightUp(point, flags);
}

void ViewInputDriver::DoubleClick(const CDPoint& point, UINT flags)
{
    LeftDown(point, flags);
    LeftUp(point, flags);
    // The second press arrives as the double click instead of another LeftDown, and still needs
    // its own release.
    LeftDoubleClick(point, flags);
    LeftUp(point, flags);
}

void ViewInputDriver::Key(UINT key, UINT repeatCount, UINT flags)
{
    m_view.OnKeyDown(key, repeatCount, flags);
}
