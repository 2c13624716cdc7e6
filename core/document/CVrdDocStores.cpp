#include "core/document/CVrdDoc.h"

#include "core/document/CJOleData.h"
#include "core/document/DocumentPainting.h"
#include "platform/ParallelRuns.h"

#include <algorithm>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

// Fewer texts than this are laid out on the calling thread alone.
constexpr size_t kThreadedLayoutMinimum = 4096;

}  // namespace

// --- Data IDs ---

BOOL CVrdDoc::IsDataIDInUse(UINT id) const
{
    if (m_stores.Contains(id) || m_pictures.Raw().Contains(id)) {
        return TRUE;
    }
    for (qsizetype i = 0; i < m_oleIds.GetSize(); ++i) {
        if (m_oleIds[i] == id) {
            return TRUE;
        }
    }
    return m_arrows.Get(id, kStartArrow) != 0 || m_arrows.Get(id, kEndArrow) != 0 ? TRUE : FALSE;
}

BOOL CVrdDoc::RaiseDrawDataIDPastUsedIDs()
{
    UINT highest = std::max(m_stores.HighestId(), m_arrows.HighestOwner());
    for (qsizetype i = 0; i < m_oleIds.GetSize(); ++i) {
        highest = std::max(highest, m_oleIds[i]);
    }
    m_pictures.Raw().ForEach([&highest](UINT id, CVrdPicture*) { highest = std::max(highest, id); });
    if (highest == std::numeric_limits<UINT>::max()) {
        return FALSE;
    }
    if (m_nextDataId == 0 || m_nextDataId <= highest) {
        m_nextDataId = highest + 1;
    }
    return TRUE;
}

UINT CVrdDoc::TakeDataID()
{
    // A counter that lags behind the IDs in use (from a file, a converter or
    // a caller) would hand out an ID that names an element already stored.
    if ((m_nextDataId == 0 || IsDataIDInUse(m_nextDataId)) && !RaiseDrawDataIDPastUsedIDs()) {
        return 0;
    }
    return m_nextDataId++;
}

// --- Typed operations ---

template <StoredElementKind T>
UINT CVrdDoc::AddDrawData(const T& element)
{
    using Traits = ElementKindTraits<T>;
    if (!IsStorableDrawData(element)) {
        if (Traits::IsEmpty(element)) {
            SetModifiedFlag();
            return m_nextDataId;
        }
        return 0;
    }
    T copy;
    copy = element;
    if constexpr (Traits::hasDrawElements) {
        BuildDrawElements(copy, *FindLayer(copy.LayerCode()));
    }
    const UINT id = TakeDataID();
    if (id == 0) {
        return 0;
    }
    if constexpr (Traits::isCompound) {
        // Figure names stay unique: the trimmed name followed by the ID.
        copy.SetCircumRect(CalcCompFigCircumRect(copy));
        copy.RenameCompoundName(copy.CompoundDataName().trimmed() + QStringLiteral("_%1").arg(id));
    }
    const bool indexed = IndexCurrent();
    ElementMap<T>& map = m_stores.Map<T>();
    T& stored = map[id];
    stored = copy;
    if (indexed) {
        m_placeIndex.NoteAdded(id, stored, map);
        m_placeIndex.Restamp(m_stores.Stamp());
    }
    SetModifiedFlag();
    return id;
}

template <StoredElementKind T>
BOOL CVrdDoc::IsStorableDrawData(const T& element) const
{
    using Traits = ElementKindTraits<T>;
    if (Traits::IsEmpty(element)) {
        return FALSE;
    }
    if constexpr (Traits::hasDrawElements) {
        if (!FindLayer(element.LayerCode())) {
            return FALSE;
        }
    }
    return TRUE;
}

template <StoredElementKind T>
BOOL CVrdDoc::ChangeDrawData(UINT id, const T& element)
{
    using Traits = ElementKindTraits<T>;
    const bool indexed = IndexCurrent();
    ElementMap<T>& map = m_stores.Map<T>();
    T* stored = map.PLookup(id);
    if (!stored) {
        if (indexed) {
            m_placeIndex.Restamp(m_stores.Stamp());
        }
        return FALSE;
    }
    T copy;
    copy = *stored;
    Traits::TakeOver(copy, element);
    if constexpr (Traits::isCompound) {
        copy.SetCircumRect(CalcCompFigCircumRect(element));
    }
    if constexpr (Traits::hasDrawElements) {
        const CDrawLayer* layer = FindLayer(copy.LayerCode());
        if (!layer) {
            if (indexed) {
                m_placeIndex.Restamp(m_stores.Stamp());
            }
            return FALSE;
        }
        BuildDrawElements(copy, *layer);
    }
    *stored = copy;
    if (indexed) {
        m_placeIndex.NoteChanged(id, *stored, map);
        m_placeIndex.Restamp(m_stores.Stamp());
    }
    SetModifiedFlag();
    return TRUE;
}

