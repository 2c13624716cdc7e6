#include "figures/elements/CDCircle.h"

#include "figures/codes/CDrawObj.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDCline.h"
#include "figures/geometry/CGeoCircle.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/CGeometry.h"
#include "figures/geometry/FastRounding.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

VRD_IMPLEMENT_SERIAL(CDCircle, CFigureData, 1)

namespace {

// Bound on the points of one approximation: a step of 0.001 degree over a
// full turn gives 360,001; more is never drawn and would only exhaust memory.
constexpr double kMaxCircumferencePoints = 1 << 20;

// A distance and a radius are the same when they differ by less than the
// tolerance. Decimal input carries the rounding of its operands: 10.0001 − 10
// is 0.0000999999999998 in doubles, so a difference within that rounding of
// the tolerance counts as the tolerance itself, and a point 0.0001 off the
// circumference is off it at any radius.
bool IsSameLength(double a, double b)
{
    const double rounding = 4.0 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < Geo::kTolerance - rounding;
}

// The cosines and sines of the 4-degree steps of the first quadrant (and
// one beyond), the step every circle and arc is drawn at: they are the same
// for every element, and took 23 library calls per circle at each build.
constexpr long long kTabledHalfTurn = 45;
constexpr long long kTabledSteps = 24;

struct QuadrantTable {
    double cosine[kTabledSteps];
    double sine[kTabledSteps];
};

const QuadrantTable& FourDegreeTable()
{
    static const QuadrantTable table = [] {
        // Read at run time, so the values come from the same library calls
        // as the general path: a value folded at compile time may differ
        // from the library's in the last bit.
        volatile long long halfTurn = kTabledHalfTurn;
        const double stepRadians = Geo::Pi() / static_cast<double>(halfTurn);
        QuadrantTable made{};
        for (long long j = 0; j < kTabledSteps; ++j) {
            const double theta = static_cast<double>(j) * stepRadians;
            made.cosine[j] = std::cos(theta);
            made.sine[j] = std::sin(theta);
        }
        return made;
    }();
    return table;
}

// The cosine and sine of an angle in degrees, as PtCircumference takes
// them. The ends of a whole turn, which every circle takes at each paint,
// are looked up (computed once by the same library calls, read at run time
// so that none is folded at compile time).
struct AngleTerms {
    double cosine;
    double sine;
};

AngleTerms TermsAt(double angle)
{
    static const std::array<AngleTerms, 2> turnEnds = [] {
        volatile double ends[2] = {0.0, 360.0};
        std::array<AngleTerms, 2> made{};
        for (int i = 0; i < 2; ++i) {
            const double radians = Geo::DegToRad(ends[i]);
            made[i] = {std::cos(radians), std::sin(radians)};
        }
        return made;
    }();
    if (std::bit_cast<std::uint64_t>(angle) == std::bit_cast<std::uint64_t>(0.0)) {
        return turnEnds[0];
    }
    if (std::bit_cast<std::uint64_t>(angle) == std::bit_cast<std::uint64_t>(360.0)) {
        return turnEnds[1];
    }
    const double radians = Geo::DegToRad(angle);
    return {std::cos(radians), std::sin(radians)};
}

// The steps of a half turn and the steps of the first quadrant that the
// walk reflects (the one at 90 degrees included when a step lands on it).
struct StepShape {
    long long halfTurn;
    long long quadrantSteps;
};

StepShape ShapeOfStep(double step)
{
    const auto shapeOf = [](double value) {
        StepShape made{static_cast<long long>(std::floor(180.0 / value + 0.5)),
                       static_cast<long long>(std::ceil(90.0 / value))};
        if (Geo::IsZero(std::fmod(90.0, value))) {
            ++made.quadrantSteps;
        }
        return made;
    };
    // The step every element is drawn at, worked out once.
    static const StepShape fourDegrees = shapeOf(4.0);
    return step == 4.0 ? fourDegrees : shapeOf(step);
}

// Circumference points kept as drawing millimetres.
struct MillimetreSink {
    CDPointArray& points;
    static double Coord(double value) { return value; }
    void Store(long long index, double x, double y) { points[static_cast<qsizetype>(index)] = CDPoint(x, y); }
};

// Circumference points kept as a solid pen's device points: the value of
// CFigureData::ScaledToWnd, rounded by the faster form.
struct DeviceSink {
    CPoint* points;
    UINT wndScale;
    double factor;
    LONG Coord(double value) const { return Geo::RoundHalfUpFast(static_cast<double>(wndScale) * (value * factor)); }
    void Store(long long index, LONG x, LONG y) { points[index] = CPoint(x, y); }
};

}  // namespace

