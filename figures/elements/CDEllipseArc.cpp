/*
 * Keeps an arc as three values on top of its ellipse, the direction and two parametric angles, and
 * derives its points, extent, hit tests and circular arcs from them. The setters store the values
 * as given and end in RebuildArc, which calls LineElementsChanged and then measures the rectangle.
 * WalkArcPoints is the one source of points for counting, storing and device output, so the three
 * agree. SampleRange gives the range for the extent and the picking, and it heeds the direction
 * where WalkArcPoints does not. Both reduce the angles through AngleInTurn as they read them.
 */
#include "figures/elements/CDEllipseArc.h"

#include "figures/elements/CDArc.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"

#include <cmath>

VRD_IMPLEMENT_SERIAL(CDEllipseArc, CDEllipse, 1)

namespace {

// Brought into [0, 360) by as many turns as needed.
double IntoTurn(double angle)
{
    // std::fmod keeps the sign of the angle, so a negative one needs a turn added: -30 stays -30
    // and becomes 330, while 750 gives 30 at once.
    angle = std::fmod(angle, 360.0);
    return angle < 0.0 ? angle + 360.0 : angle;
}

}  // namespace

// --- Construction and setting ---

CDEllipseArc::CDEllipseArc(double x, double y, double radiusX, double radiusY, double rotation, int direction,
                           double start, double end)
    : CDEllipseArc(CDPoint(x, y), radiusX, radiusY, rotation, direction, start, end)
{
}

CDEllipseArc::CDEllipseArc(const CDPoint& centre, double radiusX, double radiusY, double rotation, int direction,
                           double start, double end)
    : CDEllipse(centre, radiusX, radiusY, rotation)
{
    // The base constructor runs before the arc values are set, so they are stored here and
    // RebuildArc comes last: it reads them for the empty test and for the rectangle.
    m_direction = direction;
    m_start = start;
    m_end = end;
    RebuildArc();
}

CDEllipseArc::CDEllipseArc(double x, double y, double radiusX, double radiusY, double rotation, int direction,
                           double start, double end, UINT layer, UINT color, UINT penType, UINT penWidth,
                           int select)
    : CDEllipseArc(CDPoint(x, y), radiusX, radiusY, rotation, direction, start, end, layer, color, penType,
                   penWidth, select)
{
}

CDEllipseArc::CDEllipseArc(const CDPoint& centre, double radiusX, double radiusY, double rotation, int direction,
                           double start, double end, UINT layer, UINT color, UINT penType, UINT penWidth,
                           int select)
    : CDEllipse(centre, radiusX, radiusY, rotation, layer, color, penType, penWidth, select)
{
    m_direction = direction;
    m_start = start;
    m_end = end;
    RebuildArc();
}

// Takes the three values over as they are, without the RebuildArc of the constructors that start
// from values.
CDEllipseArc::CDEllipseArc(const CDEllipseArc& other)
    : CDEllipse(other), m_direction(other.m_direction), m_start(other.m_start), m_end(other.m_end)
{
}

CDEllipseArc& CDEllipseArc::operator=(const CDEllipseArc& other)
{
    Copy(other);
    return *this;
}

void CDEllipseArc::SetDEllipseArc(double x, double y, double radiusX, double radiusY, double rotation,
                                  int direction, double start, double end)
{
    SetDEllipseArc(CDPoint(x, y), radiusX, radiusY, rotation, direction, start, end);
}

void CDEllipseArc::SetDEllipseArc(const CDPoint& centre, double radiusX, double radiusY, double rotation,
                                  int direction, double start, double end)
{
    // The ellipse fields and the arc values must all be in place before RebuildArc, since the
    // rectangle depends on every one of them.
    SetEllipseFields(centre, radiusX, radiusY, rotation);
    m_direction = direction;
    m_start = start;
    m_end = end;
    RebuildArc();
}

