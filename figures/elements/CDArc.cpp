#include "figures/elements/CDArc.h"

#include "figures/elements/CDCline.h"
#include "figures/geometry/CGeoArc.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/CGeometry.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <algorithm>
#include <cmath>
#include <utility>

VRD_IMPLEMENT_SERIAL(CDArc, CDCircle, 1)

namespace {

// The sampling of the extent adds a tenth of a degree per step; a sweep of
// at most 360 degrees takes at most 3601 samples.
constexpr int kMaxExtentSamples = 3601;

// Angles beyond this many degrees are first reduced by fmod, so that the
// whole-turn loops below run a few times at most.
constexpr double kLargeAngle = 1.0e6;

// A tenth of a degree in radians: the step of the extent's samples.
const double kExtentStep = Geo::Pi() / 1800.0;

// The rectangle with its sides in order (sides within the tolerance kept).
CDRect NormalizedRect(double left, double top, double right, double bottom)
{
    if (left - right > 0.0 && !Geo::IsZero(left - right)) {
        std::swap(left, right);
    }
    if (top - bottom > 0.0 && !Geo::IsZero(top - bottom)) {
        std::swap(top, bottom);
    }
    return CDRect(left, top, right, bottom);
}

// Steps from an angle that each add the same amount once rounded, so that
// the sample after j of them is base + j * increment exactly. For a positive
// base whose sums stay below the next power of two, every sum is rounded to
// the same spacing, so a step adds the step rounded to that spacing (unless
// it lies half way, where the rounding depends on the base). Otherwise a run
// is the one rounded sum.
struct SampleRun {
    double base = 0.0;
    double increment = 0.0;
    double next = 0.0;  // the sample after a run of one rounded sum
    int steps = 1;
    bool single = true;

    static SampleRun From(double base, double step, int maxSteps)
    {
        SampleRun run{base, 0.0, base + step, 1, true};
        // Below 1e-200 the spacing could fall under the smallest normal number.
        if (!(base > 1e-200) || !std::isfinite(base) || maxSteps <= 1) {
            return run;
        }
        int exponent = 0;
        std::frexp(base, &exponent);
        const double top = std::ldexp(1.0, exponent);
        const double spacing = std::ldexp(1.0, exponent - 53);
        const double below = std::fmod(step, spacing);
        if (below == spacing / 2.0) {
            return run;
        }
        const double increment = step - below + (below > spacing / 2.0 ? spacing : 0.0);
        // Steps j = 0 .. n - 1 start at base + j * increment and need that
        // plus the step below top; one step of margin for the division.
        const double fitting = increment == 0.0 ? maxSteps : std::floor((top - step - base) / increment) - 1.0;
        if (fitting >= 2.0) {
            run.increment = increment;
            run.steps = fitting < maxSteps ? static_cast<int>(fitting) : maxSteps;
            run.single = false;
        }
        return run;
    }

    double At(int j) const
    {
        if (single) {
            return j == 0 ? base : next;
        }
        return std::fma(static_cast<double>(j), increment, base);
    }

    // The last j in 0 .. steps with At(j) <= limit; -1 when there is none.
    int LastAtMost(double limit) const
    {
        const double estimate = single ? 0.0 : std::floor((limit - base) / increment);
        int j = estimate >= 0.0 ? (estimate < steps ? static_cast<int>(estimate) : steps) : 0;
        while (j < steps && At(j + 1) <= limit) {
            ++j;
        }
        while (j >= 0 && !(At(j) <= limit)) {
            --j;
        }
        return j;
    }

    // The first j in 1 .. last with At(j) >= limit, given At(0) < limit <= At(last).
    int FirstAtLeast(double limit, int last) const
    {
        const double estimate = single ? 1.0 : std::ceil((limit - base) / increment);
        int j = estimate >= 1.0 ? (estimate < last ? static_cast<int>(estimate) : last) : 1;
        while (j > 1 && At(j - 1) >= limit) {
            --j;
        }
        while (j < last && At(j) < limit) {
            ++j;
        }
        return j;
    }
};

}  // namespace

CDArc::CDArc(double x, double y, double radius, int direction, double start, double sweep)
    : CDArc(CDPoint(x, y), radius, direction, start, sweep)
{
}

CDArc::CDArc(const CDPoint& centre, double radius, int direction, double start, double sweep)
    : CDCircle(centre, radius), m_direction(direction), m_start(start), m_sweep(sweep)
{
    RebuildArc();
}

