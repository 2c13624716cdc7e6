#pragma once
// Reads TrueType and OpenType font files and collections for their naming
// tables: per font its offset table, its table records and its naming table.
// Only fixed records are read (no outlines). The file is hostile: a font
// whose tables, records or strings would lie past the end of the file, or
// past the budgets below, is skipped whole; the other fonts of a collection
// are still read.

#include "pdf/fonts/CFontNameTable.h"
#include "pdf/fonts/CFontOffsetTable.h"
#include "pdf/fonts/CFontTTCHeader.h"
#include "pdf/fonts/CFontTableRecord.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QString>

#include <memory>
#include <vector>

class CQztFontInfo : public CObject {
    VRD_DECLARE_DYNCREATE(CQztFontInfo)
public:
    // Tables one font may list: OpenType defines fewer than a hundred tags.
    static constexpr qint64 kMaxTablesPerFont = 1024;
    // Name records and name-string bytes of one file, all its fonts together:
    // real naming tables hold hundreds of records and tens of kilobytes, and
    // the budgets keep a hostile collection from decoding gigabytes of
    // overlapping strings.
    static constexpr qint64 kMaxNameRecordsPerFile = 1 << 16;
    static constexpr qint64 kMaxNameStringBytesPerFile = 16 << 20;

    CQztFontInfo() = default;
    CQztFontInfo(const CQztFontInfo&) = delete;
    CQztFontInfo& operator=(const CQztFontInfo&) = delete;
    ~CQztFontInfo() override = default;

    // --- Reading ---
    // Reads one file whole and parses it. A file that cannot be opened or
    // read shows a message and gives 0. An empty path throws CInvalidArgException.
    BOOL ReadFontFile(const QString& path);
    // A whole file image: a collection, or one font at offset 0.
    void ParseFontData(const uchar* data, qint64 size);
    // One font's offset table, table records and naming table; 0 when it was skipped.
    BOOL ReadOffsetTable(const uchar* data, qint64 size, qint64 offset);
    // Deletes everything read; run after each file.
    void ResetFontData();

    // --- Results ---
    // The number of fonts read when every font has a naming table, else -1.
    int GetFontCount() const;
    const CFontNameTable* GetNameTable(int index) const;
    const CFontTTCHeader* GetHeader() const { return m_header.get(); }

private:
    std::unique_ptr<CFontTTCHeader> m_header;
    std::vector<CFontOffsetTable> m_offsetTables;
    std::vector<std::vector<CFontTableRecord>> m_tableRecordLists;
    std::vector<std::unique_ptr<CFontNameTable>> m_nameTables;
    qint64 m_recordBudget = kMaxNameRecordsPerFile;
    qint64 m_stringByteBudget = kMaxNameStringBytesPerFile;
};
