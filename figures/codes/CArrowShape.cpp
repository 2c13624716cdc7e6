/*
 * Holds one arrow figure and paints it at a point. The setters all end in the eight-argument
 * SetArrowShape, which overwrites the whole shape, so no part of an earlier figure lingers. A Draw
 * method works on a copy of its part: PlacePart gives it the drawing codes and the position,
 * InitializeDrawElements prepares it, and WithArrowPen selects the pen and calls back to draw. The
 * stored figure stays as it was and can be drawn again elsewhere. SetDrawArrowAttribute has to run
 * first, since the pen width is looked up in CDrawCode's process-wide tables while drawing.
 */
#include "figures/codes/CArrowShape.h"

#include "figures/codes/CDrawCode.h"
#include "figures/geometry/CDSize.h"
#include "platform/CDC.h"
#include "platform/Numbers.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Fill switch and fill colour of each paint code; false for a code that
// draws nothing.
bool FillOfPaintCode(UINT paintCode, COLORREF color, int& fill, COLORREF& fillColor)
{
    // With a red drawing colour, code 0 gives no fill, code 1 a white fill and code 2 a red one.
    // An unknown code leaves both outputs as the caller set them.
    switch (paintCode) {
    case 0: fill = 0; fillColor = 0; return true;
    case 1: fill = 1; fillColor = kWhite; return true;
    case 2: fill = 1; fillColor = color; return true;
    default: return false;
    }
}

// Gives a copied part the arrow's drawing codes and puts it in place:
// rotated (unless a circle) and scaled about the datum, then moved so that
// the datum lands on the point.
template <class Part>
void PlacePart(Part& part, const CArrowShape& arrow, const CDPoint& point, double magnification, double angle,
               bool rotate)
{
    // The codes are read from the arrow at this moment, so the next draw picks up a new
    // SetDrawArrowAttribute without the stored parts being changed.
    part.SetAllAttribute(1, arrow.ArrowColorCode(), arrow.ArrowPenTypeCode(), arrow.ArrowPenWidthCode(), 1, 0);
    const CDPoint datum = arrow.DatumPoint();
    if (rotate) {
        part.RotatePoint(datum, angle);
    }
    part.ModifySize(datum, magnification);
    // The move comes last because turning and scaling both keep the datum fixed, so one offset
    // then fits the whole part. With the datum at (2,0), the point at (10,5), magnification 2 and
    // no rotation, a vertex at (4,0) goes to (6,0) and then, moved by (8,5), to (14,5).
    part += point - datum;
}

}  // namespace

VRD_IMPLEMENT_DYNCREATE(CArrowShape, CObject)

CArrowShape::CArrowShape(const CArrowShape& other)
    : CObject(), m_name(other.m_name), m_showName(other.m_showName), m_datum(other.m_datum),
      m_polyline(other.m_polyline), m_circle(other.m_circle), m_firstArc(other.m_firstArc),
      m_secondArc(other.m_secondArc), m_paintCode(other.m_paintCode)
{
}

CArrowShape& CArrowShape::operator=(const CArrowShape& other)
{
    if (this != &other) {
        // The setter leaves the three drawing codes alone; CDrawCode::SearchArrowData relies on
        // this when it fills a caller's arrow.
        SetArrowShape(other.m_name, other.m_showName, other.m_datum, other.m_polyline, other.m_circle,
                      other.m_firstArc, other.m_secondArc, other.m_paintCode);
    }
    return *this;
}

void CArrowShape::SetArrowShape(const QString& name, const QString& showName, const CDPoint& datum,
                                const CDCline& polyline, UINT paintCode)
{
    SetArrowShape(name, showName, datum, polyline, CDCircle(), CDArc(), CDArc(), paintCode);
}

void CArrowShape::SetArrowShape(const QString& name, const QString& showName, const CDPoint& datum,
                                const CDCircle& circle, UINT paintCode)
{
    SetArrowShape(name, showName, datum, CDCline(), circle, CDArc(), CDArc(), paintCode);
}

