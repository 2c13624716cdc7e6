/*
 * Keeps a circle as a centre and a radius and derives two things from them: the line elements and
 * the bounding rectangle. Setters, rotation and mirroring change the centre or radius and then go
 * through Rebuild, while moves, scalings and single-value changes signal the line elements and
 * treat the rectangle in their own way. The rectangle is therefore stored state that can differ
 * from centre and radius, and the emptiness test reads it too. Saving, drawing and approximation
 * share one circumference calculation with the same angles.
 */
#include "figures/elements/CDCircle.h"

#include "figures/codes/CDrawObj.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDCline.h"
#include "figures/geometry/CGeoCircle.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/CGeometry.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

VRD_IMPLEMENT_SERIAL(CDCircle, CFigureData, 1)

namespace {

// A distance and a radius are the same when they differ by less than the
// tolerance. Decimal input carries the rounding of its operands: 10.0001 − 10
// is 0.0000999999999998 in doubles, so a difference within that rounding of
// the tolerance counts as the tolerance itself, and a point 0.0001 off the
// circumference is off it at any radius.
bool IsSameLength(double a, double b)
{
    // The margin grows with the operands. For 10.0001 and 10 it is about 0.000000000000009, so the
    // difference of 0.0000999999999998 is no longer below the reduced limit and the lengths count
    // as different.
    const double rounding = 4.0 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < Geo::kTolerance - rounding;
}

}  // namespace

CDCircle::CDCircle(double x, double y, double radius) : CDCircle(CDPoint(x, y), radius) {}

// While this constructor runs, virtual calls stop at CDCircle, so Rebuild sets the full circle's
// rectangle even inside a derived object. A derived class has to set its own afterwards.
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

// The rectangle is cleared here explicitly because Rebuild leaves it alone when the radius is
// zero.
void CDCircle::SetDCircleEmpty()
{
    m_centre = CDPoint();
    m_radius = 0.0;
    SetDrawElementsEmpty();
    SetAllAttribute(1, 1, 1, 1, 1, 0);
    CircumRect().SetDRectEmpty();
}

// Only a radius near zero is empty. A clearly negative one passes as a circle, and SetCircumRect
// orders its edges.
BOOL CDCircle::IsCircleEmpty() const { return Geo::IsZero(m_radius) ? TRUE : FALSE; }

CDPoint CDCircle::PtCircumference(double angle) const
{
    const double radians = Geo::DegToRad(angle);
    return CDPoint(m_centre.X() + m_radius * std::cos(radians), m_centre.Y() + m_radius * std::sin(radians));
}

// The array is cleared before the test, so an empty circle returns FALSE with no points left over
// from the caller.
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

// The tolerance extends the disc slightly outwards: with radius 10, a distance of 10.00005 is
// inside and 10.0001 is not.
BOOL CDCircle::PtInCircle(const CDPoint& q) const
{
    if (IsCircleEmpty()) {
        return FALSE;
    }
    const double distance = CGeometry().GetLineLength(m_centre, q);
    return IsSameLength(distance, m_radius) || distance < m_radius ? TRUE : FALSE;
}

// The final 0 leaves the arc unselected even when this circle is selected. An empty circle leaves
// the target arc as it was.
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

// The test looks at the old radius, so an empty circle cannot be given a size here; SetDCircle
// does that. Going from 10 to 25 leaves the rectangle 20 wide.
BOOL CDCircle::ChangeRadius(double radius)
{
    if (IsCircleEmpty()) {
        return FALSE;
    }
    m_radius = radius;
    LineElementsChanged();
    return TRUE;
}

// Shifting preserves a rectangle that no longer matches the radius, for example after
// ChangeRadius. Recomputing would silently resize it, so that is kept for a rectangle without a
// usable width or height.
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

// An empty circle still moves its centre, but its rectangle stays where it was.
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

// The result is built anew, so its rectangle comes from centre and radius, whereas += carries the
// existing one along. The selection flag is passed on.
CDCircle CDCircle::operator+(const CDSize& d) const
{
    return CDCircle(m_centre + d, m_radius, LayerCode(), ColorCode(), TypeCode(), WidthCode(), IsDataSelect());
}

CDCircle CDCircle::operator-(const CDSize& d) const
{
    return CDCircle(m_centre - d, m_radius, LayerCode(), ColorCode(), TypeCode(), WidthCode(), IsDataSelect());
}

// The test includes the rectangle, so a circle with a valid radius but a flat rectangle gives
// FALSE and leaves the output alone.
BOOL CDCircle::GetCircumferencePoint(double step, CDPointArray* points) const
{
    if (IsDataEmpty()) {
        return FALSE;
    }
    CalcCircumferencePoint(step, 0.0, 360.0, points);
    return TRUE;
}

// The polyline is emptied only after the test, so a FALSE return leaves the caller's polyline
// untouched.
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
    // The qualified name is needed: a plain Copy(other) would select this same overload and
    // recurse without end.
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

// Mirrors the centre in the line a–b by a half turn about the foot of its perpendicular. With the
// x axis as the line, (3, 4) has the foot (3, 0) and lands on (3, −4). Without a foot nothing
// changes.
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
    // Scaling the stored corners keeps the rectangle's relation to the circle, even where it
    // differs from centre ± radius.
    CDPoint topLeft = GetCircumRect().TopLeft();
    CDPoint bottomRight = GetCircumRect().BottomRight();
    geo.MovePtMagnif(ratio, base, topLeft);
    geo.MovePtMagnif(ratio, base, bottomRight);
    CircumRect().SetDRect(topLeft, bottomRight);
}

void CDCircle::Resize(const CDPoint& base, double ratioX, double ratioY)
{
    CGeometry().MovePtMagnif(CDSize(ratioX, ratioY), base, m_centre);
    // The smaller ratio keeps the shape a circle: radius 5 with ratios 2 and 3 becomes 10. Corners
    // scaled by unequal ratios would not fit it, so the rectangle is recomputed below.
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
    // A circle wholly inside crosses no side, so the side tests alone would miss it.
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
    // The object is declared outside this block so that the brush stays selected until the
    // polylines are painted. If the brush cannot be made, nothing is drawn.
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
    // Base, centre, radius is the record order for both directions and must stay the same in each.
    // Loading signals the line elements only after the radius is read, and does not recompute the
    // rectangle.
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

// Must use the same step and angles as WriteLineElements, or the announced count and the written
// points disagree: 360 / 4 gives 90 steps, plus the start point makes 91.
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
    // A negative radius reverses the edges: centre x 10 and radius −5 give left 15 and right 5,
    // which are swapped to 5 and 15.
    if (left - right > 0.0 && !Geo::IsZero(left - right)) {
        std::swap(left, right);
    }
    if (top - bottom > 0.0 && !Geo::IsZero(top - bottom)) {
        std::swap(top, bottom);
    }
    SetCircumRectValue(CDRect(left, top, right, bottom));
}

// For an empty circle the previous rectangle remains, so emptiness must be judged by the radius as
// well.
void CDCircle::Rebuild()
{
    LineElementsChanged();
    if (!IsCircleEmpty()) {
        SetCircumRect();
    }
}
