/*
 * Keeps a polyline as one array of points with a matching count, and answers geometric questions,
 * edits, draws and archives it from that array. The base class holds the codes, the bounding
 * rectangle and the line elements derived from the points, so a change of the points has to be
 * followed by LineElementsChanged and, where the extent changes, by an update of the rectangle.
 * PointsChanged does this in one call, after m_number has been set, because IsClineEmpty reads
 * that count. Moves and scalings adjust the existing rectangle instead of measuring the points
 * again. The polygon queries first require a closed polyline of at least four points that does not
 * cross itself.
 */
#include "figures/elements/CDCline.h"

#include "figures/codes/CDrawObj.h"
#include "figures/elements/PointChain.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/CGeometry.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <algorithm>
#include <optional>
#include <utility>

VRD_IMPLEMENT_SERIAL(CDCline, CFigureData, 1)

namespace {

// Bytes of one archived point: x and y as doubles.
constexpr quint64 kPointRecordBytes = 16;

// The sign tells on which side of u the vector v lies, and zero means that the two are parallel or
// one has no length.
double Cross(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }

// Rounding noise near zero becomes an exact 0, so a product of two side values is 0 for a point on
// the line and the touch counts as a crossing.
double SnapZero(double v) { return Geo::IsZero(v) ? 0.0 : v; }

}  // namespace

CDCline::CDCline(const CDPointArray& points)
{
    TakePoints(points);
}

CDCline::CDCline(const CDPointArray& points, UINT layer, UINT color, UINT penType, UINT penWidth, int select)
    : CFigureData(layer, color, penType, penWidth, 1, select)
{
    TakePoints(points);
}

CDCline::CDCline(const CDCline& other) : CFigureData(other), m_number(other.m_number), m_points(other.m_points) {}

CDCline& CDCline::operator=(const CDCline& other)
{
    Copy(other);
    return *this;
}

// Each point is compared with its predecessor in the argument, so A, A, B, A is kept as A, B, A:
// only neighbouring repeats go, and a closing point survives. An empty argument leaves the
// polyline as it is. The argument must not be m_points itself, which is cleared before the
// argument is read.
void CDCline::TakePoints(const CDPointArray& points)
{
    if (points.IsEmpty()) {
        return;
    }
    m_points.RemoveAll();
    m_points.Add(points[0]);
    for (qsizetype i = 1; i < points.GetSize(); ++i) {
        if (points[i] != points[i - 1]) {
            m_points.Add(points[i]);
        }
    }
    m_number = static_cast<int>(m_points.GetSize());
    LineElementsChanged();
    SetCircumRect();
}

void CDCline::SetDCline(const CDPointArray& points)
{
    SetDClineEmpty();
    TakePoints(points);
}

// The order matters: emptying resets the codes to their defaults, so the new codes are set after
// it. An empty array leaves an empty polyline that carries the new codes.
void CDCline::SetDCline(const CDPointArray& points, UINT layer, UINT color, UINT penType, UINT penWidth, int select)
{
    SetDClineEmpty();
    SetLineAttribute(layer, color, penType, penWidth, select);
    TakePoints(points);
}

void CDCline::SetDClineEmpty()
{
    m_number = 0;
    m_points.RemoveAll();
    SetDrawElementsEmpty();
    SetAllAttribute(1, 1, 1, 1, 1, 0);
    CircumRect().SetDRectEmpty();
}

// An empty polyline gives a default point, which a caller cannot tell from a real one without
// testing for emptiness first.
CDPoint CDCline::StartPt() const { return m_points.IsEmpty() ? CDPoint() : m_points[0]; }

CDPoint CDCline::EndPt() const { return m_points.IsEmpty() ? CDPoint() : m_points[m_points.GetUpperBound()]; }

BOOL CDCline::LinePts(CDPointArray& out) const
{
    if (m_points.IsEmpty()) {
        return FALSE;
    }
    out = m_points;
    return TRUE;
}

// A polyline also counts as empty when all its points coincide; one pair of differing neighbours
// is enough to make it drawable.
BOOL CDCline::IsClineEmpty() const
{
    if (m_points.IsEmpty() || m_number < 2) {
        return TRUE;
    }
    for (qsizetype i = 0; i + 1 < m_points.GetSize(); ++i) {
        if (m_points[i] != m_points[i + 1]) {
            return FALSE;
        }
    }
    return TRUE;
}

