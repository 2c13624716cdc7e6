#pragma once
// The angular dimension: a dimension arc with two assist lines, two
// arrowheads and the value text (see MeasureElement). The arrowheads point
// along the arc's chord, from its start point to its end point.

#include "figures/elements/CDArc.h"
#include "figures/elements/MeasureElement.h"

class CAngleMeasure : public MeasureElement<CDArc> {
    VRD_DECLARE_SERIAL(CAngleMeasure)
public:
    CAngleMeasure() = default;
    CAngleMeasure(const CAngleMeasure& other) = default;
    CAngleMeasure& operator=(const CAngleMeasure& other);
    ~CAngleMeasure() override = default;

    void SetAngleMeasure(const CDArc& measureArc, BOOL showAssist1, const CDPoint& basePt1,
                         const CDSline& assist1, BOOL showAssist2, const CDPoint& basePt2, const CDSline& assist2,
                         UINT arrowCode1, UINT inOut1, const CDPoint& arrowPt1, double magnification1,
                         UINT arrowCode2, UINT inOut2, const CDPoint& arrowPt2, double magnification2,
                         BOOL showValue, const CJChar& value);
    // Stores the six codes unchecked and re-codes the parts (unselected).
    void SetAngleMeasure(const CDArc& measureArc, BOOL showAssist1, const CDPoint& basePt1,
                         const CDSline& assist1, BOOL showAssist2, const CDPoint& basePt2, const CDSline& assist2,
                         UINT arrowCode1, UINT inOut1, const CDPoint& arrowPt1, double magnification1,
                         UINT arrowCode2, UINT inOut2, const CDPoint& arrowPt2, double magnification2,
                         BOOL showValue, const CJChar& value, UINT layer, UINT color, UINT penType,
                         UINT penWidth, UINT font, BOOL select);
    void SetAngleMeasure(const CAngleMeasure& other) { Copy(other); }
    void SetAngleMeasureEmpty() { SetMeasureEmpty(); }

    const CDArc& MeasureArc() const { return MeasurePart(); }
    // Radius or sweep below the tolerance.
    BOOL IsAngleMeasureEmpty() const;

    CAngleMeasure& operator+=(const CDSize& d);
    CAngleMeasure& operator-=(const CDSize& d);
    CAngleMeasure operator+(const CDSize& d) const;
    CAngleMeasure operator-(const CDSize& d) const;

    using CFigureData::Copy;
    using CFigureData::Equals;
    void Copy(const CAngleMeasure& other) { CopyMeasure(other); }
    BOOL Equals(const CAngleMeasure& other) const { return EqualsMeasure(other); }
    bool operator==(const CAngleMeasure& other) const { return Equals(other) != 0; }
    bool operator!=(const CAngleMeasure& other) const { return !Equals(other); }

protected:
    double MeasureAngle() const override;
};
