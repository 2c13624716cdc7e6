/*
 * Reads a font's naming table into two parallel lists, records and decoded strings. The caller's
 * budgets go down as records and strings are taken and are not restored on failure, so one pair
 * can cap several tables.
 */
#include "pdf/fonts/CFontNameTable.h"

#include "pdf/fonts/FontBytes.h"

VRD_IMPLEMENT_DYNCREATE(CFontNameTable, CObject)

bool CFontNameTable::Read(const uchar* data, qint64 size, qint64 offset, qint64 length, qint64& recordBudget,
                          qint64& stringByteBudget)
{
    if (data == nullptr || !FontBytes::Fits(size, offset, length) || !FontBytes::Fits(size, offset, kHeaderSize)) {
        return false;
    }
    const uchar* at = data + offset;
    m_format = FontBytes::U16(at);
    m_count = FontBytes::U16(at + 2);
    m_stringOffset = FontBytes::U16(at + 4);
    const qint64 recordsStart = offset + kHeaderSize;
    if (!FontBytes::Fits(size, recordsStart, m_count * CFontNameRecord::kSize) || m_count > recordBudget) {
        return false;
    }
    // Charged before anything is reserved; three records need 6 + 36 = 42 bytes from the table's
    // start.
    recordBudget -= m_count;
    const qint64 storageStart = offset + m_stringOffset;
    if (!FontBytes::Fits(size, storageStart, 0)) {
        return false;
    }
    const uchar* storage = data + storageStart;
    const qint64 storageSize = size - storageStart;
    m_records.reserve(m_count);
    for (qint64 i = 0; i < m_count; ++i) {
        CFontNameRecord record;
        // The result needs no test, since the range of all records was checked above.
        record.Read(data, size, recordsStart + i * CFontNameRecord::kSize);
        if (!FontBytes::Fits(storageSize, record.m_offset, record.m_length) || record.m_length > stringByteBudget) {
            return false;
        }
        stringByteBudget -= record.m_length;
        // A new string each time, so an encoding that isn't decoded adds an empty entry and the
        // indexes stay aligned.
        QString text;
        record.GetNameString(storage, storageSize, text);
        m_records.push_back(record);
        m_strings.append(text);
    }
    return true;
}
