/*
 * Manages the ordered ID list, name and type flag of a group, together with the codes and
 * rectangle inherited from the base. IDs are plain numbers here, and no method looks a member up.
 * Derived classes fill or clear a group through the protected setters, while Copy, Equals and
 * Serialize handle the base part and then, or before it, the group's own fields.
 */
#include "figures/elements/CCompoundData.h"

#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CCompoundData, CFigureData, 1)

CCompoundData::CCompoundData(const CCompoundData& other)
    : CFigureData(other), m_name(other.m_name), m_dataTypeFlag(other.m_dataTypeFlag)
{
    m_ids.Copy(other.m_ids);
}

CCompoundData& CCompoundData::operator=(const CCompoundData& other)
{
    Copy(other);
    return *this;
}

BOOL CCompoundData::ElementDataID(CUIntArray& out) const
{
    if (m_ids.IsEmpty()) {
        return FALSE;
    }
    out.Copy(m_ids);
    return TRUE;
}

BOOL CCompoundData::IsCompoundDataElement(UINT id) const
{
    // A linear search, so the cost grows with the number of members.
    for (UINT member : m_ids) {
        if (member == id) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CCompoundData::IsCompoundDataEmpty() const { return m_name.isEmpty() || m_ids.IsEmpty() ? TRUE : FALSE; }

BOOL CCompoundData::PtInCompoundData(const CDPoint&) const { return FALSE; }

void CCompoundData::ChangeElementDataID(const CUIntArray& ids) { m_ids.Copy(ids); }

// The ID is not looked up first, so adding the same one twice lists it twice.
int CCompoundData::AddElementDataID(UINT id) { return static_cast<int>(m_ids.Add(id)); }

void CCompoundData::DelElementDataID()
{
    // On an empty list the index would be -1, hence the test.
    if (!m_ids.IsEmpty()) {
        m_ids.RemoveAt(m_ids.GetSize() - 1);
    }
}

void CCompoundData::Copy(const CCompoundData& other)
{
    if (this == &other) {
        return;
    }
    CFigureData::Copy(other);
    m_name = other.m_name;
    m_dataTypeFlag = other.m_dataTypeFlag;
    m_ids.Copy(other.m_ids);
}

BOOL CCompoundData::Equals(const CCompoundData& other) const
{
    if (m_name != other.m_name || m_ids.GetSize() != other.m_ids.GetSize()) {
        return FALSE;
    }
    // The order counts: IDs 4, 7 and 7, 4 are different groups.
    for (qsizetype i = 0; i < m_ids.GetSize(); ++i) {
        if (m_ids[i] != other.m_ids[i]) {
            return FALSE;
        }
    }
    return CFigureData::Equals(other);
}

void CCompoundData::InitializeDrawElements(UINT, UINT, const CDrawLayer&, const CDRectArray*) {}

BOOL CCompoundData::IsDataEmpty() const { return IsCompoundDataEmpty(); }

BOOL CCompoundData::LineInRect(const CDRect& rect) const
{
    // Tests the rectangle stored in this element; the members are not consulted.
    return CircumRectInRect(rect);
}

void CCompoundData::Serialize(CArchive& ar)
{
    CFigureData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_name << m_dataTypeFlag;
    } else {
        ar >> m_name >> m_dataTypeFlag;
    }
    // The IDs follow the name and flag in both directions, so this call must stay last.
    m_ids.Serialize(ar);
}

void CCompoundData::SetCompoundData(const QString& name, const CUIntArray& ids, UINT flag, UINT layer,
                                    BOOL select)
{
    SetAllAttribute(layer == 0 ? 1 : layer, 1, 1, 1, 1, select);
    m_name = name;
    m_dataTypeFlag = flag;
    m_ids.Copy(ids);
}

void CCompoundData::SetCompoundDataEmpty()
{
    m_name.clear();
    m_dataTypeFlag = kPlainGroup;
    m_ids.RemoveAll();
    SetAllAttribute(1, 1, 1, 1, 1, 0);
}
