/*
 * Treats a dimension as one record built from eight embedded records held by value. Clearing,
 * copying, comparing and serializing handle the base part first and then pass the work on to each
 * embedded record. Loading follows the file version that JwwReadScope reports, while storing
 * writes the full layout whatever that version is.
 */
#include "jww/records/CDataSunpou.h"

#include "jww/records/JwwReadScope.h"
#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CDataSunpou, CData, VERSIONABLE_SCHEMA | 700)

CDataSunpou::CDataSunpou() = default;
CDataSunpou::~CDataSunpou() = default;

// The line and point parts keep the attributes they bring along, such as their own layer; the pen
// and layer values given here go to the dimension record alone.
void CDataSunpou::SetDataSunpou(UINT penStyle, UINT penColor, UINT layer, UINT layerGroup, const CDataSen& line,
                                const CDataMoji& text, const CDataSen& auxLine1, const CDataSen& auxLine2,
                                const CDataTen& arrow1, const CDataTen& arrow2, const CDataTen& auxPoint1,
                                const CDataTen& auxPoint2)
{
    m_penStyle = penStyle;
    m_penColor = penColor;
    m_layer = layer;
    m_layerGroup = layerGroup;
    m_curveAttr = 1;
    m_penWidth = 1;
    m_flags = 0;
    m_sxfMode = 1;
    m_line.Copy(line);
    m_text.Copy(text);
    m_auxLine1.Copy(auxLine1);
    m_auxLine2.Copy(auxLine2);
    m_arrow1.Copy(arrow1);
    m_arrow2.Copy(arrow2);
    m_auxPoint1.Copy(auxPoint1);
    m_auxPoint2.Copy(auxPoint2);
}

void CDataSunpou::SetDataEmpty()
{
    CData::SetDataEmpty();
    // The casts give the parts a common element type for the list. SetDataEmpty is virtual, so
    // each call still clears the fields of the part's own class.
    for (CData* part : {static_cast<CData*>(&m_line), static_cast<CData*>(&m_text), static_cast<CData*>(&m_auxLine1),
                        static_cast<CData*>(&m_auxLine2), static_cast<CData*>(&m_arrow1),
                        static_cast<CData*>(&m_arrow2), static_cast<CData*>(&m_auxPoint1),
                        static_cast<CData*>(&m_auxPoint2)}) {
        part->SetDataEmpty();
    }
    m_sxfMode = 0;
}

// The auxiliary lines and the points have no say here: a dimension with a line and a text counts
// as filled even if they are all blank.
BOOL CDataSunpou::IsDataEmpty() const
{
    return m_line.IsDataEmpty() || m_text.IsDataEmpty() ? TRUE : FALSE;
}

void CDataSunpou::Copy(const CDataSunpou& src)
{
    if (&src == this) {
        return;
    }
    CData::Copy(src);
    m_line.Copy(src.m_line);
    m_text.Copy(src.m_text);
    m_sxfMode = src.m_sxfMode;
    m_auxLine1.Copy(src.m_auxLine1);
    m_auxLine2.Copy(src.m_auxLine2);
    m_arrow1.Copy(src.m_arrow1);
    m_arrow2.Copy(src.m_arrow2);
    m_auxPoint1.Copy(src.m_auxPoint1);
    m_auxPoint2.Copy(src.m_auxPoint2);
}

BOOL CDataSunpou::Equals(const CDataSunpou& other) const
{
    if (&other == this) {
        return TRUE;
    }
    return CData::Equals(other) && m_line.Equals(other.m_line) && m_text.Equals(other.m_text)
                   && m_sxfMode == other.m_sxfMode && m_auxLine1.Equals(other.m_auxLine1)
                   && m_auxLine2.Equals(other.m_auxLine2) && m_arrow1.Equals(other.m_arrow1)
                   && m_arrow2.Equals(other.m_arrow2) && m_auxPoint1.Equals(other.m_auxPoint1)
                   && m_auxPoint2.Equals(other.m_auxPoint2)
               ? TRUE
               : FALSE;
}

void CDataSunpou::Serialize(CArchive& ar)
{
    CData::Serialize(ar);
    m_line.Serialize(ar);
    m_text.Serialize(ar);
    if (ar.IsStoring()) {
        // Only the low 16 bits of the mode survive a store: 65537 would be read back as 1.
        ar << static_cast<std::uint16_t>(m_sxfMode);
    } else {
        // A version 419 file ends the record here, a version 420 file goes on. Reading further in
        // the older one would consume bytes of whatever follows. After this return the mode and
        // the six remaining parts hold what they held before the load.
        if (JwwReadScope::Version() < kSxfPartsVersion) {
            return;
        }
        std::uint16_t mode = 0;
        ar >> mode;
        m_sxfMode = mode;
    }
    m_auxLine1.Serialize(ar);
    m_auxLine2.Serialize(ar);
    m_arrow1.Serialize(ar);
    m_arrow2.Serialize(ar);
    m_auxPoint1.Serialize(ar);
    m_auxPoint2.Serialize(ar);
}