void CArrowShape::SetArrowShape(const QString& name, const QString& showName, const CDPoint& datum,
                                const CDArc& firstArc, const CDArc& secondArc)
{
    // The stored paint code is 0, but DrawArrowIntegral does not consult it: it passes no fill for
    // either arc.
    SetArrowShape(name, showName, datum, CDCline(), CDCircle(), firstArc, secondArc, 0);
}

// A new shape member has to be added both here and in the copy constructor, or one of the two ways
// of copying loses it.
void CArrowShape::SetArrowShape(const QString& name, const QString& showName, const CDPoint& datum,
                                const CDCline& polyline, const CDCircle& circle, const CDArc& firstArc,
                                const CDArc& secondArc, UINT paintCode)
{
    m_name = name;
    m_showName = showName;
    m_datum = datum;
    m_polyline = polyline;
    m_circle = circle;
    m_firstArc = firstArc;
    m_secondArc = secondArc;
    m_paintCode = paintCode;
}

void CArrowShape::SetArrowShapeEmpty()
{
    SetArrowShape(QString(), QString(), CDPoint(), CDCline(), CDCircle(), CDArc(), CDArc(), 0);
}

BOOL CArrowShape::IsArrowShapeEmpty() const
{
    // Only the names count: a named shape without any figure is not empty, yet all three Draw
    // methods return FALSE for it.
    return m_name.isEmpty() || m_showName.isEmpty() ? TRUE : FALSE;
}

bool CArrowShape::HasPolyline() const
{
    return !m_polyline.IsClineEmpty();
}

bool CArrowShape::HasCircle() const
{
    return !m_circle.IsCircleEmpty();
}

bool CArrowShape::HasIntegral() const
{
    // One arc alone counts as no integral at all, so neither arc is then handed out or drawn.
    return !m_firstArc.IsArcEmpty() && !m_secondArc.IsArcEmpty();
}

BOOL CArrowShape::ArrowShape(CDCline& polyline) const
{
    if (!HasPolyline()) {
        return FALSE;
    }
    polyline = m_polyline;
    return TRUE;
}

BOOL CArrowShape::ArrowShape(CDCircle& circle) const
{
    if (!HasCircle()) {
        return FALSE;
    }
    circle = m_circle;
    return TRUE;
}

BOOL CArrowShape::ArrowShape(CDArc& firstArc, CDArc& secondArc) const
{
    if (!HasIntegral()) {
        return FALSE;
    }
    firstArc = m_firstArc;
    secondArc = m_secondArc;
    return TRUE;
}

void CArrowShape::SetDrawArrowAttribute(UINT colorCode, UINT penTypeCode, UINT penWidthCode)
{
    m_colorCode = colorCode;
    m_penTypeCode = penTypeCode;
    m_penWidthCode = penWidthCode;
}

// Works on the stored parts where they lie, without PlacePart. The Draw methods do not depend on
// it, as they prepare their own placed copies.
void CArrowShape::InitializeArrowElements(UINT zoom, UINT scale, const CDrawLayer& layer, const CDRectArray* rects)
{
    if (HasPolyline()) {
        m_polyline.InitializeDrawElements(zoom, scale, layer, rects);
    }
    if (HasCircle()) {
        m_circle.InitializeDrawElements(zoom, scale, layer, rects);
    }
    if (HasIntegral()) {
        m_firstArc.InitializeDrawElements(zoom, scale, layer, rects);
        m_secondArc.InitializeDrawElements(zoom, scale, layer, rects);
    }
}

