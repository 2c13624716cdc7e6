#pragma once
// The elements one drawing command stores, in order, each with what its two
// ends record in the document's arrow-code map. Storing decides first
// whether anything will be stored at all: only then does the document take
// an undo snapshot, and arrow codes are recorded only under the ID of an
// element the document actually stored.

#include "core/document/CVrdDoc.h"
#include "platform/WinTypes.h"

#include <functional>
#include <vector>

class ElementBatch {
public:
    // What one end of an element records.
    struct ArrowEnd {
        enum class Source { none, currentStart, currentEnd, fixed };
        Source source = Source::none;
        // The code of Source::fixed.
        UINT code = 0;
    };
    // What the two ends of an element record.
    struct Arrows {
        ArrowEnd start;
        ArrowEnd end;

        static Arrows None() { return {}; }
        // The document's current start code at the start and end code at
        // the end; exchanged when the element's ends were swapped, so that
        // each arrow stays where the user drew it.
        static Arrows Current(BOOL exchanged);
        static Arrows CurrentStartOnly();
        static Arrows CurrentEndOnly();
        // The same code at both ends.
        static Arrows Fixed(UINT code);
    };

    template <StoredElementKind T>
    void Add(const T& element, Arrows arrows = Arrows::None())
    {
        m_entries.push_back({[element](const CVrdDoc& doc) { return doc.IsStorableDrawData(element) != FALSE; },
                             [element](CVrdDoc& doc) { return doc.AddDrawData(element); }, arrows});
    }
    bool IsEmpty() const { return m_entries.empty(); }

    // TRUE when the document will store any of the elements.
    BOOL WillStoreAny(const CVrdDoc& doc) const;
    // One undo snapshot, then every element the document will store, with
    // its arrow codes; nothing at all (no snapshot, no modified flag) when
    // none will be stored. The IDs of the stored elements, in order.
    std::vector<UINT> StoreInto(CVrdDoc& doc) const;

private:
    struct Entry {
        std::function<bool(const CVrdDoc&)> storable;
        std::function<UINT(CVrdDoc&)> store;
        Arrows arrows;
    };
    std::vector<Entry> m_entries;
};
