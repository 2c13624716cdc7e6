#pragma once
// The page-to-device mapping of a device context: mapping mode, window and
// viewport origins and extents, with exact integer conversions
//   device = viewportOrg + round((logical - windowOrg) * viewportExt / windowExt)
//   logical = windowOrg + round((device - viewportOrg) * windowExt / viewportExt)
// rounded to the nearest integer, halves away from zero. MM_TEXT keeps both
// extents at 1; MM_ISOTROPIC shrinks one viewport extent so that both axes
// have the same scale. A negative extent turns its axis (Y up in the views).

#include "platform/WinTypes.h"

class DcMapping {
public:
    // Mode; returns the previous mode, or 0 (nothing changed) for an unknown one.
    int SetMapMode(int mode);
    int GetMapMode() const { return m_mode; }

    // Origins; each returns the previous value.
    CPoint SetWindowOrg(int x, int y);
    CPoint OffsetWindowOrg(int dx, int dy);
    CPoint GetWindowOrg() const { return m_windowOrg; }
    CPoint SetViewportOrg(int x, int y);
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetViewportOrg() const { return m_viewportOrg; }

    // Extents; each returns the previous value. They are ignored in MM_TEXT,
    // and a zero extent or denominator leaves the extent unchanged.
    CSize SetWindowExt(int cx, int cy);
    CSize SetViewportExt(int cx, int cy);
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize GetWindowExt() const { return m_windowExt; }
    CSize GetViewportExt() const { return m_viewportExt; }

    // Conversions of points and of sizes (sizes as magnitudes, no origins).
    CPoint LPtoDP(CPoint logical) const;
    CPoint DPtoLP(CPoint device) const;
    CSize LPtoDP(CSize logical) const;
    CSize DPtoLP(CSize device) const;

    // Device units per logical unit along each axis (signed).
    double ScaleX() const { return static_cast<double>(m_viewportExt.cx) / m_windowExt.cx; }
    double ScaleY() const { return static_cast<double>(m_viewportExt.cy) / m_windowExt.cy; }

private:
    void FitIsotropic();

    int m_mode = 1;   // MM_TEXT
    CPoint m_windowOrg;
    CPoint m_viewportOrg;
    CSize m_windowExt{1, 1};
    CSize m_viewportExt{1, 1};
};
