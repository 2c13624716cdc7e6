/*
 * Holds a text record and packs some of its fields into shared words for the archive. The text's
 * own width travels in the base's pen-width word, and italic and bold travel as multiples of
 * kStyleStep added to the kind. Loading takes both apart again. Storing also changes the record:
 * it leaves the pen width at 1 and the kind reduced to its remainder.
 */
#include "jww/records/CDataMoji.h"

#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CDataMoji, CData, VERSIONABLE_SCHEMA | 700)

CDataMoji::CDataMoji() = default;
CDataMoji::CDataMoji(const CDataMoji& other) = default;
CDataMoji& CDataMoji::operator=(const CDataMoji& other) = default;
CDataMoji::~CDataMoji() = default;

void CDataMoji::SetDataEmpty()
{
    CData::SetDataEmpty();
    m_ownWidth = 0;
    m_style = 0;
    m_startX = m_startY = m_endX = m_endY = 0.0;
    m_kind = 0;
    m_sizeX = m_sizeY = m_spacing = m_angle = 0.0;
    m_fontName.clear();
    m_text.clear();
}

BOOL CDataMoji::IsDataEmpty() const
{
    // Both axes must coincide: level text has equal Y values and is still not collapsed.
    const bool collapsed = Near(m_startX, m_endX) && Near(m_startY, m_endY);
    return collapsed || !(m_sizeX > 0.0) || !(m_sizeY > 0.0) || m_text.isEmpty() ? TRUE : FALSE;
}

void CDataMoji::Copy(const CDataMoji& src)
{
    if (&src != this) {
        *this = src;
    }
}

BOOL CDataMoji::Equals(const CDataMoji& other) const
{
    if (&other == this) {
        return TRUE;
    }
    return CData::Equals(other) && m_ownWidth == other.m_ownWidth && m_style == other.m_style
                   && Near(m_startX, other.m_startX) && Near(m_startY, other.m_startY)
                   && Near(m_endX, other.m_endX) && Near(m_endY, other.m_endY) && m_kind == other.m_kind
                   && Near(m_sizeX, other.m_sizeX) && Near(m_sizeY, other.m_sizeY)
                   && Near(m_spacing, other.m_spacing) && Near(m_angle, other.m_angle)
                   && m_fontName == other.m_fontName && m_text == other.m_text
               ? TRUE
               : FALSE;
}

void CDataMoji::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Must precede the base call, which writes this field as 16 bits: a width of 70000 goes
        // out as 4464.
        m_penWidth = static_cast<UINT>(m_ownWidth);
        CData::Serialize(ar);
        m_penWidth = 1;
        // Wrapping sums: a kind near the limits of its word must not overflow.
        UINT word = static_cast<UINT>(m_kind);
        // Italic adds one step and bold two, so a kind k with both goes out as 3 * kStyleStep + k.
        if (m_style & kItalic) {
            word += kStyleStep;
        }
        if (m_style & kBold) {
            word += 2 * kStyleStep;
        }
        ar << m_startX << m_startY << m_endX << m_endY << static_cast<std::int32_t>(word) << m_sizeX << m_sizeY
           << m_spacing << m_angle << m_fontName << m_text;
        m_kind %= kStyleStep;
        return;
    }
    CData::Serialize(ar);
    // Must follow the base call, which fills m_penWidth. For files without a width word it takes
    // over whatever m_penWidth held before.
    m_ownWidth = static_cast<std::int32_t>(m_penWidth);
    m_penWidth = 1;
    std::int32_t word = 0;
    ar >> m_startX >> m_startY >> m_endX >> m_endY >> word >> m_sizeX >> m_sizeY >> m_spacing >> m_angle
        >> m_fontName >> m_text;
    // The number of whole steps in the word gives the style: one is italic, two bold, three both.
    if (word >= kStyleStep && word < 2 * kStyleStep) {
        m_style = kItalic;
    } else if (word >= 2 * kStyleStep && word < 3 * kStyleStep) {
        m_style = kBold;
    } else if (word >= 3 * kStyleStep && word < 4 * kStyleStep) {
        m_style = kItalic | kBold;
    }
    // Taking the remainder drops the style steps, so 3 * kStyleStep + k gives k again for a k from
    // 0 up to but not including kStyleStep.
    m_kind = word % kStyleStep;
}
