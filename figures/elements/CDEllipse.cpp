/*
 * Keeps an ellipse as a centre, two radii and a rotation, and derives from them its outline,
 * extent, foci, axes and related circles. Setters store the fields and then go through
 * RebuildEllipse, while moves and resizes carry the existing rectangle along where they can. The
 * outline, the sampled extent and the rectangle hit test share PtFromTerms; the outline takes its
 * angles from a quarter table, the other two walk in steps of one degree. Code that changes the
 * fields directly must call LineElementsChanged itself and decide what happens to the rectangle.
 */
#include "figures/elements/CDEllipse.h"

#include "figures/elements/CDCircle.h"
#include "figures/elements/CDEllipseArc.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

VRD_IMPLEMENT_SERIAL(CDEllipse, CFigureData, 1)

namespace {

// A rotation brought back by one turn at most, as the transforms do.
double OneTurnBack(double angle)
{
    // Only one turn is added or taken away: 350 + 20 = 370 becomes 10 and -30 becomes 330, but 800
    // becomes 440.
    if (angle >= 360.0) {
        return angle - 360.0;
    }
    return angle < 0.0 ? angle + 360.0 : angle;
}

}  // namespace

// --- Construction and setting ---

CDEllipse::CDEllipse(double x, double y, double radiusX, double radiusY, double rotation)
    : CDEllipse(CDPoint(x, y), radiusX, radiusY, rotation)
{
}

// While this constructor runs, virtual calls reach CDEllipse's own versions, even when a derived
// object is being built. The rectangle made through RebuildEllipse is therefore that of the full
// ellipse.
CDEllipse::CDEllipse(const CDPoint& centre, double radiusX, double radiusY, double rotation)
{
    SetDEllipse(centre, radiusX, radiusY, rotation);
}

CDEllipse::CDEllipse(double x, double y, double radiusX, double radiusY, double rotation, UINT layer, UINT color,
                     UINT penType, UINT penWidth, int select)
    : CDEllipse(CDPoint(x, y), radiusX, radiusY, rotation, layer, color, penType, penWidth, select)
{
}

CDEllipse::CDEllipse(const CDPoint& centre, double radiusX, double radiusY, double rotation, UINT layer,
                     UINT color, UINT penType, UINT penWidth, int select)
    : CFigureData(layer, color, penType, penWidth, 1, select)
{
    SetDEllipse(centre, radiusX, radiusY, rotation);
}

// Nothing is rebuilt here: the outline and rectangle are whatever the CFigureData copy constructor
// leaves.
CDEllipse::CDEllipse(const CDEllipse& other)
    : CFigureData(other), m_centre(other.m_centre), m_radiusX(other.m_radiusX), m_radiusY(other.m_radiusY),
      m_rotation(other.m_rotation)
{
}

CDEllipse& CDEllipse::operator=(const CDEllipse& other)
{
    // Copy is virtual, so an override in a derived class also takes part in assignment through a
    // CDEllipse reference.
    Copy(other);
    return *this;
}

void CDEllipse::SetDEllipse(double x, double y, double radiusX, double radiusY, double rotation)
{
    SetDEllipse(CDPoint(x, y), radiusX, radiusY, rotation);
}

void CDEllipse::SetDEllipse(const CDPoint& centre, double radiusX, double radiusY, double rotation)
{
    SetEllipseFields(centre, radiusX, radiusY, rotation);
    RebuildEllipse();
}

void CDEllipse::SetDEllipse(double x, double y, double radiusX, double radiusY, double rotation, UINT layer,
                            UINT color, UINT penType, UINT penWidth, int select)
{
    SetDEllipse(CDPoint(x, y), radiusX, radiusY, rotation, layer, color, penType, penWidth, select);
}

void CDEllipse::SetDEllipse(const CDPoint& centre, double radiusX, double radiusY, double rotation, UINT layer,
                            UINT color, UINT penType, UINT penWidth, int select)
{
    SetLineAttribute(layer, color, penType, penWidth, select);
    SetDEllipse(centre, radiusX, radiusY, rotation);
}