CDArc::CDArc(double x, double y, double radius, int direction, double start, double sweep, UINT layer, UINT color,
             UINT penType, UINT penWidth, int select)
    : CDArc(CDPoint(x, y), radius, direction, start, sweep, layer, color, penType, penWidth, select)
{
}

CDArc::CDArc(const CDPoint& centre, double radius, int direction, double start, double sweep, UINT layer,
             UINT color, UINT penType, UINT penWidth, int select)
    : CDCircle(centre, radius, layer, color, penType, penWidth, select), m_direction(direction), m_start(start),
      m_sweep(sweep)
{
    RebuildArc();
}

CDArc::CDArc(const CDArc& other)
    : CDCircle(other), m_direction(other.m_direction), m_start(other.m_start), m_sweep(other.m_sweep)
{
}

CDArc& CDArc::operator=(const CDArc& other)
{
    Copy(other);
    return *this;
}

void CDArc::SetDArc(double x, double y, double radius, int direction, double start, double sweep)
{
    SetDArc(CDPoint(x, y), radius, direction, start, sweep);
}

void CDArc::SetDArc(const CDPoint& centre, double radius, int direction, double start, double sweep)
{
    SetGeometry(centre, radius);
    m_direction = direction;
    m_start = start;
    m_sweep = sweep;
    RebuildArc();
}

void CDArc::SetDArc(double x, double y, double radius, int direction, double start, double sweep, UINT layer,
                    UINT color, UINT penType, UINT penWidth, int select)
{
    SetDArc(CDPoint(x, y), radius, direction, start, sweep, layer, color, penType, penWidth, select);
}

void CDArc::SetDArc(const CDPoint& centre, double radius, int direction, double start, double sweep, UINT layer,
                    UINT color, UINT penType, UINT penWidth, int select)
{
    SetLineAttribute(layer, color, penType, penWidth, select);
    SetDArc(centre, radius, direction, start, sweep);
}

void CDArc::SetDArcEmpty()
{
    m_direction = 0;
    m_start = 0.0;
    m_sweep = 0.0;
    SetDCircleEmpty();
}

double CDArc::EndAngle() const
{
    const double end = m_start + m_sweep;
    return end >= 360.0 ? end - 360.0 : end;
}

double CDArc::MiddleAngle() const
{
    const double middle = m_start + m_sweep / 2.0;
    return middle >= 360.0 ? middle - 360.0 : middle;
}

BOOL CDArc::IsArcEmpty() const { return IsCircleEmpty() || Geo::IsZero(m_sweep) ? TRUE : FALSE; }

CDArc CDArc::Normalized() const
{
    CDArc arc;
    arc.SetGeometry(CenterPt(), Radius());
    arc.m_direction = m_direction;
    arc.m_start = m_start;
    arc.m_sweep = m_sweep;
    arc.NormalizeArc();
    return arc;
}

BOOL CDArc::PtOnArc(const CDPoint& q) const
{
    if (IsArcEmpty()) {
        return FALSE;
    }
    if (m_direction != 0) {
        return Normalized().PtOnArc(q);
    }
    const CDSline chord(EndPt(), StartPt());
    return PtOnCircle(q) && CGeoLine().IsSideOfLine(chord, q) ? TRUE : FALSE;
}

BOOL CDArc::PtInArc(const CDPoint& q) const
{
    if (IsArcEmpty()) {
        return FALSE;
    }
    if (m_direction != 0) {
        return Normalized().PtInArc(q);
    }
    const CDSline chord(EndPt(), StartPt());
    return PtInCircle(q) && CGeoLine().IsSideOfLine(chord, q) ? TRUE : FALSE;
}

BOOL CDArc::CopyArcToCircle(CDCircle& circle) const
{
    if (IsCircleEmpty() || Geo::IsZero(m_sweep)) {
        return FALSE;
    }
    circle.SetLineAttribute(LayerCode(), ColorCode(), TypeCode(), WidthCode(), IsDataSelect());
    circle.SetDCircle(CenterPt(), Radius());
    return TRUE;
}

BOOL CDArc::ChangeStartAngle(double angle)
{
    if (IsArcEmpty()) {
        return FALSE;
    }
    m_start = angle;
    LineElementsChanged();
    return TRUE;
}

BOOL CDArc::ChangeSweepAngle(double angle)
{
    if (IsArcEmpty()) {
        return FALSE;
    }
    m_sweep = angle;
    LineElementsChanged();
    return TRUE;
}

BOOL CDArc::NormalizeArc()
{
    if (m_direction == 0) {
        return FALSE;
    }
    m_direction = 0;
    m_start -= m_sweep;
    if (m_start < 0.0) {
        m_start += 360.0;
    }
    return TRUE;
}

