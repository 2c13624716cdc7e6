#pragma once
// The common part of the radius and the diameter dimension: a measure line
// and the finished value text with its shown flag, both owned, never null
// and always archived. The subclasses add their arrowheads, their records
// and the transforms of their arrow points.

#include "figures/elements/CDSline.h"
#include "figures/elements/CJChar.h"

#include <memory>

class CircleMeasureElement : public CFigureData {
public:
    const CDSline& MeasureLine() const { return *m_line; }
    const CJChar& MeasureValue() const { return *m_value; }
    BOOL IsMeasureValue() const { return m_showValue; }
    // FALSE (nothing changed) for an empty text or one of zero height or width.
    BOOL ChangeMeasureValue(const CJChar& text);

    UINT ChangeLayerCode(UINT code) override;
    UINT ChangeColorCode(UINT code) override;
    UINT ChangeTypeCode(UINT code) override;
    UINT ChangeWidthCode(UINT code) override;
    UINT ChangeFontCode(UINT code) override;
    int ChangeSelectState(int state) override;
    void InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer,
                                const CDRectArray* rects = nullptr) override;
    BOOL IsDataEmpty() const override { return m_line->IsDataEmpty(); }
    BOOL LineOnRect(const CDRect& rect) const override;
    BOOL LineInRect(const CDRect& rect) const override;

protected:
    CircleMeasureElement();
    CircleMeasureElement(const CircleMeasureElement& other);
    ~CircleMeasureElement() override = default;

    void InitializeLineElements() override;
    // Line and value copied (keeping their codes) and the flag.
    void SetParts(const CDSline& line, BOOL showValue, const CJChar& value);
    // After the long setter: the line without font, the text without pen
    // type and width, both unselected.
    void RecodeParts(UINT layer, UINT color, UINT penType, UINT penWidth, UINT font);
    void SetPartsEmpty();
    void CopyParts(const CircleMeasureElement& other);
    BOOL EqualsValueAndBase(const CircleMeasureElement& other) const;
    // Direction of the measure line, start to end, in degrees.
    double LineAngle() const;

    CDSline& Line() { return *m_line; }
    CJChar& Value() { return *m_value; }
    void SetShowValue(BOOL flag) { m_showValue = flag; }

private:
    std::unique_ptr<CDSline> m_line;
    BOOL m_showValue = FALSE;
    std::unique_ptr<CJChar> m_value;
};
