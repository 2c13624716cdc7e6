/*
 * Places, draws, hit-tests and drags the handles of one rectangle. Draw and HitTest share
 * HandleRect and GetHandleMask, so a handle is hit where it is painted. A drag takes HitTest's
 * handle number to TrackHandle, which moves edges on a copy, passes it through the virtual
 * AdjustRect and only then stores it. Painting and hit-testing normalise the rectangle first,
 * while TrackHandle works on the edges as stored.
 */
#include "figures/codes/CRectTracker.h"

#include "platform/CDC.h"

namespace {

constexpr UINT kResizeStyles = CRectTracker::resizeInside | CRectTracker::resizeOutside;

// Which edges a handle drags: left, top, right, bottom.
struct DraggedEdges {
    bool left, top, right, bottom;
};

// An unknown number drags no edge, which TrackHandle takes as nothing to do; the middle drags all
// four, so the size is kept.
DraggedEdges EdgesOf(int handle)
{
    switch (handle) {
    case CRectTracker::hitTopLeft: return {true, true, false, false};
    case CRectTracker::hitTopRight: return {false, true, true, false};
    case CRectTracker::hitBottomRight: return {false, false, true, true};
    case CRectTracker::hitBottomLeft: return {true, false, false, true};
    case CRectTracker::hitTop: return {false, true, false, false};
    case CRectTracker::hitRight: return {false, false, true, false};
    case CRectTracker::hitBottom: return {false, false, false, true};
    case CRectTracker::hitLeft: return {true, false, false, false};
    case CRectTracker::hitMiddle: return {true, true, true, true};
    default: return {false, false, false, false};
    }
}

}  // namespace

CRect CRectTracker::HandleRect(int handle) const
{
    CRect rect = m_rect;
    rect.NormalizeRect();
    const int size = m_nHandleSize;
    // Inside handles sit within the frame, outside ones around it.
    const int inset = (m_nStyle & resizeOutside) != 0 ? -size : 0;
    const LONG left = rect.left + inset;
    const LONG top = rect.top + inset;
    // These are top-left corners of handles, so the far side also gives up one handle size. For
    // edges 0 and 100 with size 6, inside handles span 0 to 6 and 94 to 100, outside ones -6 to 0
    // and 100 to 106.
    const LONG right = rect.right - inset - size;
    const LONG bottom = rect.bottom - inset - size;
    const LONG middleX = rect.left + (rect.Width() - size) / 2;
    const LONG middleY = rect.top + (rect.Height() - size) / 2;
    CPoint corner;
    switch (handle) {
    case hitTopLeft: corner = CPoint(left, top); break;
    case hitTopRight: corner = CPoint(right, top); break;
    case hitBottomRight: corner = CPoint(right, bottom); break;
    case hitBottomLeft: corner = CPoint(left, bottom); break;
    case hitTop: corner = CPoint(middleX, top); break;
    case hitRight: corner = CPoint(right, middleY); break;
    case hitBottom: corner = CPoint(middleX, bottom); break;
    case hitLeft: corner = CPoint(left, middleY); break;
    default: return CRect();
    }
    return CRect(corner.x, corner.y, corner.x + size, corner.y + size);
}

void CRectTracker::Draw(CDC* pDC) const
{
    if (pDC == nullptr) {
        return;
    }
    if ((m_nStyle & (solidLine | dottedLine | hatchedBorder)) != 0) {
        CRect frame = m_rect;
        frame.NormalizeRect();
        DrawTrackerRect(&frame, pDC);
    }
    if ((m_nStyle & kResizeStyles) == 0) {
        return;
    }
    const UINT mask = GetHandleMask();
    for (int handle = hitTopLeft; handle <= hitLeft; ++handle) {
        if ((mask & (1u << handle)) != 0) {
            const CRect square = HandleRect(handle);
            pDC->FillSolidRect(&square, RGB(0, 0, 0));
        }
    }
}

