/*
 * Holds a curve as a chain of cubic Bezier segments in one control point array, with m_number
 * mirroring the array size and m_openClose telling whether the ends meet. Setting a full point
 * array goes through TakePoints, which brings all three into step, and then SetCircumRect, which
 * samples the curve for its extent. InitializeDrawElements must run before DrawShape: it converts
 * the control points to device points, and DrawShape hands these to the device only when their
 * count matches m_number. The sampling for the rectangle and for the crossing test shares BezierPt
 * and SegmentCount.
 */
#include "figures/elements/CDSpline.h"

#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <algorithm>
#include <vector>

VRD_IMPLEMENT_SERIAL(CDSpline, CFigureData, 1)

// --- Construction and setting ---

CDSpline::CDSpline(const CDPointArray& points)
{
    // Seven points are accepted as two segments, while 5 or 6 leave the members at their defaults.
    // A single point also passes, as a start point without a segment.
    if (IsWholeSegments(points.GetSize())) {
        TakePoints(points);
        SetCircumRect();
    }
}

CDSpline::CDSpline(const CDPointArray& points, UINT layer, UINT color, UINT penType, UINT penWidth, int select)
    : CFigureData(layer, color, penType, penWidth, 1, select)
{
    if (IsWholeSegments(points.GetSize())) {
        TakePoints(points);
        SetCircumRect();
    }
}

CDSpline::CDSpline(const CDSpline& other) : CFigureData(other)
{
    if (!other.m_points.IsEmpty()) {
        m_openClose = other.m_openClose;
        m_number = other.m_number;
        m_points = other.m_points;
    }
}

CDSpline& CDSpline::operator=(const CDSpline& other)
{
    Copy(other);
    return *this;
}

void CDSpline::SetDSpline(const CDPointArray& points)
{
    // Emptying first also resets the codes to 1 and the selection to 0, so this form does not keep
    // the element's earlier attributes, and a refused point count leaves it empty.
    SetDSplineEmpty();
    if (IsWholeSegments(points.GetSize())) {
        TakePoints(points);
        SetCircumRect();
    }
}

void CDSpline::SetDSpline(const CDPointArray& points, UINT layer, UINT color, UINT penType, UINT penWidth,
                          int select)
{
    SetDSplineEmpty();
    // The attributes come after the emptying, which would overwrite them with 1; they stay set
    // even when the point count is refused.
    SetLineAttribute(layer, color, penType, penWidth, select);
    if (IsWholeSegments(points.GetSize())) {
        TakePoints(points);
        SetCircumRect();
    }
}

void CDSpline::SetDSplineEmpty()
{
    m_openClose = 1;
    m_number = 0;
    m_points.RemoveAll();
    SetDrawElementsEmpty();
    SetAllAttribute(1, 1, 1, 1, 1, 0);
    CircumRect().SetDRectEmpty();
}

// --- Queries ---

BOOL CDSpline::LinePts(CDPointArray& points) const
{
    if (m_points.IsEmpty()) {
        return FALSE;
    }
    points = m_points;
    return TRUE;
}

// --- Editing ---

BOOL CDSpline::ChangeLinePts(const CDPointArray& points)
{
    // Only a spline that already has points can be changed, and a refused array leaves it
    // untouched. The codes are kept, unlike in SetDSpline.
    if (m_points.IsEmpty() || !IsWholeSegments(points.GetSize())) {
        return FALSE;
    }
    TakePoints(points);
    SetCircumRect();
    return TRUE;
}

// Starts a curve under construction: one point makes no segment, so the rectangle waits until
// AddElement supplies the first handles and end point.
BOOL CDSpline::AddStartPoint(const CDPoint& point)
{
    if (!m_points.IsEmpty()) {
        return FALSE;
    }
    m_points.Add(point);
    m_number = 1;
    m_openClose = 1;
    return TRUE;
}

BOOL CDSpline::AddElement(const CDPointArray& points)
{
    // The first new point must differ from the present end, and the loop below refuses equal
    // neighbours. These tests run before Append, so a refusal changes nothing. The array must hold
    // a multiple of three points, since DrawShape accepts only 1 + 3k in total.
    if (m_points.IsEmpty() || points.IsEmpty() || points[0] == EndPt()) {
        return FALSE;
    }
    for (qsizetype i = 1; i < points.GetSize(); ++i) {
        if (points[i] == points[i - 1]) {
            return FALSE;
        }
    }
    m_points.Append(points);
    m_number = static_cast<int>(m_points.GetSize());
    UpdateOpenClose();
    SetCircumRect();
    return TRUE;
}

BOOL CDSpline::DelStartPoint()
{
    if (m_points.GetSize() != 1) {
        return FALSE;
    }
    m_points.RemoveAll();
    m_number = 0;
    m_openClose = 1;
    return TRUE;
}

