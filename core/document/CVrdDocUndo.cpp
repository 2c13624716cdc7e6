/*
 * Implements undo and redo with snapshots of the whole drawing: CreateMemento captures the present
 * state and SetMemento puts one back. DataUndo and DataRedo first save the present state on the
 * opposite list, so each step can be reversed. SetUndoList has to run before an edit; EraseAllData
 * calls it itself, while DeleteSelectedData leaves that to its caller. Snapshots refer to OLE
 * elements by pointer, so client items taken out of the document are kept in m_retiredItems
 * instead of being destroyed.
 */
#include "core/document/CVrdDoc.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "core/document/MemoryProbe.h"

#include <algorithm>

namespace {

// Above this working set (KiB) the oldest snapshot goes before a new one is taken.
constexpr quint64 kWorkingSetLimitKib = 1800000;
// At this system memory load (percent) the oldest snapshot goes after it.
constexpr unsigned kMemoryLoadLimit = 90;

}  // namespace

void CVrdDoc::RetireItem(CDocItem* item)
{
    RemoveItem(item);
    // An item already held must not be put into a second unique_ptr, or it would be deleted twice.
    const bool known = std::any_of(m_retiredItems.begin(), m_retiredItems.end(),
                                   [item](const std::unique_ptr<CDocItem>& kept) { return kept.get() == item; });
    if (!known) {
        m_retiredItems.emplace_back(item);
    }
}

void CVrdDoc::RestoreItem(CDocItem* item)
{
    for (auto it = m_retiredItems.begin(); it != m_retiredItems.end(); ++it) {
        if (it->get() == item) {
            // Ownership is given up before the erase; erasing the unique_ptr while it still held
            // the item would delete the object about to be added back.
            it->release();
            m_retiredItems.erase(it);
            break;
        }
    }
    AddItem(item);
}

void CVrdDoc::ReleaseSelection()
{
    // The ids are copied out first, so deselecting elements does not disturb the list being
    // walked.
    CUIntArray ids;
    if (SelectDataIDArray(ids)) {
        for (qsizetype i = 0; i < ids.GetSize(); ++i) {
            DelSelectDataID(ids[i]);
        }
    }
    m_selection.RemoveAll();
}

std::unique_ptr<CDocMem> CVrdDoc::CreateMemento() const
{
    std::unique_ptr<CDocMem> memento(new CDocMem);
    memento->SetDrawDataID(m_nextDataId);
    memento->SetDrawDataMaps(m_stores);
    memento->SetDrawDataMap(m_oleIds, OleElementList());
    // Pictures unchanged since the newest snapshot share its copies.
    const CDocMem* newest = m_undoList.empty() ? nullptr : m_undoList.back().get();
    memento->SetPictureMap(m_pictures, newest);
    memento->SetDrawDataMap(m_arrows);
    return memento;
}

void CVrdDoc::SetMemento(const CDocMem& memento)
{
    m_nextDataId = memento.GetDrawDataID();
    memento.GetDrawDataMaps(m_stores);

    // Items whose elements the snapshot lacks leave the item list even when
    // it has no embedded object at all: left in, a save would write objects
    // the drawing no longer shows.
    m_oleIds.RemoveAll();
    m_oleElements.RemoveAll();
    // Starts as every client item in the document; those the snapshot uses are struck off, and the
    // rest are retired. Collecting them first also keeps RetireItem from altering the item list
    // during a walk over it.
    std::vector<CDocItem*> unclaimed;
    for (CDocItem* item : Items()) {
        if (item->IsKindOf(RUNTIME_CLASS(CVrdCntrItem))) {
            unclaimed.push_back(item);
        }
    }
    for (CJOleData* element : memento.OleElements()) {
        CVrdCntrItem* item = element ? element->GetCntrItem() : nullptr;
        if (!item) {
            continue;
        }
        const auto found = std::find(unclaimed.begin(), unclaimed.end(), item);
        if (found != unclaimed.end()) {
            unclaimed.erase(found);
        } else {
            RestoreItem(item);
        }
    }
    for (CDocItem* item : unclaimed) {
        RetireItem(item);
    }
    // Ids and elements are parallel arrays: index i in one belongs to index i in the other, so
    // both are refilled from the same snapshot.
    m_oleIds = memento.OleIds();
    for (CJOleData* element : memento.OleElements()) {
        m_oleElements.Add(element);
    }
    // The elements themselves are shared with the snapshot, so their positions have to be put back
    // separately.
    memento.RestoreOlePositions();
    memento.GetPictureMap(m_pictures);
    memento.GetDrawDataMap(m_arrows);
    InitDrawDataElements();
}

