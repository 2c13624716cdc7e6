#pragma once
// The idle tool every tab view owns for the life of its window. It filters
// each mouse point of the active drawing view through grid, orthogonal mode
// and snapping, keeps the result as the cursor point, draws a cross hair
// through the whole view and the snap marker not-XOR on the screen, and
// applies the modifier keys: Shift holds orthogonal mode on, Ctrl snaps to
// shapes instead of the grid, each until the first move without the key.

#include "core/view/CCadFunc.h"

class CCrossCursor : public CCadFunc {
    VRD_DECLARE_DYNCREATE(CCrossCursor)
public:
    CCrossCursor() = default;

    // Re-reads the snap modes and takes the cross-cursor colour of the
    // view's document (the marker colour stays magenta).
    void InitializeFunc(ToolView* view) override;
    // After a repaint: the marker and the cross hair once, without an erase.
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnNcHitTest(ToolView* view, const CDPoint& point) override;

    // --- Mouse (points in drawing millimetres, key flags kShiftKey and kControlKey) ---
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonDblClk(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

    // The last filtered mouse point, drawing millimetres.
    CDPoint GetCursorPointNow() const { return m_cursorNow; }

private:
    // Shift: orthogonal mode on while the key is held; without it, put back.
    void ApplyShiftRule(UINT flags);
    // The modifier rules of a mouse move; the first that applies.
    void ApplyModifiers(ToolView* view, UINT flags);
    // One cross hair through the point across the clip box.
    void DrawProcCursor(CDC* pDC, const CDPoint& point) const;
    // Erases and draws the cross hair as the rubber-band mode says.
    void RubberBandCursor(CDC* pDC);
    // RubberBandCursor in the given mode, the tool's mode kept.
    void RubberBandCursorIn(CDC* pDC, int mode);
    // The first cross hair: the point filtered and drawn without an erase.
    void FirstProcCross(ToolView* view, const CDPoint& point);
    // The cursor point of the buttons that draw nothing.
    void TakeFilteredPoint(ToolView* view, const CDPoint& point);

    static constexpr COLORREF kBlue = 0xFF0000;

    COLORREF m_cursorColor = kBlue;
    // Where the cross hair stands on the screen.
    CDPoint m_cursorDrawn;
    CDPoint m_cursorNow;
    // 0 while Shift has switched orthogonal mode on.
    BOOL m_rectangularKept = TRUE;
    // 1 while Ctrl has switched grid adherence off.
    BOOL m_gridRestore = FALSE;
    // 0 while Ctrl has switched snapping on.
    BOOL m_snapKept = TRUE;
};
