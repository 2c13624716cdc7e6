/*
 * Draws and edits a dimension made of a measure line, two arrowheads and a value text. The line
 * and the text are inherited parts reached through Line() and Value(), while this class keeps a
 * code, an in/out code, a point and a magnification for each arrowhead. The moving and scaling
 * methods apply the same change to line, arrow points and text, so the parts stay together.
 * Arrowhead direction is not stored: DrawShape derives it from the angle of the line each time.
 */
#include "figures/elements/CDiametMeasure.h"

#include "figures/codes/CDrawLayer.h"
#include "figures/elements/MeasureDrawing.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CDiametMeasure, CFigureData, 1)

CDiametMeasure& CDiametMeasure::operator=(const CDiametMeasure& other)
{
    Copy(other);
    return *this;
}

void CDiametMeasure::SetDiametMeasure(const CDSline& line, UINT arrowCode1, UINT inOut1, const CDPoint& arrowPt1,
                                      double magnification1, UINT arrowCode2, UINT inOut2, const CDPoint& arrowPt2,
                                      double magnification2, BOOL showValue, const CJChar& value)
{
    SetParts(line, showValue, value);
    m_arrowCode1 = arrowCode1;
    m_inOut1 = inOut1;
    m_arrowPt1 = arrowPt1;
    m_magnification1 = magnification1;
    m_arrowCode2 = arrowCode2;
    m_inOut2 = inOut2;
    m_arrowPt2 = arrowPt2;
    m_magnification2 = magnification2;
}

void CDiametMeasure::SetDiametMeasure(const CDSline& line, UINT arrowCode1, UINT inOut1, const CDPoint& arrowPt1,
                                      double magnification1, UINT arrowCode2, UINT inOut2, const CDPoint& arrowPt2,
                                      double magnification2, BOOL showValue, const CJChar& value, UINT layer,
                                      UINT color, UINT penType, UINT penWidth, UINT font, BOOL select)
{
    SetAllAttribute(layer, color, penType, penWidth, font, select);
    SetDiametMeasure(line, arrowCode1, inOut1, arrowPt1, magnification1, arrowCode2, inOut2, arrowPt2,
                     magnification2, showValue, value);
    // Runs last, after the new line and text are stored, so that these parts and not the replaced
    // ones receive the codes.
    RecodeParts(layer, color, penType, penWidth, font);
}

void CDiametMeasure::SetDiametMeasureEmpty()
{
    SetPartsEmpty();
    m_arrowCode1 = m_arrowCode2 = 1;
    m_inOut1 = m_inOut2 = 0;
    m_arrowPt1 = m_arrowPt2 = CDPoint();
    m_magnification1 = m_magnification2 = 1.0;
}

CDiametMeasure& CDiametMeasure::operator+=(const CDSize& d)
{
    // All four parts move by the same offset; leaving one out would pull the dimension apart.
    // Codes and magnifications do not depend on position.
    Line() += d;
    m_arrowPt1 += d;
    m_arrowPt2 += d;
    Value() += d;
    return *this;
}

CDiametMeasure& CDiametMeasure::operator-=(const CDSize& d) { return *this += -d; }

CDiametMeasure CDiametMeasure::operator+(const CDSize& d) const
{
    CDiametMeasure moved(*this);
    moved += d;
    return moved;
}

CDiametMeasure CDiametMeasure::operator-(const CDSize& d) const { return *this + (-d); }

void CDiametMeasure::Copy(const CDiametMeasure& other)
{
    if (this == &other) {
        return;
    }
    CopyParts(other);
    m_arrowCode1 = other.m_arrowCode1;
    m_inOut1 = other.m_inOut1;
    m_arrowPt1 = other.m_arrowPt1;
    m_magnification1 = other.m_magnification1;
    m_arrowCode2 = other.m_arrowCode2;
    m_inOut2 = other.m_inOut2;
    m_arrowPt2 = other.m_arrowPt2;
    m_magnification2 = other.m_magnification2;
}

BOOL CDiametMeasure::Equals(const CDiametMeasure& other) const
{
    return MeasureLine().Equals(other.MeasureLine()) && m_arrowCode1 == other.m_arrowCode1
                   && m_inOut1 == other.m_inOut1 && m_arrowPt1 == other.m_arrowPt1
                   && m_magnification1 == other.m_magnification1 && m_arrowCode2 == other.m_arrowCode2
                   && m_inOut2 == other.m_inOut2 && m_arrowPt2 == other.m_arrowPt2
                   && m_magnification2 == other.m_magnification2 && EqualsValueAndBase(other)
               ? TRUE
               : FALSE;
}