// Four points are the least that enclose an area: a triangle is stored as A, B, C, A. The three
// points A, B, A go out and back and stay open although their ends agree.
int CDCline::OpenClose() const
{
    const bool closed = !IsClineEmpty() && m_number > 3 && StartPt() == EndPt();
    return closed ? 0 : 1;
}

double CDCline::TotalLength() const
{
    CGeometry geo;
    double total = 0.0;
    // The sizes are signed, so with no points the condition is 1 > 0 turned round and fails at
    // once, leaving a total of 0.
    for (qsizetype i = 0; i + 1 < m_points.GetSize(); ++i) {
        total += geo.GetLineLength(m_points[i], m_points[i + 1]);
    }
    return total;
}

double CDCline::AreaCloseCline() const { return CGeometry().AreaOfPolygon(m_points); }

BOOL CDCline::CenterPt(CDPoint& centre) const { return CGeometry().CenterPointPolygon(m_points, centre); }

BOOL CDCline::ElementSlines(CDSlineArray& lines) const
{
    lines.RemoveAll();
    if (IsClineEmpty()) {
        return FALSE;
    }
    for (qsizetype i = 0; i + 1 < m_points.GetSize(); ++i) {
        lines.Add(CDSline(m_points[i], m_points[i + 1], LayerCode(), ColorCode(), TypeCode(), WidthCode(),
                          IsDataSelect()));
    }
    return TRUE;
}

BOOL CDCline::IsClineCross() const
{
    const qsizetype n = m_points.GetSize();
    if (IsClineEmpty() || n <= 3) {
        return FALSE;
    }
    const bool closed = OpenClose() == 0;
    // In a closed triangle each segment is a neighbour of the other two, so there is no pair to
    // test.
    if (n == 4 && closed) {
        return FALSE;
    }
    // An open polyline that returns to one of its own points touches itself there. A closed one
    // repeats its start by definition, so this test would report every polygon.
    if (!closed) {
        for (qsizetype j = 0; j < n; ++j) {
            for (qsizetype k = j + 1; k < n; ++k) {
                if (m_points[j] == m_points[k]) {
                    return TRUE;
                }
            }
        }
    }
    // l starts at k + 2 because segments k and k + 1 share a point and would always count as
    // touching.
    for (qsizetype k = 0; k < n - 3; ++k) {
        for (qsizetype l = k + 2; l <= n - 2; ++l) {
            if (k == 0 && l == n - 2) {
                continue;   // the first and the last segment meet at a closed polyline's start
            }
            const CDPoint& a = m_points[k];
            const CDPoint& b = m_points[k + 1];
            const CDPoint& c = m_points[l];
            const CDPoint& d = m_points[l + 1];
            const double dax = b.X() - a.X(), day = b.Y() - a.Y();
            const double dcx = d.X() - c.X(), dcy = d.Y() - c.Y();
            // The side tests need two different directions, so parallel pairs and segments without
            // length are passed over.
            if (Geo::IsZero(Cross(dax, day, dcx, dcy))) {
                continue;
            }
            // u and v are the sides of c and d seen from line ab, w and z those of a and b seen
            // from line cd. The segments meet when neither pair lies strictly on one side. For a
            // (0,0), b (4,4), c (0,4), d (4,0), u = 16 and v = -16, w = -16 and z = 16: both
            // products are -256, a crossing. Both are needed, as one alone only shows that a
            // segment meets the other's endless line.
            const double u = SnapZero(Cross(dax, day, c.X() - a.X(), c.Y() - a.Y()));
            const double v = SnapZero(Cross(dax, day, d.X() - a.X(), d.Y() - a.Y()));
            const double w = SnapZero(Cross(dcx, dcy, a.X() - c.X(), a.Y() - c.Y()));
            const double z = SnapZero(Cross(dcx, dcy, b.X() - c.X(), b.Y() - c.Y()));
            if (u * v <= 0.0 && w * z <= 0.0) {
                return TRUE;
            }
        }
    }
    return FALSE;
}