template <class Draw>
BOOL CArrowShape::WithArrowPen(CDC* pDC, UINT zoom, UINT scale, COLORREF color, Draw draw) const
{
    CDrawPenWidth penWidth;
    // The order of the tests matters: the lookup goes through c_pCode, so a null pointer must end
    // the condition first.
    if (pDC == nullptr || CDrawCode::c_pCode == nullptr ||
        !CDrawCode::c_pCode->SearchPnWdtData(m_penWidthCode, penWidth)) {
        return FALSE;
    }
    // Computed in double so that the product cannot wrap as a UINT and is rounded just once: zoom
    // 2, width 0.25 and scale 100 give a pen 50 units wide.
    const double widthUnits = static_cast<double>(zoom) * penWidth.PenWidth() * static_cast<double>(scale);
    CPen pen;
    if (!pen.CreatePen(PS_SOLID, Numbers::RoundHalfUp(widthUnits), color)) {
        return FALSE;
    }
    CPen* previous = pDC->SelectObject(&pen);
    const BOOL drawn = draw();
    // The old pen goes back before the new one is deleted, because a pen must not be deleted while
    // a device context has it selected. This also happens when drawing failed.
    if (previous != nullptr) {
        pDC->SelectObject(previous);
    }
    pen.DeleteObject();
    return drawn;
}

BOOL CArrowShape::DrawArrowPolyline(CDC* pDC, const UINT& zoom, const UINT& scale, const CDPoint& point,
                                    const double& magnification, const double& angle, COLORREF color,
                                    const CDrawLayer& layer) const
{
    int fill = 0;
    COLORREF fillColor = 0;
    if (!HasPolyline() || !FillOfPaintCode(m_paintCode, color, fill, fillColor)) {
        return FALSE;
    }
    CDCline polyline(m_polyline);
    PlacePart(polyline, *this, point, magnification, angle, true);
    // Has to follow PlacePart, so that the elements are built from the placed geometry and not
    // from the stored one.
    polyline.InitializeDrawElements(zoom, scale, layer);
    // Capturing by reference works because WithArrowPen runs the lambda before it returns, while
    // the local copy still exists.
    return WithArrowPen(pDC, zoom, scale, color, [&] {
        return polyline.DrawShape(pDC, zoom, scale, scale, 0, color, fill, fillColor);
    });
}

BOOL CArrowShape::DrawArrowCircle(CDC* pDC, const UINT& zoom, const UINT& scale, const CDPoint& point,
                                  const double& magnification, COLORREF color, const CDrawLayer& layer) const
{
    int fill = 0;
    COLORREF fillColor = 0;
    if (!HasCircle() || !FillOfPaintCode(m_paintCode, color, fill, fillColor)) {
        return FALSE;
    }
    CDCircle circle(m_circle);
    // The angle 0.0 is not used, since the last argument switches the rotation off.
    PlacePart(circle, *this, point, magnification, 0.0, false);
    circle.InitializeDrawElements(zoom, scale, layer);
    return WithArrowPen(pDC, zoom, scale, color, [&] {
        return circle.DrawShape(pDC, zoom, scale, scale, 0, color, fill, fillColor);
    });
}

BOOL CArrowShape::DrawArrowIntegral(CDC* pDC, const UINT& zoom, const UINT& scale, const CDPoint& point,
                                    const double& magnification, const double& angle, COLORREF color,
                                    const CDrawLayer& layer) const
{
    if (!HasIntegral()) {
        return FALSE;
    }
    CDArc firstArc(m_firstArc);
    CDArc secondArc(m_secondArc);
    // Both arcs get the same datum, angle and magnification, which keeps them joined as they were
    // in the stored figure.
    PlacePart(firstArc, *this, point, magnification, angle, true);
    PlacePart(secondArc, *this, point, magnification, angle, true);
    firstArc.InitializeDrawElements(zoom, scale, layer);
    secondArc.InitializeDrawElements(zoom, scale, layer);
    // One pen serves both arcs. If the first fails, the second is not tried and the result is
    // FALSE.
    return WithArrowPen(pDC, zoom, scale, color, [&]() -> BOOL {
        if (!firstArc.DrawShape(pDC, zoom, scale, scale, 0, color, 0, 0)) {
            return FALSE;
        }
        return secondArc.DrawShape(pDC, zoom, scale, scale, 0, color, 0, 0);
    });
}

bool CArrowShape::operator==(const CArrowShape& other) const
{
    return m_name == other.m_name && m_showName == other.m_showName;
}
