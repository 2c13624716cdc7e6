/*
 * Holds a measure line and a value text as two owned parts and keeps them in step with the
 * element's own base data. A change of a code or of the selection goes to both parts first and
 * then to the base class. Hit tests, by contrast, ask the parts alone. The protected methods are
 * the building blocks for subclasses, which set, recode, empty, copy or compare the parts through
 * them.
 */
#include "figures/elements/CircleMeasureElement.h"

#include "figures/geometry/CGeometry.h"

CircleMeasureElement::CircleMeasureElement()
    : m_line(std::make_unique<CDSline>()), m_value(std::make_unique<CJChar>())
{
}

// The parts are cloned rather than shared, so later changes to one element leave the other's line
// and text alone.
CircleMeasureElement::CircleMeasureElement(const CircleMeasureElement& other)
    : CFigureData(other), m_line(std::make_unique<CDSline>(*other.m_line)), m_showValue(other.m_showValue),
      m_value(std::make_unique<CJChar>(*other.m_value))
{
}

BOOL CircleMeasureElement::ChangeMeasureValue(const CJChar& text)
{
    // Tested before the copy, so a refused text leaves the old value in place. The shown flag is
    // not touched either way.
    if (text.CharData().isEmpty() || text.Height() == 0.0 || text.Width() == 0.0) {
        return FALSE;
    }
    m_value->Copy(text);
    return TRUE;
}

// The results of the two parts are dropped; the caller gets the base class's. The other code
// setters and ChangeSelectState follow the same pattern, so a further part would have to be added
// to each of them.
UINT CircleMeasureElement::ChangeLayerCode(UINT code)
{
    m_line->ChangeLayerCode(code);
    m_value->ChangeLayerCode(code);
    return CFigureData::ChangeLayerCode(code);
}

UINT CircleMeasureElement::ChangeColorCode(UINT code)
{
    m_line->ChangeColorCode(code);
    m_value->ChangeColorCode(code);
    return CFigureData::ChangeColorCode(code);
}

UINT CircleMeasureElement::ChangeTypeCode(UINT code)
{
    m_line->ChangeTypeCode(code);
    m_value->ChangeTypeCode(code);
    return CFigureData::ChangeTypeCode(code);
}

UINT CircleMeasureElement::ChangeWidthCode(UINT code)
{
    m_line->ChangeWidthCode(code);
    m_value->ChangeWidthCode(code);
    return CFigureData::ChangeWidthCode(code);
}

UINT CircleMeasureElement::ChangeFontCode(UINT code)
{
    m_line->ChangeFontCode(code);
    m_value->ChangeFontCode(code);
    return CFigureData::ChangeFontCode(code);
}

int CircleMeasureElement::ChangeSelectState(int state)
{
    m_line->ChangeSelectState(state);
    m_value->ChangeSelectState(state);
    return CFigureData::ChangeSelectState(state);
}

void CircleMeasureElement::InitializeLineElements()
{
    // A move by nothing rebuilds each part's line elements from its geometry.
    *m_line += CDSize(0.0, 0.0);
    *m_value += CDSize(0.0, 0.0);
}

void CircleMeasureElement::InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer,
                                                  const CDRectArray* rects)
{
    m_line->InitializeDrawElements(wndScale, drwScale, layer, rects);
    m_value->InitializeDrawElements(wndScale, drwScale, layer, rects);
}

BOOL CircleMeasureElement::LineOnRect(const CDRect& rect) const
{
    // Touching either part is enough. The shown flag is not consulted, so the text counts even
    // when the flag is FALSE.
    return m_line->LineOnRect(rect) || m_value->LineOnRect(rect) ? TRUE : FALSE;
}

BOOL CircleMeasureElement::LineInRect(const CDRect& rect) const
{
    // Both parts must lie inside: a line within the rectangle whose text sticks out gives FALSE.
    return m_line->LineInRect(rect) && m_value->LineInRect(rect) ? TRUE : FALSE;
}

void CircleMeasureElement::SetParts(const CDSline& line, BOOL showValue, const CJChar& value)
{
    m_line->Copy(line);
    m_showValue = showValue;
    m_value->Copy(value);
}

void CircleMeasureElement::RecodeParts(UINT layer, UINT color, UINT penType, UINT penWidth, UINT font)
{
    // Only the parts are recoded; the element's own base codes stay as they are.
    m_line->SetAllAttribute(layer, color, penType, penWidth, 1, 0);
    m_value->SetAllAttribute(layer, color, 1, 1, font, 0);
}

void CircleMeasureElement::SetPartsEmpty()
{
    m_line->SetDSlineEmpty();
    m_value->SetCharEmpty();
    m_showValue = FALSE;
    // This resets the element's own codes, not those of the parts.
    SetAllAttribute(1, 1, 1, 1, 1, 0);
}

void CircleMeasureElement::CopyParts(const CircleMeasureElement& other)
{
    // Unlike SetParts, this takes over the base data as well.
    CFigureData::Copy(other);
    m_line->Copy(*other.m_line);
    m_showValue = other.m_showValue;
    m_value->Copy(*other.m_value);
}

// The measure line is not compared, so a caller that needs full equality must compare it too. The
// flags are compared as integers, so 1 and 2 would differ although both mean shown.
BOOL CircleMeasureElement::EqualsValueAndBase(const CircleMeasureElement& other) const
{
    return m_showValue == other.m_showValue && m_value->Equals(*other.m_value) && CFigureData::Equals(other)
               ? TRUE
               : FALSE;
}

double CircleMeasureElement::LineAngle() const
{
    return CGeometry().GetLineAngle(m_line->StartPt(), m_line->EndPt());
}
