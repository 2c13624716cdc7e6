/*
 * Places a symbol, chosen by a code, at a plot point with its own rotation and scale. The symbol's
 * geometry is not kept in the element: DrawShape looks it up through CDrawCode and adds it, in
 * device units, to the converted plot point. The moving methods end in PlotPtChanged, which renews
 * the circumscribed rectangle, whereas the tests against a rectangle look at the plot point alone.
 * The Change methods for code, angle and scale check the range of their argument; the
 * constructors, setters and Serialize store what they are given.
 */
#include "figures/elements/CDotMarker.h"

#include "figures/codes/CDotShape.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/CDrawObj.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/Numbers.h"

#include <cstdint>

VRD_IMPLEMENT_SERIAL(CDotMarker, CFigureData, 1)

namespace {

// Brings a sum of angles back into [0, 360) by one step only (800 stays 440).
double OneStepIntoTurn(double angle)
{
    if (angle >= 360.0) {
        return angle - 360.0;
    }
    // One step is enough where the stored angle and the added one are each within a turn: 350 + 20
    // gives 10, and 30 - 60 gives 330.
    if (angle < 0.0) {
        return angle + 360.0;
    }
    return angle;
}

// Reach of the rectangle from the plot point, drawing millimetres.
constexpr double kRectReach = 100.0;

// These two codes are drawn from a circle, the others as line segments. Code 3 gets a brush even
// when the fill argument is 0.
constexpr UINT kCircleCode = 2;
constexpr UINT kDotCode = 3;

// Summed in double and saturated: a shape offset near the LONG limits
// cannot overflow the device coordinates.
LONG SaturatedSum(LONG a, LONG b)
{
    return Numbers::SaturateToLong(static_cast<double>(a) + static_cast<double>(b));
}

CPoint SaturatedSum(const CPoint& a, const CPoint& b)
{
    return CPoint(SaturatedSum(a.x, b.x), SaturatedSum(a.y, b.y));
}

}  // namespace

CDotMarker::CDotMarker(double x, double y, UINT code, double angle, double scale)
    : CDotMarker(CDPoint(x, y), code, angle, scale)
{
}

CDotMarker::CDotMarker(const CDPoint& plotPt, UINT code, double angle, double scale)
{
    SetFields(plotPt, code, angle, scale);
}

CDotMarker::CDotMarker(double x, double y, UINT code, double angle, double scale, UINT layer, UINT color,
                       int select)
    : CDotMarker(CDPoint(x, y), code, angle, scale, layer, color, select)
{
}

// Pen type and pen width are fixed at 1; a marker takes only layer, colour and selection from the
// caller.
CDotMarker::CDotMarker(const CDPoint& plotPt, UINT code, double angle, double scale, UINT layer, UINT color,
                       int select)
    : CFigureData(layer, color, 1, 1, 1, select)
{
    SetFields(plotPt, code, angle, scale);
}

CDotMarker::CDotMarker(const CDotMarker& other)
    : CFigureData(other), m_plotPt(other.m_plotPt), m_code(other.m_code), m_angle(other.m_angle),
      m_scale(other.m_scale)
{
}

CDotMarker& CDotMarker::operator=(const CDotMarker& other)
{
    Copy(other);
    return *this;
}

void CDotMarker::SetFields(const CDPoint& plotPt, UINT code, double angle, double scale)
{
    m_plotPt = plotPt;
    m_code = code;
    m_angle = angle;
    m_scale = scale;
    // Must follow the assignments, because it tests the new code and builds the rectangle round
    // the new point.
    PlotPtChanged();
}

void CDotMarker::PlotPtChanged()
{
    if (HasMarkerCode()) {
        SetCircumRect();
    }
}

void CDotMarker::SetDotMarker(double x, double y, UINT code, double angle, double scale)
{
    SetFields(CDPoint(x, y), code, angle, scale);
}

void CDotMarker::SetDotMarker(const CDPoint& plotPt, UINT code, double angle, double scale)
{
    SetFields(plotPt, code, angle, scale);
}

void CDotMarker::SetDotMarker(double x, double y, UINT code, double angle, double scale, UINT layer, UINT color,
                              int select)
{
    SetDotMarker(CDPoint(x, y), code, angle, scale, layer, color, select);
}

void CDotMarker::SetDotMarker(const CDPoint& plotPt, UINT code, double angle, double scale, UINT layer,
                              UINT color, int select)
{
    SetDotAttribute(layer, color, select);
    SetFields(plotPt, code, angle, scale);
}

