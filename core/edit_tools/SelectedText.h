#pragma once
// The one selected element whose text the text tools work on: a text, or
// the value text of a linear, angular, radius or diameter dimension or of
// a leader line, asked for in that order. Storing puts a text in its place
// (the text itself, or the value text, the rest of the dimension or leader
// staying as it is) through the document's change of its kind.

#include "figures/elements/CJChar.h"

class CVrdDoc;

class SelectedText {
public:
    enum class Kind { none, text, lineMeasure, angleMeasure, radiusMeasure, diametMeasure, drawerLine };

    // The single selected element of those kinds; Kind::none when there is none.
    static SelectedText FindOne(const CVrdDoc& doc);

    Kind ElementKind() const { return m_kind; }
    bool IsFound() const { return m_kind != Kind::none; }
    UINT Id() const { return m_id; }
    // The text, or the value text of the dimension or leader.
    const CJChar& Text() const { return m_text; }
    // Gives the element the text and stores it under its ID; FALSE when
    // nothing was found or the document refuses the change.
    BOOL Store(CVrdDoc& doc, const CJChar& text) const;

private:
    Kind m_kind = Kind::none;
    UINT m_id = 0;
    CJChar m_text;
};