void CDEllipseArc::SetDEllipseArc(double x, double y, double radiusX, double radiusY, double rotation,
                                  int direction, double start, double end, UINT layer, UINT color, UINT penType,
                                  UINT penWidth, int select)
{
    SetDEllipseArc(CDPoint(x, y), radiusX, radiusY, rotation, direction, start, end, layer, color, penType,
                   penWidth, select);
}

void CDEllipseArc::SetDEllipseArc(const CDPoint& centre, double radiusX, double radiusY, double rotation,
                                  int direction, double start, double end, UINT layer, UINT color, UINT penType,
                                  UINT penWidth, int select)
{
    SetLineAttribute(layer, color, penType, penWidth, select);
    SetDEllipseArc(centre, radiusX, radiusY, rotation, direction, start, end);
}

void CDEllipseArc::SetDEllipseArcEmpty()
{
    SetDEllipseEmpty();
    m_direction = 0;
    m_start = 0.0;
    m_end = 0.0;
}

// --- Queries ---

BOOL CDEllipseArc::IsEllipseArcEmpty() const
{
    // The angles are compared as stored, not reduced to a turn: 0 and 360 make a full ellipse,
    // while 90 and 90 are empty.
    return (IsEllipseEmpty() || Geo::IsZero(m_start - m_end)) ? TRUE : FALSE;
}

// --- Changing one angle ---

BOOL CDEllipseArc::ChangeStartAngle(double angle)
{
    // The test sees the old angles, so an arc with equal angles cannot be opened here and needs
    // SetDEllipseArc. The new angle is not tested: one equal to the end angle returns TRUE and
    // leaves the arc empty.
    if (IsEllipseArcEmpty()) {
        return FALSE;
    }
    m_start = angle;
    LineElementsChanged();
    return TRUE;
}

BOOL CDEllipseArc::ChangeEndAngle(double angle)
{
    if (IsEllipseArcEmpty()) {
        return FALSE;
    }
    m_end = angle;
    LineElementsChanged();
    return TRUE;
}

// --- Tests and constructions ---

BOOL CDEllipseArc::PtOnEllipseArc(const CDPoint& point) const
{
    if (IsEllipseArcEmpty()) {
        return FALSE;
    }
    // The chord runs from end to start, which puts a counter-clockwise arc on its left. On a unit
    // circle from 0 to 90 degrees it goes from (0,1) to (1,0), and the arc bulges to the left of
    // that. For the other direction the opposite side counts.
    const BOOL left = CGeoLine().IsSideOfLine(CDSline(EndPt(), StartPt()), point);
    return (PtOnEllipse(point) && (m_direction == 0 ? left : !left)) ? TRUE : FALSE;
}

BOOL CDEllipseArc::PtInEllipseArc(const CDPoint& point) const
{
    if (IsEllipseArcEmpty()) {
        return FALSE;
    }
    // The same chord test, so the accepted area is the segment between chord and arc, not the
    // sector reaching to the centre.
    const BOOL left = CGeoLine().IsSideOfLine(CDSline(EndPt(), StartPt()), point);
    return (PtInEllipse(point) && (m_direction == 0 ? left : !left)) ? TRUE : FALSE;
}

BOOL CDEllipseArc::CopyEllipseArcToEllipse(CDEllipse& ellipse) const
{
    if (IsEllipseArcEmpty()) {
        return FALSE;
    }
    ellipse.SetDEllipse(CenterPt(), RadiusX(), RadiusY(), RotAngle(), LayerCode(), ColorCode(), TypeCode(),
                        WidthCode(), IsDataSelect());
    return TRUE;
}

BOOL CDEllipseArc::InscribedArc(CDArc& arc) const
{
    // Radii 5 and 3 give a circle of radius 3 here and of radius 5 in CircumscribedArc.
    return CircularArc(std::fmin(RadiusX(), RadiusY()), arc);
}

BOOL CDEllipseArc::CircumscribedArc(CDArc& arc) const
{
    return CircularArc(std::fmax(RadiusX(), RadiusY()), arc);
}