void CDEllipse::SetDEllipseEmpty()
{
    SetEllipseFields(CDPoint(), 0.0, 0.0, 0.0);
    SetDrawElementsEmpty();
    SetAllAttribute(1, 1, 1, 1, 1, 0);
    // The rectangle has to be cleared by hand, since RebuildEllipse leaves it alone when a radius
    // is zero.
    CircumRect().SetDRectEmpty();
}

// --- Queries ---

BOOL CDEllipse::IsEllipseEmpty() const
{
    // One zero radius is enough: radii 5 and 0 would collapse to a line and count as empty.
    return (Geo::IsZero(m_radiusX) || Geo::IsZero(m_radiusY)) ? TRUE : FALSE;
}

CDPoint CDEllipse::PtEllipse(double angle) const
{
    // The angle is the ellipse's parameter, not the direction seen from the centre. With radii 10
    // and 5 and no rotation, 45 degrees gives an offset of about (7.07, 3.54), which lies in the
    // direction 26.6 degrees.
    const double t = Geo::DegToRad(angle);
    return PtFromTerms(std::cos(t), std::sin(t));
}

// --- Changing one value ---

// An empty ellipse keeps its values; otherwise the line elements follow.
template <class T>
BOOL CDEllipse::ChangeShapeValue(T& field, const T& value)
{
    // The test looks at the values before the change, so an empty ellipse cannot be revived by
    // setting one radius; SetDEllipse has to be used. A new radius of zero is accepted and makes
    // later changes fail.
    if (IsEllipseEmpty()) {
        return FALSE;
    }
    field = value;
    LineElementsChanged();
    return TRUE;
}

BOOL CDEllipse::ChangeCenterPoint(const CDPoint& centre) { return ChangeShapeValue(m_centre, centre); }

BOOL CDEllipse::ChangeRadiusX(double radius) { return ChangeShapeValue(m_radiusX, radius); }

BOOL CDEllipse::ChangeRadiusY(double radius) { return ChangeShapeValue(m_radiusY, radius); }

BOOL CDEllipse::ChangeRotAngle(double rotation) { return ChangeShapeValue(m_rotation, rotation); }

// --- Constructions ---

BOOL CDEllipse::EllipsePt(CDPoint& f1, CDPoint& f2) const
{
    if (IsEllipseEmpty()) {
        return FALSE;
    }
    const double larger = std::max(m_radiusX, m_radiusY);
    const double smaller = std::min(m_radiusX, m_radiusY);
    // Distance from the centre to each focus: radii 5 and 3 give sqrt(25 - 9) = 4. Equal radii
    // give 0, and both foci fall on the centre.
    const double c = std::sqrt(larger * larger - smaller * smaller);
    const bool alongX = m_radiusX > m_radiusY;
    CDPoint first = alongX ? CDPoint(m_centre.X() - c, m_centre.Y()) : CDPoint(m_centre.X(), m_centre.Y() - c);
    CDPoint second = alongX ? CDPoint(m_centre.X() + c, m_centre.Y()) : CDPoint(m_centre.X(), m_centre.Y() + c);
    CGeometry geo;
    // The foci were placed as if the ellipse had no rotation, so both are now turned about the
    // centre by it.
    geo.RotatePoint(m_rotation, m_centre, first);
    geo.RotatePoint(m_rotation, m_centre, second);
    f1 = first;
    f2 = second;
    return TRUE;
}

double CDEllipse::EllipseProportion() const
{
    if (IsEllipseEmpty()) {
        return 0.0;
    }
    return m_radiusX > m_radiusY ? m_radiusY / m_radiusX : m_radiusX / m_radiusY;
}

double CDEllipse::TangentAngle(const CDPoint& point) const
{
    if (IsEllipseEmpty() || !PtOnEllipse(point)) {
        return -1.0;
    }
    CDPoint local = point;
    if (m_rotation != 0.0) {
        // The tangent formula holds only in the ellipse's own axes, so the point is turned back
        // first and the rotation is added to the result at the end.
        CGeometry().RotatePoint(-m_rotation, m_centre, local);
    }
    const double dx = local.X() - m_centre.X();
    const double dy = local.Y() - m_centre.Y();
    // The normal at (dx, dy) is (dx / rx², dy / ry²); the direction at right angles to it, scaled
    // by rx² ry², is (rx² dy, -ry² dx). With radii 10 and 5, the offset (0, 5) gives 0 degrees and
    // (10, 0) gives -90.
    const double angle = Geo::RadToDeg(std::atan2(-m_radiusY * m_radiusY * dx, m_radiusX * m_radiusX * dy));
    return m_rotation != 0.0 ? angle + m_rotation : angle;
}

