/*
 * Recognises a font collection by its first four bytes and lists where its fonts start.
 */
#include "pdf/fonts/CFontTTCHeader.h"

#include "pdf/fonts/FontBytes.h"

VRD_IMPLEMENT_DYNCREATE(CFontTTCHeader, CObject)

bool CFontTTCHeader::Read(const uchar* data, qint64 size)
{
    if (data == nullptr || !FontBytes::Fits(size, 0, 12) || std::memcmp(data, "ttcf", 4) != 0) {
        return false;
    }
    FontBytes::Tag(data, m_tag);
    m_version = FixedToFloat(data + 4);
    m_numFonts = FontBytes::U32(data + 8);
    // Both tests come before the resize, so a false count allocates nothing; two fonts need 12 + 8
    // = 20 bytes.
    if (m_numFonts > kMaxFonts || !FontBytes::Fits(size, 12, static_cast<qint64>(m_numFonts) * 4)) {
        return false;
    }
    m_offsets.resize(m_numFonts);
    for (DWORD i = 0; i < m_numFonts; ++i) {
        m_offsets[i] = FontBytes::U32(data + 12 + 4 * static_cast<qint64>(i));
    }
    return true;
}
