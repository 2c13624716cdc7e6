/*
 * Keeps four corner points and an optional colour value on top of the common record attributes.
 * Loading and storing follow one sequence whose last step depends on the pen colour, so the CData
 * part has to come first.
 */
#include "jww/records/CDataSolid.h"

#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CDataSolid, CData, VERSIONABLE_SCHEMA | 700)

CDataSolid::CDataSolid() = default;
CDataSolid::~CDataSolid() = default;

void CDataSolid::SetDataEmpty()
{
    CData::SetDataEmpty();
    for (int i = 0; i < 4; ++i) {
        m_x[i] = m_y[i] = 0.0;
    }
    m_color = 0;
}

BOOL CDataSolid::IsDataEmpty() const
{
    return Near(m_x[0], m_x[1]) && Near(m_y[0], m_y[1]) ? TRUE : FALSE;
}

void CDataSolid::Copy(const CDataSolid& src)
{
    if (&src != this) {
        *this = src;
    }
}

BOOL CDataSolid::Equals(const CDataSolid& other) const
{
    if (&other == this) {
        return TRUE;
    }
    // The colour is compared exactly and for every pen colour, even where the file would not hold
    // it.
    if (!CData::Equals(other) || m_color != other.m_color) {
        return FALSE;
    }
    for (int i = 0; i < 4; ++i) {
        if (!Near(m_x[i], other.m_x[i]) || !Near(m_y[i], other.m_y[i])) {
            return FALSE;
        }
    }
    return TRUE;
}

void CDataSolid::Serialize(CArchive& ar)
{
    CData::Serialize(ar);
    for (int i = 0; i < 4; ++i) {
        if (ar.IsStoring()) {
            ar << m_x[i] << m_y[i];
        } else {
            ar >> m_x[i] >> m_y[i];
        }
    }
    // When loading with another pen colour nothing is read here, and m_color keeps the value it
    // had before.
    if (m_penColor == kRgbPenColor) {
        if (ar.IsStoring()) {
            ar << m_color;
        } else {
            ar >> m_color;
        }
    }
}