BOOL CDEllipse::PtOnEllipse(const CDPoint& point) const
{
    // In a very thin ellipse the foci lie almost at the ends of the major axis, so the centre's
    // distance sum comes close to the full axis length. The centre is ruled out before the
    // tolerance test could accept it.
    if (IsEllipseEmpty() || point == m_centre) {
        return FALSE;
    }
    CDPoint f1;
    CDPoint f2;
    EllipsePt(f1, f2);
    CGeometry geo;
    // On the curve the two distances add up to the major axis. With radii 5 and 3 the foci are 4
    // from the centre, so the offset (0, 3) gives 5 + 5 - 10 = 0. The tolerance applies to this
    // sum, not to the distance from the curve.
    const double excess =
        geo.GetLineLength(point, f1) + geo.GetLineLength(point, f2) - 2.0 * std::max(m_radiusX, m_radiusY);
    return Geo::IsZero(excess) ? TRUE : FALSE;
}

BOOL CDEllipse::PtInEllipse(const CDPoint& point) const
{
    if (IsEllipseEmpty()) {
        return FALSE;
    }
    CDPoint f1;
    CDPoint f2;
    EllipsePt(f1, f2);
    CGeometry geo;
    const double excess =
        geo.GetLineLength(point, f1) + geo.GetLineLength(point, f2) - 2.0 * std::max(m_radiusX, m_radiusY);
    // Inside, the sum falls short of the major axis: with radii 5 and 3 the centre gives 4 + 4 -
    // 10 = -2. The zero test adds points on the curve that rounding puts just outside.
    return (excess <= 0.0 || Geo::IsZero(excess)) ? TRUE : FALSE;
}

BOOL CDEllipse::MinorAxis(CDSline& axis) const
{
    if (IsEllipseEmpty()) {
        return FALSE;
    }
    // Equal radii count as major along Y, here and in MajorAxis alike. Both must keep the same
    // strict comparison, or the two axes of a circle would fall on one line.
    const bool majorAlongX = m_radiusX > m_radiusY;
    const double half = majorAlongX ? m_radiusY : m_radiusX;
    const double direction = Geo::DegToRad(majorAlongX ? m_rotation + 90.0 : m_rotation);
    const CDPoint offset(half * std::cos(direction), half * std::sin(direction));
    axis.SetDSline(CDPoint(m_centre.X() - offset.X(), m_centre.Y() - offset.Y()),
                   CDPoint(m_centre.X() + offset.X(), m_centre.Y() + offset.Y()), LayerCode(), ColorCode(),
                   TypeCode(), WidthCode(), IsDataSelect());
    return TRUE;
}

BOOL CDEllipse::MajorAxis(CDSline& axis) const
{
    if (IsEllipseEmpty()) {
        return FALSE;
    }
    const bool majorAlongX = m_radiusX > m_radiusY;
    const double half = majorAlongX ? m_radiusX : m_radiusY;
    // Radii 3 and 5 with rotation 10 give a half length of 5 in the direction 100 degrees.
    const double direction = Geo::DegToRad(majorAlongX ? m_rotation : m_rotation + 90.0);
    const CDPoint offset(half * std::cos(direction), half * std::sin(direction));
    axis.SetDSline(CDPoint(m_centre.X() - offset.X(), m_centre.Y() - offset.Y()),
                   CDPoint(m_centre.X() + offset.X(), m_centre.Y() + offset.Y()), LayerCode(), ColorCode(),
                   TypeCode(), WidthCode(), IsDataSelect());
    return TRUE;
}

BOOL CDEllipse::CopyEllipseToEllipseArc(CDEllipseArc& arc) const
{
    if (IsEllipseEmpty()) {
        return FALSE;
    }
    arc.SetDEllipseArc(m_centre, m_radiusX, m_radiusY, m_rotation, 0, 0.0, 360.0, LayerCode(), ColorCode(),
                       TypeCode(), WidthCode(), IsDataSelect());
    return TRUE;
}

