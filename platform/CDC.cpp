/*
 * Turns drawing calls in logical coordinates into device geometry for a backend. A typical call
 * checks its arguments, records itself, and then either extends the open path or hands device
 * points, shapes or images to the backend if that one paints. The current position, m_path and
 * m_pathState carry over between calls: BeginPath opens a path, EndPath closes it, and a closed
 * path can be stroked, filled or made into a region once, which uses it up. The bitmap calls that
 * read a source context meet in Blit, which shares PutImage with StretchDIBits.
 */
#include "platform/CDC.h"

#include "platform/DcGeometry.h"
#include "platform/DeviceFont.h"
#include "platform/DibDecoder.h"
#include "platform/PainterBackend.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Strokes polylines of device points, counts[i] points in the i-th (each at
// least 2), as DeviceContextBase::Shape strokes their outline.
void StrokeDevicePolylines(DcBackend* backend, const DcState& state, const QPoint* devicePoints, const int* counts,
                           int polylineCount)
{
    backend->DrawPolylines(state, devicePoints, counts, polylineCount);
}

// Strokes polylines of logical points as StrokeDevicePolylines does; from
// (when given) goes in front of the first of a single polyline. The device
// points are made in devicePoints, which the context keeps between calls and
// which only grows, so that painting a drawing allocates them once and maps
// each point without a check of the capacity.
void StrokePolylines(DcBackend* backend, const DcState& state, std::vector<QPoint>& devicePoints, const CPoint* from,
                     const CPoint* points, const int* counts, int polylineCount)
{
    if (backend == nullptr || !backend->Paints()) {
        return;
    }
    // Summed in 64 bits, as many int counts together could exceed an int.
    long long total = 0;
    for (int i = 0; i < polylineCount; ++i) {
        total += counts[i];
    }
    const std::size_t size = static_cast<std::size_t>(total) + (from != nullptr ? 1 : 0);
    // The buffer may be longer than this call needs, so the number of points comes from counts or
    // size and not from devicePoints.size().
    if (devicePoints.size() < size) {
        devicePoints.resize(size);
    }
    const DcMapping& mapping = state.mapping;
    QPoint* out = devicePoints.data();
    if (from != nullptr) {
        const CPoint device = mapping.LPtoDP(*from);
        *out++ = QPoint(device.x, device.y);
    }
    // When from was given, out has already moved past it, so points[0] lands in the buffer's
    // second slot.
    for (long long i = 0; i < total; ++i) {
        const CPoint device = mapping.LPtoDP(points[i]);
        out[i] = QPoint(device.x, device.y);
    }
    // With from and 3 points, size is 4 and the backend gets one polyline of 4. The variable sits
    // outside the if because counts still points to it during the stroke below.
    const int single = static_cast<int>(size);
    if (from != nullptr) {
        counts = &single;
        polylineCount = 1;
    }
    StrokeDevicePolylines(backend, state, devicePoints.data(), counts, polylineCount);
}

}  // namespace

// --- Lines and shapes -------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint previous = m_position;
    // The position must change before the path is touched, since the path's new figure starts at
    // m_position. The move itself is not recorded here; LineTo and the other calls that start at
    // the position record that start themselves.
    MovePositionTo(CPoint(x, y));
    if (m_pathState == PathState::Open) {
        m_path.moveTo(Device(m_position));
    }
    return previous;
}

BOOL CDC::LineTo(int x, int y)
{
    // The start is read before the position moves, and both ends go into the record, so that a
    // recorded line can be understood without the calls before it.
    const CPoint points[2] = {Position(), CPoint(x, y)};
    Record("LineTo", points, 2);
    if (m_pathState == PathState::Open) {
        m_path.lineTo(Device(points[1]));
    } else if (m_backend && m_backend->Paints()) {
        // Most elements of a drawing are single lines: their two points go
        // straight to the backend.
        const CPoint first = m_state.mapping.LPtoDP(points[0]);
        const CPoint second = m_state.mapping.LPtoDP(points[1]);
        const QPoint device[2] = {QPoint(first.x, first.y), QPoint(second.x, second.y)};
        const int count = 2;
        StrokeDevicePolylines(m_backend.get(), m_state, device, &count, 1);
    }
    MovePositionTo(points[1]);
    // Without a backend the position has still moved, and just the result tells the caller that
    // nothing could be drawn.
    return m_backend ? TRUE : FALSE;
}

