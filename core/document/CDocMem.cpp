#include "core/document/CDocMem.h"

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
}

BOOL CDocMem::GetDrawDataMap(ArrowCodeMap& arrows) const
{
    arrows = m_arrows;
    return m_arrows.IsEmpty() ? FALSE : TRUE;
}

void CDocMem::SetPictureMap(const PictureStore& pictures, const CDocMem* previous)
{
    m_pictures = pictures.Share(previous ? &previous->m_pictures : nullptr);
}