CDCircle::CDCircle(double x, double y, double radius) : CDCircle(CDPoint(x, y), radius) {}

CDCircle::CDCircle(const CDPoint& centre, double radius) : m_centre(centre), m_radius(radius)
{
    Rebuild();
}

CDCircle::CDCircle(double x, double y, double radius, UINT layer, UINT color, UINT penType, UINT penWidth,
                   int select)
    : CDCircle(CDPoint(x, y), radius, layer, color, penType, penWidth, select)
{
}

CDCircle::CDCircle(const CDPoint& centre, double radius, UINT layer, UINT color, UINT penType, UINT penWidth,
                   int select)
    : CFigureData(layer, color, penType, penWidth, 1, select), m_centre(centre), m_radius(radius)
{
    Rebuild();
}

CDCircle::CDCircle(const CDCircle& other) : CFigureData(other), m_centre(other.m_centre), m_radius(other.m_radius)
{
}

CDCircle& CDCircle::operator=(const CDCircle& other)
{
    Copy(other);
    return *this;
}

void CDCircle::SetDCircle(double x, double y, double radius) { SetDCircle(CDPoint(x, y), radius); }

void CDCircle::SetDCircle(const CDPoint& centre, double radius)
{
    m_centre = centre;
    m_radius = radius;
    Rebuild();
}

void CDCircle::SetDCircle(double x, double y, double radius, UINT layer, UINT color, UINT penType, UINT penWidth,
                          int select)
{
    SetDCircle(CDPoint(x, y), radius, layer, color, penType, penWidth, select);
}

void CDCircle::SetDCircle(const CDPoint& centre, double radius, UINT layer, UINT color, UINT penType,
                          UINT penWidth, int select)
{
    SetLineAttribute(layer, color, penType, penWidth, select);
    SetDCircle(centre, radius);
}

void CDCircle::SetDCircleEmpty()
{
    m_centre = CDPoint();
    m_radius = 0.0;
    SetDrawElementsEmpty();
    SetAllAttribute(1, 1, 1, 1, 1, 0);
    CircumRect().SetDRectEmpty();
}

BOOL CDCircle::IsCircleEmpty() const { return Geo::IsZero(m_radius) ? TRUE : FALSE; }

CDPoint CDCircle::PtCircumference(double angle) const
{
    const double radians = Geo::DegToRad(angle);
    return CDPoint(m_centre.X() + m_radius * std::cos(radians), m_centre.Y() + m_radius * std::sin(radians));
}

BOOL CDCircle::QuarterPt(CDPointArray& points) const
{
    points.RemoveAll();
    if (IsCircleEmpty()) {
        return FALSE;
    }
    for (double angle : {0.0, 90.0, 180.0, 270.0}) {
        points.Add(PtCircumference(angle));
    }
    return TRUE;
}

BOOL CDCircle::PtOnCircle(const CDPoint& q) const
{
    if (IsCircleEmpty() || q == m_centre) {
        return FALSE;
    }
    return IsSameLength(CGeometry().GetLineLength(m_centre, q), m_radius) ? TRUE : FALSE;
}

BOOL CDCircle::PtInCircle(const CDPoint& q) const
{
    if (IsCircleEmpty()) {
        return FALSE;
    }
    const double distance = CGeometry().GetLineLength(m_centre, q);
    return IsSameLength(distance, m_radius) || distance < m_radius ? TRUE : FALSE;
}

BOOL CDCircle::CopyCircleToArc(CDArc& arc) const
{
    if (IsCircleEmpty()) {
        return FALSE;
    }
    arc.SetDArc(m_centre, m_radius, 0, 0.0, 360.0, LayerCode(), ColorCode(), TypeCode(), WidthCode(), 0);
    return TRUE;
}