template <StoredElementKind T>
BOOL CVrdDoc::GetDrawData(UINT id, T& element) const
{
    return m_stores.Map<T>().Lookup(id, element);
}

template <ElementKindClass T>
void CVrdDoc::SetDrawDataMap(const ElementMap<T>& map)
{
    ElementMap<T>& store = m_stores.Map<T>();
    store.RemoveAll();
    map.ForEach([&](UINT id, const T& element) {
        store[id] = element;
        if constexpr (ElementKindTraits<T>::isCompound) {
            store[id].SetCircumRect(CalcCompFigCircumRect(element));
        }
    });
    SetModifiedFlag();
    RaiseDrawDataIDPastUsedIDs();
}

// --- Operations that do not know the kind ---

template <class T>
BOOL CVrdDoc::ChangeGenerically(ElementMap<T>& map, UINT id, const CFigureData* element)
{
    const T* typed = dynamic_cast<const T*>(element);
    if (!typed) {
        return FALSE;
    }
    T copy;
    copy = *typed;
    if constexpr (ElementKindTraits<T>::hasDrawElements) {
        BuildDrawElements(copy, LayerOrDefault(copy.LayerCode()));
    }
    T& stored = map[id];
    stored = copy;
    // The caller found the ID in this store and tells the index it changed.
    m_placeIndex.NoteChanged(id, stored, map);
    SetModifiedFlag();
    return TRUE;
}

BOOL CVrdDoc::ChangeDrawData(UINT id, const CFigureData* element)
{
    if (!element) {
        return FALSE;
    }
    BOOL result = TRUE;
    const bool indexed = IndexCurrent();
    const bool found = m_stores.AnyMap([&]<class T>(ElementMap<T>& map) {
        if constexpr (!ElementKindTraits<T>::storeOperations) {
            return false;
        } else {
            if (!map.Contains(id)) {
                return false;
            }
            result = ChangeGenerically(map, id, element);
            if (indexed) {
                m_placeIndex.Restamp(m_stores.Stamp());
            }
            return true;
        }
    });
    if (!found) {
        if (indexed) {
            // Pictures and OLE elements are not indexed.
            m_placeIndex.Restamp(m_stores.Stamp());
        }
        if (const CJOleData* ole = dynamic_cast<const CJOleData*>(element)) {
            // The OLE arrays hold the elements themselves, which their items
            // own and change; the caller hands this one over.
            if (const qsizetype index = OleIndexOf(id); index >= 0 && index < m_oleElements.GetSize()) {
                m_oleElements.SetAt(index, const_cast<CJOleData*>(ole));
            }
        } else {
            // Only a picture may take over the content of a picture: any other
            // class read as one would be read past its end.
            const CVrdPicture* picture = dynamic_cast<const CVrdPicture*>(element);
            CVrdPicture* const* stored = m_pictures.Raw().PLookup(id);
            if (picture && stored && *stored) {
                (*stored)->Copy(*picture);
            }
        }
        SetModifiedFlag();
    }
    return result;
}

const CFigureData* CVrdDoc::GetDrawData(UINT id) const
{
    if (const CFigureData* element = m_stores.FindFigure(id)) {
        if (element->DrawElementsStale()) {
            // A query sees the draw elements the painting would: built now.
            // Building them changes no value of the stored element.
            const_cast<CFigureData*>(element)->EnsureDrawElements(
                kWindowScale, DocumentPainting::DeviceDrawScale(m_drawScale), LayerOrDefault(element->LayerCode()));
        }
        return element;
    }
    if (CVrdPicture* const* picture = m_pictures.Raw().PLookup(id)) {
        return *picture;
    }
    const qsizetype index = OleIndexOf(id);
    return index >= 0 && index < m_oleElements.GetSize() ? m_oleElements.GetAt(index) : nullptr;
}

BOOL CVrdDoc::DelDrawData(UINT id)
{
    DelSelectDataID(id);
    const bool indexed = IndexCurrent();
    const bool removed = m_stores.AnyMap([&]<class T>(ElementMap<T>& map) {
        using Traits = ElementKindTraits<T>;
        if constexpr (!Traits::storeOperations || Traits::kind == ElementKind::compoundCurve) {
            return false;
        } else if constexpr (Traits::isHatching) {
            const T* hatching = map.PLookup(id);
            if (!hatching) {
                return false;
            }
            for (UINT outline : Traits::OutlineIds(*hatching)) {
                m_stores.template Map<typename Traits::OutlineClass>().RemoveKey(outline);
            }
            map.RemoveKey(id);
            return true;
        } else {
            return map.RemoveKey(id) != FALSE;
        }
    });
    if (indexed) {
        if (removed) {
            m_placeIndex.NoteRemoved(id);
        }
        m_placeIndex.Restamp(m_stores.Stamp());
    }
    if (removed) {
        SetModifiedFlag();
        return TRUE;
    }
    if (CVrdPicture* const* picture = m_pictures.Raw().PLookup(id)) {
        delete *picture;
        m_pictures.Raw().RemoveKey(id);
        SetModifiedFlag();
        return TRUE;
    }
    if (const qsizetype index = OleIndexOf(id); index >= 0 && index < m_oleElements.GetSize()) {
        RemoveOleDataAt(index);
        SetModifiedFlag();
        return TRUE;
    }
    return FALSE;
}