// Finds the nearest point on the whole chain first, then the segment it lies on. At a shared
// corner the earlier segment wins. If no segment accepts the point, index and the ends of line
// keep the caller's values, so pass in an empty line, as PtOnCline does, for the result to be
// FALSE.
BOOL CDCline::PtNearLine(const CDPoint& q, int& index, CDSline& line) const
{
    CDPoint nearest;
    if (!CGeoLine().PtNearContinuousLine(*this, q, nearest)) {
        return FALSE;
    }
    for (qsizetype i = 0; i + 1 < m_points.GetSize(); ++i) {
        const CDSline segment(m_points[i], m_points[i + 1]);
        if (segment.PtOnLine(nearest)) {
            index = static_cast<int>(i);
            line = segment;
            break;
        }
    }
    // The segment was built from its two points alone, so the polyline's codes are added here.
    line.SetLineAttribute(LayerCode(), ColorCode(), TypeCode(), WidthCode(), IsDataSelect());
    return line.IsSlineEmpty() ? FALSE : TRUE;
}

BOOL CDCline::PtOnCline(const CDPoint& q) const
{
    if (IsClineEmpty()) {
        return FALSE;
    }
    int index = 0;
    CDSline line;
    return PtNearLine(q, index, line) && line.PtOnLine(q) ? TRUE : FALSE;
}

BOOL CDCline::PtInCloseCline(const CDPoint& q) const
{
    // The cheap tests come first; IsClineCross compares pairs of segments, and its cost grows with
    // the square of the point count.
    if (IsClineEmpty() || m_number <= 3 || OpenClose() != 0 || IsClineCross()) {
        return FALSE;
    }
    return CGeometry().PtInPolygon(m_points, q);
}

BOOL CDCline::ChangeLinePts(const CDPointArray& points)
{
    if (points.IsEmpty()) {
        return FALSE;
    }
    m_points = points;
    m_number = static_cast<int>(m_points.GetSize());
    LineElementsChanged();
    return TRUE;
}

// A repeated point is not stored, but the index of the equal last point is still returned: adding
// B to A, B gives 1, adding C then gives 2.
int CDCline::AddPoint(const CDPoint& q)
{
    if (m_points.IsEmpty() || q != EndPt()) {
        m_points.Add(q);
        m_number = static_cast<int>(m_points.GetSize());
        LineElementsChanged();
    }
    // A single point has no extent to measure, so the rectangle waits for a second, different
    // point.
    if (!IsClineEmpty()) {
        SetCircumRect();
    }
    return static_cast<int>(m_points.GetUpperBound());
}

void CDCline::DelEndPoint()
{
    if (m_points.IsEmpty()) {
        return;
    }
    m_points.RemoveAt(m_points.GetUpperBound());
    PointsChanged();
}

BOOL CDCline::NormalizeCloseCline()
{
    if (IsClineEmpty() || m_number <= 3 || OpenClose() != 0 || IsClineCross()) {
        return FALSE;
    }
    CGeometry geo;
    double sum = 0.0;
    for (qsizetype j = 0; j + 1 < m_points.GetSize(); ++j) {
        sum += geo.CrossProduct(m_points[j], m_points[j + 1]);
    }
    // The sign of the summed cross products gives the direction of travel round the polygon; a
    // positive sum means it already runs the wanted way.
    if (sum > 0.0) {
        return TRUE;
    }
    std::reverse(m_points.begin(), m_points.end());
    m_number = static_cast<int>(m_points.GetSize());
    return TRUE;
}

void CDCline::MovePoints(double dx, double dy)
{
    for (CDPoint& p : m_points) {
        p.Offset(dx, dy);
    }
    LineElementsChanged();
    if (IsClineEmpty()) {
        return;
    }
    // The points have already moved, so a rectangle measured now is in its final place and must
    // not be shifted again. An existing one only needs the same offset.
    if (GetCircumRect().IsDRectEmpty()) {
        SetCircumRect();
    } else {
        CircumRect().OffsetDRect(dx, dy);
    }
}

CDCline& CDCline::operator+=(const CDSize& d)
{
    MovePoints(d.CX(), d.CY());
    return *this;
}