BOOL CDCircle::ChangeCenterPoint(const CDPoint& centre)
{
    if (IsCircleEmpty()) {
        return FALSE;
    }
    m_centre = centre;
    LineElementsChanged();
    return TRUE;
}

BOOL CDCircle::ChangeRadius(double radius)
{
    if (IsCircleEmpty()) {
        return FALSE;
    }
    m_radius = radius;
    LineElementsChanged();
    return TRUE;
}

void CDCircle::MoveRect(double dx, double dy)
{
    const CDRect& rect = GetCircumRect();
    const double width = rect.Width();
    const double height = rect.Height();
    if (width > 0.0 && !Geo::IsZero(width) && height > 0.0 && !Geo::IsZero(height)) {
        CircumRect().OffsetDRect(dx, dy);
    } else {
        SetCircumRect();
    }
}

CDCircle& CDCircle::operator+=(const CDSize& d)
{
    m_centre += d;
    LineElementsChanged();
    if (!IsCircleEmpty()) {
        MoveRect(d.CX(), d.CY());
    }
    return *this;
}

CDCircle& CDCircle::operator-=(const CDSize& d)
{
    return *this += CDSize(-d.CX(), -d.CY());
}

CDCircle CDCircle::operator+(const CDSize& d) const
{
    return CDCircle(m_centre + d, m_radius, LayerCode(), ColorCode(), TypeCode(), WidthCode(), IsDataSelect());
}

CDCircle CDCircle::operator-(const CDSize& d) const
{
    return CDCircle(m_centre - d, m_radius, LayerCode(), ColorCode(), TypeCode(), WidthCode(), IsDataSelect());
}

BOOL CDCircle::GetCircumferencePoint(double step, CDPointArray* points) const
{
    if (IsDataEmpty()) {
        return FALSE;
    }
    CalcCircumferencePoint(step, 0.0, 360.0, points);
    return TRUE;
}

BOOL CDCircle::GetCircumferenceLine(double step, CDCline& polyline) const
{
    if (IsDataEmpty()) {
        return FALSE;
    }
    CDPointArray points;
    GetCircumferencePoint(step, &points);
    polyline.SetDClineEmpty();
    polyline.SetDCline(points, LayerCode(), ColorCode(), TypeCode(), WidthCode(), 0);
    if (polyline.OpenClose() != 0) {
        polyline.OpenClineToClose();
    }
    return TRUE;
}

void CDCircle::Copy(const CDCircle& other)
{
    if (this == &other) {
        return;
    }
    CFigureData::Copy(other);
    m_centre = other.m_centre;
    m_radius = other.m_radius;
}

BOOL CDCircle::Equals(const CDCircle& other) const
{
    return m_centre == other.m_centre && Geo::IsEqual(m_radius, other.m_radius) && CFigureData::Equals(other)
               ? TRUE
               : FALSE;
}

BOOL CDCircle::IsDataEmpty() const
{
    const CDRect& rect = GetCircumRect();
    const double width = rect.Width();
    const double height = rect.Height();
    return IsCircleEmpty() || Geo::IsZero(width) || width < 0.0 || Geo::IsZero(height) || height < 0.0 ? TRUE
                                                                                                        : FALSE;
}

void CDCircle::RotatePoint(const CDPoint& centre, double angle)
{
    CGeometry().RotatePoint(angle, centre, m_centre);
    Rebuild();
}

void CDCircle::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    CGeoLine geo;
    CDPoint foot;
    if (!geo.PtPerpendicToLine(a, b, m_centre, foot)) {
        return;
    }
    geo.RotatePoint(180.0, foot, m_centre);
    Rebuild();
}

void CDCircle::ModifySize(const CDPoint& base, double ratio)
{
    CGeometry geo;
    geo.MovePtMagnif(ratio, base, m_centre);
    m_radius *= ratio;
    if (IsCircleEmpty()) {
        return;
    }
    LineElementsChanged();
    if (GetCircumRect().IsDRectEmpty()) {
        SetCircumRect();
        return;
    }
    CDPoint topLeft = GetCircumRect().TopLeft();
    CDPoint bottomRight = GetCircumRect().BottomRight();
    geo.MovePtMagnif(ratio, base, topLeft);
    geo.MovePtMagnif(ratio, base, bottomRight);
    CircumRect().SetDRect(topLeft, bottomRight);
}

