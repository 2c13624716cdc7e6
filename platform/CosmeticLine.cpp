#include "platform/CosmeticLine.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// Directions of a segment, from its first point to its last; the reverse
// of a direction is its bits swapped within its axis.
enum Direction : int {
    kNone = 0,
    kDown = 1,
    kUp = 2,
    kRight = 4,
    kLeft = 8,
};

constexpr int kVerticalBits = kDown | kUp;
constexpr int kHorizontalBits = kRight | kLeft;

// What a polyline carries from one segment to the next.
struct Trail {
    int direction = kNone;
    int lastX = INT_MIN;           // no pixel while negative
    int lastY = INT_MIN;
    bool axisAligned = false;      // the last segment's slope under 1/4
};

// A segment stepped along its longer axis (major; x when both are as long)
// from its lower end; minor is the other axis. Pixel units: the points are
// whole pixels, so the engine's 64ths of a pixel only matter in the half
// pixel a turn back adds and in where the minor coordinate is sampled.
struct Segment {
    bool vertical = false;
    bool reversed = false;         // drawn from its last point
    int majorStart = 0;            // the first pixel along the major axis
    int majorEnd = 0;              // one past the last
    std::int64_t minor = 0;        // 16.16 at majorStart
    std::int64_t slope = 0;        // minor per major pixel, 16.16
    int direction = kNone;
    int minorLow = 0;              // the minor range of the ends
    int minorHigh = 0;
};

// Minor per major in 16.16, truncated toward zero as the engine divides.
std::int64_t SlopeOf(int minorDelta, int majorDelta)
{
    if (minorDelta == 0) {
        return 0;
    }
    if (majorDelta == 1) {
        return std::int64_t{minorDelta} * 65536;
    }
    if (minorDelta > -32768 && minorDelta < 32768) {
        return (minorDelta * 65536) / majorDelta;
    }
    return std::int64_t{minorDelta} * 65536 / majorDelta;
}

// False for a segment of no length, which the engine skips. A turn back
// starts the segment (capStart) or ends it (capEnd) half a pixel further.
bool MakeSegment(QPoint from, QPoint to, int lastDirection, Segment* s)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    if (dx == 0 && dy == 0) {
        return false;
    }
    s->vertical = std::abs(dx) < std::abs(dy);
    int a1 = s->vertical ? from.y() : from.x();
    int b1 = s->vertical ? from.x() : from.y();
    int a2 = s->vertical ? to.y() : to.x();
    int b2 = s->vertical ? to.x() : to.y();
    s->reversed = a1 > a2;
    if (s->reversed) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    s->direction = s->vertical ? (s->reversed ? kUp : kDown) : (s->reversed ? kLeft : kRight);
    const int axisBits = s->vertical ? kVerticalBits : kHorizontalBits;
    const bool turnsBack = (lastDirection ^ axisBits) == s->direction;
    const bool capStart = turnsBack && !s->reversed;
    const bool capEnd = turnsBack && s->reversed;
    s->slope = SlopeOf(b2 - b1, a2 - a1);
    s->majorStart = a1;
    s->majorEnd = a2 + (capEnd ? 1 : 0);
    // The engine samples a rising minor coordinate at the pixel's centre
    // and a falling one at its leading edge; a start moved back by half a
    // pixel moves both back with it.
    std::int64_t offset = 0;
    if (capStart) {
        offset = s->slope > 0 ? s->slope - (s->slope >> 1) : 0;
    } else if (s->slope > 0) {
        offset = s->slope >> 1;
    }
    s->minor = std::int64_t{b1} * 65536 + offset;
    s->minorLow = b1 < b2 ? b1 : b2;
    s->minorHigh = b1 < b2 ? b2 : b1;
    return true;
}

void PixelAt(const Segment& s, int major, std::int64_t minor, int* x, int* y)
{
    const int b = static_cast<int>(minor >> 16);
    *x = s.vertical ? b : major;
    *y = s.vertical ? major : b;
}

bool AxisAligned(const Segment& s)
{
    return (s.slope < 0 ? -s.slope : s.slope) < (1 << 14);
}

// The pixel the segment ends on, in the order it is drawn in.
void LastPixelOf(const Segment& s, int* x, int* y)
{
    if (s.reversed) {
        PixelAt(s, s.majorStart, s.minor, x, y);
    } else {
        PixelAt(s, s.majorEnd - 1, s.minor + (s.majorEnd - 1 - s.majorStart) * s.slope, x, y);
    }
}

