/*
 * Maintains the set of selected IDs and answers queries about it with IDs, element copies or OLE
 * pointers. SetSelectDataID and DelSelectDataID change the set and then call
 * ChangeSelectDataState, which carries the state over to the elements. An ID is sought in the
 * typed stores first, then among the pictures; OLE elements are found through their own ID array.
 */
#include "core/document/CVrdDoc.h"

#include "core/document/CJOleData.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_set>

// Returns FALSE for an ID that is already selected and leaves its element alone.
BOOL CVrdDoc::SetSelectDataID(UINT id)
{
    if (m_selection.Contains(id)) {
        return FALSE;
    }
    // The map serves as a set: each ID is stored under itself.
    m_selection[id] = id;
    ChangeSelectDataState(id, TRUE);
    return TRUE;
}

BOOL CVrdDoc::DelSelectDataID(UINT id)
{
    if (!m_selection.RemoveKey(id)) {
        return FALSE;
    }
    ChangeSelectDataState(id, FALSE);
    return TRUE;
}

// Sets the select state of one element and, for a hatching, of its outlines too. Hatching 10 with
// outlines 11 and 12 puts 11 and 12 in the queue, and all three receive the state. m_selection is
// not touched, so the outlines do not become selected IDs.
void CVrdDoc::ChangeSelectDataState(const UINT& id, BOOL state)
{
    // A select state moves no element: the place index stays current.
    const bool indexed = IndexCurrent();
    std::deque<UINT> work{id};
    // A hatching whose outline list names itself or another hatching must not
    // keep the walk going.
    std::unordered_set<UINT> visited;
    while (!work.empty()) {
        const UINT current = work.front();
        work.pop_front();
        if (!visited.insert(current).second) {
            continue;
        }
        const bool inStores = m_stores.AnyMap([&]<class T>(ElementMap<T>& map) {
            using Traits = ElementKindTraits<T>;
            if constexpr (!Traits::storeOperations) {
                return false;
            } else {
                T* element = map.PLookup(current);
                if (!element) {
                    return false;
                }
                if constexpr (Traits::isHatching) {
                    for (UINT outline : Traits::OutlineIds(*element)) {
                        work.push_back(outline);
                    }
                }
                element->ChangeSelectState(state ? 1 : 0);
                return true;
            }
        });
        // A picture is looked for only when no store held the ID. Both the map slot and the
        // pointer inside it can be null, hence the double test.
        CVrdPicture* const* picture = inStores ? nullptr : m_pictures.Raw().PLookup(current);
        if (picture && *picture) {
            (*picture)->ChangeSelectState(state ? 1 : 0);
        }
    }
    // Uses the ID passed in, not the queued ones: outlines are never sought among the OLE
    // elements.
    const qsizetype oleIndex = OleIndexOf(id);
    if (CJOleData* ole = oleIndex < 0 ? nullptr : m_oleElements.GetAt(oleIndex)) {
        ole->ChangeSelectState(state ? 1 : 0);
    }
    // Only an index that was current on entry is restamped; stamping one already out of date would
    // pass it off as current.
    if (indexed) {
        m_placeIndex.Restamp(m_stores.Stamp());
    }
}

BOOL CVrdDoc::IsDataSelected(UINT id) const
{
    return m_selection.Contains(id) ? TRUE : FALSE;
}

int CVrdDoc::SelectDataNumber() const
{
    return static_cast<int>(m_selection.GetCount());
}

BOOL CVrdDoc::SelectDataIDArray(CUIntArray& ids) const
{
    // FALSE leaves ids as the caller passed it, uncleared, so a reused array would still hold its
    // old IDs.
    if (m_selection.IsEmpty()) {
        return FALSE;
    }
    ids.RemoveAll();
    m_selection.ForEach([&ids](UINT id, UINT) { ids.Add(id); });
    return TRUE;
}

BOOL CVrdDoc::RefreshDataIDArray()
{
    if (m_selection.IsEmpty()) {
        return FALSE;
    }
    // Empties the set only; the elements keep their select state, which DelSelectDataID would also
    // have reset.
    m_selection.RemoveAll();
    return TRUE;
}