void CDCircle::Resize(const CDPoint& base, double ratioX, double ratioY)
{
    CGeometry().MovePtMagnif(CDSize(ratioX, ratioY), base, m_centre);
    m_radius *= std::min(ratioX, ratioY);
    if (IsCircleEmpty()) {
        return;
    }
    LineElementsChanged();
    SetCircumRect();
}

BOOL CDCircle::LineOnRect(const CDRect& rect) const
{
    if (IsCircleEmpty()) {
        return FALSE;
    }
    if (LineInRect(rect)) {
        return TRUE;
    }
    CGeoCircle geo;
    for (const CDSline& side : RectangleSides(rect)) {
        if (geo.IsIntersected(*this, side)) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CDCircle::LineInRect(const CDRect& rect) const
{
    if (IsCircleEmpty()) {
        return FALSE;
    }
    return CircumRectInRect(rect);
}

BOOL CDCircle::DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT&, int, COLORREF, int fill,
                         COLORREF fillColor)
{
    if (IsCircleEmpty()) {
        return FALSE;
    }
    // Selects the previous brush back when it goes out of scope. Made only
    // for a fill: it allocates a pen, a brush and a font, and most circles
    // paint without one.
    std::optional<CDrawObj> drawObj;
    if (fill) {
        drawObj.emplace(wndScale, drwScale);
        if (!drawObj->CreateDrawBrush(pDC, this, fill, fillColor)) {
            return FALSE;
        }
    }
    // A dashed circle paints only its dashes, even with the fill switch on.
    return DrawDevicePolylines(pDC, SolidCall::polylineTo, fill);
}

void CDCircle::Serialize(CArchive& ar)
{
    CFigureData::Serialize(ar);
    m_centre.Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_radius;
    } else {
        ar >> m_radius;
        LineElementsChanged();
    }
}

void CDCircle::InitializeLineElements()
{
    CalcCircumferencePoint(4.0, 0.0, 360.0, &LineElementsRef());
}

bool CDCircle::WriteLineElements(CDPointArray& points) const
{
    CalcCircumferencePoint(4.0, 0.0, 360.0, &points);
    return true;
}

qsizetype CDCircle::LineElementsToWrite() const
{
    return static_cast<qsizetype>(CircumferencePointCount(4.0, 0.0, 360.0));
}

void CDCircle::WriteDevicePoints(UINT wndScale, double factor, std::vector<CPoint>& points) const
{
    CalcCircumferenceDevicePoints(4.0, 0.0, 360.0, wndScale, factor, points);
}

void CDCircle::SetCircumRect()
{
    double left = m_centre.X() - m_radius;
    double right = m_centre.X() + m_radius;
    double top = m_centre.Y() - m_radius;
    double bottom = m_centre.Y() + m_radius;
    if (left - right > 0.0 && !Geo::IsZero(left - right)) {
        std::swap(left, right);
    }
    if (top - bottom > 0.0 && !Geo::IsZero(top - bottom)) {
        std::swap(top, bottom);
    }
    SetCircumRectValue(CDRect(left, top, right, bottom));
}

void CDCircle::Rebuild()
{
    LineElementsChanged();
    if (!IsCircleEmpty()) {
        SetCircumRect();
    }
}

long long CDCircle::CircumferencePointCount(double step, double startAngle, double sweepAngle)
{
    if (sweepAngle == 0.0) {
        return 0;
    }
    const double endAngle = startAngle + sweepAngle;
    // Angles and steps come from setters and callers unchecked: refuse what
    // would divide by zero, overflow the step indexes or allocate without bound.
    if (!std::isfinite(step) || !(step > 0.0) || !std::isfinite(startAngle) || !std::isfinite(endAngle)) {
        return 0;
    }
    const double firstIndex = std::floor(startAngle / step);
    const double lastIndex = std::floor(endAngle / step);
    if (std::fabs(firstIndex) > kMaxCircumferencePoints || std::fabs(lastIndex) > kMaxCircumferencePoints) {
        return 0;
    }
    const long long m = static_cast<long long>(firstIndex);
    const long long v = static_cast<long long>(lastIndex);
    const long long count = Geo::IsZero(std::fmod(endAngle, step)) ? v - m + 1 : v - m + 2;
    if (count - 1 < 0) {
        throw CInvalidArgException(QStringLiteral("circumference sweep runs backwards by more than a step"));
    }
    if (static_cast<double>(count) > kMaxCircumferencePoints) {
        return 0;
    }
    return count;
}