BOOL CDEllipse::InscribedCircle(CDCircle& circle) const
{
    if (IsEllipseEmpty()) {
        return FALSE;
    }
    circle.SetDCircle(m_centre, std::min(m_radiusX, m_radiusY), LayerCode(), ColorCode(), TypeCode(), WidthCode(),
                      IsDataSelect());
    return TRUE;
}

BOOL CDEllipse::CircumscribedCircle(CDCircle& circle) const
{
    if (IsEllipseEmpty()) {
        return FALSE;
    }
    circle.SetDCircle(m_centre, std::max(m_radiusX, m_radiusY), LayerCode(), ColorCode(), TypeCode(), WidthCode(),
                      IsDataSelect());
    return TRUE;
}

void CDEllipse::HorizontalEllipse(CDEllipse& out) const
{
    out.SetDEllipse(m_centre, m_radiusX, m_radiusY, 0.0, LayerCode(), ColorCode(), TypeCode(), WidthCode(),
                    IsDataSelect());
}

void CDEllipse::NormalizeEllipse()
{
    if (m_radiusX > m_radiusY) {
        return;
    }
    // Swapping the radii and turning by 90 degrees describes the same figure, so the rectangle can
    // stay. Radii 3 and 5 at 300 degrees become 5 and 3 at 390, brought back to 30.
    std::swap(m_radiusX, m_radiusY);
    m_rotation += 90.0;
    if (m_rotation >= 360.0) {
        m_rotation -= 360.0;
    }
    // The outline's points are sampled from the major axis on, so they move
    // even where the figure does not.
    LineElementsChanged();
}

// --- Moving ---

CDEllipse& CDEllipse::operator+=(const CDSize& d)
{
    // The centre must move before MoveCircumRect, which may sample the rectangle afresh from the
    // new centre.
    m_centre += d;
    LineElementsChanged();
    MoveCircumRect(d);
    return *this;
}

CDEllipse& CDEllipse::operator-=(const CDSize& d) { return *this += CDSize(-d.CX(), -d.CY()); }

CDEllipse CDEllipse::operator+(const CDSize& d) const
{
    // The result is built from the fields, so its rectangle is newly sampled, whereas += shifts an
    // existing one.
    return CDEllipse(m_centre + d, m_radiusX, m_radiusY, m_rotation, LayerCode(), ColorCode(), TypeCode(),
                     WidthCode(), IsDataSelect());
}

CDEllipse CDEllipse::operator-(const CDSize& d) const { return *this + CDSize(-d.CX(), -d.CY()); }

// --- Typed copy and comparison ---

void CDEllipse::Copy(const CDEllipse& other)
{
    if (&other == this) {
        return;
    }
    // No rebuild follows the copy; the outline and rectangle stay as CFigureData::Copy leaves
    // them.
    CFigureData::Copy(other);
    SetEllipseFields(other.m_centre, other.m_radiusX, other.m_radiusY, other.m_rotation);
}

BOOL CDEllipse::Equals(const CDEllipse& other) const
{
    // The stored values are compared, not the drawn shape: rotations 0 and 180 differ, and so do
    // radii 5 and 3 at 0 degrees and radii 3 and 5 at 90.
    const bool same = m_centre == other.m_centre && Geo::IsEqual(m_rotation, other.m_rotation) &&
                      Geo::IsEqual(m_radiusX, other.m_radiusX) && Geo::IsEqual(m_radiusY, other.m_radiusY);
    return (same && CFigureData::Equals(other)) ? TRUE : FALSE;
}

// --- Overrides ---

BOOL CDEllipse::IsDataEmpty() const
{
    return (IsEllipseEmpty() || CFigureData::IsDataEmpty()) ? TRUE : FALSE;
}

void CDEllipse::RotatePoint(const CDPoint& centre, double angle)
{
    CGeometry().RotatePoint(angle, centre, m_centre);
    m_rotation = OneTurnBack(m_rotation + angle);
    // The extent of a turned ellipse does not follow from its old rectangle, so it is sampled
    // again.
    RebuildEllipse();
}

