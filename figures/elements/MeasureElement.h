#pragma once
// The common part of the linear and the angular dimension: a measure element
// (the dimension line, or the dimension arc), two assist lines with their
// base points and shown flags, two arrowheads (code, in/out code, point,
// magnification) and the finished value text with its shown flag. All four
// sub-elements are owned, never null and always archived; the dimension's
// own line elements stay empty and its rectangle is never computed. The
// element keeps what the tools give it: it derives no part from another.
// Record: base, measure element, base point 1, assist line 1, base point 2,
// assist line 2, arrow points 1 and 2, value text, then the flags, codes and
// magnifications.

#include "figures/elements/CDSline.h"
#include "figures/elements/CJChar.h"

#include <memory>

template <class Measure>
class MeasureElement : public CFigureData {
public:
    // --- Reading ---
    const CDSline& AssistLine1() const { return *m_assist1; }
    const CDSline& AssistLine2() const { return *m_assist2; }
    const CJChar& MeasureValue() const { return *m_value; }
    const CDPoint& AssistBasePt1() const { return m_basePt1; }
    const CDPoint& AssistBasePt2() const { return m_basePt2; }
    const CDPoint& ArrowPoint1() const { return m_arrowPt1; }
    const CDPoint& ArrowPoint2() const { return m_arrowPt2; }
    BOOL IsAssistLine1() const { return m_showAssist1; }
    BOOL IsAssistLine2() const { return m_showAssist2; }
    BOOL IsMeasureValue() const { return m_showValue; }
    UINT ArrowCode1() const { return m_arrowCode1; }
    UINT ArrowInOutCode1() const { return m_inOut1; }
    UINT ArrowCode2() const { return m_arrowCode2; }
    UINT ArrowInOutCode2() const { return m_inOut2; }
    double ArrowMagnification1() const { return m_magnification1; }
    double ArrowMagnification2() const { return m_magnification2; }

    // FALSE (nothing changed) for an empty text or one of zero height or width.
    BOOL ChangeMeasureValue(const CJChar& text);

    // --- Overrides shared by both dimensions ---
    UINT ChangeLayerCode(UINT code) override;
    UINT ChangeColorCode(UINT code) override;
    UINT ChangeTypeCode(UINT code) override;
    UINT ChangeWidthCode(UINT code) override;
    UINT ChangeFontCode(UINT code) override;
    int ChangeSelectState(int state) override;
    void InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer,
                                const CDRectArray* rects = nullptr) override;
    BOOL IsDataEmpty() const override { return m_measure->IsDataEmpty(); }
    void RotatePoint(const CDPoint& centre, double angle) override;
    void ReversalPoint(const CDPoint& a, const CDPoint& b) override;
    void ModifySize(const CDPoint& base, double ratio) override;
    // The magnifications take the smaller ratio.
    void Resize(const CDPoint& base, double ratioX, double ratioY) override;
    BOOL LineOnRect(const CDRect& rect) const override;
    BOOL LineInRect(const CDRect& rect) const override;
    // Measure element, arrowheads, shown assist lines, value text; TRUE.
    BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int tipMarkers,
                   COLORREF penColor, int fill, COLORREF fillColor) override;
    void Serialize(CArchive& ar) override;

protected:
    MeasureElement();
    MeasureElement(const MeasureElement& other);
    ~MeasureElement() override = default;

    void InitializeLineElements() override;
    // Direction of the arrowheads in degrees.
    virtual double MeasureAngle() const = 0;

    // The 17 values of the short setter; sub-elements keep their codes.
    void SetMeasure(const Measure& measure, BOOL showAssist1, const CDPoint& basePt1, const CDSline& assist1,
                    BOOL showAssist2, const CDPoint& basePt2, const CDSline& assist2, UINT arrowCode1,
                    UINT inOut1, const CDPoint& arrowPt1, double magnification1, UINT arrowCode2, UINT inOut2,
                    const CDPoint& arrowPt2, double magnification2, BOOL showValue, const CJChar& value);
    // The parts' codes after the long setter: lines without font and
    // unselected, the text without pen type and width and unselected.
    void RecodeParts(UINT layer, UINT color, UINT penType, UINT penWidth, UINT font);
    void SetMeasureEmpty();
    void CopyMeasure(const MeasureElement& other);
    BOOL EqualsMeasure(const MeasureElement& other) const;
    void MoveBy(const CDSize& d);

    Measure& MeasurePart() { return *m_measure; }
    const Measure& MeasurePart() const { return *m_measure; }
    CDSline& Assist1() { return *m_assist1; }
    CDSline& Assist2() { return *m_assist2; }
    CJChar& Value() { return *m_value; }
    CDPoint& BasePt1() { return m_basePt1; }
    CDPoint& BasePt2() { return m_basePt2; }
    CDPoint& ArrowPt1() { return m_arrowPt1; }
    CDPoint& ArrowPt2() { return m_arrowPt2; }
    void SetShowAssist1(BOOL flag) { m_showAssist1 = flag; }
    void SetShowAssist2(BOOL flag) { m_showAssist2 = flag; }

private:
    template <class Change>
    auto ChangeParts(Change change);

    std::unique_ptr<Measure> m_measure;
    BOOL m_showAssist1 = FALSE;
    CDPoint m_basePt1;
    std::unique_ptr<CDSline> m_assist1;
    BOOL m_showAssist2 = FALSE;
    CDPoint m_basePt2;
    std::unique_ptr<CDSline> m_assist2;
    UINT m_arrowCode1 = 1;
    UINT m_inOut1 = 0;
    CDPoint m_arrowPt1;
    double m_magnification1 = 1.0;
    UINT m_arrowCode2 = 1;
    UINT m_inOut2 = 0;
    CDPoint m_arrowPt2;
    double m_magnification2 = 1.0;
    BOOL m_showValue = FALSE;
    std::unique_ptr<CJChar> m_value;
};