// Neither starts at the current position nor changes it, unlike PolylineTo.
BOOL CDC::Polyline(const CPoint* points, int count)
{
    if (points == nullptr || count < 2 || !m_backend) {
        return FALSE;
    }
    Record("Polyline", points, count);
    if (m_pathState == PathState::Open) {
        QPainterPath path(Device(points[0]));
        for (int i = 1; i < count; ++i) {
            path.lineTo(Device(points[i]));
        }
        Shape(path, path, false);
    } else {
        StrokePolylines(m_backend.get(), m_state, m_devicePoints, nullptr, points, &count, 1);
    }
    return TRUE;
}

BOOL CDC::PolylineTo(const CPoint* points, int count)
{
    if (points == nullptr || count < 1 || !m_backend) {
        return FALSE;
    }
    // The record's values are made only for a recorder: each is an
    // allocation, and a drawing's curves come this way.
    const CPoint from = Position();
    if (Recording()) {
        Record("PolylineTo", points, count, {from.x, from.y});
    }
    // An open path is continued from where it stands, so from is not added to it; a direct stroke
    // has no such memory and needs from as its first point.
    if (m_pathState == PathState::Open) {
        for (int i = 0; i < count; ++i) {
            m_path.lineTo(Device(points[i]));
        }
    } else {
        StrokePolylines(m_backend.get(), m_state, m_devicePoints, &from, points, &count, 1);
    }
    MovePositionTo(points[count - 1]);
    return TRUE;
}

// Draws several separate polylines whose points lie one after another in a single array. The
// counts are validated before anything is recorded or drawn, so a bad count in the middle leaves
// no partial result.
BOOL CDC::PolyPolyline(const CPoint* points, const DWORD* counts, int polylineCount)
{
    if (points == nullptr || counts == nullptr || polylineCount <= 0 || !m_backend) {
        return FALSE;
    }
    std::vector<LONG> countList;
    long long total = 0;
    for (int i = 0; i < polylineCount; ++i) {
        // Compared while still unsigned, so that a huge DWORD is refused before it could turn
        // negative as a LONG.
        if (counts[i] < 2 || counts[i] > static_cast<DWORD>(CRgn::kMaxPolygonPoints)) {
            return FALSE;
        }
        total += counts[i];
        countList.push_back(static_cast<LONG>(counts[i]));
    }
    // Counts that pass one by one can still add up to too many points. This limit on the sum also
    // bounds the int that the record takes.
    if (total > CRgn::kMaxPolygonPoints) {
        return FALSE;
    }
    Record("PolyPolyline", points, static_cast<int>(total), {}, countList);
    if (m_pathState == PathState::Open) {
        QPainterPath path;
        const CPoint* cursor = points;
        // With counts 2 and 3, the first round uses points 0 and 1, then cursor moves on by 2 and
        // the second round uses points 2 to 4. The moveTo keeps the two lines unconnected.
        for (LONG count : countList) {
            path.moveTo(Device(cursor[0]));
            for (LONG k = 1; k < count; ++k) {
                path.lineTo(Device(cursor[k]));
            }
            cursor += count;
        }
        Shape(path, path, false);
    } else {
        const std::vector<int> intCounts(countList.begin(), countList.end());
        StrokePolylines(m_backend.get(), m_state, m_devicePoints, nullptr, points, intCounts.data(), polylineCount);
    }
    return TRUE;
}

BOOL CDC::Arc(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY)
{
    if (!m_backend) {
        return FALSE;
    }
    const CPoint points[4] = {{left, top}, {right, bottom}, {startX, startY}, {endX, endY}};
    Record("Arc", points, 4);
    // The curve runs through the outer pixels of the box, so its rectangle is one smaller each
    // way: a box 10 pixels wide from 0 gives a curve from 0 to 9. The start and end points are
    // mapped as well, so the arc is cut in device space.
    const QRect box = DeviceRect(left, top, right, bottom);
    const QPainterPath path = DcGeometry::ArcPath(QRectF(box.adjusted(0, 0, -1, -1)), Device(points[2]),
                                                  Device(points[3]));
    Shape(path, path, false);
    return TRUE;
}