CDArc& CDArc::operator+=(const CDSize& d)
{
    CentreRef() += d;
    LineElementsChanged();
    if (!IsArcEmpty()) {
        MoveRect(d.CX(), d.CY());
    }
    return *this;
}

CDArc& CDArc::operator-=(const CDSize& d)
{
    return *this += CDSize(-d.CX(), -d.CY());
}

CDArc CDArc::operator+(const CDSize& d) const
{
    return CDArc(CenterPt() + d, Radius(), m_direction, m_start, m_sweep, LayerCode(), ColorCode(), TypeCode(),
                 WidthCode(), IsDataSelect());
}

CDArc CDArc::operator-(const CDSize& d) const
{
    return *this + CDSize(-d.CX(), -d.CY());
}

BOOL CDArc::GetCircumferencePoint(double step, CDPointArray* points) const
{
    if (IsDataEmpty()) {
        return FALSE;
    }
    CalcCircumferencePoint(step, m_start, m_sweep, points);
    return TRUE;
}

BOOL CDArc::GetCircumferenceLine(double step, CDCline& polyline) const
{
    if (IsDataEmpty()) {
        return FALSE;
    }
    CDPointArray points;
    GetCircumferencePoint(step, &points);
    polyline.SetDClineEmpty();
    polyline.SetDCline(points, LayerCode(), ColorCode(), TypeCode(), WidthCode(), 0);
    polyline.OpenClineToClose();
    return TRUE;
}

void CDArc::Copy(const CDArc& other)
{
    if (this == &other) {
        return;
    }
    CFigureData::Copy(other);
    SetGeometry(other.CenterPt(), other.Radius());
    m_direction = other.m_direction;
    m_start = other.m_start;
    m_sweep = other.m_sweep;
}

BOOL CDArc::Equals(const CDArc& other) const
{
    return m_direction == other.m_direction && Geo::IsEqual(m_start, other.m_start)
                   && Geo::IsEqual(m_sweep, other.m_sweep) && CDCircle::Equals(other)
               ? TRUE
               : FALSE;
}

void CDArc::InitializeLineElements()
{
    CalcCircumferencePoint(4.0, m_start, m_sweep, &LineElementsRef());
}

bool CDArc::WriteLineElements(CDPointArray& points) const
{
    CalcCircumferencePoint(4.0, m_start, m_sweep, &points);
    return true;
}

qsizetype CDArc::LineElementsToWrite() const
{
    return static_cast<qsizetype>(CircumferencePointCount(4.0, m_start, m_sweep));
}

void CDArc::WriteDevicePoints(UINT wndScale, double factor, std::vector<CPoint>& points) const
{
    CalcCircumferenceDevicePoints(4.0, m_start, m_sweep, wndScale, factor, points);
}

BOOL CDArc::IsDataEmpty() const
{
    const CDRect& rect = GetCircumRect();
    const double width = rect.Width();
    const double height = rect.Height();
    return IsArcEmpty() || Geo::IsZero(width) || width < 0.0 || Geo::IsZero(height) || height < 0.0 ? TRUE : FALSE;
}

double CDArc::BringIntoTurn(double angle)
{
    if (!std::isfinite(angle)) {
        return 0.0;
    }
    if (std::fabs(angle) > kLargeAngle) {
        angle = std::fmod(angle, 360.0);
    }
    while (angle - 360.0 >= -Geo::kTolerance) {
        angle -= 360.0;
    }
    while (angle < 0.0 && !Geo::IsZero(angle)) {
        angle += 360.0;
    }
    return angle;
}

void CDArc::RotatePoint(const CDPoint& centre, double angle)
{
    m_start = BringIntoTurn(m_start + angle);
    if (Geo::IsZero(m_start)) {
        m_start = 0.0;
    }
    CDPoint newCentre = CenterPt();
    CGeometry().RotatePoint(angle, centre, newCentre);
    SetGeometry(newCentre, Radius());
    LineElementsChanged();
    if (!IsCircleEmpty()) {
        SetCircumRect();
    }
}

void CDArc::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    if (a == b) {
        return;
    }
    CGeoLine geo;
    const double axisAngle = geo.GetLineAngle(a, b);
    m_start = BringIntoTurn(2.0 * axisAngle - (m_start + m_sweep));
    CDPoint newCentre = CenterPt();
    CDPoint foot;
    if (!geo.PtPerpendicToLine(a, b, newCentre, foot)) {
        return;
    }
    geo.RotatePoint(180.0, foot, newCentre);
    SetGeometry(newCentre, Radius());
    LineElementsChanged();
    if (!IsCircleEmpty()) {
        SetCircumRect();
    }
}

