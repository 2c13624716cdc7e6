#pragma once
// The page-to-device mapping of a device context: mapping mode, window and
// viewport origins and extents, with exact integer conversions
//   device = viewportOrg + round((logical - windowOrg) * viewportExt / windowExt)
//   logical = windowOrg + round((device - viewportOrg) * windowExt / viewportExt)
// rounded to the nearest integer, halves away from zero. MM_TEXT keeps both
// extents at 1; MM_ISOTROPIC shrinks one viewport extent so that both axes
// have the same scale. A negative extent turns its axis (Y up in the views).

#include "platform/DcMappingDivisor.h"
#include "platform/WinTypes.h"

#include <limits>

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
    // A point is mapped inline: painting maps every point of every element,
    // and the call was a twentieth of a whole-sheet frame.
    CPoint LPtoDP(CPoint logical) const
    {
        return CPoint(m_toDeviceX.Map(logical.x), m_toDeviceY.Map(logical.y));
    }
    CPoint DPtoLP(CPoint device) const;
    CSize LPtoDP(CSize logical) const;
    CSize DPtoLP(CSize device) const;

    // Device units per logical unit along each axis (signed).
    double ScaleX() const { return static_cast<double>(m_viewportExt.cx) / m_windowExt.cx; }
    double ScaleY() const { return static_cast<double>(m_viewportExt.cy) / m_windowExt.cy; }

    // The value clamped to LONG.
    static LONG Saturate(long long value)
    {
        if (value > std::numeric_limits<LONG>::max()) {
            return std::numeric_limits<LONG>::max();
        }
        if (value < std::numeric_limits<LONG>::min()) {
            return std::numeric_limits<LONG>::min();
        }
        return static_cast<LONG>(value);
    }
    // toOrg + round((value - fromOrg) * toExt / fromExt), halves away from
    // zero, saturated to LONG; fromExt is never 0.
    static LONG Convert(LONG value, LONG fromOrg, LONG fromExt, LONG toExt, LONG toOrg)
    {
        const long long offset = static_cast<long long>(value) - fromOrg;
        long long product = 0;
        // Below 2^62 in magnitude, adding half the denominator cannot
        // overflow 64 bits. A 128-bit division was a tenth of painting a
        // drawing of small circles.
        constexpr long long kLimit = 1LL << 62;
        if (__builtin_mul_overflow(offset, static_cast<long long>(toExt), &product) || product <= -kLimit
            || product >= kLimit) {
            return ConvertWide(offset, fromExt, toExt, toOrg);
        }
        long long denominator = fromExt;
        if (denominator < 0) {
            product = -product;
            denominator = -denominator;
        }
        const long long half = denominator / 2;
        const long long quotient =
            product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
        return Saturate(toOrg + quotient);
    }

private:
    // Convert in 128 bits, for products beyond 2^62.
    static LONG ConvertWide(long long offset, LONG fromExt, LONG toExt, LONG toOrg);
    void FitIsotropic();
    // Makes the axes' conversions; called whenever an origin or extent changes.
    void UpdateDeviceAxes();

    // Convert from logical to device units along one axis, the same values
    // with the work per point cut down. With d the window extent's
    // magnitude, h = d / 2 and p the product (value - windowOrg) * scale
    // (scale the viewport extent, negated for a negative window extent):
    //   p >= 0:  round = floor((p + h) / d)
    //   p <  0:  round = -floor((-p + h) / d) = floor((p + d - 1 - h) / d)
    // A multiple of d, at least any |p| taken, added to the dividend keeps
    // it from going below zero and is taken off the quotient again, with
    // the viewport origin. Offsets whose product or result could leave the
    // short way's range (product magnitude 2^62 - 2^32, result within LONG
    // without saturation) go the general way. Painting 100,000 circles took
    // 107 to 110 ms of the painting thread's time with the magnitude, sign
    // and saturation worked out per coordinate, 90 to 95 ms so (medians of
    // seven paints, three runs each).
    struct DeviceAxis {
        LONG windowOrg;
        LONG windowExt;
        LONG viewportExt;
        LONG viewportOrg;
        long long scale;
        // Added to p for the dividend, by the sign of p: h or d - 1 - h,
        // and the multiple of d.
        long long addAtLeastZero;
        long long addBelowZero;
        // Added to the quotient: the viewport origin less the multiple of d
        // (in units of d).
        long long shift;
        // Offsets in [-offsetLimit, offsetLimit] take the short way.
        long long offsetLimit;
        DcMappingDivisor divisor;

        DeviceAxis(LONG fromOrg, LONG fromExt, LONG toExt, LONG toOrg);
        LONG Map(LONG value) const
        {
            const long long offset = static_cast<long long>(value) - windowOrg;
            const auto span = static_cast<unsigned long long>(2 * offsetLimit);
            if (static_cast<unsigned long long>(offset + offsetLimit) > span) {
                return Convert(value, windowOrg, windowExt, viewportExt, viewportOrg);
            }
            const long long product = offset * scale;
            const long long dividend = product + (product >= 0 ? addAtLeastZero : addBelowZero);
            const auto quotient = static_cast<long long>(divisor.Quotient(static_cast<unsigned long long>(dividend)));
            return static_cast<LONG>(quotient + shift);
        }
    };

    int m_mode = 1;   // MM_TEXT
    CPoint m_windowOrg;
    CPoint m_viewportOrg;
    CSize m_windowExt{1, 1};
    CSize m_viewportExt{1, 1};
    DeviceAxis m_toDeviceX{0, 1, 1, 0};
    DeviceAxis m_toDeviceY{0, 1, 1, 0};
};
