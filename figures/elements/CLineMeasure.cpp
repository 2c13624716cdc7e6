/*
 * Sets, hit-tests and drags a linear dimension whose parts sit in the base class and are reached
 * through accessors such as MeasurePart() and Assist1(). The line, assist lines, base points,
 * arrow points and value hold separate coordinates, so an edit of one part has to carry the
 * dependent ones along itself. ChangeMeasureLine ties side 1 to the line's start and side 2 to its
 * end, while MoveAssistLine works out the end from where the lines cross. An edit that returns
 * FALSE has changed nothing.
 */
#include "figures/elements/CLineMeasure.h"

#include "figures/geometry/CGeoLine.h"

VRD_IMPLEMENT_SERIAL(CLineMeasure, CFigureData, 1)

CLineMeasure& CLineMeasure::operator=(const CLineMeasure& other)
{
    Copy(other);
    return *this;
}

void CLineMeasure::SetLineMeasure(const CDSline& measureLine, BOOL showAssist1, const CDPoint& basePt1,
                                  const CDSline& assist1, BOOL showAssist2, const CDPoint& basePt2,
                                  const CDSline& assist2, UINT arrowCode1, UINT inOut1, const CDPoint& arrowPt1,
                                  double magnification1, UINT arrowCode2, UINT inOut2, const CDPoint& arrowPt2,
                                  double magnification2, BOOL showValue, const CJChar& value)
{
    SetMeasure(measureLine, showAssist1, basePt1, assist1, showAssist2, basePt2, assist2, arrowCode1, inOut1,
               arrowPt1, magnification1, arrowCode2, inOut2, arrowPt2, magnification2, showValue, value);
}

void CLineMeasure::SetLineMeasure(const CDSline& measureLine, BOOL showAssist1, const CDPoint& basePt1,
                                  const CDSline& assist1, BOOL showAssist2, const CDPoint& basePt2,
                                  const CDSline& assist2, UINT arrowCode1, UINT inOut1, const CDPoint& arrowPt1,
                                  double magnification1, UINT arrowCode2, UINT inOut2, const CDPoint& arrowPt2,
                                  double magnification2, BOOL showValue, const CJChar& value, UINT layer,
                                  UINT color, UINT penType, UINT penWidth, UINT font, BOOL select)
{
    SetAllAttribute(layer, color, penType, penWidth, font, select);
    SetMeasure(measureLine, showAssist1, basePt1, assist1, showAssist2, basePt2, assist2, arrowCode1, inOut1,
               arrowPt1, magnification1, arrowCode2, inOut2, arrowPt2, magnification2, showValue, value);
    // Runs last so that it codes the parts SetMeasure has just stored.
    RecodeParts(layer, color, penType, penWidth, font);
}

double CLineMeasure::MeasureAngle() const
{
    return CGeometry().GetLineAngle(MeasurePart().StartPt(), MeasurePart().EndPt());
}

// Distances of 2, 5 and 7 choose the measure line, but 2, 2 and 7 choose nothing and leave which
// and line as the caller passed them. Whether an assist line is shown plays no part.
BOOL CLineMeasure::PtNearLine(const CDPoint& point, UINT& which, CDSline& line) const
{
    const CDSline& measure = MeasurePart();
    if (measure.IsSlineEmpty()) {
        return FALSE;
    }
    const CGeometry geometry;
    const double d0 = geometry.GetLengthPtToLine(measure.StartPt(), measure.EndPt(), point);
    const double d1 = geometry.GetLengthPtToLine(AssistLine1().StartPt(), AssistLine1().EndPt(), point);
    const double d2 = geometry.GetLengthPtToLine(AssistLine2().StartPt(), AssistLine2().EndPt(), point);
    if (d0 < d1 && d0 < d2) {
        line = measure;
        which = 1;
    } else if (d1 < d0 && d1 < d2) {
        line = AssistLine1();
        which = 2;
    } else if (d2 < d0 && d2 < d1) {
        line = AssistLine2();
        which = 3;
    } else {
        return FALSE;
    }
    return TRUE;
}