void CDiametMeasure::RotatePoint(const CDPoint& centre, double angle)
{
    const CGeometry geometry;
    Line().RotatePoint(centre, angle);
    // Turning the points is enough for the arrowheads, because their direction follows the line
    // when drawn.
    geometry.RotatePoint(angle, centre, m_arrowPt1);
    geometry.RotatePoint(angle, centre, m_arrowPt2);
    Value().RotatePoint(centre, angle);
}

void CDiametMeasure::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    Line().ReversalPoint(a, b);
    // The arrow points change sides with the line. The in/out codes stay, as they are applied to
    // the angle of the mirrored line.
    MeasureDrawing::MirrorPoint(a, b, m_arrowPt1);
    MeasureDrawing::MirrorPoint(a, b, m_arrowPt2);
    Value().ReversalPoint(a, b);
}

void CDiametMeasure::ModifySize(const CDPoint& base, double ratio)
{
    const CGeometry geometry;
    Line().ModifySize(base, ratio);
    geometry.MovePtMagnif(ratio, base, m_arrowPt1);
    // The magnification scales the arrowhead itself, while MovePtMagnif only moves its point:
    // ratio 2 turns a magnification of 1.5 into 3.0.
    m_magnification1 *= ratio;
    geometry.MovePtMagnif(ratio, base, m_arrowPt2);
    m_magnification2 *= ratio;
    Value().ModifySize(base, ratio);
}

void CDiametMeasure::Resize(const CDPoint& base, double ratioX, double ratioY)
{
    const CGeometry geometry;
    // An arrowhead has a single magnification, so the two ratios are reduced to one for its size,
    // while its point still moves by both.
    const double arrowRatio = MeasureDrawing::SmallerRatio(ratioX, ratioY);
    Line().Resize(base, ratioX, ratioY);
    geometry.MovePtMagnif(CDSize(ratioX, ratioY), base, m_arrowPt1);
    m_magnification1 *= arrowRatio;
    geometry.MovePtMagnif(CDSize(ratioX, ratioY), base, m_arrowPt2);
    m_magnification2 *= arrowRatio;
    Value().Resize(base, ratioX, ratioY);
}

BOOL CDiametMeasure::DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale,
                               int tipMarkers, COLORREF penColor, int fill, COLORREF fillColor)
{
    // The line comes first, then the arrowheads and the text, so that later parts lie over earlier
    // ones. Only the line receives the tip markers, and it is drawn with fill 0.
    Line().DrawShape(pDC, wndScale, drwScale, layerScale, tipMarkers, penColor, 0, 0);
    CDrawLayer layer;
    const COLORREF color = MeasureDrawing::PartColor(MeasureLine(), penColor, layer);
    const double theta = LineAngle();
    // In/out code 0, the default, suppresses the arrowhead. Otherwise ArrowAngle works out its
    // direction from the line's angle, the in/out code and the number of the arrowhead.
    if (m_inOut1 != 0) {
        MeasureDrawing::DrawArrow(pDC, wndScale, drwScale, m_arrowCode1, *this, m_arrowPt1, m_magnification1, theta,
                                  MeasureDrawing::ArrowAngle(theta, m_inOut1, 1), color, layer);
    }
    if (m_inOut2 != 0) {
        MeasureDrawing::DrawArrow(pDC, wndScale, drwScale, m_arrowCode2, *this, m_arrowPt2, m_magnification2, theta,
                                  MeasureDrawing::ArrowAngle(theta, m_inOut2, 2), color, layer);
    }
    MeasureDrawing::DrawValue(pDC, wndScale, drwScale, layerScale, Value(), IsMeasureValue(), fill, color,
                              fillColor);
    return TRUE;
}

void CDiametMeasure::Serialize(CArchive& ar)
{
    // Loading must read in the order of storing: base, line, both points, text, then the numbers.
    // The parts serialize themselves in either direction, so only the stream operators need two
    // branches.
    CFigureData::Serialize(ar);
    Line().Serialize(ar);
    m_arrowPt1.Serialize(ar);
    m_arrowPt2.Serialize(ar);
    Value().Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_arrowCode1 << m_inOut1 << m_magnification1 << m_arrowCode2 << m_inOut2 << m_magnification2
           << static_cast<std::int32_t>(IsMeasureValue());
    } else {
        // The flag travels as a 32-bit integer, so it is read into a local and handed to
        // SetShowValue.
        std::int32_t showValue = 0;
        ar >> m_arrowCode1 >> m_inOut1 >> m_magnification1 >> m_arrowCode2 >> m_inOut2 >> m_magnification2
            >> showValue;
        SetShowValue(showValue);
    }
}
