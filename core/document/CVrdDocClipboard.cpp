#include "core/document/CVrdDoc.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "core/document/DocArchive.h"
#include "platform/CArchive.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace {

using IdMap = std::unordered_map<UINT, UINT>;

// The new ID of an old one, or the old one when nothing maps it.
UINT Mapped(const IdMap& ids, UINT old)
{
    const auto found = ids.find(old);
    return found == ids.end() ? old : found->second;
}

// Points a hatching's frame and islands at the outlines pasted with it.
template <class T>
void RedirectHatching(T& hatching, const IdMap& ids)
{
    const UINT frame = hatching.GetFrameShapeID();
    if (frame != 0 && ids.count(frame)) {
        hatching.ChangeFrameShapeID(ids.at(frame));
    }
    CUIntArray islands;
    if (hatching.GetHollowOutShapeID(islands)) {
        for (qsizetype i = 0; i < islands.GetSize(); ++i) {
            islands[i] = Mapped(ids, islands[i]);
        }
        hatching.ChangeHollowOutShape(static_cast<UINT>(islands.GetSize()), islands);
    }
}

}  // namespace

void CVrdDoc::SelectedDataSerialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ElementStores content;
        PictureStore pictures;
        std::vector<CJOleData*> oleElements;
        CUIntArray ids;
        SelectDataIDArray(ids);
        for (qsizetype i = 0; i < ids.GetSize(); ++i) {
            const UINT id = ids[i];
            const bool found = m_stores.AnyMap([&]<class T>(const ElementMap<T>& map) {
                const T* element = map.PLookup(id);
                if (!element) {
                    return false;
                }
                T& copy = content.Map<T>()[id];
                copy = *element;
                copy.ChangeSelectState(0);
                return true;
            });
            if (found) {
                continue;
            }
            if (const CVrdPicture* picture = m_pictures.Find(id)) {
                pictures.SetCopy(id, *picture);
                continue;
            }
            for (qsizetype index = 0; index < m_oleIds.GetSize(); ++index) {
                if (m_oleIds[index] == id) {
                    oleElements.push_back(m_oleElements.GetAt(index));
                }
            }
        }
        DocArchive::SerializeElementMaps(ar, content);
        DocArchive::WriteOleElements(ar, oleElements);
        pictures.Serialize(ar);
        return;
    }

    // Everything is read before anything is added, so that content that
    // cannot be read leaves the drawing as it was.
    ElementStores content;
    DocArchive::SerializeElementMaps(ar, content);
    DocArchive::OleObjects ole = DocArchive::ReadOleElements(ar);
    PictureStore pictures;
    pictures.Serialize(ar);

    IdMap newIds;
    auto addKind = [&]<class T>(ElementMap<T>& map) {
        if constexpr (ElementKindTraits<T>::storeOperations && !ElementKindTraits<T>::isCompound) {
            map.ForEach([&](UINT oldId, T& element) {
                // Content from outside may carry any selected flag; pasted
                // elements are never selected.
                element.ChangeSelectState(0);
                if constexpr (ElementKindTraits<T>::isHatching) {
                    RedirectHatching(element, newIds);
                }
                newIds[oldId] = AddDrawData(element);
            });
        }
    };
    // Outlines first, so that hatchings can be pointed at their new IDs;
    // hatchings after every other kind.
    content.ForEachMap([&]<class T>(ElementMap<T>& map) {
        if constexpr (ElementKindTraits<T>::kind == ElementKind::compoundCurve) {
            addKind(map);
        }
    });
    content.ForEachMap([&]<class T>(ElementMap<T>& map) {
        if constexpr (ElementKindTraits<T>::kind != ElementKind::compoundCurve && !ElementKindTraits<T>::isHatching) {
            addKind(map);
        }
    });
    content.ForEachMap([&]<class T>(ElementMap<T>& map) {
        if constexpr (ElementKindTraits<T>::isHatching) {
            addKind(map);
        }
    });

    // Compound figures wait in a queue until the figures among their members
    // have their new IDs. A member that is neither mapped nor the old ID of
    // a figure still waiting can never be mapped and keeps its ID. Figures
    // that wait for each other would turn forever: after a whole turn of the
    // queue without an addition the front figure goes with its IDs unmapped.
    content.ForEachMap([&]<class T>(ElementMap<T>& map) {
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
                for (qsizetype i = 0; i < members.GetSize() && !waits; ++i) {
                    const auto found = newIds.find(members[i]);
                    if (found != newIds.end()) {
                        members[i] = found->second;
                    } else if (!stalled && members[i] != oldId && waiting.count(members[i])) {
                        waits = true;
                    }
                }
                if (waits) {
                    queue.emplace_back(oldId, figure);
                    ++putBackInARow;
                    continue;
                }
                putBackInARow = 0;
                waiting.erase(oldId);
                figure->ChangeElementDataID(members);
                figure->ChangeSelectState(0);
                newIds[oldId] = AddDrawData(*figure);
            }
        }
    });

    pictures.ForEach([this](UINT, const CVrdPicture& picture) {
        CVrdPicture unselected(picture);
        unselected.ChangeSelectState(0);
        AddDrawData(unselected);
    });

    // An embedded object is pasted as a new item of this drawing holding a
    // clone of the copied object; an element the document does not keep
    // goes with its item.
    for (const CJOleData* read : ole.elements) {
        auto* copy = new CJOleData(*read);
        auto* item = new CVrdCntrItem(this, copy);
        copy->SetCntrItem(item);
        copy->SetJOleData(*read);
        copy->ChangeSelectState(0);
        AddItem(item);
        AddDrawData(copy);
        if (GetOleDataID(copy) == 0) {
            RemoveItem(item);
            delete item;
        }
    }
}
