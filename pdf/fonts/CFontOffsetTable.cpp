/*
 * Reads the twelve bytes that start one font. They are checked to lie inside the image first, so a
 * failed read leaves the fields as they were.
 */
#include "pdf/fonts/CFontOffsetTable.h"

#include "pdf/fonts/FontBytes.h"

VRD_IMPLEMENT_DYNCREATE(CFontOffsetTable, CObject)

bool CFontOffsetTable::Read(const uchar* data, qint64 size, qint64 offset)
{
    if (data == nullptr || !FontBytes::Fits(size, offset, kSize)) {
        return false;
    }
    const uchar* at = data + offset;
    m_version = FixedToFloat(at);
    m_numTables = FontBytes::U16(at + 4);
    m_searchRange = FontBytes::U16(at + 6);
    m_entrySelector = FontBytes::U16(at + 8);
    m_rangeShift = FontBytes::U16(at + 10);
    return true;
}
