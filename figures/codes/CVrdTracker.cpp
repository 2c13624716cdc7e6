/*
 * Derives the width of a corner drag from its height alone, so the horizontal part of the drag is
 * discarded.
 */
#include "figures/codes/CVrdTracker.h"

#include "platform/Numbers.h"

CVrdTracker::CVrdTracker(const CRect& rect, UINT style) : CRectTracker(rect, style)
{
    CalcRectRatio();
}

void CVrdTracker::CalcRectRatio()
{
    const double height = static_cast<double>(m_rect.bottom) - static_cast<double>(m_rect.top);
    if (height == 0.0) {
        return;
    }
    m_ratio = (static_cast<double>(m_rect.right) - static_cast<double>(m_rect.left)) / height;
}

void CVrdTracker::AdjustRect(int handle, CRect* rect)
{
    if (rect == nullptr) {
        return;
    }
    // With ratio 2.0, a corner dragged to height 150 gets width 300, whatever the pointer's x.
    const double height = static_cast<double>(rect->bottom) - static_cast<double>(rect->top);
    const LONG width = Numbers::RoundHalfUp(height * m_ratio);
    switch (handle) {
    case hitTopLeft:
    case hitBottomLeft:
        rect->left = Numbers::SaturateToLong(static_cast<double>(rect->right) - width);
        break;
    case hitTopRight:
    case hitBottomRight:
        rect->right = Numbers::SaturateToLong(static_cast<double>(rect->left) + width);
        break;
    default:
        break;
    }
    // The minimum size comes last and may break the ratio: height 2 at ratio 2.0 gives 4 x 2, then
    // 6 x 6.
    CRectTracker::AdjustRect(handle, rect);
}
