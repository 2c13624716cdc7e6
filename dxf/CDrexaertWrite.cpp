// Writing the model: HEADER, TABLES, BLOCKS (each block's entities after
// its BLOCK record), ENTITIES, OBJECTS and the closing EOF. Nothing after a
// failed group is written: a file with a hole in it would read as other
// records, so the caller abandons it.

#include "dxf/CDrexaert.h"

#include "dxf/CDxfBgnBlk.h"
#include "dxf/CDxfFile.h"

namespace {

bool BeginSection(CDxfFile& file, const char* name)
{
    return file.WriteString(0, QStringLiteral("SECTION")) && file.WriteString(2, QString::fromLatin1(name));
}

bool EndSection(CDxfFile& file) { return file.WriteString(0, QStringLiteral("ENDSEC")) != 0; }

template <class Record>
bool WriteAll(CDxfFile& file, const std::vector<std::unique_ptr<Record>>& records)
{
    for (const std::unique_ptr<Record>& record : records) {
        if (!record->WriteDxfData(&file)) {
            return false;
        }
    }
    return true;
}

}  // namespace

BOOL CDrexaert::WriteDxfFile()
{
    CDxfFile& file = *m_file;
    file.BeginBufferedWrites();
    QString seed;
    HandleNumberToString(static_cast<UINT>(m_nextHandle), seed);
    m_model.header.SetHandSeed(seed);
    if (!BeginSection(file, "HEADER") || !m_model.header.WriteDxfData(&file) || !EndSection(file)) {
        return FALSE;
    }

    if (!BeginSection(file, "TABLES")) {
        return FALSE;
    }
    for (const std::unique_ptr<CDxfTables>& table : m_model.tables) {
        if (!file.WriteString(0, QStringLiteral("TABLE")) || !table->WriteDxfData(&file)) {
            return FALSE;
        }
        for (const std::unique_ptr<CDxfTabItem>& item : m_model.tableItems) {
            if (item->GetTableItemName() == table->GetTablesType() && !item->WriteDxfData(&file)) {
                return FALSE;
            }
        }
        if (!file.WriteString(0, QStringLiteral("ENDTAB"))) {
            return FALSE;
        }
    }
    if (!EndSection(file)) {
        return FALSE;
    }

    if (!BeginSection(file, "BLOCKS")) {
        return FALSE;
    }
    for (const std::unique_ptr<CDxfBlocks>& block : m_model.blocks) {
        if (!block->WriteDxfData(&file)) {
            return FALSE;
        }
        const auto* begin = dynamic_cast<const CDxfBgnBlk*>(block.get());
        if (begin == nullptr) {
            continue;
        }
        const auto contents = m_model.blockEntities.find(begin->GetBlockName());
        if (contents != m_model.blockEntities.end() && !WriteAll(file, contents->second)) {
            return FALSE;
        }
    }
    if (!EndSection(file)) {
        return FALSE;
    }

    if (!BeginSection(file, "ENTITIES") || !WriteAll(file, m_model.entities) || !EndSection(file)) {
        return FALSE;
    }
    if (!BeginSection(file, "OBJECTS") || !WriteAll(file, m_model.objects) || !EndSection(file)) {
        return FALSE;
    }
    return file.WriteString(0, QStringLiteral("EOF")) && file.FlushWrites() ? TRUE : FALSE;
}
