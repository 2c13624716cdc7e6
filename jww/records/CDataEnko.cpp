/*
 * Holds a circle, arc or ellipse as seven doubles and a flag behind the base fields. Both branches
 * of Serialize name the fields in the same order, which is the file layout, so they must change
 * together. Equality allows the base tolerance on the doubles and none on the flag or the base
 * fields.
 */
#include "jww/records/CDataEnko.h"

#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CDataEnko, CData, VERSIONABLE_SCHEMA | 700)

CDataEnko::CDataEnko() = default;
CDataEnko::~CDataEnko() = default;

void CDataEnko::SetDataEmpty()
{
    CData::SetDataEmpty();
    m_centerX = m_centerY = m_radius = m_startAngle = m_arcAngle = m_tiltAngle = m_flatness = 0.0;
    m_fullCircle = 0;
}

// Written as "not greater than 0" so that a NaN radius or angle counts as empty.
BOOL CDataEnko::IsDataEmpty() const
{
    return !(m_radius > 0.0) || !(m_arcAngle > 0.0) ? TRUE : FALSE;
}

void CDataEnko::Copy(const CDataEnko& src)
{
    if (&src != this) {
        *this = src;
    }
}

BOOL CDataEnko::Equals(const CDataEnko& other) const
{
    // Also lets a record holding a NaN equal itself, which Near would deny.
    if (&other == this) {
        return TRUE;
    }
    // Angles are compared as plain numbers, so 0 and a full turn differ.
    return CData::Equals(other) && Near(m_centerX, other.m_centerX) && Near(m_centerY, other.m_centerY)
                   && Near(m_radius, other.m_radius) && Near(m_startAngle, other.m_startAngle)
                   && Near(m_arcAngle, other.m_arcAngle) && Near(m_tiltAngle, other.m_tiltAngle)
                   && Near(m_flatness, other.m_flatness) && m_fullCircle == other.m_fullCircle
               ? TRUE
               : FALSE;
}

void CDataEnko::Serialize(CArchive& ar)
{
    CData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_centerX << m_centerY << m_radius << m_startAngle << m_arcAngle << m_tiltAngle << m_flatness
           << m_fullCircle;
    } else {
        ar >> m_centerX >> m_centerY >> m_radius >> m_startAngle >> m_arcAngle >> m_tiltAngle >> m_flatness
            >> m_fullCircle;
    }
}
