#pragma once
// A font's naming table ("name"): its records and, at the same index, each
// record's decoded string.

#include "pdf/fonts/CFontNameRecord.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <vector>

class CFontNameTable : public CObject {
    VRD_DECLARE_DYNCREATE(CFontNameTable)
public:
    static constexpr qint64 kHeaderSize = 6;

    // Reads the table that the table record places at `offset` with `length`
    // bytes. False, with the table left partly read, when the table, a record
    // or a string lies past the end of the image, or when the records or
    // their strings would overdraw the budgets (what is left of them is
    // taken off as they are read).
    bool Read(const uchar* data, qint64 size, qint64 offset, qint64 length, qint64& recordBudget,
              qint64& stringByteBudget);

    qsizetype GetCount() const { return static_cast<qsizetype>(m_records.size()); }

    WORD m_format = 0;
    WORD m_count = 0;
    WORD m_stringOffset = 0;   // from the start of the table
    std::vector<CFontNameRecord> m_records;
    QStringList m_strings;     // one per record
};