void CDEllipseArc::HorizontalEllipseArc(CDEllipseArc& out) const
{
    out.SetDEllipseArc(CenterPt(), RadiusX(), RadiusY(), 0.0, m_direction, m_start, m_end, LayerCode(), ColorCode(),
                       TypeCode(), WidthCode(), IsDataSelect());
}

void CDEllipseArc::NormalizeEllipseArc()
{
    NormalizeEllipse();
    // Exchanging the angles along with the direction keeps the range of SampleRange: direction 1
    // from 90 to 10 and direction 0 from 10 to 90 both give 10 to 90.
    if (m_direction != 0) {
        std::swap(m_start, m_end);
        m_direction = 0;
    }
    // The parameter angles now run from the other axis: the arc's points and
    // its extent follow the new record.
    LineElementsChanged();
    if (!IsEllipseArcEmpty()) {
        SetCircumRect();
    }
}

// --- Moving ---

CDEllipseArc& CDEllipseArc::operator+=(const CDSize& d)
{
    // Only the centre changes, so the rectangle is shifted by the same distance instead of being
    // sampled again.
    SetEllipseFields(CenterPt() + d, RadiusX(), RadiusY(), RotAngle());
    LineElementsChanged();
    if (!IsEllipseArcEmpty()) {
        MoveCircumRect(d);
    }
    return *this;
}

CDEllipseArc& CDEllipseArc::operator-=(const CDSize& d) { return *this += CDSize(-d.CX(), -d.CY()); }

CDEllipseArc CDEllipseArc::operator+(const CDSize& d) const
{
    return CDEllipseArc(CenterPt() + d, RadiusX(), RadiusY(), RotAngle(), m_direction, m_start, m_end, LayerCode(),
                        ColorCode(), TypeCode(), WidthCode(), IsDataSelect());
}

CDEllipseArc CDEllipseArc::operator-(const CDSize& d) const { return *this + CDSize(-d.CX(), -d.CY()); }

// --- Typed copy and comparison ---

void CDEllipseArc::Copy(const CDEllipseArc& other)
{
    if (&other == this) {
        return;
    }
    CDEllipse::Copy(other);
    m_direction = other.m_direction;
    m_start = other.m_start;
    m_end = other.m_end;
}

BOOL CDEllipseArc::Equals(const CDEllipseArc& other) const
{
    // Values are compared as stored: angles 0 and 360 differ, and so do directions 1 and 2,
    // although both run clockwise.
    const bool same = m_direction == other.m_direction && Geo::IsEqual(m_start, other.m_start) &&
                      Geo::IsEqual(m_end, other.m_end);
    return (same && CDEllipse::Equals(other)) ? TRUE : FALSE;
}

// --- Overrides ---

BOOL CDEllipseArc::IsDataEmpty() const
{
    return (IsEllipseArcEmpty() || CFigureData::IsDataEmpty()) ? TRUE : FALSE;
}

void CDEllipseArc::RotatePoint(const CDPoint& centre, double angle)
{
    // The arc angles count from the ellipse's own axis, so they stay as they are when the ellipse
    // turns.
    CDEllipse::RotatePoint(centre, angle);
}

void CDEllipseArc::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    if (a == b) {
        return;
    }
    // A mirror image turns the other way round, so the new start comes from the old end and the
    // new end from the old start, which is saved because m_start is overwritten first. With axis
    // 0, rotation 30 and angles 10 to 80, mirrored is 330 and the angles become 280 to 350. The
    // rotation has to be read before the base call mirrors the ellipse.
    const double axis = CGeometry().GetLineAngle(a, b);
    const double rotation = RotAngle();
    const double mirrored = IntoTurn(2.0 * axis - rotation);
    const double oldStart = m_start;
    m_start = IntoTurn(2.0 * axis - (rotation + m_end) - mirrored);
    m_end = IntoTurn(2.0 * axis - (rotation + oldStart) - mirrored);
    CDEllipse::ReversalPoint(a, b);
}

void CDEllipseArc::ModifySize(const CDPoint& base, double ratio) { CDEllipse::ModifySize(base, ratio); }

