/*
 * Holds a point whose code, angle and scale are optional in the file. The pen style in the base
 * part tells whether they are present, so storing must set the style before the base is written,
 * and loading can test it only after the base is read.
 */
#include "jww/records/CDataTen.h"

#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CDataTen, CData, VERSIONABLE_SCHEMA | 700)

CDataTen::CDataTen() = default;
CDataTen::~CDataTen() = default;

void CDataTen::SetDataEmpty()
{
    CData::SetDataEmpty();
    m_x = m_y = m_angle = m_scale = 0.0;
    m_temporary = 0;
    m_code = 0;
}

void CDataTen::Copy(const CDataTen& src)
{
    if (&src != this) {
        *this = src;
    }
}

BOOL CDataTen::Equals(const CDataTen& other) const
{
    if (&other == this) {
        return TRUE;
    }
    return CData::Equals(other) && Near(m_x, other.m_x) && Near(m_y, other.m_y)
                   && m_temporary == other.m_temporary && m_code == other.m_code && Near(m_angle, other.m_angle)
                   && Near(m_scale, other.m_scale)
               ? TRUE
               : FALSE;
}

void CDataTen::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Storing changes the record itself: code 3 gives pen style 100 and three extra fields,
        // code 0 gives style 1 and leaves angle and scale out.
        m_penStyle = m_code != 0 ? kCodedStyle : 1;
        CData::Serialize(ar);
        ar << m_x << m_y << m_temporary;
        if (m_penStyle == kCodedStyle) {
            ar << m_code << m_angle << m_scale;
        }
        return;
    }
    CData::Serialize(ar);
    ar >> m_x >> m_y >> m_temporary;
    if (m_penStyle == kCodedStyle) {
        ar >> m_code >> m_angle >> m_scale;
    } else {
        // Code 3 is not zero, so a point loaded this way is stored with all three fields next
        // time.
        m_code = 3;
        m_angle = 0.0;
        m_scale = 1.0;
    }
}
