/*
 * Keeps a straight segment as two end points and derives its line elements and surrounding
 * rectangle from them. Changes to the position or size of the line store new ends and then go
 * through Rebuild, which calls LineElementsChanged and measures the rectangle unless the line is
 * empty. Copies take the ends and the base data over without that step. The rectangle tests, the
 * conversion to a polyline and the mirroring work on the ends directly, and NormalizeSline
 * supplies the end order used for the sides of a rectangle.
 */
#include "figures/elements/CDSline.h"

#include "figures/elements/CDCline.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/CGeometry.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <utility>

VRD_IMPLEMENT_SERIAL(CDSline, CFigureData, 1)

CDSline::CDSline(double startX, double startY, double endX, double endY)
    : CDSline(CDPoint(startX, startY), CDPoint(endX, endY))
{
}

CDSline::CDSline(const CDPoint& start, const CDPoint& end) : m_start(start), m_end(end)
{
    Rebuild();
}

CDSline::CDSline(double startX, double startY, double endX, double endY, UINT layer, UINT color, UINT penType,
                 UINT penWidth, int select)
    : CDSline(CDPoint(startX, startY), CDPoint(endX, endY), layer, color, penType, penWidth, select)
{
}

CDSline::CDSline(const CDPoint& start, const CDPoint& end, UINT layer, UINT color, UINT penType, UINT penWidth,
                 int select)
    : CFigureData(layer, color, penType, penWidth, 1, select), m_start(start), m_end(end)
{
    // The ends are already set by the initializer list, as Rebuild needs them for the empty test
    // and the rectangle.
    Rebuild();
}

CDSline::CDSline(const CDSline& other) : CFigureData(other), m_start(other.m_start), m_end(other.m_end) {}

CDSline& CDSline::operator=(const CDSline& other)
{
    Copy(other);
    return *this;
}

void CDSline::SetDSline(double startX, double startY, double endX, double endY)
{
    SetDSline(CDPoint(startX, startY), CDPoint(endX, endY));
}

void CDSline::SetDSline(const CDPoint& start, const CDPoint& end)
{
    m_start = start;
    m_end = end;
    Rebuild();
}

void CDSline::SetDSline(double startX, double startY, double endX, double endY, UINT layer, UINT color,
                        UINT penType, UINT penWidth, int select)
{
    SetDSline(CDPoint(startX, startY), CDPoint(endX, endY), layer, color, penType, penWidth, select);
}

void CDSline::SetDSline(const CDPoint& start, const CDPoint& end, UINT layer, UINT color, UINT penType,
                        UINT penWidth, int select)
{
    // The codes are stored first; the form without codes then sets the ends and rebuilds.
    SetLineAttribute(layer, color, penType, penWidth, select);
    SetDSline(start, end);
}

void CDSline::SetDSlineEmpty()
{
    m_start = CDPoint();
    m_end = CDPoint();
    // Rebuild sets a rectangle only for a line that is not empty, so the derived data is cleared
    // directly here, and the attributes return to fixed values.
    SetDrawElementsEmpty();
    SetAllAttribute(1, 1, 1, 1, 1, 0);
    CircumRect().SetDRectEmpty();
}

double CDSline::Length() const { return CGeometry().GetLineLength(m_start, m_end); }

CDPoint CDSline::PtProportSline(double ratio) const
{
    // Ratio 0 gives the start and 1 the end. The ratio is not limited: from (0,0) to (10,20), 0.25
    // gives (2.5,5) and 1.5 gives (15,30), beyond the end.
    return CDPoint(m_start.X() + (m_end.X() - m_start.X()) * ratio, m_start.Y() + (m_end.Y() - m_start.Y()) * ratio);
}

BOOL CDSline::PtOnLine(const CDPoint& point) const { return CGeometry().PtOnSegment(m_start, m_end, point); }

CDPoint CDSline::MoveStartPt(const CDPoint& point)
{
    const CDPoint old = m_start;
    // A point equal to either end is refused, so a move cannot collapse the line. The former start
    // is returned in both cases, so the result does not tell whether the line moved.
    if (point != m_start && point != m_end) {
        m_start = point;
        Rebuild();
    }
    return old;
}

CDPoint CDSline::MoveEndPt(const CDPoint& point)
{
    const CDPoint old = m_end;
    if (point != m_start && point != m_end) {
        m_end = point;
        Rebuild();
    }
    return old;
}

BOOL CDSline::NormalizeSline()
{
    // The start becomes the end with the smaller X, or the smaller Y when the X values agree
    // within the tolerance. (5,0) to (2,3) is exchanged because dx is 3; (2,7) to (2,3) because
    // the line is vertical and runs towards smaller Y. TRUE means exchanged.
    const double dx = m_start.X() - m_end.X();
    const bool swap = dx >= Geo::kTolerance || (Geo::IsZero(dx) && m_start.Y() - m_end.Y() >= Geo::kTolerance);
    if (!swap) {
        return FALSE;
    }
    std::swap(m_start, m_end);
    return TRUE;
}

