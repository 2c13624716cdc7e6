#pragma once
// One undo or redo step: a copy of the drawing's element data taken before
// a change: the 19 element stores (every copy unselected), the next data
// ID, the OLE arrays (the elements themselves are shared with the document,
// not copied, but their positions are kept), the pictures (shared copies, see PictureStore) and the arrow
// codes. Code tables, paper and scale are not part of it. Only CVrdDoc
// creates, applies and deletes snapshots.

#include "core/document/ArrowCodeMap.h"
#include "core/document/ElementStores.h"
#include "core/document/PictureStore.h"
#include "figures/geometry/CDRect.h"
#include "platform/CArray.h"
#include "platform/CObject.h"

#include <vector>

class CJOleData;

class CDocMem : public CObject {
    VRD_DECLARE_DYNCREATE(CDocMem)
    friend class CVrdDoc;

public:
    // Never deletes the OLE elements: the document's items own them.
    ~CDocMem() override = default;
    CDocMem(const CDocMem&) = delete;
    CDocMem& operator=(const CDocMem&) = delete;

protected:
    CDocMem() = default;

    // --- Next data ID ---
    void SetDrawDataID(UINT nextId) { m_nextId = nextId; }
    UINT GetDrawDataID() const { return m_nextId; }

    // --- Element stores ---
    // Copies every entry under its ID with the copy's selected state cleared.
    template <class T>
    void SetDrawDataMap(const ElementMap<T>& map);
    // Empties `map`; FALSE when this snapshot's store is empty, else copies.
    template <class T>
    BOOL GetDrawDataMap(ElementMap<T>& map) const;
    void SetDrawDataMaps(const ElementStores& stores);
    void GetDrawDataMaps(ElementStores& stores) const;

    // --- OLE arrays (pointers, not elements) and arrow codes ---
    void SetDrawDataMap(const CUIntArray& ids, const std::vector<CJOleData*>& elements);
    const CUIntArray& OleIds() const { return m_oleIds; }
    const std::vector<CJOleData*>& OleElements() const { return m_oleElements; }
    // Puts every element back where it was when the snapshot was taken.
    void RestoreOlePositions() const;
    void SetDrawDataMap(const ArrowCodeMap& arrows) { m_arrows = arrows; }
    BOOL GetDrawDataMap(ArrowCodeMap& arrows) const;

    // --- Pictures ---
    // Shares the document's pictures; unchanged ones reuse `previous`'s copies.
    void SetPictureMap(const PictureStore& pictures, const CDocMem* previous);
    // New copies of the snapshot's pictures replace the document's.
    void GetPictureMap(PictureStore& pictures) const { pictures.Restore(m_pictures); }

private:
    UINT m_nextId = 1;
    ElementStores m_stores;
    CUIntArray m_oleIds;
    std::vector<CJOleData*> m_oleElements;
    std::vector<CDRect> m_olePositions;  // one per element, in step
    PictureStore::SharedMap m_pictures;
    ArrowCodeMap m_arrows;
};

template <class T>
void CDocMem::SetDrawDataMap(const ElementMap<T>& map)
{
    ElementMap<T>& own = m_stores.Map<T>();
    own = map;
    own.ForEach([](UINT, T& element) { element.ChangeSelectState(0); });
}

template <class T>
BOOL CDocMem::GetDrawDataMap(ElementMap<T>& map) const
{
    map.RemoveAll();
    const ElementMap<T>& own = m_stores.Map<T>();
    if (own.IsEmpty()) {
        return FALSE;
    }
    map = own;
    return TRUE;
}
