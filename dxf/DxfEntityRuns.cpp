#include "dxf/DxfEntityRuns.h"

#include "dxf/CDxfFile.h"
#include "dxf/DxfModel.h"
#include "dxf/DxfModelReader.h"
#include "platform/ParallelRuns.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

// Where a group starts in the bytes read, and how many groups come before it.
struct GroupPlace {
    qsizetype offset = 0;
    qint64 groups = 0;
};

// The 0 groups of the entities and the section's 0/ENDSEC, found by reading
// the lines as the group reader does: a line ends at LF, a CR before it is
// not part of it, a line longer than the reader takes ends the search.
struct SectionPlaces {
    std::vector<GroupPlace> entities;
    GroupPlace end;
    bool ended = false;
};

SectionPlaces FindPlaces(const char* data, qsizetype size)
{
    SectionPlaces places;
    qsizetype at = 0;
    auto nextLine = [&](qsizetype& lineStart, qsizetype& lineSize) {
        const void* newline = at < size ? std::memchr(data + at, '\n', static_cast<size_t>(size - at)) : nullptr;
        if (newline == nullptr) {
            return false;   // the last line, unended: the group reader decides
        }
        const qsizetype length = static_cast<const char*>(newline) - (data + at);
        if (length > CDxfFile::kMaxLineBytes) {
            return false;
        }
        lineStart = at;
        lineSize = length > 0 && data[at + length - 1] == '\r' ? length - 1 : length;
        at += length + 1;
        return true;
    };
    static constexpr char kEndSection[] = "ENDSEC";
    constexpr qsizetype kEndSectionSize = sizeof kEndSection - 1;
    for (qint64 groups = 0;; ++groups) {
        const qsizetype groupStart = at;
        qsizetype codeStart = 0;
        qsizetype codeSize = 0;
        qsizetype valueStart = 0;
        qsizetype valueSize = 0;
        if (!nextLine(codeStart, codeSize) || !nextLine(valueStart, valueSize)) {
            return places;
        }
        if (CDxfFile::ParseGroupCode(data + codeStart, codeSize) != 0) {
            continue;
        }
        if (valueSize == kEndSectionSize && std::memcmp(data + valueStart, kEndSection, kEndSectionSize) == 0) {
            places.end = {groupStart, groups};
            places.ended = true;
            return places;
        }
        places.entities.push_back({groupStart, groups});
    }
}

// The entities of one run and whether it ended exactly where the next begins.
struct EntityRun {
    DxfModel model;
    bool read = false;
};

}  // namespace

DxfEntityRuns::Result DxfEntityRuns::Read(CDxfFile& file, DxfModel& model, size_t minimumEntities)
{
    QIODevice* device = file.Stream();
    if (device == nullptr || device->isSequential() || file.GetGroupCode() != 0 || file.IsStringValue("ENDSEC")) {
        return Result::notRead;
    }
    WorkerPool& pool = WorkerPool::Shared();
    const size_t runCount = static_cast<size_t>(std::clamp(pool.Workers() + 1, 1, ParallelRuns::DefaultThreads()));
    const quint64 start = file.GetGroupPosition();
    const quint64 resume = file.ReadPosition();
    const qint64 fileSize = device->size();
    if (runCount < 2 || start > static_cast<quint64>(std::numeric_limits<qint64>::max()) ||
        fileSize <= static_cast<qint64>(start) || fileSize - static_cast<qint64>(start) > kMaximumBytes) {
        return Result::notRead;
    }
    // Goes back to the group reader's place in the file: every way out but
    // a read whole moved the device.
    auto giveBack = [&file, resume]() {
        if (file.SeekToPosition(resume)) {
            return Result::notRead;
        }
        file.ReportReadError(CDxfFile::kAbortText);
        return Result::failedShown;
    };

    QByteArray bytes;
    try {
        bytes.resize(fileSize - static_cast<qint64>(start));
    } catch (const std::bad_alloc&) {
        return Result::notRead;
    }
    if (!device->seek(static_cast<qint64>(start))) {
        return giveBack();
    }
    const qint64 got = device->read(bytes.data(), bytes.size());
    bytes.truncate(std::max<qint64>(got, 0));
    const SectionPlaces places = FindPlaces(bytes.constData(), bytes.size());
    const qint64 linesBefore = static_cast<qint64>(file.GetLineCount()) - 2;
    if (!places.ended || places.entities.size() < std::max<size_t>(minimumEntities, runCount) ||
        linesBefore < 0 || linesBefore + 2 * (places.end.groups + 1) > std::numeric_limits<int>::max()) {
        return giveBack();
    }

    // Runs of about equal numbers of entities, each read from its first 0
    // group up to the first 0 group of the next (the last up to ENDSEC).
    const size_t entityCount = places.entities.size();
    auto runBegin = [&](size_t run) { return places.entities[entityCount * run / runCount].offset; };
    auto runEnd = [&](size_t run) { return run + 1 < runCount ? runBegin(run + 1) : places.end.offset; };
    std::vector<EntityRun> runs(runCount);
    const QByteArray encoding = file.GetTextEncoding();
    ParallelRuns::Split(
        runCount,
        [&](size_t, size_t first, size_t last) {
            for (size_t run = first; run < last; ++run) {
                const qsizetype begin = runBegin(run);
                // The run's reader sees the bytes from its first entity to
                // the end, so that its last entity reads on as it would in
                // the whole file, and where it stops can be checked.
                QByteArray from = QByteArray::fromRawData(bytes.constData() + begin, bytes.size() - begin);
                QBuffer buffer(&from);
                buffer.open(QIODevice::ReadOnly);
                CDxfFile part(&buffer);
                part.SetTextEncoding(encoding);
                part.KeepReadErrorsQuiet();
                try {
                    runs[run].read =
                        part.ReadGroup() &&
                        DxfModelReader(part, runs[run].model).ReadEntitiesUpTo(static_cast<quint64>(runEnd(run) - begin)) &&
                        !part.HasShownReadError();
                } catch (...) {
                    runs[run].read = false;
                }
            }
        },
        2, static_cast<int>(runCount));
    if (!std::all_of(runs.begin(), runs.end(), [](const EntityRun& run) { return run.read; })) {
        return giveBack();
    }

    // The group reader takes over at the section's 0/ENDSEC.
    file.SetLineCount(static_cast<int>(linesBefore + 2 * places.end.groups));
    if (!file.SeekToPosition(start + static_cast<quint64>(places.end.offset)) || !file.ReadGroup() ||
        file.GetGroupCode() != 0 || !file.IsStringValue("ENDSEC")) {
        // The file changed while it was read.
        file.ReportReadError(CDxfFile::kAbortText);
        return Result::failedShown;
    }
    model.entities.reserve(model.entities.size() + entityCount);
    for (EntityRun& run : runs) {
        std::move(run.model.entities.begin(), run.model.entities.end(), std::back_inserter(model.entities));
        for (auto skipped = run.model.skipped.cbegin(); skipped != run.model.skipped.cend(); ++skipped) {
            model.skipped[skipped.key()] += skipped.value();
        }
    }
    return Result::read;
}