CDSline& CDSline::operator+=(const CDSize& d)
{
    // Both ends move by the same distance, so length and angle stay, and the rebuild follows once
    // after both.
    m_start += d;
    m_end += d;
    Rebuild();
    return *this;
}

CDSline& CDSline::operator-=(const CDSize& d)
{
    m_start -= d;
    m_end -= d;
    Rebuild();
    return *this;
}

CDSline CDSline::operator+(const CDSize& d) const
{
    return CDSline(m_start + d, m_end + d, LayerCode(), ColorCode(), TypeCode(), WidthCode(), IsDataSelect());
}

CDSline CDSline::operator-(const CDSize& d) const
{
    return CDSline(m_start - d, m_end - d, LayerCode(), ColorCode(), TypeCode(), WidthCode(), IsDataSelect());
}

CDCline CDSline::ConvertCline() const
{
    CDPointArray points;
    // An empty line gives a polyline without points that still carries this line's attributes.
    if (!IsSlineEmpty()) {
        points.Add(m_start);
        points.Add(m_end);
    }
    CDCline polyline(points, LayerCode(), ColorCode(), TypeCode(), WidthCode(), IsDataSelect());
    return polyline;
}

CDCline CDSline::ConvertCline(const CDSline& other) const
{
    if (IsSlineEmpty()) {
        return other.ConvertCline();
    }
    if (other.IsSlineEmpty()) {
        return ConvertCline();
    }
    CDPointArray points;
    auto take = [&points](const CDPoint& a, const CDPoint& b, const CDPoint& c) {
        points.Add(a);
        points.Add(b);
        points.Add(c);
    };
    // The shared end goes in the middle: (0,0) to (5,0) and (5,0) to (5,5) give (0,0), (5,0),
    // (5,5). The first match wins, so two equal lines from A to B give B, A, B. Without a shared
    // end the polyline has no points. The attributes come from this line.
    if (m_start == other.m_start) {
        take(m_end, m_start, other.m_end);
    } else if (m_start == other.m_end) {
        take(m_end, m_start, other.m_start);
    } else if (m_end == other.m_start) {
        take(m_start, m_end, other.m_end);
    } else if (m_end == other.m_end) {
        take(m_start, m_end, other.m_start);
    }
    return CDCline(points, LayerCode(), ColorCode(), TypeCode(), WidthCode(), IsDataSelect());
}

void CDSline::Copy(const CDSline& other)
{
    if (this == &other) {
        return;
    }
    CFigureData::Copy(other);
    m_start = other.m_start;
    m_end = other.m_end;
}

BOOL CDSline::Equals(const CDSline& other) const
{
    // The order of the ends counts: the same segment stored the other way round is not equal.
    return m_start == other.m_start && m_end == other.m_end && CFigureData::Equals(other) ? TRUE : FALSE;
}

BOOL CDSline::IsDataEmpty() const
{
    if (IsSlineEmpty()) {
        return TRUE;
    }
    // A line with two distinct ends still counts as empty while its stored rectangle is empty.
    return GetCircumRect().IsDRectEmpty();
}

void CDSline::RotatePoint(const CDPoint& centre, double angle)
{
    CGeometry geo;
    geo.RotatePoint(angle, centre, m_start);
    geo.RotatePoint(angle, centre, m_end);
    Rebuild();
}

void CDSline::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    if (a != b) {
        CGeoLine geo;
        // Half a turn about the foot of the perpendicular mirrors a point: with the X axis as
        // mirror, (3,4) has its foot at (3,0) and lands on (3,-4). Equal points a and b define no
        // axis, so the ends then stay as they are.
        for (CDPoint* point : {&m_start, &m_end}) {
            CDPoint foot;
            if (geo.PtPerpendicToLine(a, b, *point, foot)) {
                geo.RotatePoint(180.0, foot, *point);
            }
        }
    }
    Rebuild();
}

void CDSline::ModifySize(const CDPoint& base, double ratio)
{
    CGeometry geo;
    geo.MovePtMagnif(ratio, base, m_start);
    geo.MovePtMagnif(ratio, base, m_end);
    Rebuild();
}

void CDSline::Resize(const CDPoint& base, double ratioX, double ratioY)
{
    CGeometry geo;
    // The pair carries one ratio for each axis, so unequal ratios change the slope of the line as
    // well as its length.
    const CDSize ratios(ratioX, ratioY);
    geo.MovePtMagnif(ratios, base, m_start);
    geo.MovePtMagnif(ratios, base, m_end);
    Rebuild();
}

BOOL CDSline::LineInRect(const CDRect& rect) const
{
    // A rectangle is convex, so with both ends inside the whole segment is inside.
    return !IsSlineEmpty() && rect.PtInDRect(m_start) && rect.PtInDRect(m_end) ? TRUE : FALSE;
}

