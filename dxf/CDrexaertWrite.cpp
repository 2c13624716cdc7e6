// Writing the model: HEADER, TABLES, BLOCKS (each block's entities after
// its BLOCK record), ENTITIES, OBJECTS and the closing EOF. Nothing after a
// failed group is written: a file with a hole in it would read as other
// records, so the caller abandons it.

#include "dxf/CDrexaert.h"

#include "dxf/CDxfBgnBlk.h"
#include "dxf/CDxfFile.h"
#include "platform/ParallelRuns.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace {

bool BeginSection(CDxfFile& file, const char* name)
{
    return file.WriteString(0, QStringLiteral("SECTION")) && file.WriteString(2, QString::fromLatin1(name));
}

bool EndSection(CDxfFile& file) { return file.WriteString(0, QStringLiteral("ENDSEC")) != 0; }

template <class Record>
bool WriteRange(CDxfFile& file, const std::vector<std::unique_ptr<Record>>& records, size_t begin, size_t end)
{
    for (size_t i = begin; i < end; ++i) {
        if (!records[i]->WriteDxfData(&file)) {
            return false;
        }
    }
    return true;
}

// A list shorter than this is written on the calling thread.
constexpr size_t kThreadedMinimum = 4096;
// Records of one batch: each batch is cut into runs formatted at once, and
// a batch's bytes are written while the next batch is formatted. Bounds the
// memory the formatted text takes (some 170 bytes a record, two batches).
constexpr size_t kRecordsPerBatch = 16384;

// One run of a batch: the records [begin, end) formatted into bytes of their
// own. Its stream is kept for every batch, so its bytes reuse their room.
struct FormatRun {
    CDxfFile collector{CDxfFile::Collecting{}};
    bool written = true;
    std::exception_ptr failure;
    WorkerPool::JobHandle job;
};

template <class Record>
void FormatRange(FormatRun& run, const std::vector<std::unique_ptr<Record>>& records, size_t begin, size_t end)
{
    try {
        run.written = WriteRange(run.collector, records, begin, end);
    } catch (...) {
        run.failure = std::current_exception();
    }
}

// Writes the records in order. A long list is formatted in batches, each cut
// into runs formatted on the worker pool into bytes of their own, which are
// then written in the runs' order: the same bytes as written one by one.
// While a batch's bytes go to the file the next batch is formatted. Records
// only read themselves while writing. A run stops at its first record that
// fails; the runs are taken in order up to the first that failed, so the
// file holds what the calls one by one would have written, and that failure
// (FALSE or its exception) is the result.
template <class Record>
bool WriteAll(CDxfFile& file, const std::vector<std::unique_ptr<Record>>& records)
{
    if (records.size() < kThreadedMinimum) {
        return WriteRange(file, records, 0, records.size());
    }
    WorkerPool& pool = WorkerPool::Shared();
    // One run for each worker and one the calling thread takes over while
    // it waits: runs beyond those would only queue.
    const size_t runCount = static_cast<size_t>(std::clamp(pool.Workers() + 1, 1, ParallelRuns::DefaultThreads()));
    std::vector<FormatRun> batches[2] = {std::vector<FormatRun>(runCount), std::vector<FormatRun>(runCount)};
    // Every queued run is joined before the runs go, whatever is thrown.
    struct JoinAll {
        std::vector<FormatRun>* batches;
        ~JoinAll()
        {
            for (int b = 0; b < 2; ++b) {
                for (FormatRun& run : batches[b]) {
                    if (run.job) {
                        run.job->Join();
                    }
                }
            }
        }
    } joinAll{batches};
    auto start = [&](std::vector<FormatRun>& runs, size_t first) {
        const size_t count = std::min(kRecordsPerBatch, records.size() - first);
        for (size_t r = 0; r < runCount; ++r) {
            const size_t begin = first + count * r / runCount;
            const size_t end = first + count * (r + 1) / runCount;
            FormatRun& run = runs[r];
            run.job = pool.Submit([&records, &run, begin, end] { FormatRange(run, records, begin, end); });
        }
    };
    start(batches[0], 0);
    for (size_t first = 0, batch = 0; first < records.size(); first += kRecordsPerBatch, batch ^= 1) {
        std::vector<FormatRun>& runs = batches[batch];
        // Last first: a run no worker has taken yet is formatted here, the
        // earlier ones are the likelier to be taken already.
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            run->job->Join();
            run->job.reset();
        }
        if (first + kRecordsPerBatch < records.size()) {
            start(batches[batch ^ 1], first + kRecordsPerBatch);
        }
        for (FormatRun& run : runs) {
            const bool bytesWritten = file.WriteFormatted(run.collector.CollectedWrites()) != 0;
            run.collector.ClearWrites();
            if (run.failure) {
                std::rethrow_exception(run.failure);
            }
            if (!bytesWritten || !run.written) {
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

    if (!BeginSection(file, "ENTITIES") || !WriteAll(file, m_model.entities) || !EndSection(file)) {
        return FALSE;
    }
    if (!BeginSection(file, "OBJECTS") || !WriteAll(file, m_model.objects) || !EndSection(file)) {
        return FALSE;
    }
    return file.WriteString(0, QStringLiteral("EOF")) && file.FlushWrites() ? TRUE : FALSE;
}
