#pragma once
// Writes the pieces an element was split into: the piece that keeps the
// element's data ID replaces it, every further piece is added under a new
// ID and receives both arrow codes of the element (zeros too), which are
// read once when the writer is made. Pieces are stored not selected; an
// empty piece is never stored. Circles carry no arrow codes: their writer
// is made without them.

#include "core/document/CVrdDoc.h"

class SplitElementWriter {
public:
    SplitElementWriter(CVrdDoc& doc, UINT sourceId, bool withArrows);

    // The piece under the element's ID; FALSE, nothing stored, when empty.
    template <class T>
    BOOL Replace(T piece)
    {
        if (piece.IsDataEmpty()) {
            return FALSE;
        }
        piece.ChangeSelectState(0);
        return m_doc.ChangeDrawData(m_sourceId, piece);
    }
    // A further piece under a new ID with the arrow codes; 0 when empty or
    // not stored.
    template <class T>
    UINT Add(T piece)
    {
        if (piece.IsDataEmpty()) {
            return 0;
        }
        piece.ChangeSelectState(0);
        const UINT id = m_doc.AddDrawData(piece);
        if (id != 0) {
            GiveArrows(id);
        }
        return id;
    }
    // Deletes the element itself.
    void Delete();

private:
    void GiveArrows(UINT id);

    CVrdDoc& m_doc;
    UINT m_sourceId;
    bool m_withArrows;
    UINT m_startArrow = 0;
    UINT m_endArrow = 0;
};
