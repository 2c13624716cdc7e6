#pragma once
// The offset table that starts one font: its version and the number of
// table records that follow it.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

class CFontOffsetTable : public CObject {
    VRD_DECLARE_DYNCREATE(CFontOffsetTable)
public:
    // Bytes before the first table record.
    static constexpr qint64 kSize = 12;

    // Reads the table at `offset`; false when it runs past the end.
    bool Read(const uchar* data, qint64 size, qint64 offset);

    float m_version = 0.0f;
    WORD m_numTables = 0;
    WORD m_searchRange = 0;
    WORD m_entrySelector = 0;
    WORD m_rangeShift = 0;
};
