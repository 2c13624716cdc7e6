#pragma once
// The linear dimension: a dimension line with two assist lines, two
// arrowheads and the value text (see MeasureElement), plus the editing
// operations with which the dimension tools drag its parts. The arrowheads
// point along the line from its start to its end.

#include "figures/elements/MeasureElement.h"

class CLineMeasure : public MeasureElement<CDSline> {
    VRD_DECLARE_SERIAL(CLineMeasure)
public:
    CLineMeasure() = default;
    CLineMeasure(const CLineMeasure& other) = default;
    CLineMeasure& operator=(const CLineMeasure& other);
    ~CLineMeasure() override = default;

    // --- Setting ---
    void SetLineMeasure(const CDSline& measureLine, BOOL showAssist1, const CDPoint& basePt1,
                        const CDSline& assist1, BOOL showAssist2, const CDPoint& basePt2, const CDSline& assist2,
                        UINT arrowCode1, UINT inOut1, const CDPoint& arrowPt1, double magnification1,
                        UINT arrowCode2, UINT inOut2, const CDPoint& arrowPt2, double magnification2,
                        BOOL showValue, const CJChar& value);
    // The long form stores the six codes into the dimension unchecked and
    // re-codes the parts (unselected).
    void SetLineMeasure(const CDSline& measureLine, BOOL showAssist1, const CDPoint& basePt1,
                        const CDSline& assist1, BOOL showAssist2, const CDPoint& basePt2, const CDSline& assist2,
                        UINT arrowCode1, UINT inOut1, const CDPoint& arrowPt1, double magnification1,
                        UINT arrowCode2, UINT inOut2, const CDPoint& arrowPt2, double magnification2,
                        BOOL showValue, const CJChar& value, UINT layer, UINT color, UINT penType,
                        UINT penWidth, UINT font, BOOL select);
    void SetLineMeasure(const CLineMeasure& other) { Copy(other); }
    void SetLineMeasureEmpty() { SetMeasureEmpty(); }

    const CDSline& MeasureLine() const { return MeasurePart(); }
    BOOL IsLineMeasureEmpty() const { return MeasurePart().IsSlineEmpty(); }

    // --- Editing by the dimension tools ---
    // The strictly nearest of measure line (1), assist line 1 (2) and assist
    // line 2 (3) by distance to their infinite lines; FALSE on a tie.
    BOOL PtNearLine(const CDPoint& point, UINT& which, CDSline& line) const;
    // Assist lines, base points and arrow points follow the line's ends.
    BOOL ChangeMeasureLine(const CDSline& line);
    BOOL ChangeStateAssistLine1(BOOL flag);
    BOOL ChangeStateAssistLine2(BOOL flag);
    BOOL ChangeAssistLine1(const CDSline& line);
    BOOL ChangeAssistLine2(const CDSline& line);
    BOOL MoveMeasureLine(const CDSize& d);
    BOOL MoveAssistLine1(const CDSize& d, BOOL keepBase);
    BOOL MoveAssistLine2(const CDSize& d, BOOL keepBase);
    // Called by nothing; changes nothing.
    BOOL MoveMeasLinePoint(const CDSize& d, BOOL flag);

    // --- Moving ---
    CLineMeasure& operator+=(const CDSize& d);
    CLineMeasure& operator-=(const CDSize& d);
    CLineMeasure operator+(const CDSize& d) const;
    CLineMeasure operator-(const CDSize& d) const;

    // --- Typed copy and comparison ---
    using CFigureData::Copy;
    using CFigureData::Equals;
    void Copy(const CLineMeasure& other) { CopyMeasure(other); }
    BOOL Equals(const CLineMeasure& other) const { return EqualsMeasure(other); }
    bool operator==(const CLineMeasure& other) const { return Equals(other) != 0; }
    bool operator!=(const CLineMeasure& other) const { return !Equals(other); }

protected:
    double MeasureAngle() const override;

private:
    BOOL MoveAssistLine(CDSline& assist, CDPoint& basePt, CDPoint& arrowPt, const CDSize& d, BOOL keepBase);
};
