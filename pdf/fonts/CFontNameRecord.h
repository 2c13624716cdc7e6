#pragma once
// One record of a naming table: which platform, encoding, language and name
// its string is, and where the string lies in the table's string storage.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QString>

class CFontNameRecord : public CObject {
    VRD_DECLARE_DYNCREATE(CFontNameRecord)
public:
    static constexpr qint64 kSize = 12;

    CFontNameRecord() = default;
    CFontNameRecord(const CFontNameRecord& other) = default;
    CFontNameRecord& operator=(const CFontNameRecord& other) = default;

    bool Read(const uchar* data, qint64 size, qint64 offset);
    // Decodes the record's string from the storage (storageSize bytes, the
    // string checked to lie inside it): UTF-16BE for Unicode and ISO
    // platforms and Windows encodings 0, 1 and 10, code page 932 for Windows
    // Shift_JIS (2), empty for Macintosh and custom platforms; other
    // encodings leave the text as it was. 0 when the string lies outside.
    BOOL GetNameString(const uchar* storage, qint64 storageSize, QString& text) const;

    WORD m_platformID = 0;
    WORD m_encodingID = 0;
    WORD m_languageID = 0;
    WORD m_nameID = 0;
    WORD m_length = 0;
    WORD m_offset = 0;
};
