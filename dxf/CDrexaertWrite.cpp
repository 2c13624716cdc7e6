// Writing the model: HEADER, TABLES, BLOCKS (each block's entities after
// its BLOCK record), ENTITIES, OBJECTS and the closing EOF. Nothing after a
// failed group is written: a file with a hole in it would read as other
// records, so the caller abandons it. The entities of a large drawing are
// formatted on threads, each into a buffer of its own, written in order.

#include "dxf/CDrexaert.h"

#include "dxf/CDxfBgnBlk.h"
#include "dxf/CDxfFile.h"

#include "platform/ParallelRuns.h"

#include <QBuffer>

#include <algorithm>

namespace {

// Fewer entities than this are formatted on the calling thread alone: the
// threads would cost more than they save.
constexpr size_t kThreadedMinimum = 8192;
constexpr int kMaxWriteThreads = 8;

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

// Formats records [begin, end) into `bytes`; false when one of them cannot
// be written (a value holding a line break).
template <class Record>
bool FormatRun(const std::vector<std::unique_ptr<Record>>& records, size_t begin, size_t end, QByteArray& bytes)
{
    bytes.clear();
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    CDxfFile run(&device);
    run.BeginBufferedWrites();
    for (size_t i = begin; i < end; ++i) {
        if (!records[i]->WriteDxfData(&run)) {
            return false;
        }
    }
    return run.FlushWrites() != 0;
}

// WriteAll with the records formatted on threads, a wave of runs at a time
// (one run per thread), each wave's runs written in order: the same bytes
// as WriteAll, and at most a wave of them held at once. A wave in which a
// record cannot be written is written again the plain way, which writes
// what WriteAll would have written up to that record.
template <class Record>
bool WriteAllOnThreads(CDxfFile& file, const std::vector<std::unique_ptr<Record>>& records, int threadsAsked,
                       int runAsked)
{
    const bool automatic = threadsAsked <= 0;
    const int threads = std::min(automatic ? ParallelRuns::DefaultThreads() : threadsAsked, kMaxWriteThreads);
    const size_t run = static_cast<size_t>(std::max(runAsked, 1));
    if (threads < 2 || (automatic && records.size() < kThreadedMinimum)) {
        return WriteAll(file, records);
    }
    std::vector<QByteArray> runs(static_cast<size_t>(threads));
    std::vector<char> formatted(runs.size(), 0);
    const size_t waveSize = runs.size() * run;
    for (size_t wave = 0; wave < records.size(); wave += waveSize) {
        const size_t waveEnd = std::min(records.size(), wave + waveSize);
        std::fill(formatted.begin(), formatted.end(), 0);
        std::for_each(runs.begin(), runs.end(), [](QByteArray& bytes) { bytes.clear(); });
        ParallelRuns::Split(
            waveEnd - wave,
            [&](size_t index, size_t begin, size_t end) {
                formatted[index] = FormatRun(records, wave + begin, wave + end, runs[index]) ? 1 : 0;
            },
            1, threads);
        const size_t used = std::min(runs.size(), waveEnd - wave);
        if (std::find(formatted.begin(), formatted.begin() + static_cast<std::ptrdiff_t>(used), 0) !=
            formatted.begin() + static_cast<std::ptrdiff_t>(used)) {
            for (size_t i = wave; i < waveEnd; ++i) {
                if (!records[i]->WriteDxfData(&file)) {
                    return false;
                }
            }
            continue;
        }
        for (size_t i = 0; i < used; ++i) {
            const QByteArray& bytes = runs[i];
            if (!file.WriteFormattedGroups(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))) {
                return false;
            }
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

    if (!BeginSection(file, "ENTITIES") || !WriteAllOnThreads(file, m_model.entities, m_writeThreads, m_writeRun) ||
        !EndSection(file)) {
        return FALSE;
    }
    if (!BeginSection(file, "OBJECTS") || !WriteAll(file, m_model.objects) || !EndSection(file)) {
        return FALSE;
    }
    return file.WriteString(0, QStringLiteral("EOF")) && file.FlushWrites() ? TRUE : FALSE;
}
