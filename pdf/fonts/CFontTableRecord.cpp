/*
 * Reads one table record and compares its tag; the offset and length are kept as the font states
 * them, unchecked.
 */
#include "pdf/fonts/CFontTableRecord.h"

#include "pdf/fonts/FontBytes.h"

VRD_IMPLEMENT_DYNCREATE(CFontTableRecord, CObject)

bool CFontTableRecord::Read(const uchar* data, qint64 size, qint64 offset)
{
    if (data == nullptr || !FontBytes::Fits(size, offset, kSize)) {
        return false;
    }
    const uchar* at = data + offset;
    FontBytes::Tag(at, m_tag);
    m_checkSum = FontBytes::U32(at + 4);
    m_offset = FontBytes::U32(at + 8);
    m_length = FontBytes::U32(at + 12);
    return true;
}

// Compares exactly four bytes, so tag must have at least that many.
bool CFontTableRecord::HasTag(const char* tag) const
{
    return std::memcmp(m_tag, tag, 4) == 0;
}