void CDEllipseArc::Resize(const CDPoint& base, double ratioX, double ratioY)
{
    CDEllipse::Resize(base, ratioX, ratioY);
}

BOOL CDEllipseArc::LineOnRect(const CDRect& rect) const
{
    if (IsEllipseArcEmpty()) {
        return FALSE;
    }
    // An arc wholly inside is settled by its rectangle; only the others need the costlier
    // sampling.
    if (LineInRect(rect)) {
        return TRUE;
    }
    double from = 0.0;
    double limit = 0.0;
    return SampleRange(from, limit) ? SampleInRect(from, limit, true, rect) : FALSE;
}

BOOL CDEllipseArc::LineInRect(const CDRect& rect) const
{
    if (IsEllipseArcEmpty()) {
        return FALSE;
    }
    return CircumRectInRect(rect);
}

BOOL CDEllipseArc::DrawShape(CDC* pDC, const UINT&, const UINT&, const UINT&, int tipMarkers, COLORREF, int fill,
                             COLORREF)
{
    if (IsEllipseArcEmpty()) {
        return FALSE;
    }
    if (!DrawDevicePolylines(pDC, SolidCall::polylineTo, fill)) {
        return FALSE;
    }
    if (tipMarkers) {
        DrawTipMarkers(pDC);
    }
    return TRUE;
}

void CDEllipseArc::Serialize(CArchive& ar)
{
    SerializeEllipseFields(ar);
    if (ar.IsStoring()) {
        // The direction is written with a fixed width of 32 bits. Loading must read the same three
        // values in the same order.
        ar << static_cast<qint32>(m_direction) << m_start << m_end;
        return;
    }
    qint32 direction = 0;
    ar >> direction >> m_start >> m_end;
    m_direction = direction;
    // Reduced at once, so that the getters and CircularArc, which read the members directly, also
    // get angles within 0 to 360.
    m_start = AngleInTurn(m_start);
    m_end = AngleInTurn(m_end);
    LineElementsChanged();
}

// --- Protected ---

void CDEllipseArc::InitializeLineElements()
{
    if (Geo::IsZero(m_start - m_end)) {
        return;
    }
    WriteLineElements(LineElementsRef());
}

bool CDEllipseArc::WriteLineElements(CDPointArray& points) const
{
    points.RemoveAll();
    const auto add = [&points](const auto& make) { points.Add(make()); };
    WalkArcPoints(add);
    return true;
}

qsizetype CDEllipseArc::LineElementsToWrite() const
{
    qsizetype count = 0;
    // The walk hands over a function for each point; counting it without calling it gives the
    // number of points WriteLineElements will add.
    const auto add = [&count](const auto&) { ++count; };
    WalkArcPoints(add);
    return count;
}

void CDEllipseArc::WriteDevicePoints(UINT wndScale, double factor, std::vector<CPoint>& points) const
{
    points.clear();
    const auto add = [&](const auto& make) { points.push_back(ScaledToWnd(wndScale, factor, make())); };
    WalkArcPoints(add);
}

