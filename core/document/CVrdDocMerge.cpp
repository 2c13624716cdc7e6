#include "core/document/CVrdDoc.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "core/document/CVrdImage.h"
#include "core/document/DrawingContent.h"

#include <deque>
#include <unordered_set>

namespace {

// Where the references of an added element lead. An ID of the content
// leads to its element's new ID, or nowhere when that element was not
// stored (empty, or on a missing layer). An ID the content does not hold
// names an element of the drawing the content came from and stays as it
// is: pasted back into that drawing it still names the same element.
struct References {
    DataIdMap newIds;
    std::unordered_set<UINT> notStored;

    void Record(UINT oldId, UINT newId, bool stored)
    {
        if (stored) {
            newIds[oldId] = newId;
        } else {
            notStored.insert(oldId);
        }
    }
    bool IsDropped(UINT oldId) const { return notStored.count(oldId) != 0; }
    UINT Mapped(UINT oldId) const
    {
        const auto found = newIds.find(oldId);
        return found == newIds.end() ? oldId : found->second;
    }
    // The IDs that lead somewhere, translated, in their order.
    CUIntArray Translated(const CUIntArray& ids) const
    {
        CUIntArray kept;
        for (qsizetype i = 0; i < ids.GetSize(); ++i) {
            if (!IsDropped(ids[i])) {
                kept.Add(Mapped(ids[i]));
            }
        }
        return kept;
    }
};

// Points a hatching at the new IDs of its frame and islands; islands that
// were not stored are dropped. FALSE when its frame was not stored: a
// hatching without its frame outline has no area.
template <class T>
bool RedirectHatching(T& hatching, const References& references)
{
    const UINT frame = hatching.GetFrameShapeID();
    if (references.IsDropped(frame)) {
        return false;
    }
    CUIntArray islands;
    if (!hatching.GetHollowOutShapeID(islands)) {
        hatching.ChangeFrameShapeID(references.Mapped(frame));
        return true;
    }
    const CUIntArray kept = references.Translated(islands);
    // Frame and islands are set together, as an island list cannot be
    // emptied otherwise; the attributes this resets are put back.
    const UINT layer = hatching.LayerCode();
    const UINT color = hatching.ColorCode();
    const UINT penType = hatching.TypeCode();
    const UINT penWidth = hatching.WidthCode();
    const UINT font = hatching.FontCode();
    hatching.SetHatchingFrame(references.Mapped(frame), static_cast<UINT>(kept.GetSize()), kept, layer, 0);
    hatching.SetAllAttribute(layer, color, penType, penWidth, font, 0);
    return true;
}

}  // namespace

DataIdMap CVrdDoc::MergeContent(DrawingContent& content)
{
    References references;
    // Stores one element and records its new ID only when it was stored:
    // for an empty element AddDrawData hands back the next counter value,
    // which names no element yet (or, later, an unrelated one).
    auto store = [&]<class T>(UINT oldId, T& element) {
        // Content from outside may carry any selected flag; added elements
        // are never selected.
        element.ChangeSelectState(0);
        const UINT id = AddDrawData(element);
        references.Record(oldId, id, id != 0 && m_stores.Map<T>().Contains(id));
    };
    auto addKind = [&]<class T>(ElementMap<T>& map) {
        if constexpr (ElementKindTraits<T>::storeOperations && !ElementKindTraits<T>::isCompound) {
            map.ForEach([&](UINT oldId, T& element) {
                if constexpr (ElementKindTraits<T>::isHatching) {
                    if (!RedirectHatching(element, references)) {
                        references.Record(oldId, 0, false);
                        return;
                    }
                }
                store(oldId, element);
            });
        }
    };
    // Outlines first, so that hatchings can be pointed at their new IDs;
    // hatchings after every other kind.
    content.stores.ForEachMap([&]<class T>(ElementMap<T>& map) {
        if constexpr (ElementKindTraits<T>::kind == ElementKind::compoundCurve) {
            addKind(map);
        }
    });
    content.stores.ForEachMap([&]<class T>(ElementMap<T>& map) {
        if constexpr (ElementKindTraits<T>::kind != ElementKind::compoundCurve && !ElementKindTraits<T>::isHatching) {
            addKind(map);
        }
    });
    content.stores.ForEachMap([&]<class T>(ElementMap<T>& map) {
        if constexpr (ElementKindTraits<T>::isHatching) {
            addKind(map);
        }
    });

    // Compound figures wait in a queue until the figures among their members
    // have their new IDs. A member that is neither mapped nor the old ID of
    // a figure still waiting can never be mapped and keeps its ID (or is
    // dropped when its element was not stored). Figures that wait for each
    // other would turn forever: after a whole turn of the queue without an
    // addition the front figure goes with the IDs still waiting unmapped.
    content.stores.ForEachMap([&]<class T>(ElementMap<T>& map) {
        if constexpr (ElementKindTraits<T>::isCompound) {
            std::deque<std::pair<UINT, T*>> queue;
            std::unordered_set<UINT> waiting;
            map.ForEach([&](UINT oldId, T& figure) {
                queue.emplace_back(oldId, &figure);
                waiting.insert(oldId);
            });
            size_t putBackInARow = 0;
            while (!queue.empty()) {
                auto [oldId, figure] = queue.front();
                queue.pop_front();
                const bool stalled = putBackInARow > queue.size();
                CUIntArray members;
                figure->ElementDataID(members);
                bool waits = false;
                for (qsizetype i = 0; i < members.GetSize() && !waits && !stalled; ++i) {
                    waits = !references.newIds.count(members[i]) && members[i] != oldId && waiting.count(members[i]);
                }
                if (waits) {
                    queue.emplace_back(oldId, figure);
                    ++putBackInARow;
                    continue;
                }
                putBackInARow = 0;
                waiting.erase(oldId);
                figure->ChangeElementDataID(references.Translated(members));
                store(oldId, *figure);
            }
        }
    });

    content.pictures.ForEach([&](UINT oldId, const CVrdPicture& picture) {
        CVrdPicture unselected(picture);
        unselected.ChangeSelectState(0);
        const UINT id = AddDrawData(unselected);
        references.Record(oldId, id, id != 0 && m_pictures.Contains(id));
    });

    // An embedded object is added as a new item of this drawing holding a
    // clone of the object; an element the document does not keep goes with
    // its item.
    for (size_t index = 0; index < content.ole.elements.size(); ++index) {
        const CJOleData* read = content.ole.elements[index];
        // A picture element stays one: its record is written without an item.
        CJOleData* copy = read->IsKindOf(RUNTIME_CLASS(CVrdImage))
                              ? new CVrdImage(*static_cast<const CVrdImage*>(read))
                              : new CJOleData(*read);
        auto* item = new CVrdCntrItem(this, copy);
        copy->SetCntrItem(item);
        copy->SetJOleData(*read);
        copy->ChangeSelectState(0);
        AddItem(item);
        const UINT id = AddDrawData(copy);
        const bool stored = id != 0 && GetOleDataID(copy) == id;
        if (!stored) {
            RemoveItem(item);
            delete item;
        }
        if (static_cast<qsizetype>(index) < content.oleIds.GetSize()) {
            references.Record(content.oleIds[static_cast<qsizetype>(index)], id, stored);
        }
    }

    content.arrows.ForEach([&](UINT oldId, int end, UINT code) {
        if (const auto found = references.newIds.find(oldId); found != references.newIds.end()) {
            AddArrowCodeOfDrawData(found->second, code, end);
        }
    });
    return std::move(references.newIds);
}
