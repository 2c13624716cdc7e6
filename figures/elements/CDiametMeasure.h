#pragma once
// The diameter dimension: a measure line across the circle, an arrowhead at
// each end and the value text (see CircleMeasureElement). In/out code 1
// turns arrowhead 1 and code 2 turns arrowhead 2 by a half turn, so with the
// built-in arrowheads 1 points both outward. Record: base, line, arrow
// points 1 and 2, value text, then codes, in/out codes and magnifications
// of both arrowheads, and the value flag.

#include "figures/elements/CircleMeasureElement.h"

class CDiametMeasure : public CircleMeasureElement {
    VRD_DECLARE_SERIAL(CDiametMeasure)
public:
    CDiametMeasure() = default;
    CDiametMeasure(const CDiametMeasure& other) = default;
    CDiametMeasure& operator=(const CDiametMeasure& other);
    ~CDiametMeasure() override = default;

    void SetDiametMeasure(const CDSline& line, UINT arrowCode1, UINT inOut1, const CDPoint& arrowPt1,
                          double magnification1, UINT arrowCode2, UINT inOut2, const CDPoint& arrowPt2,
                          double magnification2, BOOL showValue, const CJChar& value);
    // Stores the six codes unchecked and re-codes the parts (unselected).
    void SetDiametMeasure(const CDSline& line, UINT arrowCode1, UINT inOut1, const CDPoint& arrowPt1,
                          double magnification1, UINT arrowCode2, UINT inOut2, const CDPoint& arrowPt2,
                          double magnification2, BOOL showValue, const CJChar& value, UINT layer, UINT color,
                          UINT penType, UINT penWidth, UINT font, BOOL select);
    void SetDiametMeasure(const CDiametMeasure& other) { Copy(other); }
    void SetDiametMeasureEmpty();
    BOOL IsDiametMeasureEmpty() const { return MeasureLine().IsSlineEmpty(); }

    UINT ArrowCode1() const { return m_arrowCode1; }
    UINT ArrowInOutCode1() const { return m_inOut1; }
    const CDPoint& ArrowPoint1() const { return m_arrowPt1; }
    double ArrowMagnification1() const { return m_magnification1; }
    UINT ArrowCode2() const { return m_arrowCode2; }
    UINT ArrowInOutCode2() const { return m_inOut2; }
    const CDPoint& ArrowPoint2() const { return m_arrowPt2; }
    double ArrowMagnification2() const { return m_magnification2; }

    CDiametMeasure& operator+=(const CDSize& d);
    CDiametMeasure& operator-=(const CDSize& d);
    CDiametMeasure operator+(const CDSize& d) const;
    CDiametMeasure operator-(const CDSize& d) const;

    using CFigureData::Copy;
    using CFigureData::Equals;
    void Copy(const CDiametMeasure& other);
    BOOL Equals(const CDiametMeasure& other) const;
    bool operator==(const CDiametMeasure& other) const { return Equals(other) != 0; }
    bool operator!=(const CDiametMeasure& other) const { return !Equals(other); }

    void RotatePoint(const CDPoint& centre, double angle) override;
    void ReversalPoint(const CDPoint& a, const CDPoint& b) override;
    void ModifySize(const CDPoint& base, double ratio) override;
    void Resize(const CDPoint& base, double ratioX, double ratioY) override;
    BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int tipMarkers,
                   COLORREF penColor, int fill, COLORREF fillColor) override;
    void Serialize(CArchive& ar) override;

private:
    UINT m_arrowCode1 = 1;
    UINT m_inOut1 = 0;
    CDPoint m_arrowPt1;
    double m_magnification1 = 1.0;
    UINT m_arrowCode2 = 1;
    UINT m_inOut2 = 0;
    CDPoint m_arrowPt2;
    double m_magnification2 = 1.0;
};