BOOL CDSline::LineOnRect(const CDRect& rect) const
{
    if (IsSlineEmpty()) {
        return FALSE;
    }
    const double xs = m_start.X(), ys = m_start.Y(), xe = m_end.X(), ye = m_end.Y();
    // Both ends beyond the same side rule out a hit without any intersection work. This relies on
    // Left not exceeding Right and Top not exceeding Bottom.
    if ((xs < rect.Left() && xe < rect.Left()) || (xs > rect.Right() && xe > rect.Right())
        || (ys < rect.Top() && ye < rect.Top()) || (ys > rect.Bottom() && ye > rect.Bottom())) {
        return FALSE;
    }
    if (LineInRect(rect)) {
        return TRUE;
    }
    const CDPoint topLeft(rect.Left(), rect.Top());
    const CDPoint topRight(rect.Right(), rect.Top());
    const CDPoint bottomLeft(rect.Left(), rect.Bottom());
    const CDPoint bottomRight(rect.Right(), rect.Bottom());
    // What remains may still miss: against a rectangle from (0,0) to (10,10), the line (-5,8) to
    // (3,14) passes the test above but runs by the corner, so the edges have to decide.
    const CDSline edges[] = {CDSline(topLeft, topRight), CDSline(topRight, bottomRight),
                             CDSline(bottomLeft, bottomRight), CDSline(topLeft, bottomLeft)};
    CGeoLine geo;
    for (const CDSline& edge : edges) {
        CDSline normalized(edge);
        normalized.NormalizeSline();
        if (geo.IsIntersected(*this, normalized)) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CDSline::DrawShape(CDC* pDC, const UINT&, const UINT&, const UINT&, int tipMarkers, COLORREF, int, COLORREF)
{
    if (IsSlineEmpty()) {
        return FALSE;
    }
    // The fill argument is 0, as a segment encloses no area. Tip markers follow only when the line
    // itself was drawn.
    if (!DrawDevicePolylines(pDC, SolidCall::lineTo, 0)) {
        return FALSE;
    }
    if (tipMarkers) {
        DrawTipMarkers(pDC);
    }
    return TRUE;
}

void CDSline::Serialize(CArchive& ar)
{
    CFigureData::Serialize(ar);
    m_start.Serialize(ar);
    m_end.Serialize(ar);
    // Loading writes the ends directly, past the setters, so the line elements have to be told of
    // the change here.
    if (ar.IsLoading()) {
        LineElementsChanged();
    }
}

void CDSline::InitializeLineElements()
{
    WriteLineElements(LineElementsRef());
}

bool CDSline::WriteLineElements(CDPointArray& points) const
{
    // The array is set to exactly two points, start first. LineElementsToWrite must return the
    // same number.
    points.SetSize(2);
    points[0] = m_start;
    points[1] = m_end;
    return true;
}

qsizetype CDSline::LineElementsToWrite() const { return 2; }

void CDSline::WriteDevicePoints(UINT wndScale, double factor, std::vector<CPoint>& points) const
{
    points.resize(2);
    points[0] = ScaledToWnd(wndScale, factor, m_start);
    points[1] = ScaledToWnd(wndScale, factor, m_end);
}

void CDSline::SetCircumRect()
{
    const double sx = m_start.X(), sy = m_start.Y(), ex = m_end.X(), ey = m_end.Y();
    double left = sx, top = sy, right = ex, bottom = ey;
    // A vertical line would have a rectangle of no width, so it is widened by 1 on both sides:
    // (4,2) to (4,9) gives left 3, top 2, right 5, bottom 9. A horizontal line is treated alike in
    // height: (0,5) to (10,5) gets top 4 and bottom 6.
    if (Geo::IsZero(ex - sx)) {
        left = sx - 1.0;
        right = ex + 1.0;
        if (left - right >= Geo::kTolerance) {
            std::swap(left, right);
        }
    } else {
        if (Geo::IsZero(ey - sy)) {
            top = sy - 1.0;
            bottom = ey + 1.0;
        }
        // The ends may run either way, but the rectangle needs its smaller X at the left: (8,2) to
        // (3,6) gives left 3 and right 8.
        if (sx - ex >= Geo::kTolerance) {
            std::swap(left, right);
        }
    }
    if (top - bottom >= Geo::kTolerance) {
        std::swap(top, bottom);
    }
    SetCircumRectValue(CDRect(left, top, right, bottom));
}

void CDSline::Rebuild()
{
    LineElementsChanged();
    if (!IsSlineEmpty()) {
        SetCircumRect();
    }
}

std::array<CDSline, 4> RectangleSides(const CDRect& rect)
{
    const CDPoint topLeft(rect.Left(), rect.Top());
    const CDPoint topRight(rect.Right(), rect.Top());
    const CDPoint bottomLeft(rect.Left(), rect.Bottom());
    const CDPoint bottomRight(rect.Right(), rect.Bottom());
    // The order is top, right, bottom, left, and callers that index the array depend on it.
    // Normalizing changes only which end of a side is the start, not its place in the array.
    std::array<CDSline, 4> sides{CDSline(topLeft, topRight), CDSline(topRight, bottomRight),
                                 CDSline(bottomLeft, bottomRight), CDSline(topLeft, bottomLeft)};
    for (CDSline& side : sides) {
        side.NormalizeSline();
    }
    return sides;
}
