/*
 * Stores a group of elements in a document as one undoable command and records arrow codes for
 * their ends. Entries only describe where a code comes from; the codes themselves are read from
 * the document when StoreInto runs. It asks whether anything can be stored, takes the snapshot,
 * then adds the elements in the order they were given.
 */
#include "core/draw_tools/ElementBatch.h"

namespace {

using Source = ElementBatch::ArrowEnd::Source;

UINT ArrowCodeOf(const ElementBatch::ArrowEnd& end, UINT startCode, UINT endCode)
{
    switch (end.source) {
    case Source::currentStart:
        return startCode;
    case Source::currentEnd:
        return endCode;
    case Source::fixed:
        return end.code;
    case Source::none:
        break;
    }
    return 0;
}

}  // namespace

// With start code 2 and end code 5, an exchanged element records 5 at its start and 2 at its end.
ElementBatch::Arrows ElementBatch::Arrows::Current(BOOL exchanged)
{
    Arrows arrows;
    arrows.start.source = exchanged ? Source::currentEnd : Source::currentStart;
    arrows.end.source = exchanged ? Source::currentStart : Source::currentEnd;
    return arrows;
}

// The other end keeps Source::none, so nothing is recorded for it.
ElementBatch::Arrows ElementBatch::Arrows::CurrentStartOnly()
{
    Arrows arrows;
    arrows.start.source = Source::currentStart;
    return arrows;
}

ElementBatch::Arrows ElementBatch::Arrows::CurrentEndOnly()
{
    Arrows arrows;
    arrows.end.source = Source::currentEnd;
    return arrows;
}

ElementBatch::Arrows ElementBatch::Arrows::Fixed(UINT code)
{
    Arrows arrows;
    arrows.start = {Source::fixed, code};
    arrows.end = {Source::fixed, code};
    return arrows;
}

BOOL ElementBatch::WillStoreAny(const CVrdDoc& doc) const
{
    for (const Entry& entry : m_entries) {
        if (entry.storable(doc)) {
            return TRUE;
        }
    }
    return FALSE;
}

std::vector<UINT> ElementBatch::StoreInto(CVrdDoc& doc) const
{
    std::vector<UINT> stored;
    // Leaves before SetUndoList, so a command that stores nothing adds no undo step.
    if (!WillStoreAny(doc)) {
        return stored;
    }
    doc.SetUndoList();
    // Read once, so every element of the batch gets the same pair.
    const UINT startCode = doc.SrtArCode();
    const UINT endCode = doc.EndArCode();
    for (const Entry& entry : m_entries) {
        // One storable entry is enough to get here, so each entry is still tested on its own.
        if (!entry.storable(doc)) {
            continue;
        }
        const UINT id = entry.store(doc);
        // An ID the document did not store (its counter ran out) must not
        // carry arrows: the next element given that ID would show them.
        if (id == 0 || doc.GetDrawData(id) == nullptr) {
            continue;
        }
        stored.push_back(id);
        // Source::none skips the call, whereas a fixed code of 0 is still recorded.
        if (entry.arrows.start.source != Source::none) {
            doc.AddArrowCodeOfDrawData(id, ArrowCodeOf(entry.arrows.start, startCode, endCode), CVrdDoc::kStartArrow);
        }
        if (entry.arrows.end.source != Source::none) {
            doc.AddArrowCodeOfDrawData(id, ArrowCodeOf(entry.arrows.end, startCode, endCode), CVrdDoc::kEndArrow);
        }
    }
    return stored;
}