CDCline& CDCline::operator-=(const CDSize& d)
{
    MovePoints(-d.CX(), -d.CY());
    return *this;
}

CDCline CDCline::operator+(const CDSize& d) const
{
    CDPointArray moved(m_points);
    for (CDPoint& p : moved) {
        p += d;
    }
    // Building through the constructor drops neighbouring repeats and measures a new rectangle, so
    // the result can hold fewer points than this polyline.
    return CDCline(moved, LayerCode(), ColorCode(), TypeCode(), WidthCode(), IsDataSelect());
}

CDCline CDCline::operator-(const CDSize& d) const
{
    return *this + CDSize(-d.CX(), -d.CY());
}

void CDCline::Copy(const CDCline& other)
{
    if (this == &other) {
        return;
    }
    CFigureData::Copy(other);
    m_number = other.m_number;
    m_points = other.m_points;
}

// The order of the points counts: the same outline run backwards, or a polygon begun at another
// corner, is not equal.
BOOL CDCline::Equals(const CDCline& other) const
{
    if (m_number != other.m_number || m_points.GetSize() != other.m_points.GetSize()) {
        return FALSE;
    }
    for (qsizetype i = 0; i < m_points.GetSize(); ++i) {
        if (m_points[i] != other.m_points[i]) {
            return FALSE;
        }
    }
    return CFigureData::Equals(other);
}

BOOL CDCline::IsDataEmpty() const
{
    if (m_points.IsEmpty() || m_number < 2) {
        return TRUE;
    }
    // Points that all coincide still count as data when the stored rectangle has a positive width
    // and height.
    if (!IsClineEmpty()) {
        return FALSE;
    }
    const CDRect& rect = GetCircumRect();
    const double width = rect.Right() - rect.Left();
    const double height = rect.Bottom() - rect.Top();
    return Geo::IsZero(width) || width < 0.0 || Geo::IsZero(height) || height < 0.0 ? TRUE : FALSE;
}

void CDCline::RotatePoint(const CDPoint& centre, double angle)
{
    CGeometry geo;
    for (CDPoint& p : m_points) {
        geo.RotatePoint(angle, centre, p);
    }
    // An upright rectangle cannot be turned along with the points, so it is measured again.
    PointsChanged();
}

void CDCline::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    CGeoLine geo;
    for (CDPoint& p : m_points) {
        CDPoint foot;
        if (!geo.PtPerpendicToLine(a, b, p, foot)) {
            return;   // a and b give no mirror line
        }
        // A half turn about the foot of the perpendicular is the mirror image: across the x axis,
        // (3,2) has its foot at (3,0) and lands on (3,-2).
        geo.RotatePoint(180.0, foot, p);
    }
    PointsChanged();
}

// Call this after the points have been scaled. An empty rectangle is then measured from the scaled
// points and returned as it is, while an existing one has its two corners scaled about the same
// base.
void CDCline::ScaleRect(const CDPoint& base, double ratioX, double ratioY)
{
    if (IsClineEmpty()) {
        return;
    }
    if (GetCircumRect().IsDRectEmpty()) {
        SetCircumRect();
        return;
    }
    CGeometry geo;
    const CDSize ratios(ratioX, ratioY);
    CDPoint topLeft = GetCircumRect().TopLeft();
    CDPoint bottomRight = GetCircumRect().BottomRight();
    geo.MovePtMagnif(ratios, base, topLeft);
    geo.MovePtMagnif(ratios, base, bottomRight);
    CircumRect().SetDRect(topLeft, bottomRight);
}

void CDCline::ModifySize(const CDPoint& base, double ratio)
{
    CGeometry geo;
    for (CDPoint& p : m_points) {
        geo.MovePtMagnif(ratio, base, p);
    }
    LineElementsChanged();
    ScaleRect(base, ratio, ratio);
}

void CDCline::Resize(const CDPoint& base, double ratioX, double ratioY)
{
    CGeometry geo;
    const CDSize ratios(ratioX, ratioY);
    for (CDPoint& p : m_points) {
        geo.MovePtMagnif(ratios, base, p);
    }
    LineElementsChanged();
    ScaleRect(base, ratioX, ratioY);
}