void CDEllipse::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    CGeoLine geo;
    CDPoint foot;
    if (geo.PtPerpendicToLine(a, b, m_centre, foot)) {
        // A half turn about the foot of the perpendicular puts the centre at its mirror image. If
        // no foot is found, centre and rotation stay as they are.
        geo.RotatePoint(180.0, foot, m_centre);
        // Mirroring takes a direction r to twice the line's angle minus r: a line at 45 degrees
        // turns 30 into 60, and one at 0 turns 30 into -30, stored as 330.
        m_rotation = OneTurnBack(2.0 * geo.GetLineAngle(a, b) - m_rotation);
    }
    RebuildEllipse();
}

void CDEllipse::ModifySize(const CDPoint& base, double ratio) { Resize(base, ratio, ratio); }

void CDEllipse::Resize(const CDPoint& base, double ratioX, double ratioY)
{
    CGeometry geo;
    const CDSize ratios(ratioX, ratioY);
    geo.MovePtMagnif(ratios, base, m_centre);
    m_radiusX *= ratioX;
    m_radiusY *= ratioY;
    if (IsEllipseEmpty()) {
        return;
    }
    LineElementsChanged();
    // An existing rectangle is scaled about the same base as the centre instead of being sampled
    // again; only an empty one is computed from the new fields.
    if (GetCircumRect().IsDRectEmpty()) {
        SetCircumRect();
        return;
    }
    CDPoint topLeft = GetCircumRect().TopLeft();
    CDPoint bottomRight = GetCircumRect().BottomRight();
    geo.MovePtMagnif(ratios, base, topLeft);
    geo.MovePtMagnif(ratios, base, bottomRight);
    CircumRect().SetDRect(topLeft, bottomRight);
}

BOOL CDEllipse::LineOnRect(const CDRect& rect) const
{
    if (IsEllipseEmpty()) {
        return FALSE;
    }
    if (LineInRect(rect)) {
        return TRUE;
    }
    // Only the curve counts, so a rectangle lying wholly inside the ellipse is not hit. Points one
    // degree apart are tested, not the chords between them; on a radius of 100 they are up to
    // about 1.75 apart. The end is left out because it repeats the start.
    return SampleInRect(0.0, 2.0 * Geo::Pi(), false, rect);
}

BOOL CDEllipse::LineInRect(const CDRect& rect) const
{
    if (IsEllipseEmpty()) {
        return FALSE;
    }
    return CircumRectInRect(rect);
}

BOOL CDEllipse::DrawShape(CDC* pDC, const UINT&, const UINT&, const UINT&, int, COLORREF, int fill, COLORREF)
{
    if (IsEllipseEmpty()) {
        return FALSE;
    }
    return DrawDevicePolylines(pDC, SolidCall::polylineTo, fill);
}

void CDEllipse::Serialize(CArchive& ar)
{
    SerializeEllipseFields(ar);
    // The outline depends on the centre, radii and rotation together, so it is refreshed only once
    // all of them have been read.
    if (ar.IsLoading()) {
        LineElementsChanged();
    }
}

// --- Protected ---

void CDEllipse::InitializeLineElements()
{
    WriteLineElements(LineElementsRef());
}

bool CDEllipse::WriteLineElements(CDPointArray& points) const
{
    // The size must be set before the walk, which writes by index and out of order: 0, 45, 45, 90,
    // then 1, 44, 46, 89.
    points.SetSize(91);
    const auto put = [&points](int index, const CDPoint& p) { points[index] = p; };
    WalkFullEllipse(put);
    return true;
}

// 360 / 4 + 1 points, the start being repeated at the end. This number must agree with the sizes
// set in WriteLineElements and WriteDevicePoints and with the indices in WalkFullEllipse.
qsizetype CDEllipse::LineElementsToWrite() const { return 91; }

void CDEllipse::WriteDevicePoints(UINT wndScale, double factor, std::vector<CPoint>& points) const
{
    points.resize(91);
    const auto put = [&](int index, const CDPoint& p) {
        // Each point is scaled as it is produced, so the stored outline is not needed here.
        points[static_cast<size_t>(index)] = ScaledToWnd(wndScale, factor, p);
    };
    WalkFullEllipse(put);
}

void CDEllipse::SetCircumRect()
{
    SetCircumRectValue(SampledExtent(0.0, 2.0 * Geo::Pi(), false));
}