BOOL CDC::Arc(const CRect* rect, CPoint start, CPoint end)
{
    return rect != nullptr && Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

// Draws a line from the current position to the start of an arc around (x, y), then the arc as a
// chain of short lines, and leaves the position at the arc's end. Infinite or NaN angles are
// refused before they are rounded for the record.
BOOL CDC::AngleArc(int x, int y, DWORD radius, float startAngle, float sweepAngle)
{
    if (!m_backend || radius > 0x7FFFFFFFu || !std::isfinite(startAngle) || !std::isfinite(sweepAngle)) {
        return FALSE;
    }
    const CPoint centre(x, y);
    // The record holds integers, so angles are stored in thousandths: 22.5 becomes 22500. The
    // radius check above makes its cast to LONG lossless.
    Record("AngleArc", &centre, 1, {static_cast<LONG>(radius), static_cast<LONG>(std::lround(startAngle * 1000)),
                                    static_cast<LONG>(std::lround(sweepAngle * 1000))});
    const std::vector<QPointF> logical = DcGeometry::AngleArcPoints(x, y, radius, startAngle, sweepAngle);
    QPainterPath path(Device(Position()));
    for (const QPointF& point : logical) {
        const QPointF device = Device(point.x(), point.y());
        path.lineTo(device);
        // An open path must carry on its current figure, so the points are appended to m_path
        // directly. The local path begins with a move of its own and is for stroking outside a
        // path.
        if (m_pathState == PathState::Open) {
            m_path.lineTo(device);
        }
    }
    if (m_pathState != PathState::Open) {
        Shape(path, path, false);
    }
    // Relies on AngleArcPoints giving at least one point. The end is rounded to whole logical
    // units, so a following LineTo starts from the rounded point.
    const QPointF last = logical.back();
    MovePositionTo(CPoint(static_cast<LONG>(std::lround(last.x())), static_cast<LONG>(std::lround(last.y()))));
    return TRUE;
}

BOOL CDC::PolyBezier(const CPoint* points, int count)
{
    // One start point is followed by three points per curve, so 4, 7 or 10 points are accepted and
    // 5 or 6 are refused.
    if (points == nullptr || count < 4 || (count - 1) % 3 != 0 || !m_backend) {
        return FALSE;
    }
    Record("PolyBezier", points, count);
    QPainterPath path(Device(points[0]));
    // With 7 points the rounds start at 1 and 4. Each takes two control points and an end point,
    // and that end is where the next curve begins.
    for (int i = 1; i + 2 < count; i += 3) {
        path.cubicTo(Device(points[i]), Device(points[i + 1]), Device(points[i + 2]));
    }
    Shape(path, path, false);
    return TRUE;
}

BOOL CDC::PolyBezierTo(const CPoint* points, int count)
{
    // The current position serves as the start point, so the count is a plain multiple of three:
    // 3, 6 or 9.
    if (points == nullptr || count < 3 || count % 3 != 0 || !m_backend) {
        return FALSE;
    }
    const CPoint from = Position();
    Record("PolyBezierTo", points, count, {from.x, from.y});
    QPainterPath path(Device(from));
    for (int i = 0; i + 2 < count; i += 3) {
        path.cubicTo(Device(points[i]), Device(points[i + 1]), Device(points[i + 2]));
        // As in AngleArc, an open path is extended in place so that the curves join the figure
        // already begun.
        if (m_pathState == PathState::Open) {
            m_path.cubicTo(Device(points[i]), Device(points[i + 1]), Device(points[i + 2]));
        }
    }
    if (m_pathState != PathState::Open) {
        Shape(path, path, false);
    }
    MovePositionTo(points[count - 1]);
    return TRUE;
}

// Two points are enough here, giving a closed line with no area. The fill mode goes into the
// record because it decides which parts of a self-crossing polygon are filled.
BOOL CDC::Polygon(const CPoint* points, int count)
{
    if (points == nullptr || count < 2 || count > CRgn::kMaxPolygonPoints || !m_backend) {
        return FALSE;
    }
    Record("Polygon", points, count, {m_state.polyFillMode});
    QPainterPath path(Device(points[0]));
    for (int i = 1; i < count; ++i) {
        path.lineTo(Device(points[i]));
    }
    // Joins the last point to the first, so callers need not repeat the starting point.
    path.closeSubpath();
    Shape(path, path, true);
    return TRUE;
}

BOOL CDC::PolyPolygon(const CPoint* points, const int* counts, int polygonCount)
{
    if (points == nullptr || counts == nullptr || polygonCount <= 0 || !m_backend) {
        return FALSE;
    }
    std::vector<LONG> countList;
    long long total = 0;
    for (int i = 0; i < polygonCount; ++i) {
        if (counts[i] < 2 || counts[i] > CRgn::kMaxPolygonPoints) {
            return FALSE;
        }
        total += counts[i];
        countList.push_back(counts[i]);
    }
    if (total > CRgn::kMaxPolygonPoints) {
        return FALSE;
    }
    Record("PolyPolygon", points, static_cast<int>(total), {m_state.polyFillMode}, countList);
    // One path holds the whole set, so the polygons reach Shape as a single area and not as fills
    // laid one over another.
    QPainterPath path;
    const CPoint* cursor = points;
    for (LONG count : countList) {
        path.moveTo(Device(cursor[0]));
        for (LONG k = 1; k < count; ++k) {
            path.lineTo(Device(cursor[k]));
        }
        path.closeSubpath();
        cursor += count;
    }
    Shape(path, path, true);
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    if (!m_backend) {
        return FALSE;
    }
    const CPoint corners[2] = {{left, top}, {right, bottom}};
    Record("Rectangle", corners, 2);
    const QRect box = DeviceRect(left, top, right, bottom);
    // An empty box has been recorded and counts as success, but nothing is drawn or added to a
    // path.
    if (box.width() <= 0 || box.height() <= 0) {
        return TRUE;
    }
    // The outline runs through the box's outer pixels; a one-pixel outline
    // leaves the fill the pixels inside it, so that each pixel is drawn once.
    QPainterPath outline;
    outline.addRect(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1));
    // A pen that draws nothing, or one wider than a pixel, leaves the fill at the full box;
    // shrinking it without a pen would leave an unpainted rim.
    const bool thinOutline = m_state.pen.DashStyle() != PS_NULL
                          && PainterBackend::MakePen(m_state).widthF() <= 1.0;
    QPainterPath fill;
    // For a 10 x 6 box at the origin, the outline runs from 0 to 9 and 0 to 5, and a thin pen
    // leaves an 8 x 4 fill starting at (1, 1).
    fill.addRect(thinOutline ? QRectF(box.adjusted(1, 1, -1, -1)) : QRectF(box));
    // A path takes just the outline; the separate fill rectangle matters for direct painting
    // alone.
    if (m_pathState == PathState::Open) {
        m_path.addPath(outline);
        return TRUE;
    }
    if (m_backend->Paints()) {
        m_backend->DrawShape(m_state, &fill, &outline);
    }
    return TRUE;
}