BOOL CDSpline::DelElement()
{
    // Four points are the start and one segment, the least from which a segment can be taken.
    // Removing three from 7 leaves 4, and from 4 leaves the start point alone.
    if (m_points.GetSize() < 4) {
        return FALSE;
    }
    m_points.RemoveAt(m_points.GetSize() - 3, 3);
    m_number = static_cast<int>(m_points.GetSize());
    UpdateOpenClose();
    return TRUE;
}

// --- Moving ---

CDSpline& CDSpline::operator+=(const CDSize& d)
{
    for (CDPoint& point : m_points) {
        point += d;
    }
    if (m_points.GetSize() > 3) {
        // A shift does not alter the size of the curve's extent, so an existing rectangle is moved
        // along with the points instead of sampling the curve again.
        if (GetCircumRect().IsDRectEmpty()) {
            SetCircumRect();
        } else {
            CircumRect().OffsetDRect(d);
        }
    }
    return *this;
}

CDSpline& CDSpline::operator-=(const CDSize& d) { return *this += CDSize(-d.CX(), -d.CY()); }

CDSpline CDSpline::operator+(const CDSize& d) const
{
    CDPointArray moved(m_points);
    for (CDPoint& point : moved) {
        point += d;
    }
    return CDSpline(moved, LayerCode(), ColorCode(), TypeCode(), WidthCode(), IsDataSelect());
}

CDSpline CDSpline::operator-(const CDSize& d) const { return *this + CDSize(-d.CX(), -d.CY()); }

// --- Typed copy and comparison ---

void CDSpline::Copy(const CDSpline& other)
{
    if (&other == this) {
        return;
    }
    CFigureData::Copy(other);
    m_openClose = other.m_openClose;
    m_number = other.m_number;
    m_points = other.m_points;
}

BOOL CDSpline::Equals(const CDSpline& other) const
{
    if (m_openClose != other.m_openClose || m_number != other.m_number ||
        m_points.GetSize() != other.m_points.GetSize()) {
        return FALSE;
    }
    for (qsizetype i = 0; i < m_points.GetSize(); ++i) {
        if (m_points[i] != other.m_points[i]) {
            return FALSE;
        }
    }
    return CFigureData::Equals(other);
}

// --- Overrides ---

void CDSpline::InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer, const CDRectArray*)
{
    // The Bezier call takes the control points themselves, scaled and
    // rounded, as one polyline; a spline is never cut into dashes here and
    // keeps no line elements.
    SetDrawElementsEmpty();
    if (m_points.GetSize() < 2) {
        return;
    }
    const double factor = LayerFactor(drwScale, layer);
    std::vector<CPoint> device;
    device.reserve(static_cast<size_t>(m_points.GetSize()));
    for (const CDPoint& p : m_points) {
        device.push_back(RealSizeToWndSize(wndScale, CDPoint(p.X() * factor, p.Y() * factor)));
    }
    const std::vector<DWORD> counts{static_cast<DWORD>(device.size())};
    SetDrawElements(device, counts);
}

BOOL CDSpline::IsDataEmpty() const
{
    return (m_points.GetSize() <= 3 || CFigureData::IsDataEmpty()) ? TRUE : FALSE;
}

void CDSpline::RotatePoint(const CDPoint& centre, double angle)
{
    CGeometry geo;
    for (CDPoint& point : m_points) {
        geo.RotatePoint(angle, centre, point);
    }
    // A turned rectangle would in general no longer be parallel to the axes, so the extent is
    // sampled anew instead of rotated.
    if (m_points.GetSize() > 3) {
        SetCircumRect();
    }
}

void CDSpline::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    CGeoLine geo;
    // Mirrors a copy, so that a failed perpendicular halfway through the points leaves the spline
    // as it was. A half turn about the foot gives the mirror image: with the y axis as line, (3,
    // 2) has foot (0, 2) and lands on (-3, 2).
    CDPointArray mirrored(m_points);
    for (CDPoint& point : mirrored) {
        CDPoint foot;
        if (!geo.PtPerpendicToLine(a, b, point, foot)) {
            return;
        }
        geo.RotatePoint(180.0, foot, point);
    }
    m_points = mirrored;
    if (m_points.GetSize() > 3) {
        SetCircumRect();
    }
}

void CDSpline::ModifySize(const CDPoint& base, double ratio) { Resize(base, ratio, ratio); }

void CDSpline::Resize(const CDPoint& base, double ratioX, double ratioY)
{
    const CDSize ratios(ratioX, ratioY);
    CGeometry geo;
    for (CDPoint& point : m_points) {
        geo.MovePtMagnif(ratios, base, point);
    }
    if (m_points.GetSize() > 3) {
        if (GetCircumRect().IsDRectEmpty()) {
            SetCircumRect();
        } else {
            ScaleRectCorners(ratios, base);
        }
    }
}