// Fills out with heap copies that the caller owns, so editing them leaves the document unchanged.
// OLE elements are not copied: a selection of nothing else gives FALSE, and SelectedOelData is the
// way to reach them.
BOOL CVrdDoc::SelectedData(CFigureDataPtrMap& out) const
{
    if (IsDocDataEmpty() || m_selection.IsEmpty()) {
        return FALSE;
    }
    // Whatever out still holds is deleted first, so its pointers must come from new and must not
    // be shared. After an early return above they are still there.
    out.ForEach([](UINT, CFigureData* element) { delete element; });
    out.RemoveAll();
    m_selection.ForEach([&](UINT id, UINT) {
        const bool inStores = m_stores.AnyMap([&]<class T>(const ElementMap<T>& map) {
            if constexpr (!ElementKindTraits<T>::storeOperations) {
                return false;
            } else {
                const T* element = map.PLookup(id);
                if (!element) {
                    return false;
                }
                T* copy = new T;
                *copy = *element;
                out[id] = copy;
                return true;
            }
        });
        CVrdPicture* const* picture = inStores ? nullptr : m_pictures.Raw().PLookup(id);
        if (picture && *picture) {
            // The unique_ptr frees the new picture if Copy throws before the map takes it over.
            auto copy = std::make_unique<CVrdPicture>();
            copy->Copy(**picture);
            out[id] = copy.release();
        }
    });
    return out.IsEmpty() ? FALSE : TRUE;
}

// Fetches a copy of the selected element if it is of kind T. Ordinary kinds need exactly one
// selected ID; a compound kind accepts any number.
template <StoredElementKind T>
BOOL CVrdDoc::SelectOneData(UINT& id, T& out) const
{
    const ElementMap<T>& store = m_stores.Map<T>();
    if constexpr (ElementKindTraits<T>::isCompound) {
        // The first selected compound figure, among any number of selected IDs.
        for (const auto* entry = m_selection.PGetFirstAssoc(); entry; entry = m_selection.PGetNextAssoc(entry)) {
            if (store.Lookup(entry->key, out)) {
                // For compound kinds id is written only on a hit, unlike the ordinary kinds below.
                id = entry->key;
                return TRUE;
            }
        }
        return FALSE;
    }
    if (store.IsEmpty() || m_selection.GetCount() != 1) {
        return FALSE;
    }
    // The ID is handed out before the kind is known: the property pane asks
    // each kind in turn and reads the ID once.
    id = m_selection.PGetFirstAssoc()->key;
    return store.Lookup(id, out);
}

BOOL CVrdDoc::SelectTwoData(UINT& first, UINT& second) const
{
    if (m_selection.GetCount() != 2) {
        return FALSE;
    }
    const auto* entry = m_selection.PGetFirstAssoc();
    // The two IDs come in the order the map is walked, which need not be the order of picking.
    first = entry->key;
    second = m_selection.PGetNextAssoc(entry)->key;
    return TRUE;
}

// Hands out the stored pointers themselves, not copies, so the caller must not delete them. The
// array is emptied even when the result is FALSE.
BOOL CVrdDoc::SelectedOelData(CTypedPtrArray<CObArray, CJOleData*>& out) const
{
    out.RemoveAll();
    if (IsDocDataEmpty() || m_selection.IsEmpty()) {
        return FALSE;
    }
    m_selection.ForEach([&](UINT id, UINT) {
        const qsizetype index = OleIndexOf(id);
        if (CJOleData* ole = index < 0 ? nullptr : m_oleElements.GetAt(index)) {
            out.Add(ole);
        }
    });
    return out.IsEmpty() ? FALSE : TRUE;
}

CJOleData* CVrdDoc::SelectOneOleObj(UINT& id) const
{
    if (m_selection.GetCount() != 1 || m_oleIds.IsEmpty() || m_oleElements.IsEmpty()) {
        return nullptr;
    }
    // Written before the lookup, so id changes even when the selected element is no OLE element
    // and nullptr is returned.
    id = m_selection.PGetFirstAssoc()->key;
    const qsizetype index = OleIndexOf(id);
    return index < 0 ? nullptr : m_oleElements.GetAt(index);
}

// The template body lives in this source file, so each stored kind is instantiated here for
// callers elsewhere to link against.
#define VRD_INSTANTIATE_SELECT_ONE(T) template BOOL CVrdDoc::SelectOneData<T>(UINT&, T&) const;
VRD_FOR_EACH_STORED_KIND(VRD_INSTANTIATE_SELECT_ONE)
