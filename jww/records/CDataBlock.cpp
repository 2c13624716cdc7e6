/*
 * Keeps the placement of a block insert together with a CDataList of its own, of which just the
 * number passes through the archive here. Loading sets that number but no members, so a newly read
 * insert counts as empty until its list is filled. Copy and Equals carry on into the list after
 * the base fields and the placement.
 */
#include "jww/records/CDataBlock.h"

#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CDataBlock, CData, VERSIONABLE_SCHEMA | 700)

CDataBlock::CDataBlock() : m_list(std::make_unique<CDataList>()) {}

CDataBlock::~CDataBlock() = default;

void CDataBlock::SetDataEmpty()
{
    CData::SetDataEmpty();
    m_x = m_y = m_scaleX = m_scaleY = m_angle = 0.0;
    if (m_list) {
        m_list->SetDataEmpty();
    }
}

BOOL CDataBlock::IsDataEmpty() const
{
    // The negated tests make a NaN scale count as empty too; the null test must stand before the
    // call on the list.
    return !(m_scaleX > 0.0) || !(m_scaleY > 0.0) || !m_list || m_list->IsDataEmpty() ? TRUE : FALSE;
}

void CDataBlock::Copy(const CDataBlock& src)
{
    if (&src == this) {
        return;
    }
    CData::Copy(src);
    m_x = src.m_x;
    m_y = src.m_y;
    m_scaleX = src.m_scaleX;
    m_scaleY = src.m_scaleY;
    m_angle = src.m_angle;
    if (!src.m_list) {
        m_list.reset();
        return;
    }
    if (!m_list) {
        m_list = std::make_unique<CDataList>();
    }
    m_list->Copy(*src.m_list);
}

BOOL CDataBlock::Equals(const CDataBlock& other) const
{
    if (&other == this) {
        return TRUE;
    }
    if (!CData::Equals(other) || !Near(m_x, other.m_x) || !Near(m_y, other.m_y) || !Near(m_scaleX, other.m_scaleX)
        || !Near(m_scaleY, other.m_scaleY) || !Near(m_angle, other.m_angle)) {
        return FALSE;
    }
    if (!m_list || !other.m_list) {
        return !m_list && !other.m_list ? TRUE : FALSE;
    }
    return m_list->Equals(*other.m_list);
}

void CDataBlock::Serialize(CArchive& ar)
{
    CData::Serialize(ar);
    if (ar.IsStoring()) {
        // Without a list the number goes out as 0, and reading that back gives an insert whose
        // list is numbered 0.
        ar << m_x << m_y << m_scaleX << m_scaleY << m_angle << (m_list ? m_list->m_number : std::int32_t{0});
        return;
    }
    std::int32_t number = 0;
    ar >> m_x >> m_y >> m_scaleX >> m_scaleY >> m_angle >> number;
    if (!m_list) {
        m_list = std::make_unique<CDataList>();
    }
    m_list->m_number = number;
}