// The trail a closed polyline starts with: that of its last segment.
void TrailOfClosing(QPoint from, QPoint to, Trail* trail)
{
    trail->lastX = -1;
    trail->lastY = -1;
    Segment s;
    if (!MakeSegment(from, to, kNone, &s)) {
        return;
    }
    LastPixelOf(s, &trail->lastX, &trail->lastY);
    trail->direction = s.direction;
    trail->axisAligned = AxisAligned(s);
}

template <bool kChecked>
void Step(const CosmeticLine::Target& target, const Segment& s, int major, int end, std::int64_t minor)
{
    const QRect& clip = target.clip;
    // At least one pixel, as the engine draws one even when leaving out a
    // repeated pixel emptied the range.
    int last = end - 1 > major ? end - 1 : major;
    if (kChecked) {
        // Only the steps within the clip along the major axis: a long line
        // crosses every band, and each band draws its own rows of it.
        const int low = s.vertical ? clip.top() : clip.left();
        const int high = s.vertical ? clip.bottom() : clip.right();
        if (major < low) {
            minor += (low - major) * s.slope;
            major = low;
        }
        last = last < high ? last : high;
    }
    for (; major <= last; ++major) {
        int x = 0;
        int y = 0;
        PixelAt(s, major, minor, &x, &y);
        if (!kChecked || (x >= clip.left() && x <= clip.right() && y >= clip.top() && y <= clip.bottom())) {
            target.bits[y * target.wordsPerLine + x] = target.color;
        }
        minor += s.slope;
    }
}

void DrawSegment(const CosmeticLine::Target& target, QPoint from, QPoint to, Trail* trail)
{
    Segment s;
    if (!MakeSegment(from, to, trail->direction, &s)) {
        return;
    }
    // The pixels at its ends, in the order it is drawn in.
    int firstX = 0;
    int firstY = 0;
    PixelAt(s, s.majorStart, s.minor, &firstX, &firstY);
    int lastX = 0;
    int lastY = 0;
    PixelAt(s, s.majorEnd - 1, s.minor + (s.majorEnd - 1 - s.majorStart) * s.slope, &lastX, &lastY);
    if (s.reversed) {
        std::swap(firstX, lastX);
        std::swap(firstY, lastY);
    }
    int major = s.majorStart;
    int end = s.majorEnd;
    std::int64_t minor = s.minor;
    const bool axisAligned = AxisAligned(s);
    if (trail->lastX >= 0) {
        if (firstX == trail->lastX && firstY == trail->lastY) {
            // The pixel the last segment ended on is not drawn twice.
            if (s.reversed) {
                --end;
            } else {
                ++major;
                minor += s.slope;
            }
        } else if (trail->direction != s.direction
                   && ((axisAligned && trail->axisAligned && trail->lastX != firstX && trail->lastY != firstY)
                       || std::abs(trail->lastX - firstX) > 1 || std::abs(trail->lastY - firstY) > 1)) {
            // A gap at the turn gets one pixel more.
            if (s.reversed) {
                ++end;
            } else {
                --major;
                minor -= s.slope;
            }
        }
    }
    trail->direction = s.direction;
    trail->axisAligned = axisAligned;
    trail->lastX = lastX;
    trail->lastY = lastY;

    // Its pixels lie within its ends' box and one pixel more each way.
    const QRect& clip = target.clip;
    const int majorLow = s.majorStart - 1;
    const int majorHigh = s.majorEnd;
    const int left = s.vertical ? s.minorLow - 1 : majorLow;
    const int right = s.vertical ? s.minorHigh + 1 : majorHigh;
    const int top = s.vertical ? majorLow : s.minorLow - 1;
    const int bottom = s.vertical ? majorHigh : s.minorHigh + 1;
    if (right < clip.left() || left > clip.right() || bottom < clip.top() || top > clip.bottom()) {
        return;
    }
    if (left >= clip.left() && right <= clip.right() && top >= clip.top() && bottom <= clip.bottom()) {
        Step<false>(target, s, major, end, minor);
    } else {
        Step<true>(target, s, major, end, minor);
    }
}

}  // namespace

bool CosmeticLine::Fits(const QPoint* points, int count, int width, int height)
{
    for (int i = 0; i < count; ++i) {
        if (!Fits(points[i].x(), points[i].y(), points[i].x(), points[i].y(), width, height)) {
            return false;
        }
    }
    return true;
}

void CosmeticLine::DrawPolyline(const Target& target, const QPoint* points, int count)
{
    if (count < 2 || target.clip.isEmpty()) {
        return;
    }
    Trail trail;
    if (points[0] == points[count - 1]) {
        TrailOfClosing(points[count - 2], points[count - 1], &trail);
    }
    for (int i = 0; i + 1 < count; ++i) {
        DrawSegment(target, points[i], points[i + 1], &trail);
    }
}
