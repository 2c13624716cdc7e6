/*
 * Geometry helpers without state: they turn corner points, angles, alignment flags and image
 * rectangles into Qt rectangles, paths, points, regions and offsets. Angles count
 * counter-clockwise as seen on a device whose y runs down, so sines are subtracted from y. Curves
 * are returned as short straight steps, and degenerate input gives an empty or fallback result, or
 * FALSE from the image fitting.
 */
#include "platform/DcGeometry.h"

#include "platform/GdiTypes.h"

#include <QPolygon>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Half the int range on each side keeps the difference of two clamped values within an int, so a
// width cannot overflow.
int ClampInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN / 2, INT_MAX / 2));
}

// Parametric angle (radians) of the point where the ray from the centre of
// an ellipse with half axes a, b at the given device point meets the ellipse.
double ParametricAngle(QPointF centre, QPointF through, double a, double b)
{
    const double dx = through.x() - centre.x();
    const double dy = -(through.y() - centre.y());   // up on the device is positive
    if (dx == 0 && dy == 0) {
        return 0;
    }
    // Dividing by the half axes turns the ellipse into a circle: with a = 20 and b = 10, the
    // offset (20, 10) gives 45 degrees. A flat axis divides by 1 instead of 0.
    return std::atan2(dy / (b > 0 ? b : 1), dx / (a > 0 ? a : 1));
}

}  // namespace

// Corners may come in either order; the right and bottom edges are exclusive. x values 10 and 4
// give columns 4 to 9, and equal ones give an empty rectangle.
QRect DcGeometry::NormalRect(long long x1, long long y1, long long x2, long long y2)
{
    const int left = ClampInt(std::min(x1, x2));
    const int right = ClampInt(std::max(x1, x2));
    const int top = ClampInt(std::min(y1, y2));
    const int bottom = ClampInt(std::max(y1, y2));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QPainterPath DcGeometry::ArcPath(const QRectF& box, QPointF start, QPointF end)
{
    const QPointF centre = box.center();
    const double a = box.width() / 2;
    const double b = box.height() / 2;
    const double t0 = ParametricAngle(centre, start, a, b);
    double sweep = ParametricAngle(centre, end, a, b) - t0;
    // The arc runs counter-clockwise from start to end, so equal angles give the whole ellipse.
    while (sweep <= 0) {
        sweep += 2 * kPi;
    }
    // Steps of about four pixels along the curve.
    const double length = sweep * (a + b) / 2;
    // A full circle of radius 100 is about 628 pixels long and gets 158 steps; tiny arcs still get
    // 8.
    const int steps = static_cast<int>(std::clamp(std::ceil(length / 4.0), 8.0, 4096.0));
    QPainterPath path(QPointF(centre.x() + a * std::cos(t0), centre.y() - b * std::sin(t0)));
    for (int i = 1; i <= steps; ++i) {
        const double t = t0 + sweep * i / steps;
        path.lineTo(QPointF(centre.x() + a * std::cos(t), centre.y() - b * std::sin(t)));
    }
    return path;
}

std::vector<QPointF> DcGeometry::AngleArcPoints(double x, double y, double radius, double start, double sweep)
{
    // The sweep is held to ten turns either way, which bounds the number of points. 90 degrees
    // gives 45 steps and 46 points; a negative sweep runs clockwise.
    const double clampedSweep = std::clamp(sweep, -3600.0, 3600.0);
    const int steps = static_cast<int>(std::clamp(std::ceil(std::fabs(clampedSweep) / 2.0), 1.0, 7200.0));
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double degrees = start + clampedSweep * i / steps;
        const double radians = degrees * kPi / 180.0;
        points.emplace_back(x + radius * std::cos(radians), y - radius * std::sin(radians));
    }
    return points;
}

QRegion DcGeometry::RegionFromPath(const QPainterPath& path, Qt::FillRule rule)
{
    // Alternate filling of several figures is the exclusive or of their own
    // fills; winding filling is taken as their union.
    QRegion region;
    for (const QPolygonF& figure : path.toSubpathPolygons()) {
        if (figure.size() < 3) {
            continue;
        }
        // Points are rounded to whole pixels here. Of two nested squares, the exclusive or leaves
        // a ring and the union the full outer square.
        const QRegion part(figure.toPolygon(), rule);
        region = rule == Qt::WindingFill ? region.united(part) : region.xored(part);
    }
    return region;
}