void CDotMarker::SetDotMarkerEmpty()
{
    m_plotPt = CDPoint();
    m_code = 0;
    m_angle = 0.0;
    m_scale = 1.0;
    SetAllAttribute(1, 1, 1, 1, 1, 0);
    CircumRect().SetDRectEmpty();
}

BOOL CDotMarker::IsDotMarkerEmpty() const { return HasMarkerCode() ? FALSE : TRUE; }

CDPoint CDotMarker::ChangePlotPt(const CDPoint& point)
{
    const CDPoint old = m_plotPt;
    if (point != old) {
        m_plotPt = point;
    }
    PlotPtChanged();
    return old;
}

UINT CDotMarker::ChangeMarkerCode(UINT code)
{
    const UINT old = m_code;
    // A code outside 1 to kLastMarkerCode is ignored. The old code is returned either way, so the
    // caller cannot tell from the result whether the change was made.
    if (code != old && code >= 1 && code <= kLastMarkerCode) {
        m_code = code;
    }
    return old;
}

double CDotMarker::ChangeRotAngle(double angle)
{
    const double old = m_angle;
    // The range is half open: 360 is refused and not turned into 0.
    if (angle != old && angle >= 0.0 && angle < 360.0) {
        m_angle = angle;
    }
    return old;
}

double CDotMarker::ChangeScale(double scale)
{
    const double old = m_scale;
    // Zero and negative scales are refused, as they would collapse or invert the symbol.
    if (scale != old && scale > 0.0 && scale < 1e15) {
        m_scale = scale;
    }
    return old;
}

CDotMarker& CDotMarker::operator+=(const CDSize& d)
{
    m_plotPt += d;
    PlotPtChanged();
    return *this;
}

CDotMarker& CDotMarker::operator-=(const CDSize& d)
{
    m_plotPt -= d;
    PlotPtChanged();
    return *this;
}

CDotMarker CDotMarker::operator+(const CDSize& d) const
{
    return CDotMarker(m_plotPt + d, m_code, m_angle, m_scale, LayerCode(), ColorCode(), IsDataSelect());
}

CDotMarker CDotMarker::operator-(const CDSize& d) const
{
    return CDotMarker(m_plotPt - d, m_code, m_angle, m_scale, LayerCode(), ColorCode(), IsDataSelect());
}

void CDotMarker::Copy(const CDotMarker& other)
{
    if (this == &other) {
        return;
    }
    CFigureData::Copy(other);
    m_plotPt = other.m_plotPt;
    m_code = other.m_code;
    m_angle = other.m_angle;
    m_scale = other.m_scale;
}

BOOL CDotMarker::Equals(const CDotMarker& other) const
{
    const bool same = m_plotPt == other.m_plotPt && m_code == other.m_code && m_angle == other.m_angle
                      && m_scale == other.m_scale;
    return same && CFigureData::Equals(other) ? TRUE : FALSE;
}

void CDotMarker::SetCircumRect()
{
    const double x = m_plotPt.X();
    const double y = m_plotPt.Y();
    // The reach does not depend on symbol or scale: plot point (50, 20) gives (-50, -80) to (150,
    // 120).
    SetCircumRectValue(CDRect(x - kRectReach, y - kRectReach, x + kRectReach, y + kRectReach));
}

BOOL CDotMarker::IsDataEmpty() const
{
    if (!HasMarkerCode()) {
        return TRUE;
    }
    return GetCircumRect().IsDRectEmpty();
}

void CDotMarker::RotatePoint(const CDPoint& centre, double angle)
{
    CGeometry().RotatePoint(angle, centre, m_plotPt);
    m_angle = OneStepIntoTurn(m_angle + angle);
    PlotPtChanged();
}

void CDotMarker::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    // Two equal points define no mirror line; the marker then stays as it is.
    if (a == b) {
        return;
    }
    CDPoint foot;
    CGeoLine().PtPerpendicToLine(a, b, m_plotPt, foot);
    // A half turn about the foot of the perpendicular carries the point to its mirror image. The
    // symbol's own angle also gets half a turn, so 200 becomes 380 and then 20.
    CGeometry().RotatePoint(180.0, foot, m_plotPt);
    m_angle = OneStepIntoTurn(m_angle + 180.0);
    PlotPtChanged();
}

