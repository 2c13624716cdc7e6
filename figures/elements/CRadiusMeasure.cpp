/*
 * Keeps a radius dimension as a line, one arrowhead and a value text. The line and the value are
 * held by the base class, while the arrowhead's code, m_inOut, point and magnification are fields
 * here, so an operation on the whole dimension has to treat both groups. Moves and transforms
 * apply the same change to the line, the arrow point and the value, which keeps them together. The
 * arrowhead's direction is not stored: DrawShape takes it from LineAngle() at each drawing.
 */
#include "figures/elements/CRadiusMeasure.h"

#include "figures/codes/CDrawLayer.h"
#include "figures/elements/MeasureDrawing.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CRadiusMeasure, CFigureData, 1)

CRadiusMeasure& CRadiusMeasure::operator=(const CRadiusMeasure& other)
{
    Copy(other);
    return *this;
}

void CRadiusMeasure::SetRadiusMeasure(const CDSline& line, UINT arrowCode, UINT inOut, const CDPoint& arrowPt,
                                      double magnification, BOOL showValue, const CJChar& value)
{
    SetParts(line, showValue, value);
    m_arrowCode = arrowCode;
    m_inOut = inOut;
    m_arrowPt = arrowPt;
    m_magnification = magnification;
}

void CRadiusMeasure::SetRadiusMeasure(const CDSline& line, UINT arrowCode, UINT inOut, const CDPoint& arrowPt,
                                      double magnification, BOOL showValue, const CJChar& value, UINT layer,
                                      UINT color, UINT penType, UINT penWidth, UINT font, BOOL select)
{
    SetAllAttribute(layer, color, penType, penWidth, font, select);
    SetRadiusMeasure(line, arrowCode, inOut, arrowPt, magnification, showValue, value);
    // Must follow the short form, which replaces the parts that are to receive the codes.
    RecodeParts(layer, color, penType, penWidth, font);
}

void CRadiusMeasure::SetRadiusMeasureEmpty()
{
    SetPartsEmpty();
    m_arrowCode = 1;
    // With 0 here DrawShape leaves the arrowhead out.
    m_inOut = 0;
    m_arrowPt = CDPoint();
    // The neutral value is 1.0 because ModifySize and Resize multiply it; from 0 no ratio could
    // bring it back.
    m_magnification = 1.0;
}

CRadiusMeasure& CRadiusMeasure::operator+=(const CDSize& d)
{
    Line() += d;
    m_arrowPt += d;
    Value() += d;
    return *this;
}

CRadiusMeasure& CRadiusMeasure::operator-=(const CDSize& d) { return *this += -d; }

CRadiusMeasure CRadiusMeasure::operator+(const CDSize& d) const
{
    CRadiusMeasure moved(*this);
    moved += d;
    return moved;
}

CRadiusMeasure CRadiusMeasure::operator-(const CDSize& d) const { return *this + (-d); }

void CRadiusMeasure::Copy(const CRadiusMeasure& other)
{
    if (this == &other) {
        return;
    }
    CopyParts(other);
    m_arrowCode = other.m_arrowCode;
    m_inOut = other.m_inOut;
    m_arrowPt = other.m_arrowPt;
    m_magnification = other.m_magnification;
}

BOOL CRadiusMeasure::Equals(const CRadiusMeasure& other) const
{
    // The magnification is compared exactly, without a tolerance, so two dimensions that differ
    // there only by rounding count as different.
    return MeasureLine().Equals(other.MeasureLine()) && m_arrowCode == other.m_arrowCode && m_inOut == other.m_inOut
                   && m_arrowPt == other.m_arrowPt && m_magnification == other.m_magnification
                   && EqualsValueAndBase(other)
               ? TRUE
               : FALSE;
}

void CRadiusMeasure::RotatePoint(const CDPoint& centre, double angle)
{
    Line().RotatePoint(centre, angle);
    CGeometry().RotatePoint(angle, centre, m_arrowPt);
    Value().RotatePoint(centre, angle);
}

void CRadiusMeasure::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    Line().ReversalPoint(a, b);
    MeasureDrawing::MirrorPoint(a, b, m_arrowPt);
    Value().ReversalPoint(a, b);
}

void CRadiusMeasure::ModifySize(const CDPoint& base, double ratio)
{
    Line().ModifySize(base, ratio);
    CGeometry().MovePtMagnif(ratio, base, m_arrowPt);
    // The arrowhead scales with the figure: a magnification of 1.5 resized by 2 becomes 3.
    m_magnification *= ratio;
    Value().ModifySize(base, ratio);
}

void CRadiusMeasure::Resize(const CDPoint& base, double ratioX, double ratioY)
{
    Line().Resize(base, ratioX, ratioY);
    CGeometry().MovePtMagnif(CDSize(ratioX, ratioY), base, m_arrowPt);
    // One magnification cannot hold two factors, so SmallerRatio reduces them to one; the arrow
    // point itself still takes both.
    m_magnification *= MeasureDrawing::SmallerRatio(ratioX, ratioY);
    Value().Resize(base, ratioX, ratioY);
}

BOOL CRadiusMeasure::DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale,
                               int tipMarkers, COLORREF penColor, int fill, COLORREF fillColor)
{
    // The line is drawn with 0 for fill and fill colour; the caller's two values reach only the
    // value text below.
    Line().DrawShape(pDC, wndScale, drwScale, layerScale, tipMarkers, penColor, 0, 0);
    CDrawLayer layer;
    // The colour serves both the arrowhead and the value, and layer goes on to DrawArrow, so this
    // call has to come before them.
    const COLORREF color = MeasureDrawing::PartColor(MeasureLine(), penColor, layer);
    const double theta = LineAngle();
    if (m_inOut != 0) {
        MeasureDrawing::DrawArrow(pDC, wndScale, drwScale, m_arrowCode, *this, m_arrowPt, m_magnification, theta,
                                  MeasureDrawing::ArrowAngle(theta, m_inOut, 2), color, layer);
    }
    MeasureDrawing::DrawValue(pDC, wndScale, drwScale, layerScale, Value(), IsMeasureValue(), fill, color,
                              fillColor);
    return TRUE;
}

// Loading has to read in exactly the order of storing: base data, line, arrow point, value, then
// the plain fields. The show flag travels as a 32-bit integer and comes back through SetShowValue.
// Changing the order or a width would make archives already written unreadable.
void CRadiusMeasure::Serialize(CArchive& ar)
{
    CFigureData::Serialize(ar);
    Line().Serialize(ar);
    m_arrowPt.Serialize(ar);
    Value().Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_arrowCode << m_inOut << m_magnification << static_cast<std::int32_t>(IsMeasureValue());
    } else {
        std::int32_t showValue = 0;
        ar >> m_arrowCode >> m_inOut >> m_magnification >> showValue;
        SetShowValue(showValue);
    }
}
