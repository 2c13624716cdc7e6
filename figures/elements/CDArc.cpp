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
    const double stepRadians = Geo::Pi() / 1800.0;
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
    // The samples run from the start in steps of a tenth of a degree. Between
    // two quarter turns x and y change monotonically, so their extremes over
    // the samples lie at the first and the last sample and at the two
    // samples around each quarter turn: only those are evaluated. The
    // rectangle is the one all samples give; evaluating every sample took
    // half the time of opening a DXF file of 50,000 arcs among 200,000
    // entities.
    const double quarter = Geo::Pi() / 2.0;
    double t = Geo::DegToRad(start);
    double quarterTurns = std::ceil(t / quarter);
    double previous = t;
    int sample = 0;
    for (; t <= endRadians && sample < kMaxExtentSamples; ++sample, t += stepRadians) {
        if (sample == 0 || t >= quarterTurns * quarter) {
            if (sample > 0) {
                include(previous);
            }
            include(t);
            // Past 2^53 quarter turns (a corrupt angle) the count stops growing.
            while (quarterTurns * quarter <= t && quarterTurns + 1.0 != quarterTurns) {
                quarterTurns += 1.0;
            }
        }
        previous = t;
    }
    if (sample > 0) {
        include(previous);
    }
    double left = minX, top = minY, right = maxX, bottom = maxY;
    if (left - right > 0.0 && !Geo::IsZero(left - right)) {
        std::swap(left, right);
    }
    if (top - bottom > 0.0 && !Geo::IsZero(top - bottom)) {
        std::swap(top, bottom);
    }
    SetCircumRectValue(CDRect(left, top, right, bottom));
}

void CDArc::RebuildArc()
{
    LineElementsChanged();
    if (!IsArcEmpty()) {
        SetCircumRect();
    }
}