BOOL CDC::Rectangle(const CRect* rect)
{
    return rect != nullptr && Rectangle(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    if (!m_backend) {
        return FALSE;
    }
    const CPoint corners[2] = {{left, top}, {right, bottom}};
    Record("Ellipse", corners, 2);
    const QRect box = DeviceRect(left, top, right, bottom);
    if (box.width() <= 0 || box.height() <= 0) {
        return TRUE;
    }
    QPainterPath path;
    // One less than the box each way, as in Rectangle, so the curve touches the last pixel column
    // and row and not the ones beyond. Here fill and outline share the same path.
    path.addEllipse(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1));
    Shape(path, path, true);
    return TRUE;
}

BOOL CDC::Ellipse(const CRect* rect)
{
    return rect != nullptr && Ellipse(rect->left, rect->top, rect->right, rect->bottom);
}

// Fills with the brush passed in, not the selected one, and draws no outline. A brush that has not
// been created makes the call do nothing, without a record.
void CDC::FillRect(const CRect* rect, CBrush* brush)
{
    if (rect == nullptr || brush == nullptr || brush->GetSafeHandle() == nullptr || !m_backend) {
        return;
    }
    const CPoint corners[2] = {rect->TopLeft(), rect->BottomRight()};
    Record("FillRect", corners, 2, {static_cast<LONG>(brush->GetSpec().lbColor)});
    if (m_backend->Paints()) {
        m_backend->FillRect(m_state, DeviceRect(rect->left, rect->top, rect->right, rect->bottom),
                            brush->GetSpec(), PATCOPY);
    }
}

