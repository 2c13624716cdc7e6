/*
 * Finds a selected element that carries text and later writes a changed text back to it. FindOne
 * tries plain text, the four dimension kinds and the leader in turn and keeps the kind, id and
 * text of the first hit. Store uses that kind to pick the element type again. The templates let
 * dimensions and leaders share one path although their text accessors differ.
 */
#include "core/edit_tools/SelectedText.h"

#include "core/document/CVrdDoc.h"

#include <type_traits>

namespace {

// The value text of a dimension or leader, and its replacement.
template <class T>
const CJChar& ValueText(const T& element)
{
    // The branch not taken is discarded for each type, so an element needs just its own accessor.
    if constexpr (std::is_same_v<T, CDrawerLine>) {
        return element.DrawerValue();
    } else {
        return element.MeasureValue();
    }
}

template <class T>
void ChangeValueText(T& element, const CJChar& text)
{
    if constexpr (std::is_same_v<T, CDrawerLine>) {
        element.ChangeDrawerValue(text);
    } else {
        element.ChangeMeasureValue(text);
    }
}

template <class T>
bool FindValueText(const CVrdDoc& doc, UINT& id, CJChar& text)
{
    T element;
    if (!doc.SelectOneData(id, element)) {
        return false;
    }
    text.SetChar(ValueText(element));
    return true;
}

template <class T>
BOOL StoreValueText(CVrdDoc& doc, UINT id, const CJChar& text)
{
    // The element is read afresh by its id, so only its text changes and its other data stays as
    // the document now has it.
    T element;
    if (!doc.GetDrawData(id, element)) {
        return FALSE;
    }
    ChangeValueText(element, text);
    return doc.ChangeDrawData(id, element);
}

}  // namespace

SelectedText SelectedText::FindOne(const CVrdDoc& doc)
{
    SelectedText found;
    UINT id = 0;
    CJChar text;
    if (doc.SelectOneData(id, text)) {
        found.m_kind = Kind::text;
    } else if (FindValueText<CLineMeasure>(doc, id, text)) {
        found.m_kind = Kind::lineMeasure;
    } else if (FindValueText<CAngleMeasure>(doc, id, text)) {
        found.m_kind = Kind::angleMeasure;
    } else if (FindValueText<CRadiusMeasure>(doc, id, text)) {
        found.m_kind = Kind::radiusMeasure;
    } else if (FindValueText<CDiametMeasure>(doc, id, text)) {
        found.m_kind = Kind::diametMeasure;
    } else if (FindValueText<CDrawerLine>(doc, id, text)) {
        found.m_kind = Kind::drawerLine;
    } else {
        return found;
    }
    // Reached after a hit only; without one the object is returned as constructed.
    found.m_id = id;
    found.m_text.SetChar(text);
    return found;
}

BOOL SelectedText::Store(CVrdDoc& doc, const CJChar& text) const
{
    switch (m_kind) {
    case Kind::text: return doc.ChangeDrawData(m_id, text);
    case Kind::lineMeasure: return StoreValueText<CLineMeasure>(doc, m_id, text);
    case Kind::angleMeasure: return StoreValueText<CAngleMeasure>(doc, m_id, text);
    case Kind::radiusMeasure: return StoreValueText<CRadiusMeasure>(doc, m_id, text);
    case Kind::diametMeasure: return StoreValueText<CDiametMeasure>(doc, m_id, text);
    case Kind::drawerLine: return StoreValueText<CDrawerLine>(doc, m_id, text);
    case Kind::none: break;
    }
    // Kind::none ends here, with the document untouched.
    return FALSE;
}
