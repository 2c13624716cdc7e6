#pragma once
// Drives a drawing view without a window: mouse events given in drawing
// millimetres and keys enter the view's routing right after the
// device-to-millimetre step, so that with grid, orthogonal mode and
// snapping off a tool receives exactly the point given. The device point
// that the zoom command, embedded objects and pictures use is the nearest
// pixel of the point. The view is not owned.

#include "figures/geometry/CDPoint.h"
#include "platform/WinTypes.h"

class CVrdView;

class ViewInputDriver {
public:
    explicit ViewInputDriver(CVrdView& view) : m_view(view) {}

    // The client pixel that shows a drawing point.
    CPoint DevicePoint(const CDPoint& point) const;

    // A press carries its own button in the flags, as a window's does;
    // `flags` adds Shift (4) and Ctrl (8).
    void LeftDown(const CDPoint& point, UINT flags = 0);
    void LeftUp(const CDPoint& point, UINT flags = 0);
    void LeftDoubleClick(const CDPoint& point, UINT flags = 0);
    // The hit test, then the move.
    void Move(const CDPoint& point, UINT flags = 0);
    void Wheel(const CDPoint& point, short delta, UINT flags = 0);
    void RightDown(const CDPoint& point, UINT flags = 0);
    void RightUp(const CDPoint& point, UINT flags = 0);
    void MiddleDown(const CDPoint& point);
    void MiddleUp(const CDPoint& point);
    void MiddleDoubleClick(const CDPoint& point);

    // Down and up; a double click as a window sends it: down, up, double
    // click, up.
    void Click(const CDPoint& point, UINT flags = 0);
    void RightClick(const CDPoint& point, UINT flags = 0);
    void DoubleClick(const CDPoint& point, UINT flags = 0);

    // A virtual key with its repeat count and flags (0x4000: auto-repeat).
    void Key(UINT key, UINT repeatCount = 1, UINT flags = 0);

private:
    CVrdView& m_view;
};