BOOL CDArc::LineOnRect(const CDRect& rect) const
{
    if (IsArcEmpty()) {
        return FALSE;
    }
    if (LineInRect(rect)) {
        return TRUE;
    }
    CGeoArc geo;
    for (const CDSline& side : RectangleSides(rect)) {
        if (geo.IsIntersected(*this, side)) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CDArc::LineInRect(const CDRect& rect) const
{
    if (IsArcEmpty()) {
        return FALSE;
    }
    return CircumRectInRect(rect);
}

BOOL CDArc::DrawShape(CDC* pDC, const UINT&, const UINT&, const UINT&, int tipMarkers, COLORREF, int, COLORREF)
{
    if (IsArcEmpty()) {
        return FALSE;
    }
    if (!DrawDevicePolylines(pDC, SolidCall::polylineTo, 0)) {
        return FALSE;
    }
    if (tipMarkers) {
        DrawTipMarkers(pDC);
    }
    return TRUE;
}

void CDArc::Serialize(CArchive& ar)
{
    CDCircle::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_direction) << m_start << m_sweep;
        return;
    }
    std::int32_t direction = 0;
    ar >> direction >> m_start >> m_sweep;
    m_direction = direction;
    // Angles outside their ranges (NaN included) are repaired to 0.
    if (!(m_start >= 0.0 && m_start < 360.0)) {
        m_start = 0.0;
    }
    if (!(m_sweep >= 0.0 && m_sweep <= 360.0)) {
        m_sweep = 0.0;
    }
    LineElementsChanged();
}

void CDArc::SetCircumRect()
{
    // A clockwise arc is sampled as its counter-clockwise reading.
    double start = m_start;
    if (m_direction != 0) {
        start -= m_sweep;
        if (start < 0.0) {
            start += 360.0;
        }
    }
    const double endRadians = Geo::DegToRad(start + m_sweep);
    const CDPoint first = PtCircumference(start);
    double minX = first.X(), minY = first.Y(), maxX = first.X(), maxY = first.Y();
    const double cx = CenterPtX(), cy = CenterPtY(), r = Radius();
    auto include = [&](double angle) {
        const double x = cx + r * std::cos(angle);
        const double y = cy + r * std::sin(angle);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    };
    // The rectangle is the one of the samples taken from the start by adding
    // a tenth of a degree at a time (each sum rounded). Between two quarter
    // turns x and y change monotonically, so the extremes lie at the first
    // and last sample and at the two samples around each quarter turn; only
    // those are evaluated. The samples are not walked one by one either:
    // within a run of equal rounded steps (SampleRun) a sample is one fused
    // multiply-add, and the index of a quarter turn or of the end is solved
    // for. Walking all samples took 12 % of opening a DXF file of 50,000 arcs
    // among 200,000 entities.
    const double quarter = Geo::Pi() / 2.0;
    double t = Geo::DegToRad(start);
    if (!(t <= endRadians)) {
        SetCircumRectValue(NormalizedRect(minX, minY, maxX, maxY));
        return;
    }
    double quarterTurns = std::ceil(t / quarter);
    // Past 2^53 quarter turns (a corrupt angle) the count stops growing.
    auto passQuarters = [&](double angle) {
        while (quarterTurns * quarter <= angle && quarterTurns + 1.0 != quarterTurns) {
            quarterTurns += 1.0;
        }
    };
    include(t);
    passQuarters(t);
    int stepsLeft = kMaxExtentSamples - 1;
    while (stepsLeft > 0) {
        const SampleRun run = SampleRun::From(t, kExtentStep, stepsLeft);
        // The last step of the run that stays within the end.
        int last = run.steps;
        if (!(run.At(last) <= endRadians)) {
            last = run.LastAtMost(endRadians);
        }
        while (last >= 1 && quarterTurns * quarter <= run.At(last)) {
            const int crossing = run.FirstAtLeast(quarterTurns * quarter, last);
            include(run.At(crossing - 1));
            include(run.At(crossing));
            const double passed = quarterTurns;
            passQuarters(run.At(crossing));
            if (quarterTurns == passed) {
                break;
            }
        }
        if (last < 1) {
            break;
        }
        t = run.At(last);
        stepsLeft -= last;
        if (last < run.steps) {
            break;
        }
    }
    include(t);
    SetCircumRectValue(NormalizedRect(minX, minY, maxX, maxY));
}

void CDArc::RebuildArc()
{
    LineElementsChanged();
    if (!IsArcEmpty()) {
        SetCircumRect();
    }
}