void CDC::FillSolidRect(const CRect* rect, COLORREF color)
{
    // The temporary brush needs to live just for this call. The fill is recorded under the name
    // FillRect.
    CBrush brush(color);
    FillRect(rect, &brush);
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    if (!m_backend) {
        return FALSE;
    }
    const CPoint corner(x, y);
    Record("PatBlt", &corner, 1, {width, height, static_cast<LONG>(rop)});
    if (m_backend->Paints()) {
        // The far edges are added in 64 bits, so a large x plus width does not wrap before
        // DeviceRect maps it.
        const long long right = static_cast<long long>(x) + width;
        const long long bottom = static_cast<long long>(y) + height;
        // Unlike FillRect, this uses the selected brush, and rop decides how it combines with what
        // is there.
        m_backend->FillRect(m_state, DeviceRect(x, y, right, bottom), m_state.brush, rop);
    }
    return TRUE;
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    if (region == nullptr || region->GetSafeHandle() == nullptr || brush == nullptr
        || brush->GetSafeHandle() == nullptr || !m_backend) {
        return FALSE;
    }
    CRect box;
    region->GetRgnBox(&box);
    // Just the bounding box is recorded, so two regions of different shape but equal bounds leave
    // the same record.
    Record("FillRgn", nullptr, 0, {box.left, box.top, box.right, box.bottom});
    if (m_backend->Paints()) {
        // The rectangles go to the backend without passing through DeviceRect: a region is taken
        // to be in device pixels, whatever the mapping is.
        for (const QRect& rect : region->GetRegion()) {
            m_backend->FillRect(m_state, rect, brush->GetSpec(), PATCOPY);
        }
    }
    return TRUE;
}

// --- Paths ----------------------------------------------------------------------

BOOL CDC::BeginPath()
{
    if (!m_backend) {
        return FALSE;
    }
    // The path starts at the current position, so a LineTo can follow without a MoveTo. A path
    // left from before is discarded, whether open or closed.
    m_path = QPainterPath(Device(Position()));
    m_pathState = PathState::Open;
    return TRUE;
}

// Ends the collecting of geometry but keeps it in m_path. From here drawing calls no longer add to
// the path, and the stroke, fill and region calls accept it.
BOOL CDC::EndPath()
{
    if (m_pathState != PathState::Open) {
        return FALSE;
    }
    m_pathState = PathState::Closed;
    return TRUE;
}

// Succeeds in every state, even with no path. The calls that use up a path also end with this
// reset.
BOOL CDC::AbortPath()
{
    m_path = QPainterPath();
    m_pathState = PathState::None;
    return TRUE;
}

BOOL CDC::CloseFigure()
{
    if (m_pathState != PathState::Open) {
        return FALSE;
    }
    // Adds the closing line to the path but leaves the current position where it was.
    m_path.closeSubpath();
    return TRUE;
}

BOOL CDC::StrokePath()
{
    if (m_pathState != PathState::Closed) {
        return FALSE;
    }
    Record("StrokePath", nullptr, 0);
    // Copied first because AbortPath empties m_path. The state is back to None before Shape runs,
    // and a second StrokePath fails until another path has been built and ended.
    const QPainterPath path = m_path;
    AbortPath();
    Shape(path, path, false);
    return TRUE;
}