void CRectTracker::DrawTrackerRect(const CRect* rect, CDC* pDC) const
{
    CPen pen((m_nStyle & solidLine) != 0 ? PS_SOLID : PS_DOT, 0, RGB(0, 0, 0));
    // The null brush leaves the interior unpainted. The pen is a local, so the old one must be
    // selected again before this method returns and destroys it.
    CPen* previousPen = pDC->SelectObject(&pen);
    CGdiObject* previousBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(rect);
    if (previousBrush != nullptr) {
        pDC->SelectObject(static_cast<CBrush*>(previousBrush));
    }
    if (previousPen != nullptr) {
        pDC->SelectObject(previousPen);
    }
}

int CRectTracker::HitTest(const CPoint& point) const
{
    // Handles come before the body because inside ones overlap it; where handles overlap each
    // other, the lowest number wins. Right and bottom bounds are exclusive.
    if ((m_nStyle & kResizeStyles) != 0) {
        const UINT mask = GetHandleMask();
        for (int handle = hitTopLeft; handle <= hitLeft; ++handle) {
            const CRect square = HandleRect(handle);
            if ((mask & (1u << handle)) != 0 && point.x >= square.left && point.x < square.right &&
                point.y >= square.top && point.y < square.bottom) {
                return handle;
            }
        }
    }
    CRect rect = m_rect;
    rect.NormalizeRect();
    if (point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom) {
        return hitMiddle;
    }
    return hitNothing;
}

BOOL CRectTracker::TrackHandle(int handle, const CPoint& from, const CPoint& to)
{
    const DraggedEdges edges = EdgesOf(handle);
    if (handle == hitNothing || (!edges.left && !edges.top && !edges.right && !edges.bottom)) {
        return FALSE;
    }
    const LONG dx = to.x - from.x;
    const LONG dy = to.y - from.y;
    CRect rect = m_rect;
    rect.left += edges.left ? dx : 0;
    rect.right += edges.right ? dx : 0;
    rect.top += edges.top ? dy : 0;
    rect.bottom += edges.bottom ? dy : 0;
    // The correction precedes the comparison, so a drag that the minimum size undoes entirely
    // returns FALSE and sends no notice.
    AdjustRect(handle, &rect);
    if (rect == m_rect) {
        return FALSE;
    }
    const CRect oldRect = m_rect;
    m_rect = rect;
    OnChangedRect(oldRect);
    return TRUE;
}

void CRectTracker::AdjustRect(int handle, CRect* rect)
{
    if (rect == nullptr || handle == hitMiddle) {
        return;
    }
    // The edge opposite the dragged one stays put. A negative width also counts as too small, so
    // an edge pulled past its opposite is brought back: with edges 0 and 100 and minimum 6, a left
    // edge at 150 ends at 94.
    const DraggedEdges edges = EdgesOf(handle);
    if (rect->Width() < m_sizeMin.cx) {
        if (edges.left) {
            rect->left = rect->right - m_sizeMin.cx;
        } else if (edges.right) {
            rect->right = rect->left + m_sizeMin.cx;
        }
    }
    if (rect->Height() < m_sizeMin.cy) {
        if (edges.top) {
            rect->top = rect->bottom - m_sizeMin.cy;
        } else if (edges.bottom) {
            rect->bottom = rect->top + m_sizeMin.cy;
        }
    }
}

void CRectTracker::OnChangedRect(const CRect&) {}

UINT CRectTracker::GetHandleMask() const
{
    // The edge handles are hidden when they would crowd the corners.
    CRect rect = m_rect;
    rect.NormalizeRect();
    // Bits 0 to 3 are the corners, present at any size. An edge handle needs more than three
    // handle sizes along its side: at size 6, a width of 18 hides top and bottom, 19 shows them.
    UINT mask = 0x0F;
    if (rect.Width() > 3 * m_nHandleSize) {
        mask |= (1u << hitTop) | (1u << hitBottom);
    }
    if (rect.Height() > 3 * m_nHandleSize) {
        mask |= (1u << hitLeft) | (1u << hitRight);
    }
    return mask;
}
