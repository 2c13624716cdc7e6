/*
 * Stores a line as two end points on top of the common record attributes. Clearing, comparing and
 * serializing each run the CData part first and then handle the four coordinates, so the file
 * holds the base fields, then start x and y, then end x and y.
 */
#include "jww/records/CDataSen.h"

#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CDataSen, CData, VERSIONABLE_SCHEMA | 700)

CDataSen::CDataSen() = default;
CDataSen::~CDataSen() = default;

void CDataSen::SetDataEmpty()
{
    CData::SetDataEmpty();
    m_startX = m_startY = m_endX = m_endY = 0.0;
}

// A horizontal or vertical line agrees on one axis only, so both axes must match before the line
// counts as empty.
BOOL CDataSen::IsDataEmpty() const
{
    return Near(m_startX, m_endX) && Near(m_startY, m_endY) ? TRUE : FALSE;
}

void CDataSen::Copy(const CDataSen& src)
{
    if (&src != this) {
        *this = src;
    }
}

BOOL CDataSen::Equals(const CDataSen& other) const
{
    if (&other == this) {
        return TRUE;
    }
    return CData::Equals(other) && Near(m_startX, other.m_startX) && Near(m_startY, other.m_startY)
                   && Near(m_endX, other.m_endX) && Near(m_endY, other.m_endY)
               ? TRUE
               : FALSE;
}

void CDataSen::Serialize(CArchive& ar)
{
    CData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_startX << m_startY << m_endX << m_endY;
    } else {
        ar >> m_startX >> m_startY >> m_endX >> m_endY;
    }
}
