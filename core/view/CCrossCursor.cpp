/*
 * Tracks the mouse with a cross-hair spanning the clip box and with the snap marker, both drawn
 * not-XOR so that a repeat erases them. On a mouse move the modifier keys first set the
 * orthogonal, grid and snap switches, then DrawingMousePoint turns the raw point into m_cursorNow,
 * and then marker and cross are redrawn. m_cursorDrawn remembers where the cross stands on screen,
 * so a cross must have been drawn once before the redraw mode can erase it.
 */
#include "core/view/CCrossCursor.h"

#include "core/document/CVrdDoc.h"
#include "core/view/ToolView.h"
#include "platform/CDC.h"
#include "platform/Numbers.h"

VRD_IMPLEMENT_DYNCREATE(CCrossCursor, CCadFunc)

void CCrossCursor::InitializeFunc(ToolView* view)
{
    InitializeSnapMode();
    if (const CVrdDoc* doc = view ? view->GetDocument() : nullptr) {
        m_cursorColor = doc->CrosCursorColor();
    }
}

void CCrossCursor::RedrawTmpData(ToolView*, CDC* pDC)
{
    // The repaint has wiped the marker: draw it anew instead of erasing it.
    if (m_drawnSnapKind == m_currentSnapKind) {
        // With the drawn kind at 0, RubberBandPoint sees a change and its erasing step draws
        // nothing, so only the new marker appears.
        m_drawnSnapKind = 0;
    }
    RubberBandPoint(pDC);
    if (c_bCrsCursor) {
        RubberBandCursorIn(pDC, kRubberBandDraw);
    }
}

void CCrossCursor::OnNcHitTest(ToolView* view, const CDPoint& point)
{
    TakeFilteredPoint(view, point);
}

void CCrossCursor::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    m_cursorNow = DrawingMousePoint(view, point);
    if (c_bCrsCursor) {
        // The clicked point becomes the datum from which perpendicular and tangent snaps and the
        // orthogonal mode are measured.
        c_ptDatum = m_cursorNow;
    }
}

void CCrossCursor::OnLButtonUp(ToolView* view, UINT, const CDPoint& point)
{
    TakeFilteredPoint(view, point);
}

void CCrossCursor::OnLButtonDblClk(ToolView* view, UINT, const CDPoint& point)
{
    TakeFilteredPoint(view, point);
}

void CCrossCursor::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    TakeFilteredPoint(view, point);
}

void CCrossCursor::OnRButtonUp(ToolView* view, UINT, const CDPoint& point)
{
    TakeFilteredPoint(view, point);
}

void CCrossCursor::OnMouseMove(ToolView* view, UINT flags, const CDPoint& point)
{
    // Comes first so that the switches already match the keys when the point is filtered.
    ApplyModifiers(view, flags);
    m_cursorNow = DrawingMousePoint(view, point);
    if (!view) {
        return;
    }
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (!dc) {
        return;
    }
    view->OnPrepareDC(dc.get());
    RubberBandPoint(dc.get());
    if (c_bCrsCursor) {
        RubberBandCursorIn(dc.get(), kRubberBandRedraw);
    }
}

void CCrossCursor::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    // The wheel applies only the Shift rule; grid and snap changes made by Ctrl stay until the
    // next mouse move.
    ApplyShiftRule(flags);
    m_cursorNow = DrawingMousePoint(view, point);
    if (!view || !c_bCrsCursor) {
        return;
    }
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (dc) {
        view->OnPrepareDC(dc.get());
        RubberBandCursorIn(dc.get(), kRubberBandRedraw);
    }
}

void CCrossCursor::TakeFilteredPoint(ToolView* view, const CDPoint& point)
{
    m_cursorNow = DrawingMousePoint(view, point);
}