BOOL CDEllipse::EllipseArcCurve(CDC* pDC, double x, double y, double radiusX, double radiusY, double rotation,
                                double start, double sweep) const
{
    const double end = start + sweep;
    // The limit of 720 matches the last step of the loop below. A negative sweep is refused, while
    // a sweep of zero passes and yields the same point twice.
    if (pDC == nullptr || !std::isfinite(start) || !std::isfinite(end) || end > 720.0 || end < start) {
        return FALSE;
    }
    const double cosR = std::cos(Geo::DegToRad(rotation));
    const double sinR = std::sin(Geo::DegToRad(rotation));
    const auto devicePoint = [&](double angleDeg) {
        const double a = Geo::DegToRad(angleDeg);
        const double dx = cosR * radiusX * std::cos(a) - sinR * radiusY * std::sin(a);
        const double dy = sinR * radiusX * std::cos(a) + cosR * radiusY * std::sin(a);
        return CPoint(RealSizeToWndSize(1, x + dx), RealSizeToWndSize(1, y + dy));
    };
    const double startRad = Geo::DegToRad(start);
    const double endRad = Geo::DegToRad(end);
    std::vector<CPoint> points;
    points.push_back(devicePoint(start));
    // Inner points lie on the fixed grid of multiples of 4, whatever the start. From 10 with a
    // sweep of 20, step 2 (8 degrees) is skipped, 12 to 28 are added, and the exact ends 10 and 30
    // make seven points.
    for (int step = static_cast<int>(std::max(0.0, std::floor(start / 4.0))); step * 4 <= 720; ++step) {
        const double angle = step * 4.0;
        const double angleRad = Geo::DegToRad(angle);
        // Grid angles that nearly coincide with an end are dropped, as that end is added on its
        // own and would otherwise appear almost twice.
        if (angle <= start || angle >= end || Geo::IsZero(angleRad - startRad) || Geo::IsZero(angleRad - endRad)) {
            continue;
        }
        points.push_back(devicePoint(angle));
    }
    points.push_back(devicePoint(end));
    CBrush* previous = pDC->GetCurrentBrush();
    pDC->SelectStockObject(NULL_BRUSH);
    // The result is kept so that the earlier brush can be selected again before returning, whether
    // or not the drawing succeeded.
    const BOOL drawn = pDC->Polyline(points.data(), static_cast<int>(points.size()));
    if (previous != nullptr) {
        pDC->SelectObject(previous);
    }
    return drawn;
}

void CDEllipse::SerializeEllipseFields(CArchive& ar)
{
    // This order is the record's layout, and storing and loading must follow it alike; a change on
    // one side alone would shift the values that follow.
    CFigureData::Serialize(ar);
    m_centre.Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_radiusX << m_radiusY << m_rotation;
    } else {
        ar >> m_radiusX >> m_radiusY >> m_rotation;
    }
}

void CDEllipse::RebuildEllipse()
{
    LineElementsChanged();
    // With a zero radius the rectangle keeps its previous value.
    if (!IsEllipseEmpty()) {
        SetCircumRect();
    }
}

void CDEllipse::MoveCircumRect(const CDSize& d)
{
    if (IsEllipseEmpty()) {
        return;
    }
    const CDRect& extent = GetCircumRect();
    const double width = extent.Width();
    const double height = extent.Height();
    // Only a rectangle with a real width and height can be shifted; otherwise it is sampled from
    // the fields, so the caller must already have moved the centre.
    if (width > 0.0 && !Geo::IsZero(width) && height > 0.0 && !Geo::IsZero(height)) {
        CircumRect().OffsetDRect(d);
    } else {
        SetCircumRect();
    }
}

void CDEllipse::SetEllipseFields(const CDPoint& centre, double radiusX, double radiusY, double rotation)
{
    // Stores the values only. The setters follow this with RebuildEllipse, and SetDEllipseEmpty
    // clears the derived data itself.
    m_centre = centre;
    m_radiusX = radiusX;
    m_radiusY = radiusY;
    m_rotation = rotation;
}

CDPoint CDEllipse::PtFromTerms(double cosine, double sine) const
{
    return PtFromTerms(cosine, sine, Rotation());
}

CDEllipse::RotationTerms CDEllipse::Rotation() const
{
    const double rotation = Geo::DegToRad(m_rotation);
    return {std::cos(rotation), std::sin(rotation)};
}

