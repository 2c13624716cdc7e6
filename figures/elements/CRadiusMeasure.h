#pragma once
// The radius dimension: a measure line from the centre outward, one
// arrowhead and the value text (see CircleMeasureElement). In/out code 2
// turns the arrowhead by a half turn, so with the built-in arrowheads code 1
// points it outward along the line. Record: base, line, arrow point, value
// text, arrow code, in/out code, magnification, value flag.

#include "figures/elements/CircleMeasureElement.h"

class CRadiusMeasure : public CircleMeasureElement {
    VRD_DECLARE_SERIAL(CRadiusMeasure)
public:
    CRadiusMeasure() = default;
    CRadiusMeasure(const CRadiusMeasure& other) = default;
    CRadiusMeasure& operator=(const CRadiusMeasure& other);
    ~CRadiusMeasure() override = default;

    void SetRadiusMeasure(const CDSline& line, UINT arrowCode, UINT inOut, const CDPoint& arrowPt,
                          double magnification, BOOL showValue, const CJChar& value);
    // Stores the six codes unchecked and re-codes the parts (unselected).
    void SetRadiusMeasure(const CDSline& line, UINT arrowCode, UINT inOut, const CDPoint& arrowPt,
                          double magnification, BOOL showValue, const CJChar& value, UINT layer, UINT color,
                          UINT penType, UINT penWidth, UINT font, BOOL select);
    void SetRadiusMeasure(const CRadiusMeasure& other) { Copy(other); }
    void SetRadiusMeasureEmpty();
    BOOL IsRadiusMeasureEmpty() const { return MeasureLine().IsSlineEmpty(); }

    UINT ArrowCode() const { return m_arrowCode; }
    UINT ArrowInOutCode() const { return m_inOut; }
    const CDPoint& ArrowPoint() const { return m_arrowPt; }
    double ArrowMagnification() const { return m_magnification; }

    CRadiusMeasure& operator+=(const CDSize& d);
    CRadiusMeasure& operator-=(const CDSize& d);
    CRadiusMeasure operator+(const CDSize& d) const;
    CRadiusMeasure operator-(const CDSize& d) const;

    using CFigureData::Copy;
    using CFigureData::Equals;
    void Copy(const CRadiusMeasure& other);
    BOOL Equals(const CRadiusMeasure& other) const;
    bool operator==(const CRadiusMeasure& other) const { return Equals(other) != 0; }
    bool operator!=(const CRadiusMeasure& other) const { return !Equals(other); }

    void RotatePoint(const CDPoint& centre, double angle) override;
    void ReversalPoint(const CDPoint& a, const CDPoint& b) override;
    void ModifySize(const CDPoint& base, double ratio) override;
    void Resize(const CDPoint& base, double ratioX, double ratioY) override;
    BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int tipMarkers,
                   COLORREF penColor, int fill, COLORREF fillColor) override;
    void Serialize(CArchive& ar) override;

private:
    UINT m_arrowCode = 1;
    UINT m_inOut = 0;
    CDPoint m_arrowPt;
    double m_magnification = 1.0;
};