BOOL CDC::FillPath()
{
    if (m_pathState != PathState::Closed) {
        return FALSE;
    }
    Record("FillPath", nullptr, 0);
    const QPainterPath path = m_path;
    AbortPath();
    if (m_backend->Paints()) {
        QPainterPath fill = path;
        // The rule is set on a copy handed straight to the backend; the null outline keeps the pen
        // out, which Shape is not asked to do here.
        fill.setFillRule(m_state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        m_backend->DrawShape(m_state, &fill, nullptr);
    }
    return TRUE;
}

BOOL CDC::StrokeAndFillPath()
{
    if (m_pathState != PathState::Closed) {
        return FALSE;
    }
    Record("StrokeAndFillPath", nullptr, 0);
    const QPainterPath path = m_path;
    AbortPath();
    Shape(path, path, true);
    return TRUE;
}

// Turns the closed path into a region, with the fill mode deciding what counts as inside. On
// failure neither the region nor the path is changed.
BOOL CDC::TakePathRegion(QRegion* region)
{
    if (region == nullptr || m_pathState != PathState::Closed) {
        return FALSE;
    }
    *region = DcGeometry::RegionFromPath(m_path, m_state.polyFillMode == WINDING ? Qt::WindingFill
                                                                                : Qt::OddEvenFill);
    AbortPath();
    return TRUE;
}

// --- Bitmaps --------------------------------------------------------------------

BOOL CDC::PutImage(int x, int y, int width, int height, const QImage& image, int xSrc, int ySrc,
                   int srcWidth, int srcHeight, ImageTransfer transfer)
{
    // Both callers have checked m_backend, which is used below without a test. The opposite
    // corners are mapped separately, so a negative size or a flipping axis shows as swapped
    // corners, from which FitTransfer can tell mirroring.
    const QPointF corner1 = Device(CPoint(x, y));
    // Added as doubles, since x plus width may not fit an int.
    const QPointF corner2 = Device(static_cast<double>(x) + width, static_cast<double>(y) + height);
    DcGeometry::Transfer fitted;
    if (!DcGeometry::FitTransfer(corner1, corner2, QRect(xSrc, ySrc, srcWidth, srcHeight), image.rect(),
                                 &fitted)) {
        return TRUE;   // nothing of the source is inside the image
    }
    // transfer is this function's own copy, so setting the mirror flags does not affect the
    // caller's.
    transfer.mirrorX = fitted.mirrorX;
    transfer.mirrorY = fitted.mirrorY;
    m_backend->DrawImage(m_state, fitted.target, image, fitted.source, transfer);
    return TRUE;
}

// Common route for copies from another context; name is the call's name in the record. The order
// of checks matters: a backend that does not paint reports success before the source is looked at,
// while a painting one fails without a source image.
BOOL CDC::Blit(const char* name, int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
               int srcWidth, int srcHeight, const ImageTransfer& transfer)
{
    if (!m_backend) {
        return FALSE;
    }
    const CPoint corners[2] = {{x, y}, {xSrc, ySrc}};
    Record(name, corners, 2, {width, height, srcWidth, srcHeight, static_cast<LONG>(transfer.rop),
                              transfer.constantAlpha});
    if (!m_backend->Paints()) {
        return TRUE;
    }
    if (source == nullptr || !source->m_backend || source->m_backend->Image() == nullptr) {
        return FALSE;
    }
    // The source's own mapping turns its logical rectangle into pixels.
    const CPoint s1 = source->m_state.mapping.LPtoDP(CPoint(xSrc, ySrc));
    // Both corners are mapped and the size is their difference: under a doubling source mapping, x
    // 10 with width 5 becomes pixels 20 to 30, a width of 10. The clamp keeps the far corner
    // within an int before mapping.
    const CPoint s2 = source->m_state.mapping.LPtoDP(
        CPoint(static_cast<LONG>(std::clamp<long long>(static_cast<long long>(xSrc) + srcWidth, INT_MIN, INT_MAX)),
               static_cast<LONG>(std::clamp<long long>(static_cast<long long>(ySrc) + srcHeight, INT_MIN, INT_MAX))));
    const QImage& image = *source->m_backend->Image();
    return PutImage(x, y, width, height, image, s1.x, s1.y, s2.x - s1.x, s2.y - s1.y, transfer);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    // These operations use no source pixels, so source may be null for them. They are recorded as
    // PatBlt.
    if (rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS) {
        return PatBlt(x, y, width, height, rop);
    }
    ImageTransfer transfer;
    transfer.rop = rop;
    // The same logical size is used on both sides, yet the pixels are still scaled if the two
    // contexts have different mappings.
    return Blit("BitBlt", x, y, width, height, source, xSrc, ySrc, width, height, transfer);
}

// Negative sizes are let through here, unlike in AlphaBlend, and a source rectangle partly outside
// the image is fitted later and not refused.
BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                     int srcWidth, int srcHeight, DWORD rop)
{
    ImageTransfer transfer;
    transfer.rop = rop;
    return Blit("StretchBlt", x, y, width, height, source, xSrc, ySrc, srcWidth, srcHeight, transfer);
}