double DcGeometry::BaselineAngle(double scaleX, double scaleY, long escapement)
{
    // Escapement is in tenths of a degree. Only the signs of the scales count: 900 gives 90
    // degrees, or -90 when scaleY is negative.
    const double radians = escapement / 10.0 * kPi / 180.0;
    const double dx = (scaleX < 0 ? -1.0 : 1.0) * std::cos(radians);
    const double dy = -(scaleY < 0 ? -1.0 : 1.0) * std::sin(radians);   // device y down
    return std::atan2(-dy, dx) * 180.0 / kPi;
}

// Offset from the reference point to the left end of the baseline, y down. Right and bottom
// alignment with width 40 and descent 3 give (-40, -3).
QPointF DcGeometry::AlignOffset(unsigned align, double width, double ascent, double descent)
{
    double x = 0;
    switch (align & TA_HORIZONTAL_MASK) {
    case TA_RIGHT: x = -width; break;
    case TA_CENTER: x = -width / 2; break;
    default: break;
    }
    double y = ascent;   // TA_TOP: the reference point is the cell's top
    switch (align & TA_VERTICAL_MASK) {
    case TA_BOTTOM: y = -descent; break;
    case TA_BASELINE: y = 0; break;
    default: break;
    }
    return QPointF(x, y);
}

double DcGeometry::CurrentPositionAdvance(unsigned align, double width)
{
    switch (align & TA_HORIZONTAL_MASK) {
    case TA_RIGHT: return -width;
    case TA_CENTER: return 0;
    default: return width;
    }
}

// Clips the source to the bounds and shrinks the target in proportion: source columns 0 to 9 on
// device 100 to 200, with bounds ending at column 4, give target 100 to 150. On false, out is
// untouched.
bool DcGeometry::FitTransfer(QPointF corner1, QPointF corner2, QRect source, const QRect& bounds, Transfer* out)
{
    const double sourceWidth = source.width();
    const double sourceHeight = source.height();
    if (sourceWidth == 0 || sourceHeight == 0 || corner1.x() == corner2.x() || corner1.y() == corner2.y()) {
        return false;
    }
    // Map a source coordinate to the device along each axis.
    const double sx0 = source.x(), sy0 = source.y();
    auto deviceX = [&](double u) { return corner1.x() + (u - sx0) / sourceWidth * (corner2.x() - corner1.x()); };
    auto deviceY = [&](double v) { return corner1.y() + (v - sy0) / sourceHeight * (corner2.y() - corner1.y()); };
    // Width and height may be negative, so the ends are sorted before clipping.
    const double u0 = std::min(sx0, sx0 + sourceWidth), u1 = std::max(sx0, sx0 + sourceWidth);
    const double v0 = std::min(sy0, sy0 + sourceHeight), v1 = std::max(sy0, sy0 + sourceHeight);
    const double cu0 = std::max<double>(u0, bounds.left()), cu1 = std::min<double>(u1, bounds.right() + 1);
    const double cv0 = std::max<double>(v0, bounds.top()), cv1 = std::min<double>(v1, bounds.bottom() + 1);
    if (cu1 <= cu0 || cv1 <= cv0) {
        return false;
    }
    out->source = QRect(static_cast<int>(cu0), static_cast<int>(cv0), static_cast<int>(cu1 - cu0),
                        static_cast<int>(cv1 - cv0));
    const double x0 = deviceX(cu0), x1 = deviceX(cu1);
    const double y0 = deviceY(cv0), y1 = deviceY(cv1);
    out->target = QRectF(QPointF(std::min(x0, x1), std::min(y0, y1)), QPointF(std::max(x0, x1), std::max(y0, y1)));
    // Taken from the unsorted edges, since the target rectangle no longer shows the direction. A
    // negative source width and swapped corners cancel out.
    out->mirrorX = x1 < x0;
    out->mirrorY = y1 < y0;
    return true;
}
