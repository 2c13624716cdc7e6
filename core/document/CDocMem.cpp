/*
 * Fills and reads back an undo snapshot. The map functions visit each element store and call the
 * header's template for its type; OLE elements are shared pointers into the document, so their
 * positions are saved separately.
 */
#include "core/document/CDocMem.h"

#include "core/document/CJOleData.h"

VRD_IMPLEMENT_DYNCREATE(CDocMem, CObject)

void CDocMem::SetDrawDataMaps(const ElementStores& stores)
{
    stores.ForEachMap([this]<class T>(const ElementMap<T>& map) { SetDrawDataMap(map); });
}

void CDocMem::GetDrawDataMaps(ElementStores& stores) const
{
    stores.ForEachMap([this]<class T>(ElementMap<T>& map) { GetDrawDataMap(map); });
}

void CDocMem::SetDrawDataMap(const CUIntArray& ids, const std::vector<CJOleData*>& elements)
{
    m_oleIds = ids;
    m_oleElements = elements;
    m_olePositions.clear();
    m_olePositions.reserve(elements.size());
    for (const CJOleData* element : elements) {
        // A null element still gets an empty rectangle, which keeps positions and elements in step
        // by index.
        m_olePositions.push_back(element ? element->GetOlePosition() : CDRect());
    }
}

void CDocMem::RestoreOlePositions() const
{
    for (size_t i = 0; i < m_oleElements.size() && i < m_olePositions.size(); ++i) {
        if (m_oleElements[i]) {
            m_oleElements[i]->SetOlePosition(m_olePositions[i]);
        }
    }
}

BOOL CDocMem::GetDrawDataMap(ArrowCodeMap& arrows) const
{
    // The target is overwritten even when the snapshot has no arrows; FALSE only reports that.
    arrows = m_arrows;
    return m_arrows.IsEmpty() ? FALSE : TRUE;
}

void CDocMem::SetPictureMap(const PictureStore& pictures, const CDocMem* previous)
{
    m_pictures = pictures.Share(previous ? &previous->m_pictures : nullptr);
}