BOOL CDC::AlphaBlend(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                     int srcWidth, int srcHeight, BLENDFUNCTION blend)
{
    // Blending takes no mirrored sizes and no source outside the source surface.
    if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0 || blend.BlendOp != AC_SRC_OVER) {
        return FALSE;
    }
    if (source != nullptr && source->m_backend) {
        const QRect sourceRect(xSrc, ySrc, srcWidth, srcHeight);
        // On a 100 x 100 surface, a source at x 60 with width 50 is refused because it would end
        // at column 109.
        if (!QRect(QPoint(0, 0), source->Facts().pixels).contains(sourceRect)) {
            return FALSE;
        }
    }
    ImageTransfer transfer;
    transfer.constantAlpha = blend.SourceConstantAlpha;
    // Per-pixel alpha is used only if this flag is set; the constant alpha is passed on either
    // way.
    transfer.sourceAlpha = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    return Blit("AlphaBlend", x, y, width, height, source, xSrc, ySrc, srcWidth, srcHeight, transfer);
}

int CDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
                       int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    // With unknown sizes the decoder has no limits to check against, so the caller must supply as
    // much data as the header describes.
    return StretchDIBits(x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, bits, DibDecoder::kUnknownSize,
                         info, DibDecoder::kUnknownSize, usage, rop);
}

// Returns the number of source rows asked for, or GDI_ERROR when the arguments or the bitmap data
// cannot be used.
int CDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
                       int srcHeight, const void* bits, std::size_t bitsSize, const BITMAPINFO* info,
                       std::size_t infoSize, UINT usage, DWORD rop)
{
    if (!m_backend || usage != DIB_RGB_COLORS || info == nullptr || bits == nullptr) {
        return GDI_ERROR;
    }
    const CPoint corners[2] = {{x, y}, {xSrc, ySrc}};
    Record("StretchDIBits", corners, 2, {width, height, srcWidth, srcHeight, info->bmiHeader.biWidth,
                                         info->bmiHeader.biHeight, info->bmiHeader.biBitCount});
    // Decoded even for a backend that does not paint, so bad data gives the same error everywhere.
    const QImage image = DibDecoder::Decode(info, bits, infoSize, bitsSize, false, nullptr);
    if (image.isNull()) {
        return GDI_ERROR;
    }
    if (!m_backend->Paints()) {
        return std::abs(srcHeight);
    }
    // Bottom-up bitmaps count source rows from their lower edge.
    long long top = ySrc;
    // In a bottom-up image 100 rows high, ySrc 10 with 20 rows means rows 70 to 89 from the top. A
    // negative biHeight marks a top-down image, whose ySrc is used as it is.
    if (info->bmiHeader.biHeight > 0) {
        top = static_cast<long long>(image.height()) - ySrc - srcHeight;
    }
    ImageTransfer transfer;
    transfer.rop = rop;
    // Limiting to half the int range leaves room for the height that is added to this row when the
    // source rectangle is formed.
    const int sourceTop = static_cast<int>(std::clamp<long long>(top, INT_MIN / 2, INT_MAX / 2));
    PutImage(x, y, width, height, image, xSrc, sourceTop, srcWidth, srcHeight, transfer);
    // The full height is reported even if the source rectangle missed the image and nothing was
    // drawn.
    return std::abs(srcHeight);
}
