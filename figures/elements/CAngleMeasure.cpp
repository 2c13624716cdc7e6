/*
 * Gives the shared measure base its angular form, with an arc as the measured part. Setting,
 * moving, copying and comparing pass through to the base; what is added here is the test for an
 * empty arc and the angle for the arrowheads.
 */
#include "figures/elements/CAngleMeasure.h"

#include "figures/geometry/CGeometry.h"
#include "figures/geometry/Tolerance.h"

#include <cmath>

VRD_IMPLEMENT_SERIAL(CAngleMeasure, CFigureData, 1)

CAngleMeasure& CAngleMeasure::operator=(const CAngleMeasure& other)
{
    Copy(other);
    return *this;
}

void CAngleMeasure::SetAngleMeasure(const CDArc& measureArc, BOOL showAssist1, const CDPoint& basePt1,
                                    const CDSline& assist1, BOOL showAssist2, const CDPoint& basePt2,
                                    const CDSline& assist2, UINT arrowCode1, UINT inOut1, const CDPoint& arrowPt1,
                                    double magnification1, UINT arrowCode2, UINT inOut2, const CDPoint& arrowPt2,
                                    double magnification2, BOOL showValue, const CJChar& value)
{
    SetMeasure(measureArc, showAssist1, basePt1, assist1, showAssist2, basePt2, assist2, arrowCode1, inOut1,
               arrowPt1, magnification1, arrowCode2, inOut2, arrowPt2, magnification2, showValue, value);
}

void CAngleMeasure::SetAngleMeasure(const CDArc& measureArc, BOOL showAssist1, const CDPoint& basePt1,
                                    const CDSline& assist1, BOOL showAssist2, const CDPoint& basePt2,
                                    const CDSline& assist2, UINT arrowCode1, UINT inOut1, const CDPoint& arrowPt1,
                                    double magnification1, UINT arrowCode2, UINT inOut2, const CDPoint& arrowPt2,
                                    double magnification2, BOOL showValue, const CJChar& value, UINT layer,
                                    UINT color, UINT penType, UINT penWidth, UINT font, BOOL select)
{
    // The element's own codes are set here; the parts still carry the codes their caller gave them
    // until RecodeParts runs.
    SetAllAttribute(layer, color, penType, penWidth, font, select);
    SetMeasure(measureArc, showAssist1, basePt1, assist1, showAssist2, basePt2, assist2, arrowCode1, inOut1,
               arrowPt1, magnification1, arrowCode2, inOut2, arrowPt2, magnification2, showValue, value);
    // Has to follow SetMeasure, because it re-codes the parts now stored; run earlier, it would
    // reach the parts about to be replaced.
    RecodeParts(layer, color, penType, penWidth, font);
}

// Either value alone makes the measure empty. The absolute value lets a negative sweep count by
// its size, so -30 is as valid as 30.
BOOL CAngleMeasure::IsAngleMeasureEmpty() const
{
    return std::fabs(MeasurePart().Radius()) < Geo::kTolerance
                   || std::fabs(MeasurePart().SweepAngle()) < Geo::kTolerance
               ? TRUE
               : FALSE;
}

double CAngleMeasure::MeasureAngle() const
{
    // One chord direction serves instead of a tangent at each end: an arc from (10, 0) to (0, 10)
    // gives the direction of (-10, 10).
    return CGeometry().GetLineAngle(MeasurePart().StartPt(), MeasurePart().EndPt());
}

CAngleMeasure& CAngleMeasure::operator+=(const CDSize& d)
{
    MoveBy(d);
    return *this;
}

CAngleMeasure& CAngleMeasure::operator-=(const CDSize& d)
{
    // Negating the offset keeps a single moving routine for both directions.
    MoveBy(-d);
    return *this;
}

CAngleMeasure CAngleMeasure::operator+(const CDSize& d) const
{
    CAngleMeasure moved(*this);
    moved += d;
    return moved;
}

CAngleMeasure CAngleMeasure::operator-(const CDSize& d) const
{
    CAngleMeasure moved(*this);
    moved -= d;
    return moved;
}