CDPoint CDEllipse::PtFromTerms(double cosine, double sine, const RotationTerms& rotation) const
{
    const double cosR = rotation.cosine;
    const double sinR = rotation.sine;
    // Scaling along the ellipse's own axes comes before the rotation. With radii 10 and 5,
    // rotation 90 and t = 0, the offset (10, 0) becomes (0, 10).
    const double dx = m_radiusX * cosine;
    const double dy = m_radiusY * sine;
    return CDPoint(m_centre.X() + cosR * dx - sinR * dy, m_centre.Y() + sinR * dx + cosR * dy);
}

void CDEllipse::QuarterStepTerms(int step, double& cosine, double& sine)
{
    struct Table {
        std::array<double, 23> cosine;
        std::array<double, 23> sine;
    };
    // Made once at run time by the library calls the steps took each time,
    // so no value is folded at compile time to a different last bit.
    static const Table table = [] {
        Table made{};
        for (int i = 0; i < 23; ++i) {
            volatile double degrees = 4.0 * i;
            const double t = Geo::DegToRad(degrees);
            made.cosine[static_cast<size_t>(i)] = std::cos(t);
            made.sine[static_cast<size_t>(i)] = std::sin(t);
        }
        return made;
    }();
    // The table covers 0 to 88 degrees; a step outside 0 to 22 takes the nearest entry instead of
    // reading past the arrays.
    const size_t index = static_cast<size_t>(std::clamp(step, 0, 22));
    cosine = table.cosine[index];
    sine = table.sine[index];
}

CDRect CDEllipse::SampledExtent(double fromRad, double limitRad, bool limitIncluded) const
{
    const CDPoint first = PtFromTerms(std::cos(fromRad), std::sin(fromRad));
    // Starting from the first point gives a valid result, a rectangle of no size, even if the loop
    // does not run.
    double left = first.X();
    double right = first.X();
    double top = first.Y();
    double bottom = first.Y();
    const double step = Geo::Pi() / 180.0;
    // An extreme lying between two samples is missed by at most half a degree's worth, about 0.004
    // for a radius of 100.
    for (double t = fromRad; limitIncluded ? t <= limitRad : t < limitRad; t += step) {
        const CDPoint p = PtFromTerms(std::cos(t), std::sin(t));
        left = std::min(left, p.X());
        right = std::max(right, p.X());
        top = std::min(top, p.Y());
        bottom = std::max(bottom, p.Y());
    }
    return CDRect(left, top, right, bottom);
}

BOOL CDEllipse::SampleInRect(double fromRad, double limitRad, bool limitIncluded, const CDRect& rect) const
{
    const double step = Geo::Pi() / 180.0;
    // The steps must stay the same as in SampledExtent, so that with equal limits both look at the
    // same points.
    for (double t = fromRad; limitIncluded ? t <= limitRad : t < limitRad; t += step) {
        if (rect.PtInDRect(PtFromTerms(std::cos(t), std::sin(t)))) {
            return TRUE;
        }
    }
    return FALSE;
}

// --- Private ---

template <class Put>
void CDEllipse::WalkFullEllipse(Put& put) const
{
    // The first quarter's terms, reflected into the other three, keep the
    // polyline exactly symmetric about the ellipse's own axes.
    const RotationTerms rotation = Rotation();
    CDPoint first;
    // Indices i, 45 - i, 45 + i and 90 - i together fill 0 to 90 without a gap. For i = 10 they
    // are 10, 35, 55 and 80, the angles 40, 140, 220 and 320, which differ only in the signs of
    // the cosine and sine.
    for (int i = 0; i <= 22; ++i) {
        double c = 0.0;
        double s = 0.0;
        QuarterStepTerms(i, c, s);
        const CDPoint p = PtFromTerms(c, s, rotation);
        if (i == 0) {
            first = p;
        }
        put(i, p);
        put(45 - i, PtFromTerms(-c, s, rotation));
        put(45 + i, PtFromTerms(-c, -s, rotation));
        put(90 - i, PtFromTerms(c, -s, rotation));
    }
    // Replaces the reflected point written at i = 0, so the outline closes on exactly its first
    // point.
    put(90, first);
}