BOOL CDCline::LineOnRect(const CDRect& rect) const
{
    if (IsClineEmpty()) {
        return FALSE;
    }
    // A polyline wholly inside is settled by its rectangle, without building a line for each
    // segment.
    if (LineInRect(rect)) {
        return TRUE;
    }
    CDSlineArray lines;
    ElementSlines(lines);
    for (const CDSline& line : lines) {
        if (line.LineOnRect(rect)) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CDCline::LineInRect(const CDRect& rect) const
{
    if (IsClineEmpty()) {
        return FALSE;
    }
    // Without a rectangle to compare, the two end points decide.
    if (GetCircumRect().IsDRectEmpty()) {
        return rect.PtInDRect(StartPt()) && rect.PtInDRect(EndPt()) ? TRUE : FALSE;
    }
    return CircumRectInRect(rect);
}

BOOL CDCline::DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT&, int tipMarkers,
                        COLORREF, int fill, COLORREF fillColor)
{
    if (IsClineEmpty()) {
        return FALSE;
    }
    BOOL drawn = FALSE;
    {
        // Selects the previous brush back when it goes out of scope. Made
        // only for a fill: it allocates a pen, a brush and a font.
        std::optional<CDrawObj> drawObj;
        if (fill) {
            drawObj.emplace(wndScale, drwScale);
            if (!drawObj->CreateDrawBrush(pDC, this, fill, fillColor)) {
                return FALSE;
            }
        }
        // The area goes first so that the outline drawn next lies on top of it.
        if (fill && TypeCode() != 1) {
            // The area under a dashed outline is painted without an outline.
            FillDevicePointsWithoutPen(pDC);
        }
        // This stays inside the block because the fill brush is selected only while drawObj lives;
        // the tip markers follow once it has been released.
        drawn = DrawDevicePolylines(pDC, SolidCall::polylineTo, fill);
    }
    if (!drawn) {
        return FALSE;
    }
    if (tipMarkers) {
        DrawTipMarkers(pDC);
    }
    return TRUE;
}

void CDCline::Serialize(CArchive& ar)
{
    CFigureData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_number);
        ar.WriteCount(static_cast<quint64>(m_points.GetSize()));
        for (CDPoint& p : m_points) {
            p.Serialize(ar);
        }
        return;
    }
    std::int32_t storedNumber = 0;
    // The value is not used, but reading it moves the archive on to the array count that follows.
    ar >> storedNumber;
    const quint64 count = ar.ReadCountChecked(kPointRecordBytes);
    m_points.SetSize(static_cast<qsizetype>(count));
    for (CDPoint& p : m_points) {
        p.Serialize(ar);
    }
    // The stored point count is only a claim: the array holds what was read,
    // so a count that disagrees is replaced and nothing indexes past it.
    m_number = static_cast<int>(m_points.GetSize());
    LineElementsChanged();
}

void CDCline::InitializeLineElements() { LineElementsRef() = m_points; }

// Copies straight from the points, so a const caller gets the elements without the stored ones
// being built. LineElementsToWrite has to report the same number as is written here.
bool CDCline::WriteLineElements(CDPointArray& points) const
{
    points = m_points;
    return true;
}

qsizetype CDCline::LineElementsToWrite() const { return m_points.GetSize(); }

// Gives one device point per stored point in the same order, replacing what the vector held; no
// points give an empty vector.
void CDCline::WriteDevicePoints(UINT wndScale, double factor, std::vector<CPoint>& points) const
{
    points.resize(static_cast<size_t>(m_points.GetSize()));
    const CDPoint* source = m_points.GetData();
    for (size_t i = 0; i < points.size(); ++i) {
        points[i] = ScaledToWnd(wndScale, factor, source[i]);
    }
}

void CDCline::SetCircumRect() { SetCircumRectValue(PointChain::CircumRect(m_points)); }

// The count is set first because IsClineEmpty reads it. Once fewer than two distinct points
// remain, the last rectangle is kept.
void CDCline::PointsChanged()
{
    m_number = static_cast<int>(m_points.GetSize());
    LineElementsChanged();
    if (!IsClineEmpty()) {
        SetCircumRect();
    }
}