void CDotMarker::ModifySize(const CDPoint& base, double ratio)
{
    // Only the distance from the base changes; m_scale stays, so the symbol keeps its size when
    // the drawing around it is scaled.
    CGeometry().MovePtMagnif(ratio, base, m_plotPt);
    PlotPtChanged();
}

void CDotMarker::Resize(const CDPoint& base, double ratioX, double ratioY)
{
    CGeometry().MovePtMagnif(CDSize(ratioX, ratioY), base, m_plotPt);
    PlotPtChanged();
}

// A marker counts as its plot point here; testing the rectangle of 100 mm reach would also catch
// rectangles far from the symbol.
BOOL CDotMarker::LineOnRect(const CDRect& rect) const { return rect.PtInDRect(m_plotPt); }

BOOL CDotMarker::LineInRect(const CDRect& rect) const { return rect.PtInDRect(m_plotPt); }

BOOL CDotMarker::DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT&, int,
                           COLORREF penColor, int fill, COLORREF fillColor)
{
    if (!HasMarkerCode() || pDC == nullptr) {
        return FALSE;
    }
    CDrawObj drawObj(wndScale, drwScale);
    if (!drawObj.CreateDrawPen(pDC, this, FALSE, penColor)) {
        return FALSE;
    }
    if ((fill || m_code == kDotCode) && !drawObj.CreateDrawBrush(pDC, this, fill, fillColor)) {
        return FALSE;
    }
    CDotShape shape;
    if (CDrawCode::c_pCode != nullptr) {
        CDrawCode::c_pCode->SearchDotSpData(m_code, shape);
    }
    const CPoint plot = RealSizeToWndSize(wndScale, m_plotPt);

    if (m_code == kCircleCode || m_code == kDotCode) {
        CDCircle circle;
        shape.DotShape(circle);
        const LONG radius = RealSizeToPaperSize(wndScale, drwScale, circle.Radius() * m_scale);
        // A negative scale read from a file would turn into a huge unsigned radius.
        if (radius < 0) {
            return FALSE;
        }
        const CPoint centre = SaturatedSum(plot, RealSizeToPaperSize(wndScale, drwScale, circle.CenterPt()));
        const LONG left = SaturatedSum(centre.x, -radius);
        const LONG right = SaturatedSum(centre.x, radius);
        if (m_code == kCircleCode) {
            // AngleArc draws a line from the current position to the start of the arc. At 0
            // degrees that start is the rightmost point, so moving there first avoids a stray
            // line: centre x 500 and radius 20 start at 520.
            pDC->MoveTo(right, centre.y);
            return pDC->AngleArc(centre.x, centre.y, static_cast<DWORD>(radius), 0.0F, 360.0F);
        }
        // Ellipse fills its interior with the current brush, which AngleArc does not do.
        return pDC->Ellipse(left, SaturatedSum(centre.y, -radius), right, SaturatedSum(centre.y, radius));
    }

    CDotSlineArray segments;
    shape.DotShape(segments);
    const CGeometry geometry;
    const CDPoint origin;
    BOOL drawn = FALSE;
    for (const CDSline& segment : segments) {
        CDPoint ends[2] = {segment.StartPt(), segment.EndPt()};
        CPoint device[2];
        for (int i = 0; i < 2; ++i) {
            // Segment ends are offsets from the plot point, so turning and scaling happen about
            // the origin before conversion; the plot point is added afterwards in device units.
            geometry.RotatePoint(m_angle, origin, ends[i]);
            geometry.MovePtMagnif(m_scale, origin, ends[i]);
            device[i] = SaturatedSum(plot, RealSizeToPaperSize(wndScale, drwScale, ends[i]));
        }
        pDC->MoveTo(device[0]);
        drawn = pDC->LineTo(device[1]);
        // The first failed line ends the drawing and makes the result FALSE, as does a shape
        // without segments.
        if (!drawn) {
            break;
        }
    }
    return drawn;
}

void CDotMarker::Serialize(CArchive& ar)
{
    CFigureData::Serialize(ar);
    m_plotPt.Serialize(ar);
    if (ar.IsStoring()) {
        // The code is written with a fixed width of 32 bits, and loading reads code, angle and
        // scale back in this same order.
        ar << static_cast<std::uint32_t>(m_code) << m_angle << m_scale;
        return;
    }
    // Taken as stored; the rectangle comes from the base record.
    std::uint32_t code = 0;
    ar >> code >> m_angle >> m_scale;
    m_code = code;
}