void CVrdDoc::SetUndoList()
{
    const MemoryProbe& probe = MemoryProbe::Current();
    quint64 workingSet = 0;
    // The division turns bytes into KiB: 1,843,200,000 bytes is exactly 1800000 and drops nothing,
    // one KiB more drops the oldest snapshot. If the probe fails, nothing is dropped.
    if (!m_undoList.empty() && probe.WorkingSetBytes(workingSet) && workingSet / 1024 > kWorkingSetLimitKib) {
        m_undoList.pop_front();
    }
    m_undoList.push_back(CreateMemento());
    unsigned load = 0;
    if (probe.MemoryLoadPercent(load) && load >= kMemoryLoadLimit) {
        m_undoList.pop_front();
    }
    // A new edit starts from the present state, so the states that had been undone no longer
    // follow from it.
    m_redoList.clear();
}

BOOL CVrdDoc::GetStateUndo() const
{
    return m_undoList.empty() ? FALSE : TRUE;
}

BOOL CVrdDoc::GetStateRedo() const
{
    return m_redoList.empty() ? FALSE : TRUE;
}

void CVrdDoc::DataUndo()
{
    ReleaseSelection();
    if (m_undoList.empty()) {
        UpdateProperty();
        return;
    }
    // Taken before the pop, while the snapshot about to be restored is still the newest on the
    // undo list, so unchanged pictures can be shared with it.
    m_redoList.push_back(CreateMemento());
    const std::unique_ptr<CDocMem> memento = std::move(m_undoList.back());
    m_undoList.pop_back();
    SetMemento(*memento);
    // The pane shows what is selected now (nothing), not a replaced element.
    UpdateProperty();
}

void CVrdDoc::DataRedo()
{
    ReleaseSelection();
    if (m_redoList.empty()) {
        UpdateProperty();
        return;
    }
    m_undoList.push_back(CreateMemento());
    const std::unique_ptr<CDocMem> memento = std::move(m_redoList.back());
    m_redoList.pop_back();
    SetMemento(*memento);
    UpdateProperty();
}

BOOL CVrdDoc::DeleteSelectedData()
{
    CUIntArray ids;
    if (!SelectDataIDArray(ids)) {
        return FALSE;
    }
    for (qsizetype i = 0; i < ids.GetSize(); ++i) {
        const UINT id = ids[i];
        UINT frameId = 0;
        const bool removed = m_stores.AnyMap([&]<class T>(ElementMap<T>& map) {
            if constexpr (ElementKindTraits<T>::kind == ElementKind::compoundCurve) {
                // An outline selected by itself stays: it goes with its hatching.
                return false;
            } else {
                const T* element = map.PLookup(id);
                if (!element) {
                    return false;
                }
                if constexpr (ElementKindTraits<T>::isHatching) {
                    // The frame id is read before RemoveKey, since the element pointer refers into
                    // the map. The outline is then removed in a second pass, as it lives in a
                    // different map from its hatching.
                    frameId = element->GetFrameShapeID();
                }
                map.RemoveKey(id);
                return true;
            }
        });
        if (removed && frameId != 0) {
            m_stores.ForEachMap([frameId]<class T>(ElementMap<T>& map) {
                if constexpr (ElementKindTraits<T>::kind == ElementKind::compoundCurve) {
                    map.RemoveKey(frameId);
                }
            });
        }
        if (!removed) {
            m_pictures.Remove(id);
        }
        // Walking from the end keeps the remaining indexes valid after a removal, and both arrays
        // lose the same index so they stay parallel.
        for (qsizetype index = m_oleIds.GetSize() - 1; index >= 0; --index) {
            if (m_oleIds[index] != id) {
                continue;
            }
            if (CJOleData* element = m_oleElements.GetAt(index); element && element->GetCntrItem()) {
                RetireItem(element->GetCntrItem());
            }
            m_oleIds.RemoveAt(index);
            m_oleElements.RemoveAt(index);
        }
    }
    ReleaseSelection();
    SetModifiedFlag(TRUE);
    // The pane leaves the deleted elements.
    UpdateProperty();
    return TRUE;
}

void CVrdDoc::EraseAllData()
{
    // The snapshot has to come before anything is cleared, or undo would bring back an empty
    // drawing.
    SetUndoList();
    SetModifiedFlag(TRUE);
    m_nextDataId = 1;
    m_stores.RemoveAll();
    for (qsizetype i = 0; i < m_oleElements.GetSize(); ++i) {
        if (CJOleData* element = m_oleElements.GetAt(i); element && element->GetCntrItem()) {
            RetireItem(element->GetCntrItem());
        }
    }
    m_oleIds.RemoveAll();
    m_oleElements.RemoveAll();
    // Unlike the pictures, which the snapshot just taken holds as well.
    m_pictures.RemoveAll();
    m_arrows.RemoveAll();
    m_selection.RemoveAll();
    UpdateProperty();
}

