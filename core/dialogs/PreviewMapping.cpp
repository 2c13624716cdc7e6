#include "core/dialogs/PreviewMapping.h"

#include "platform/CDC.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest zoom a preview shows, in percent.
constexpr int kMaxZoomPercent = 300;
// How much of the target the extent fills.
constexpr double kFillRatio = 0.8;

double FitFactor(int target, int extent)
{
    return extent == 0 ? 0.0 : std::fabs(static_cast<double>(target) / extent) * kFillRatio;
}

// A size through the mapping as the vector between two points, so that an
// axis the mapping turns round gives a negative size.
CSize DeviceSize(const CDC& dc, CSize logical)
{
    CPoint corners[2] = {CPoint(0, 0), CPoint(logical.cx, logical.cy)};
    dc.LPtoDP(corners, 2);
    return CSize(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
}

CSize LogicalSize(const CDC& dc, CSize device)
{
    CPoint corners[2] = {CPoint(0, 0), CPoint(device.cx, device.cy)};
    dc.DPtoLP(corners, 2);
    return CSize(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
}

}  // namespace

void SetPreviewMapping(CDC* pDC, const CRect& target, const CRect& extent)
{
    if (pDC == nullptr) {
        return;
    }
    CRect targetRect = target;
    CRect extentRect = extent;
    targetRect.NormalizeRect();
    extentRect.NormalizeRect();

    // A margin of one pixel on each side, when the extent is larger than
    // that on the device (a mapping with y up gives a negative height, and
    // then no margin).
    CSize size = DeviceSize(*pDC, CSize(extentRect.Width(), extentRect.Height()));
    if (size.cx > 2 && size.cy > 2) {
        size.cx -= 2;
        size.cy -= 2;
    }
    size = LogicalSize(*pDC, size);

    const double fx = FitFactor(targetRect.Width(), size.cx);
    const double fy = FitFactor(targetRect.Height(), size.cy);
    double zoom = 0.0;
    if (fx != 0.0 && fy != 0.0) {
        zoom = std::min(fx, fy);
    } else {
        zoom = fx != 0.0 ? fx : fy;
    }
    const int percent = static_cast<int>(std::min(std::floor(zoom * 100.0 + 0.5), double{kMaxZoomPercent}));

    CRect targetDevice = targetRect;
    pDC->LPtoDP(&targetDevice);
    pDC->OffsetViewportOrg((targetDevice.left + targetDevice.right) / 2, (targetDevice.top + targetDevice.bottom) / 2);
    pDC->OffsetWindowOrg((extentRect.left + extentRect.right) / 2, (extentRect.top + extentRect.bottom) / 2);
    pDC->ScaleWindowExt(100, percent, 100, percent);
}
