#pragma once
// A rectangle tracker: a rectangle in device units with a frame style and
// nine handles (0 to 3 the corners top-left, top-right, bottom-right,
// bottom-left; 4 to 7 the edges top, right, bottom, left; 8 the middle),
// drawn through a device context. Dragging a handle is a pure function of
// the start and current points, so the logic runs without a window; a view
// feeds it its mouse positions.

#include "platform/WinTypes.h"

class CDC;

class CRectTracker {
public:
    // Style bits (combinable).
    enum StyleFlags : UINT {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    // Handle numbers; hitNothing outside the tracker.
    enum TrackerHit : int {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };
    static constexpr int kDefaultHandleSize = 6;

    // An empty rectangle and no style: drawing it shows nothing.
    CRectTracker() = default;
    CRectTracker(const CRect& rect, UINT style) : m_rect(rect), m_nStyle(style) {}
    virtual ~CRectTracker() = default;
    CRectTracker(const CRectTracker&) = default;
    CRectTracker& operator=(const CRectTracker&) = default;

    // --- Drawing: the frame by style, then the resize handles ---
    void Draw(CDC* pDC) const;
    // The square of one handle (corner or edge), in device units.
    CRect HandleRect(int handle) const;

    // --- Tracking ---
    // The handle under a device point, hitMiddle inside, hitNothing outside.
    int HitTest(const CPoint& point) const;
    // Moves the edges the handle holds by the drag from `from` to `to`,
    // lets AdjustRect correct the result, then stores it and reports the
    // change; FALSE for hitNothing or when nothing changed.
    BOOL TrackHandle(int handle, const CPoint& from, const CPoint& to);

    // --- Steps a subclass may change ---
    virtual void DrawTrackerRect(const CRect* rect, CDC* pDC) const;
    // Keeps the rectangle at least m_sizeMin wide and high by moving the
    // edge the handle drags.
    virtual void AdjustRect(int handle, CRect* rect);
    virtual void OnChangedRect(const CRect& oldRect);
    // Bit n set: handle n is shown and can be hit.
    virtual UINT GetHandleMask() const;

    CRect m_rect;
    UINT m_nStyle = 0;
    CSize m_sizeMin{kDefaultHandleSize, kDefaultHandleSize};
    int m_nHandleSize = kDefaultHandleSize;
};