BOOL CVrdDoc::IsDocDataEmpty() const
{
    return m_stores.IsEmpty() && m_pictures.Raw().IsEmpty() && (m_oleIds.IsEmpty() || m_oleElements.IsEmpty()) ? TRUE
                                                                                                         : FALSE;
}

void CVrdDoc::InitDrawDataElements()
{
    m_stores.ForEachMap([this]<class T>(ElementMap<T>& map) {
        if constexpr (ElementKindTraits<T>::storeOperations && ElementKindTraits<T>::hasDrawElements) {
            if constexpr (DocumentPainting::DrawElementsOnDemand<T>()) {
                // Built by the painting: a loaded drawing of a million
                // elements would otherwise lay out every one at once.
                map.ForEach([](UINT, T& element) { element.MarkDrawElementsStale(); });
            } else {
                // Built now (a text's layout gives the outline and rectangle
                // that the queries read). Line elements that follow from the
                // record alone are dropped again afterwards and rebuilt when
                // read: a text's square is 5 points it no longer needs.
                const UINT drawScale = DocumentPainting::DeviceDrawScale(m_drawScale);
                if constexpr (std::is_same_v<T, CJChar>) {
                    // A text's layout reads only the text and its layer, and
                    // texts were most of the load of a mixed drawing: they
                    // are laid out on threads, each text by one of them.
                    std::vector<T*> texts;
                    texts.reserve(static_cast<size_t>(map.GetCount()));
                    map.ForEach([&texts](UINT, T& element) { texts.push_back(&element); });
                    ParallelRuns::Split(
                        texts.size(),
                        [&](size_t, size_t begin, size_t end) {
                            for (size_t i = begin; i < end; ++i) {
                                texts[i]->MarkDrawElementsStale();
                                texts[i]->EnsureDrawElements(kWindowScale, drawScale,
                                                             LayerOrDefault(texts[i]->LayerCode()));
                            }
                        },
                        kThreadedLayoutMinimum);
                } else {
                    map.ForEach([this, drawScale](UINT, T& element) {
                        element.MarkDrawElementsStale();
                        element.EnsureDrawElements(kWindowScale, drawScale, LayerOrDefault(element.LayerCode()));
                    });
                }
            }
        }
    });
}

#define VRD_INSTANTIATE_STORE_OPERATIONS(T)                          \
    template UINT CVrdDoc::AddDrawData<T>(const T&);                 \
    template BOOL CVrdDoc::IsStorableDrawData<T>(const T&) const;    \
    template BOOL CVrdDoc::ChangeDrawData<T>(UINT, const T&);        \
    template BOOL CVrdDoc::GetDrawData<T>(UINT, T&) const;           \
    template void CVrdDoc::SetDrawDataMap<T>(const ElementMap<T>&);
VRD_FOR_EACH_STORED_KIND(VRD_INSTANTIATE_STORE_OPERATIONS)
template void CVrdDoc::SetDrawDataMap<CArcLine>(const ElementMap<CArcLine>&);

BOOL CVrdDoc::RemoveDrawDataInLayer(UINT layer)
{
    m_stores.ForEachMap([layer]<class T>(ElementMap<T>& map) {
        if constexpr (ElementKindTraits<T>::storeOperations) {
            std::vector<UINT> doomed;
            map.ForEach([&doomed, layer](UINT id, const T& element) {
                if (element.LayerCode() == layer) {
                    doomed.push_back(id);
                }
            });
            for (UINT id : doomed) {
                map.RemoveKey(id);
            }
        }
    });
    if (!RemoveOleDataInLayer(layer)) {
        return FALSE;
    }
    std::vector<UINT> doomedPictures;
    m_pictures.Raw().ForEach([&doomedPictures, layer](UINT id, CVrdPicture* picture) {
        if (picture && picture->LayerCode() == layer) {
            doomedPictures.push_back(id);
        }
    });
    for (UINT id : doomedPictures) {
        delete *m_pictures.Raw().PLookup(id);
        m_pictures.Raw().RemoveKey(id);
    }
    return TRUE;
}
