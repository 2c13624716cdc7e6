/*
 * Computes the straight lines of a grid, in millimetres, and cuts them to a rectangular sheet.
 * CreateGridLines scales the extent down from logical units, then steps outward from the origin by
 * the pitch, once for each axis. At each step Turn lays two points along the axis directions and
 * ClipLine cuts the line through them; a line that misses the sheet ends the run in that
 * direction.
 */
#include "core/view/CVrdGrid.h"

#include "figures/elements/CDSline.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

VRD_IMPLEMENT_DYNAMIC(CVrdGrid, CObject)

namespace {

struct MmRect {
    double left, bottom, right, top;
};

// Clips the infinite line through `from` and `to` to the rectangle
// (Liang-Barsky). Returns the number of points the line shares with it: 0,
// 1 (a corner touched) or 2 (the segment in `start`, `end`).
int ClipLine(const MmRect& rect, const CDPoint& from, const CDPoint& to, CDPoint& start, CDPoint& end)
{
    const double dx = to.X() - from.X();
    const double dy = to.Y() - from.Y();
    // The bounds start infinite because the line has no ends. On a sheet of 100 by 50 from the
    // origin, the points (10, 0) and (10, 25) give t0 = 0 and t1 = 50 / 25 = 2, so `end` is (10,
    // 50).
    double t0 = -std::numeric_limits<double>::infinity();
    double t1 = std::numeric_limits<double>::infinity();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {from.X() - rect.left, rect.right - from.X(), from.Y() - rect.bottom, rect.top - from.Y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return 0;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    // Two equal points leave the bounds infinite; the test keeps infinities out of the products
    // below.
    if (t0 > t1 || std::isinf(t0) || std::isinf(t1)) {
        return 0;
    }
    start = CDPoint(from.X() + t0 * dx, from.Y() + t0 * dy);
    end = CDPoint(from.X() + t1 * dx, from.Y() + t1 * dy);
    return t0 == t1 ? 1 : 2;
}

CDPoint Turn(double x, double y, double angle1, double angle2)
{
    const double a = angle1 * M_PI / 180.0;
    const double b = angle2 * M_PI / 180.0;
    return CDPoint(x * std::cos(a) + y * std::cos(b), y * std::sin(b) - x * std::sin(a));
}

}  // namespace

int CVrdGrid::CreateGridLines(std::vector<CDSline>& lines) const
{
    lines.clear();
    if (m_windowScale == 0) {
        return 0;
    }
    const double left = MulDiv(m_extent.left, 1, m_windowScale);
    const double top = MulDiv(m_extent.top, 1, m_windowScale);
    const double right = MulDiv(m_extent.right, 1, m_windowScale);
    const double bottom = MulDiv(m_extent.bottom, 1, m_windowScale);
    const MmRect rect{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};

    // One family: offsets 0, p, 2p, ... then -p, -2p, ... while the line
    // still meets the sheet.
    auto family = [&](int pitch, bool vertical) {
        if (pitch <= 0) {
            return;
        }
        // The count spans both directions, so the cap holds for the whole family. The backward run
        // starts at -pitch, so the origin line is not added twice.
        int count = 0;
        for (int direction : {1, -1}) {
            for (long long k = direction > 0 ? 0 : -pitch; count < kMaxLinesPerFamily; k += direction * pitch) {
                // Only the position is rounded, not k, so rounding errors do not add up: pitch 250
                // at scale 100 gives 0, 3, 5, 8.
                const double at = std::round(static_cast<double>(k) / m_windowScale);
                const CDPoint from = vertical ? Turn(at, 0.0, m_angle1, m_angle2) : Turn(0.0, at, m_angle1, m_angle2);
                const CDPoint to = vertical ? Turn(at, bottom, m_angle1, m_angle2) : Turn(right, at, m_angle1, m_angle2);
                CDPoint start;
                CDPoint end;
                const int points = ClipLine(rect, from, to, start, end);
                if (points == 0) {
                    break;
                }
                if (points == 2) {
                    lines.emplace_back(start, end);
                    ++count;
                }
            }
        }
    };
    family(m_pitchX, true);
    family(m_pitchY, false);
    return static_cast<int>(lines.size());
}