void CDCircle::CalcCircumferencePoint(double step, double startAngle, double sweepAngle, CDPointArray* points) const
{
    if (points == nullptr) {
        return;
    }
    const long long count = CircumferencePointCount(step, startAngle, sweepAngle);
    if (count == 0) {
        return;
    }
    points->SetSize(static_cast<qsizetype>(count));
    MillimetreSink sink{*points};
    WalkCircumference(step, startAngle, sweepAngle, count, sink);
}

void CDCircle::CalcCircumferenceDevicePoints(double step, double startAngle, double sweepAngle, UINT wndScale,
                                             double factor, std::vector<CPoint>& points) const
{
    points.clear();
    const long long count = CircumferencePointCount(step, startAngle, sweepAngle);
    if (count == 0) {
        return;
    }
    // Positions the walk leaves alone (angles below 0 set without the
    // loader's checks) stay at the origin, as in millimetres.
    points.resize(static_cast<size_t>(count));
    DeviceSink sink{points.data(), wndScale, factor};
    WalkCircumference(step, startAngle, sweepAngle, count, sink);
}

template <class Sink>
void CDCircle::WalkCircumference(double step, double startAngle, double sweepAngle, long long count,
                                 Sink& sink) const
{
    const double endAngle = startAngle + sweepAngle;
    const long long m = static_cast<long long>(std::floor(startAngle / step));
    const long long v = static_cast<long long>(std::floor(endAngle / step));
    const double cx = m_centre.X();
    const double cy = m_centre.Y();
    const auto putExact = [&](long long index, double angle) {
        const AngleTerms terms = TermsAt(angle);
        sink.Store(index, sink.Coord(cx + m_radius * terms.cosine), sink.Coord(cy + m_radius * terms.sine));
    };
    // The exact start and end first: a step point at the end replaces it.
    putExact(0, startAngle);
    putExact(count - 1, endAngle);

    const StepShape shape = ShapeOfStep(step);
    const long long halfTurn = shape.halfTurn;
    if (halfTurn < 1) {
        return;
    }
    const double stepRadians = Geo::Pi() / static_cast<double>(halfTurn);
    const long long quadrantSteps = shape.quadrantSteps;
    const long long steps = std::min(v + 1, quadrantSteps);
    const auto put = [&](long long index, auto x, auto y) {
        if (m < index && index <= v) {
            sink.Store(index - m, x, y);
        }
    };
    const long long h = halfTurn;
    const QuadrantTable* table = halfTurn == kTabledHalfTurn && steps <= kTabledSteps ? &FourDegreeTable() : nullptr;
    // The first quadrant's cosines and sines, reflected into all octants
    // for angles up to two full turns; each coordinate is converted once
    // for the up to eight points that share it.
    for (long long j = 0; j < steps; ++j) {
        double cosine = 0.0;
        double sine = 0.0;
        if (table != nullptr) {
            cosine = table->cosine[j];
            sine = table->sine[j];
        } else {
            const double theta = static_cast<double>(j) * stepRadians;
            cosine = std::cos(theta);
            sine = std::sin(theta);
        }
        const double dx = m_radius * cosine;
        const double dy = m_radius * sine;
        const auto right = sink.Coord(cx + dx);
        const auto left = sink.Coord(cx - dx);
        const auto up = sink.Coord(cy + dy);
        const auto down = sink.Coord(cy - dy);
        put(j, right, up);
        put(j + 2 * h, right, up);
        put(h - j, left, up);
        put(3 * h - j, left, up);
        put(h + j, left, down);
        put(3 * h + j, left, down);
        put(2 * h - j, right, down);
        put(4 * h - j, right, down);
    }
}
