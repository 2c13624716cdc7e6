/*
 * Reads one naming record and decodes the string it points to. Read copies the six fields and
 * checks only the record's own twelve bytes; GetNameString then checks the string's place in the
 * storage and picks the decoding from the platform and encoding that Read stored.
 */
#include "pdf/fonts/CFontNameRecord.h"

#include "pdf/fonts/FontBytes.h"
#include "platform/Codepage.h"

VRD_IMPLEMENT_DYNCREATE(CFontNameRecord, CObject)

namespace {

// length/2 big-endian UTF-16 units, up to the first U+0000.
QString Utf16BigEndian(const uchar* bytes, qint64 length)
{
    // Stepping while i + 1 is inside the length drops an odd last byte: a length of 5 gives the
    // units at 0 and 2.
    QString text;
    text.reserve(static_cast<qsizetype>(length / 2));
    for (qint64 i = 0; i + 1 < length; i += 2) {
        const char16_t unit = FontBytes::U16(bytes + i);
        if (unit == 0) {
            break;
        }
        text.append(QChar(unit));
    }
    return text;
}

}  // namespace

bool CFontNameRecord::Read(const uchar* data, qint64 size, qint64 offset)
{
    if (data == nullptr || !FontBytes::Fits(size, offset, kSize)) {
        return false;
    }
    const uchar* at = data + offset;
    m_platformID = FontBytes::U16(at);
    m_encodingID = FontBytes::U16(at + 2);
    m_languageID = FontBytes::U16(at + 4);
    m_nameID = FontBytes::U16(at + 6);
    m_length = FontBytes::U16(at + 8);
    m_offset = FontBytes::U16(at + 10);
    return true;
}

BOOL CFontNameRecord::GetNameString(const uchar* storage, qint64 storageSize, QString& text) const
{
    if (storage == nullptr || !FontBytes::Fits(storageSize, m_offset, m_length)) {
        return FALSE;
    }
    const uchar* bytes = storage + m_offset;
    switch (m_platformID) {
    case 0:   // Unicode
    case 2:   // ISO
        text = Utf16BigEndian(bytes, m_length);
        return TRUE;
    case 1:   // Macintosh
    case 4:   // custom
        text.clear();
        return TRUE;
    case 3:   // Windows
        if (m_encodingID == 0 || m_encodingID == 1 || m_encodingID == 10) {
            text = Utf16BigEndian(bytes, m_length);
        } else if (m_encodingID == 2) {
            text = Codepage::FromCp932(reinterpret_cast<const char*>(bytes), m_length);
        }
        return TRUE;
    // Still TRUE, with text unchanged, so a caller that wants an empty result has to pass an empty
    // string.
    default:
        return TRUE;
    }
}