template <class Add>
void CDEllipseArc::WalkArcPoints(Add& add) const
{
    if (Geo::IsZero(m_start - m_end)) {
        return;
    }
    const double start = AngleInTurn(m_start);
    double end = AngleInTurn(m_end);
    // An arc through 0 gets its end raised by a turn, so the loop below can simply count upwards:
    // 350 to 10 becomes 350 to 370.
    if (end < start) {
        end += 360.0;
    }
    const RotationTerms rotation = Rotation();
    // The step points come from the cosines and sines of the first quarter
    // (t = 0, 4, ..., 88) with their signs changed, as for the whole ellipse.
    const auto stepPoint = [this, &rotation](int step) {
        // 45 steps of 4 degrees make half a turn. Step 30 (120 degrees) uses step 15 (60 degrees)
        // with the cosine negated; step 50 (200 degrees) uses step 5 with both signs changed.
        // Steps past 360 degrees repeat: 95 gives the same point as 5.
        const int quarterStep = step % 45;
        const int inQuarter = quarterStep <= 22 ? quarterStep : 45 - quarterStep;
        double c = 0.0;
        double s = 0.0;
        QuarterStepTerms(inQuarter, c, s);
        if (quarterStep > 22) {
            c = -c;
        }
        if ((step / 45) % 2 == 1) {
            c = -c;
            s = -s;
        }
        return PtFromTerms(c, s, rotation);
    };
    const auto exactPoint = [this, &rotation](double angle) {
        const double t = Geo::DegToRad(angle);
        return PtFromTerms(std::cos(t), std::sin(t), rotation);
    };
    // An end within the tolerance of a multiple of 4, on either side, is left to the last step
    // point; otherwise the exact end is added after the loop. From 10 to 21 the points are 10, 12,
    // 16, 20 and 21.
    const bool endOnStep = Geo::IsZero(std::fmod(end, 4.0)) || Geo::IsZero(std::fmod(end, 4.0) - 4.0);
    add([&] { return exactPoint(start); });
    // The second condition admits the step when the end lies a hair below it. Without it such an
    // arc would lose its last point, as endOnStep then suppresses the exact one.
    for (int step = static_cast<int>(std::floor(start / 4.0)); 4.0 * step <= end || Geo::IsZero(4.0 * step - end);
         ++step) {
        // A start on a multiple of 4 has already been added as the exact point and must not appear
        // twice.
        if (4.0 * step > start) {
            add([&] { return stepPoint(step); });
        }
    }
    if (!endOnStep) {
        add([&] { return exactPoint(end); });
    }
}

void CDEllipseArc::SetCircumRect()
{
    double from = 0.0;
    double limit = 0.0;
    if (!SampleRange(from, limit)) {
        return;
    }
    SetCircumRectValue(SampledExtent(from, limit, true));
}

// --- Private ---

void CDEllipseArc::RebuildArc()
{
    // The rectangle is measured only for an arc that has an extent; an empty one gets none here.
    LineElementsChanged();
    if (!IsEllipseArcEmpty()) {
        SetCircumRect();
    }
}

bool CDEllipseArc::SampleRange(double& fromRad, double& limitRad) const
{
    // A clockwise arc is walked backwards, from its end up to its start, so the range always
    // rises. Direction 1 from 10 to 350 gives 350 to 370 degrees.
    double from = AngleInTurn(m_direction == 0 ? m_start : m_end);
    double limit = AngleInTurn(m_direction == 0 ? m_end : m_start);
    if (from > limit) {
        limit += 360.0;
    }
    fromRad = Geo::DegToRad(from);
    limitRad = Geo::DegToRad(limit);
    return true;
}

BOOL CDEllipseArc::CircularArc(double radius, CDArc& arc) const
{
    if (IsEllipseArcEmpty()) {
        return FALSE;
    }
    // The circle has no rotation of its own, so the ellipse's is added to the start: 350 with
    // rotation 30 gives 380, then 20. Only one turn is taken off, which suffices for sums below
    // 720.
    double start = m_start + RotAngle();
    if (start >= 360.0) {
        start -= 360.0;
    }
    // The sweep is positive in both directions, measured along the arc: 350 to 10
    // counter-clockwise gives -340, then 20.
    double sweep = m_direction == 0 ? m_end - m_start : m_start - m_end;
    if (sweep <= 0.0) {
        sweep += 360.0;
    }
    arc.SetDArc(CenterPt(), radius, m_direction, start, sweep, LayerCode(), ColorCode(), TypeCode(), WidthCode(),
                IsDataSelect());
    return TRUE;
}

double CDEllipseArc::AngleInTurn(double angle)
{
    if (!std::isfinite(angle)) {
        return 0.0;
    }
    // 360 itself is kept, since IntoTurn would make it 0 and collapse an arc from 0 to 360 to
    // nothing. Others are reduced: 370 to 10, -90 to 270.
    return (angle >= 0.0 && angle <= 360.0) ? angle : IntoTurn(angle);
}