// Shift turns the orthogonal mode on while held. m_rectangularKept is FALSE only if the mode was
// off before, and further events with Shift held do not alter it. Starting from off: Shift sets
// kept FALSE and mode TRUE; release sets mode FALSE and kept TRUE. Starting from on, release
// leaves it on.
void CCrossCursor::ApplyShiftRule(UINT flags)
{
    if ((flags & kShiftKey) != 0) {
        if (!c_bRectangular) {
            m_rectangularKept = FALSE;
        }
        c_bRectangular = TRUE;
        return;
    }
    if (!m_rectangularKept) {
        c_bRectangular = FALSE;
    }
    m_rectangularKept = TRUE;
}

// Shift takes precedence over Ctrl. Ctrl, while the cross cursor is on, suspends the grid and
// forces snapping; the first move without either key restores both.
void CCrossCursor::ApplyModifiers(ToolView* view, UINT flags)
{
    if ((flags & kShiftKey) != 0) {
        ApplyShiftRule(flags);
        return;
    }
    if ((flags & kControlKey) != 0 && c_bCrsCursor) {
        // Recorded only while the grid is still on: later moves with Ctrl held find it off and
        // must not lose the note.
        if (c_bOnGrid) {
            m_gridRestore = TRUE;
        }
        if (!c_bSnapOn) {
            m_snapKept = FALSE;
        }
        if (view) {
            view->SetViewOnGrid(FALSE);
        }
        c_bOnGrid = FALSE;
        c_bSnapOn = TRUE;
        return;
    }
    ApplyShiftRule(flags);
    if (m_gridRestore) {
        if (view) {
            view->SetViewOnGrid(TRUE);
        }
        c_bOnGrid = TRUE;
    }
    m_gridRestore = FALSE;
    if (!m_snapKept) {
        c_bSnapOn = FALSE;
        // Without a kind, the next RubberBandPoint erases the marker left from the forced
        // snapping.
        m_currentSnapKind = 0;
    }
    m_snapKept = TRUE;
}

void CCrossCursor::DrawProcCursor(CDC* pDC, const CDPoint& point) const
{
    CRect clip;
    const int kind = pDC->GetClipBox(&clip);
    // No clip box means no extent for the lines, so nothing is drawn.
    if (kind == ERROR || kind == NULLREGION) {
        return;
    }
    // The point is scaled to logical units and rounded: 12.34 at a window scale of 10 gives 123.
    const LONG x = Numbers::RoundHalfUp(point.X() * c_nWndScale);
    const LONG y = Numbers::RoundHalfUp(point.Y() * c_nWndScale);
    pDC->MoveTo(clip.left, y);
    pDC->LineTo(clip.right, y);
    pDC->MoveTo(x, clip.top);
    pDC->LineTo(x, clip.bottom);
}

void CCrossCursor::RubberBandCursor(CDC* pDC)
{
    if (!pDC) {
        return;
    }
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    CPen pen(PS_SOLID, 1, m_cursorColor);
    CPen* previousPen = pDC->SelectObject(&pen);
    if (m_rubberBandMode == kRubberBandRedraw || m_rubberBandMode == kRubberBandDraw) {
        if (m_rubberBandMode == kRubberBandRedraw) {
            DrawProcCursor(pDC, m_cursorDrawn);
        }
        DrawProcCursor(pDC, m_cursorNow);
        // Recorded after drawing, as the next redraw erases the cross at this position.
        m_cursorDrawn = m_cursorNow;
    }
    // The pen is local, so it must leave the device context before it is destroyed.
    if (previousPen) {
        pDC->SelectObject(previousPen);
    }
    pDC->SetROP2(previousRop);
}

// The mode is set for this one call and then put back.
void CCrossCursor::RubberBandCursorIn(CDC* pDC, int mode)
{
    const int keptMode = m_rubberBandMode;
    m_rubberBandMode = mode;
    RubberBandCursor(pDC);
    m_rubberBandMode = keptMode;
}

// Draws the first cross without erasing, which gives later redraws a position to erase.
void CCrossCursor::FirstProcCross(ToolView* view, const CDPoint& point)
{
    if (!view) {
        return;
    }
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (!dc) {
        return;
    }
    view->OnPrepareDC(dc.get());
    m_cursorNow = DrawingMousePoint(view, point);
    RubberBandCursorIn(dc.get(), kRubberBandDraw);
}
