/*
 * Holds the origins and extents of both spaces and derives rounded integer conversions between
 * logical and device units from them. Setters store a value, extent changes refit an isotropic
 * viewport, and UpdateDeviceAxes then rebuilds the precomputed axes that the inline LPtoDP for
 * points reads; skipping it would leave that conversion on old values. The other conversions work
 * from the origins and extents directly. Extents stay nonzero and above the lowest LONG, since
 * both directions divide by them and take their magnitudes.
 */
#include "platform/DcMapping.h"

#include "platform/GdiTypes.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// numerator / denominator rounded to nearest, halves away from zero.
long long RoundDiv(__int128 numerator, long long denominator)
{
    // With the sign moved to the numerator, the half is added to a magnitude: -7 / 2 gives -((7 +
    // 1) / 2) = -4, and 7 / -2 the same.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const __int128 half = denominator / 2;
    const __int128 quotient = numerator >= 0 ? (numerator + half) / denominator
                                             : -((-numerator + half) / denominator);
    return static_cast<long long>(quotient);
}

// Zero would divide by zero; the most negative value has no magnitude.
bool UsableExtent(long long extent)
{
    return extent != 0 && extent != std::numeric_limits<LONG>::min();
}

// Truncates toward zero, unlike the conversions: 5 * 1 / 2 gives 2. A result of 0, as from 1 * 1 /
// 2, is turned down later by UsableExtent. Callers rule out a zero denom first.
LONG ScaleExtent(LONG extent, int num, int denom)
{
    const long long scaled = static_cast<long long>(extent) * num / denom;
    return DcMapping::Saturate(scaled);
}

}  // namespace

int DcMapping::SetMapMode(int mode)
{
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) {
        return 0;
    }
    const int previous = m_mode;
    m_mode = mode;
    // The origins survive a mode change, and MM_ANISOTROPIC takes over the extents as they are.
    if (mode == MM_TEXT) {
        m_windowExt = CSize(1, 1);
        m_viewportExt = CSize(1, 1);
    } else if (mode == MM_ISOTROPIC) {
        FitIsotropic();
    }
    UpdateDeviceAxes();
    return previous;
}

CPoint DcMapping::SetWindowOrg(int x, int y)
{
    const CPoint previous = m_windowOrg;
    m_windowOrg = CPoint(x, y);
    UpdateDeviceAxes();
    return previous;
}

CPoint DcMapping::OffsetWindowOrg(int dx, int dy)
{
    return SetWindowOrg(Saturate(static_cast<long long>(m_windowOrg.x) + dx),
                        Saturate(static_cast<long long>(m_windowOrg.y) + dy));
}

CPoint DcMapping::SetViewportOrg(int x, int y)
{
    const CPoint previous = m_viewportOrg;
    m_viewportOrg = CPoint(x, y);
    UpdateDeviceAxes();
    return previous;
}

CPoint DcMapping::OffsetViewportOrg(int dx, int dy)
{
    return SetViewportOrg(Saturate(static_cast<long long>(m_viewportOrg.x) + dx),
                          Saturate(static_cast<long long>(m_viewportOrg.y) + dy));
}

CSize DcMapping::SetWindowExt(int cx, int cy)
{
    const CSize previous = m_windowExt;
    // One unusable extent rejects both, so a size is never half applied.
    if (m_mode == MM_TEXT || !UsableExtent(cx) || !UsableExtent(cy)) {
        return previous;
    }
    m_windowExt = CSize(cx, cy);
    // The fit starts from the viewport extent as last shrunk, not as last requested, so order
    // matters. Viewport 200x100 over window 1x1 becomes 100x100, and a later window of 2x1 makes
    // it 100x50; with that window set first, 200x100 stays.
    FitIsotropic();
    UpdateDeviceAxes();
    return previous;
}

CSize DcMapping::SetViewportExt(int cx, int cy)
{
    const CSize previous = m_viewportExt;
    if (m_mode == MM_TEXT || !UsableExtent(cx) || !UsableExtent(cy)) {
        return previous;
    }
    m_viewportExt = CSize(cx, cy);
    FitIsotropic();
    UpdateDeviceAxes();
    return previous;
}

CSize DcMapping::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    const CSize previous = m_windowExt;
    if (xDenom == 0 || yDenom == 0) {
        return previous;
    }
    return SetWindowExt(ScaleExtent(m_windowExt.cx, xNum, xDenom), ScaleExtent(m_windowExt.cy, yNum, yDenom));
}

CSize DcMapping::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    const CSize previous = m_viewportExt;
    if (xDenom == 0 || yDenom == 0) {
        return previous;
    }
    return SetViewportExt(ScaleExtent(m_viewportExt.cx, xNum, xDenom),
                          ScaleExtent(m_viewportExt.cy, yNum, yDenom));
}

