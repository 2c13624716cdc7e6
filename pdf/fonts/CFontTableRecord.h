#pragma once
// One table record of a font: the table's tag, check sum, and its offset
// (from the start of the file) and length.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

class CFontTableRecord : public CObject {
    VRD_DECLARE_DYNCREATE(CFontTableRecord)
public:
    static constexpr qint64 kSize = 16;

    CFontTableRecord() = default;
    CFontTableRecord(const CFontTableRecord& other) = default;
    CFontTableRecord& operator=(const CFontTableRecord& other) = default;

    // Reads the record at `offset`; false when it runs past the end.
    bool Read(const uchar* data, qint64 size, qint64 offset);
    bool HasTag(const char* tag) const;

    char m_tag[5] = {};
    DWORD m_checkSum = 0;
    DWORD m_offset = 0;
    DWORD m_length = 0;
};