BOOL CDSpline::LineOnRect(const CDRect& rect) const
{
    if (m_points.GetSize() < 4) {
        return FALSE;
    }
    if (LineInRect(rect)) {
        return TRUE;
    }
    const int segments = SegmentCount();
    for (int segment = 0; segment < segments; ++segment) {
        for (double t = 0.0; t <= 1.0; t += 0.05) {
            if (rect.PtInDRect(BezierPt(segment, t))) {
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CDSpline::LineInRect(const CDRect& rect) const
{
    if (m_points.GetSize() <= 3) {
        return FALSE;
    }
    return CircumRectInRect(rect);
}

BOOL CDSpline::DrawShape(CDC* pDC, const UINT&, const UINT&, const UINT&, int tipMarkers, COLORREF, int, COLORREF)
{
    const std::vector<CPoint>& devicePoints = DevicePoints();
    // The Bezier call takes whole segments only; draw elements that do not
    // match the control points (not built, or from a damaged count) are not drawn.
    if (pDC == nullptr || m_number < 4 || !IsWholeSegments(m_number) ||
        devicePoints.size() != static_cast<size_t>(m_number)) {
        return FALSE;
    }
    if (!pDC->PolyBezier(devicePoints.data(), m_number)) {
        return FALSE;
    }
    if (tipMarkers) {
        DrawTipPoint(pDC, devicePoints.front(), 1);
        DrawTipPoint(pDC, devicePoints[static_cast<size_t>(m_number) - 1], 0);
    }
    return TRUE;
}

void CDSpline::Serialize(CArchive& ar)
{
    CFigureData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<qint32>(m_openClose) << static_cast<qint32>(m_number);
        m_points.Serialize(ar);
        return;
    }
    qint32 openClose = 1;
    qint32 number = 0;
    ar >> openClose >> number;
    m_points.Serialize(ar);
    m_openClose = openClose;
    m_number = static_cast<int>(m_points.GetSize());
}

// --- Protected ---

void CDSpline::SetCircumRect()
{
    if (m_points.IsEmpty()) {
        return;
    }
    // The first point seeds the extent, so with fewer than 4 points, and hence no segments, the
    // rectangle shrinks to that point. Handles are not included directly because they usually lie
    // off the curve.
    const CDPoint& first = m_points[0];
    double left = first.X();
    double right = first.X();
    double top = first.Y();
    double bottom = first.Y();
    const int segments = SegmentCount();
    for (int segment = 0; segment < segments; ++segment) {
        for (double t = 0.0; t <= 1.0; t += 0.01) {
            const CDPoint p = BezierPt(segment, t);
            left = std::min(left, p.X());
            right = std::max(right, p.X());
            top = std::min(top, p.Y());
            bottom = std::max(bottom, p.Y());
        }
    }
    CDRect extent(left, top, right, bottom);
    extent.NormalizeDRect();
    SetCircumRectValue(extent);
}

// --- Private ---

CDPoint CDSpline::BezierPt(int segment, double t) const
{
    // Neighbouring segments share an end point, hence the step of 3: segment 1 uses points 3 to 6.
    // The caller keeps segment below SegmentCount(), as the index is not checked here.
    const qsizetype first = 3 * static_cast<qsizetype>(segment);
    const CDPoint& p0 = m_points[first];
    const CDPoint& p1 = m_points[first + 1];
    const CDPoint& p2 = m_points[first + 2];
    const CDPoint& p3 = m_points[first + 3];
    const double u = 1.0 - t;
    // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125, so x values
    // 0, 0, 10, 10 give 5.
    const double b0 = u * u * u;
    const double b1 = 3.0 * t * u * u;
    const double b2 = 3.0 * t * t * u;
    const double b3 = t * t * t;
    return CDPoint(b0 * p0.X() + b1 * p1.X() + b2 * p2.X() + b3 * p3.X(),
                   b0 * p0.Y() + b1 * p1.Y() + b2 * p2.Y() + b3 * p3.Y());
}

int CDSpline::SegmentCount() const
{
    // Walks index the array itself, so a number larger than the array
    // cannot reach past it.
    const qsizetype count = std::min<qsizetype>(m_number, m_points.GetSize());
    // Seven points give (7 - 1) / 3 = 2 segments; with 9 the division also gives 2 and the last
    // two points are left out.
    return count < 4 ? 0 : static_cast<int>((count - 1) / 3);
}

// The number and the flag follow the array here; the caller still has to renew the rectangle.
void CDSpline::TakePoints(const CDPointArray& points)
{
    m_points = points;
    m_number = static_cast<int>(m_points.GetSize());
    UpdateOpenClose();
}

void CDSpline::UpdateOpenClose()
{
    if (m_points.GetSize() > 3) {
        m_openClose = StartPt() == EndPt() ? 0 : 1;
    }
}

void CDSpline::ScaleRectCorners(const CDSize& ratios, const CDPoint& base)
{
    CGeometry geo;
    CDPoint topLeft = GetCircumRect().TopLeft();
    CDPoint bottomRight = GetCircumRect().BottomRight();
    geo.MovePtMagnif(ratios, base, topLeft);
    geo.MovePtMagnif(ratios, base, bottomRight);
    CircumRect().SetDRect(topLeft, bottomRight);
}
