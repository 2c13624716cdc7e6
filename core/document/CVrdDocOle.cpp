#include "core/document/CVrdDoc.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"

#include <algorithm>

// The OLE arrays hold borrowed elements: each belongs to its client item,
// which the document's item list owns while the element is on the drawing.

qsizetype CVrdDoc::OleIndexOf(UINT id) const
{
    // The two arrays run in step; an ID without an element beside it names none.
    const qsizetype count = std::min(m_oleIds.GetSize(), m_oleElements.GetSize());
    for (qsizetype i = 0; i < m_oleIds.GetSize(); ++i) {
        if (m_oleIds[i] == id) {
            return i < count ? i : -1;
        }
    }
    return -1;
}

void CVrdDoc::RemoveOleDataAt(qsizetype index)
{
    CJOleData* element = m_oleElements.GetAt(index);
    CVrdCntrItem* item = element ? element->GetCntrItem() : nullptr;
    // Only an item of this document's list is taken over: taking one the
    // document does not hold would delete it twice.
    if (item && std::find(Items().begin(), Items().end(), item) != Items().end()) {
        RetireItem(item);
    }
    m_oleIds.RemoveAt(index);
    m_oleElements.RemoveAt(index);
}

BOOL CVrdDoc::RemoveOleDataInLayer(UINT layer)
{
    if (m_oleIds.GetSize() != m_oleElements.GetSize()) {
        return FALSE;
    }
    // The element that moves into a freed index is looked at next.
    qsizetype index = 0;
    while (index < m_oleElements.GetSize()) {
        const CJOleData* element = m_oleElements.GetAt(index);
        if (element && element->LayerCode() == layer) {
            RemoveOleDataAt(index);
        } else {
            ++index;
        }
    }
    return TRUE;
}

BOOL CVrdDoc::ChangeDrawData(UINT id, CJOleData* element)
{
    const qsizetype index = OleIndexOf(id);
    if (index < 0 || index >= m_oleElements.GetSize() || !element) {
        return FALSE;
    }
    m_oleElements.SetAt(index, element);
    SetModifiedFlag();
    return TRUE;
}

BOOL CVrdDoc::GetDrawData(UINT id, CJOleData*) const
{
    return OleIndexOf(id) >= 0 ? TRUE : FALSE;
}

void CVrdDoc::SetDrawDataMap(const CUIntArray& ids, const CTypedPtrArray<CObArray, CJOleData*>& elements)
{
    m_oleIds.RemoveAll();
    m_oleElements.RemoveAll();
    const qsizetype pairs = std::min(ids.GetSize(), elements.GetSize());
    for (qsizetype i = 0; i < pairs; ++i) {
        m_oleIds.Add(ids[i]);
        m_oleElements.Add(elements.GetAt(i));
    }
    SetModifiedFlag();
    RaiseDrawDataIDPastUsedIDs();
}

std::vector<CJOleData*> CVrdDoc::OleElementList() const
{
    std::vector<CJOleData*> elements;
    elements.reserve(static_cast<size_t>(m_oleElements.GetSize()));
    for (qsizetype i = 0; i < m_oleElements.GetSize(); ++i) {
        elements.push_back(m_oleElements.GetAt(i));
    }
    return elements;
}

UINT CVrdDoc::AddDrawData(CJOleData* element)
{
    const UINT candidate = m_nextDataId;
    SetModifiedFlag(TRUE);
    if (element == nullptr || element->IsJOleDataEmpty()) {
        return candidate;
    }
    const UINT id = TakeDataID();
    if (id == 0) {
        return 0;
    }
    m_oleIds.Add(id);
    m_oleElements.Add(element);
    return id;
}

UINT CVrdDoc::GetOleDataID(const CJOleData* element) const
{
    for (qsizetype i = 0; i < m_oleElements.GetSize(); ++i) {
        if (m_oleElements.GetAt(i) == element) {
            return m_oleIds[i];
        }
    }
    return 0;
}

CJOleData* CVrdDoc::OleData(qsizetype index) const
{
    return m_oleElements.GetAt(index);
}