void DcMapping::FitIsotropic()
{
    if (m_mode != MM_ISOTROPIC) {
        return;
    }
    // Compare |vx / wx| with |vy / wy| without dividing.
    const long long wx = std::llabs(m_windowExt.cx), wy = std::llabs(m_windowExt.cy);
    const long long vx = std::llabs(m_viewportExt.cx), vy = std::llabs(m_viewportExt.cy);
    const __int128 scaleX = static_cast<__int128>(vx) * wy;
    const __int128 scaleY = static_cast<__int128>(vy) * wx;
    // The axis with the larger scale gives way: window 100x100 with viewport 200x100 compares
    // 20000 with 10000 and cuts cx to 100. The minimum of 1 keeps a result rounded to 0 from
    // becoming DPtoLP's divisor, and the sign is put back so the axis keeps its direction.
    if (scaleX > scaleY) {
        const LONG fitted = std::max<LONG>(1, Saturate(RoundDiv(static_cast<__int128>(vy) * wx, wy)));
        m_viewportExt.cx = m_viewportExt.cx < 0 ? -fitted : fitted;
    } else if (scaleY > scaleX) {
        const LONG fitted = std::max<LONG>(1, Saturate(RoundDiv(static_cast<__int128>(vx) * wy, wx)));
        m_viewportExt.cy = m_viewportExt.cy < 0 ? -fitted : fitted;
    }
}

DcMapping::DeviceAxis::DeviceAxis(LONG fromOrg, LONG fromExt, LONG toExt, LONG toOrg)
    : windowOrg(fromOrg),
      windowExt(fromExt),
      viewportExt(toExt),
      viewportOrg(toOrg),
      scale(fromExt < 0 ? -static_cast<long long>(toExt) : toExt),
      divisor(static_cast<std::uint64_t>(std::llabs(fromExt)))
{
    // Extents are never 0 nor the most negative LONG, so d and |scale| lie
    // in [1, 2^31 - 1] and every product below fits 64 bits.
    const long long d = std::llabs(fromExt);
    // For extents 3 to 2, d = 3 and h = 1: p = 4 gives floor(5 / 3) = 1, and p = -4 gives floor(-3
    // / 3) = -1.
    const long long h = d / 2;
    const long long magnitude = std::llabs(scale);
    // |p| <= 2^62 - 2^32 and the multiple of d in [2^62, 2^62 + d) put the
    // dividend in [2^32, 2^63 - 2^32 + 2^31 + 2^30).
    constexpr long long kMaxProduct = (1LL << 62) - (1LL << 32);
    const long long multiples = ((1LL << 62) + d - 1) / d;
    const long long bias = multiples * d;
    addAtLeastZero = h + bias;
    addBelowZero = (d - 1 - h) + bias;
    shift = static_cast<long long>(toOrg) - multiples;
    // The product stays within kMaxProduct, and the result within LONG:
    // |quotient| <= (|p| + h) / d, and |toOrg| + |quotient| <= LONG's maximum.
    const long long room = static_cast<long long>(std::numeric_limits<LONG>::max()) - std::llabs(toOrg);
    // With viewport origin 0 and both extents 1 the limit is 2^31 - 1. An origin at the edge of
    // LONG leaves no room and the limit is 0; offset 0 still goes the short way and yields toOrg
    // itself.
    offsetLimit = std::max(0LL, std::min(kMaxProduct / magnitude, (room * d - h) / magnitude));
}

void DcMapping::UpdateDeviceAxes()
{
    m_toDeviceX = DeviceAxis(m_windowOrg.x, m_windowExt.cx, m_viewportExt.cx, m_viewportOrg.x);
    m_toDeviceY = DeviceAxis(m_windowOrg.y, m_windowExt.cy, m_viewportExt.cy, m_viewportOrg.y);
}

LONG DcMapping::ConvertWide(long long offset, LONG fromExt, LONG toExt, LONG toOrg)
{
    // The offset is below 2^32 and a usable extent below 2^31 in magnitude, so even over an extent
    // of 1 the sum fits 64 bits before it is clamped.
    return Saturate(toOrg + RoundDiv(static_cast<__int128>(offset) * toExt, fromExt));
}

CPoint DcMapping::DPtoLP(CPoint device) const
{
    // Window and viewport swap roles here. Rounding makes this no exact inverse: with window
    // extent 10 and viewport extent 1, logical 14 maps to device 1 and back to 10.
    return CPoint(Convert(device.x, m_viewportOrg.x, m_viewportExt.cx, m_windowExt.cx, m_windowOrg.x),
                  Convert(device.y, m_viewportOrg.y, m_viewportExt.cy, m_windowExt.cy, m_windowOrg.y));
}

CSize DcMapping::LPtoDP(CSize logical) const
{
    // Only the extents lose their sign, so a turned axis does not flip a size, while a negative
    // size stays negative.
    return CSize(Convert(logical.cx, 0, std::abs(m_windowExt.cx), std::abs(m_viewportExt.cx), 0),
                 Convert(logical.cy, 0, std::abs(m_windowExt.cy), std::abs(m_viewportExt.cy), 0));
}

CSize DcMapping::DPtoLP(CSize device) const
{
    return CSize(Convert(device.cx, 0, std::abs(m_viewportExt.cx), std::abs(m_windowExt.cx), 0),
                 Convert(device.cy, 0, std::abs(m_viewportExt.cy), std::abs(m_windowExt.cy), 0));
}