BOOL CLineMeasure::ChangeMeasureLine(const CDSline& line)
{
    if (MeasurePart().IsSlineEmpty() || line.IsSlineEmpty()) {
        return FALSE;
    }
    // Both shifts are taken before Copy overwrites the old ends; afterwards they would come out as
    // zero. A start dragged from (0, 0) to (0, 5) with the end kept shifts side 1 by (0, 5) and
    // side 2 by nothing. The value text is not moved here.
    const CDSize startShift = line.StartPt() - MeasurePart().StartPt();
    const CDSize endShift = line.EndPt() - MeasurePart().EndPt();
    MeasurePart().Copy(line);
    BasePt1() += startShift;
    Assist1() += startShift;
    ArrowPt1() += startShift;
    BasePt2() += endShift;
    Assist2() += endShift;
    ArrowPt2() += endShift;
    return TRUE;
}

BOOL CLineMeasure::ChangeStateAssistLine1(BOOL flag)
{
    if (MeasurePart().IsSlineEmpty()) {
        return FALSE;
    }
    SetShowAssist1(flag);
    return TRUE;
}

BOOL CLineMeasure::ChangeStateAssistLine2(BOOL flag)
{
    if (MeasurePart().IsSlineEmpty()) {
        return FALSE;
    }
    SetShowAssist2(flag);
    return TRUE;
}

BOOL CLineMeasure::ChangeAssistLine1(const CDSline& line)
{
    if (MeasurePart().IsSlineEmpty() || line.IsSlineEmpty()) {
        return FALSE;
    }
    Assist1().Copy(line);
    return TRUE;
}

BOOL CLineMeasure::ChangeAssistLine2(const CDSline& line)
{
    if (MeasurePart().IsSlineEmpty() || line.IsSlineEmpty()) {
        return FALSE;
    }
    Assist2().Copy(line);
    return TRUE;
}

// The two base points stay behind while the rest moves. An empty line is not refused, so the
// result is TRUE in every case.
BOOL CLineMeasure::MoveMeasureLine(const CDSize& d)
{
    MeasurePart() += d;
    Assist1() += d;
    Assist2() += d;
    ArrowPt1() += d;
    ArrowPt2() += d;
    Value() += d;
    return TRUE;
}

BOOL CLineMeasure::MoveAssistLine(CDSline& assist, CDPoint& basePt, CDPoint& arrowPt, const CDSize& d,
                                  BOOL keepBase)
{
    const CGeoLine lines;
    CDSline& measure = MeasurePart();
    CDPoint crossing;
    // The crossing is found before anything moves, because it tells which end of the measure line
    // belongs to this assist line; without a crossing the edit is refused.
    if (!lines.PtIntersection(measure, assist, crossing)) {
        return FALSE;
    }
    const bool atStart = lines.IsStartOrEnd(measure, crossing) != 0;
    const CDPoint moved = (atStart ? measure.StartPt() : measure.EndPt()) + d;
    // An end that would land on either present end is not set, so the measure line cannot shrink
    // to a point here; the assist line, arrow point and value still move.
    if (moved != measure.StartPt() && moved != measure.EndPt()) {
        if (atStart) {
            measure.SetDSline(moved, measure.EndPt());
        } else {
            measure.SetDSline(measure.StartPt(), moved);
        }
    }
    if (!keepBase) {
        basePt += d;
    }
    assist += d;
    arrowPt += d;
    // Moving one end by d moves the line's midpoint by half of it: with ends at x 0 and 100, a
    // start moved to 10 takes the midpoint from 50 to 55, and the value text follows by 5.
    Value() += CDSize(d.CX() * 0.5, d.CY() * 0.5);
    return TRUE;
}

BOOL CLineMeasure::MoveAssistLine1(const CDSize& d, BOOL keepBase)
{
    return MoveAssistLine(Assist1(), BasePt1(), ArrowPt1(), d, keepBase);
}

BOOL CLineMeasure::MoveAssistLine2(const CDSize& d, BOOL keepBase)
{
    return MoveAssistLine(Assist2(), BasePt2(), ArrowPt2(), d, keepBase);
}

BOOL CLineMeasure::MoveMeasLinePoint(const CDSize&, BOOL) { return TRUE; }

CLineMeasure& CLineMeasure::operator+=(const CDSize& d)
{
    MoveBy(d);
    return *this;
}

CLineMeasure& CLineMeasure::operator-=(const CDSize& d)
{
    MoveBy(-d);
    return *this;
}

CLineMeasure CLineMeasure::operator+(const CDSize& d) const
{
    CLineMeasure moved(*this);
    moved += d;
    return moved;
}

CLineMeasure CLineMeasure::operator-(const CDSize& d) const
{
    CLineMeasure moved(*this);
    moved -= d;
    return moved;
}
