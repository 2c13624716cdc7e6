/*
 * Turns the bytes of a font file into lists that run side by side: offset tables, table record
 * lists and naming tables. ReadFontFile loads the file, ParseFontData tells a collection from a
 * single font, and ReadOffsetTable adds one font to the lists. The name budgets are shared by the
 * fonts read and shrink from one to the next, so ResetFontData has to run between files. An index
 * given to GetNameTable stands for a font only while GetFontCount does not give -1.
 */
#include "pdf/fonts/CQztFontInfo.h"

#include "pdf/fonts/FontBytes.h"
#include "platform/CException.h"
#include "platform/Messages.h"

#include <QFile>

VRD_IMPLEMENT_DYNCREATE(CQztFontInfo, CObject)

BOOL CQztFontInfo::ReadFontFile(const QString& path)
{
    if (path.isEmpty()) {
        throw CInvalidArgException(QStringLiteral("フォントファイルのパスがありません"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::ShowMessage(QStringLiteral("エラーのためファイルをオープンできません: ") + file.errorString());
        return FALSE;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        Messages::ShowMessage(file.errorString(), Messages::Icon::Information, Messages::Buttons::Ok,
                              QStringLiteral("Error"));
        return FALSE;
    }
    // An empty file is no error: nothing is parsed and the call still gives TRUE.
    if (!bytes.isEmpty()) {
        ParseFontData(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    }
    return TRUE;
}

void CQztFontInfo::ParseFontData(const uchar* data, qint64 size)
{
    if (data == nullptr || size <= 0) {
        return;
    }
    // Fits comes first so that memcmp does not read past an image shorter than four bytes.
    if (FontBytes::Fits(size, 0, 4) && std::memcmp(data, "ttcf", 4) == 0) {
        auto header = std::make_unique<CFontTTCHeader>();
        if (!header->Read(data, size)) {
            return;
        }
        m_header = std::move(header);
        for (DWORD offset : m_header->m_offsets) {
            ReadOffsetTable(data, size, offset);
        }
        return;
    }
    ReadOffsetTable(data, size, 0);
}

BOOL CQztFontInfo::ReadOffsetTable(const uchar* data, qint64 size, qint64 offset)
{
    CFontOffsetTable offsetTable;
    // The count is limited here, before it sizes the vector of records below.
    if (!offsetTable.Read(data, size, offset) || offsetTable.m_numTables > kMaxTablesPerFont) {
        return FALSE;
    }
    const qint64 recordsStart = offset + CFontOffsetTable::kSize;
    if (!FontBytes::Fits(size, recordsStart, offsetTable.m_numTables * CFontTableRecord::kSize)) {
        return FALSE;
    }
    std::vector<CFontTableRecord> records(offsetTable.m_numTables);
    for (qint64 i = 0; i < offsetTable.m_numTables; ++i) {
        records[static_cast<size_t>(i)].Read(data, size, recordsStart + i * CFontTableRecord::kSize);
    }
    std::unique_ptr<CFontNameTable> nameTable;
    for (const CFontTableRecord& record : records) {
        if (record.HasTag("name")) {
            nameTable = std::make_unique<CFontNameTable>();
            // Budgets are taken off only when the whole font is kept.
            qint64 recordBudget = m_recordBudget;
            qint64 stringByteBudget = m_stringByteBudget;
            if (!nameTable->Read(data, size, record.m_offset, record.m_length, recordBudget, stringByteBudget)) {
                return FALSE;
            }
            m_recordBudget = recordBudget;
            m_stringByteBudget = stringByteBudget;
            break;
        }
    }
    // The lists grow only after the last point of failure, so a skipped font leaves no half entry.
    // A font without a "name" record still joins the first two lists, which puts m_nameTables one
    // behind.
    m_offsetTables.push_back(offsetTable);
    m_tableRecordLists.push_back(std::move(records));
    if (nameTable) {
        m_nameTables.push_back(std::move(nameTable));
    }
    return TRUE;
}

void CQztFontInfo::ResetFontData()
{
    m_header.reset();
    m_offsetTables.clear();
    m_tableRecordLists.clear();
    m_nameTables.clear();
    m_recordBudget = kMaxNameRecordsPerFile;
    m_stringByteBudget = kMaxNameStringBytesPerFile;
}

int CQztFontInfo::GetFontCount() const
{
    // Three fonts of which one has no naming table give sizes 3, 3 and 2, hence -1: an index could
    // then reach another font's names.
    if (m_offsetTables.size() != m_tableRecordLists.size() || m_offsetTables.size() != m_nameTables.size()) {
        return -1;
    }
    return static_cast<int>(m_offsetTables.size());
}

const CFontNameTable* CQztFontInfo::GetNameTable(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_nameTables.size()) {
        return nullptr;
    }
    return m_nameTables[static_cast<size_t>(index)].get();
}
