// Reads the group-code stream of a generated DXF file and prints the
// throughput and the process's peak memory, then reads the file into a
// DxfModel and prints its time beside the stream's and the memory the model
// holds beside the file size. Usage: bench_dxf_stream [MB] (default 50). The
// file is written with CDxfFile into a temporary folder.

#include "dxf/CDxfFile.h"
#include "dxf/DxfModel.h"
#include "dxf/DxfModelReader.h"
#include "bench/ProcStatus.h"
#include "platform/HeapTuning.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <cstring>

namespace {

long PeakRssKb() { return StatusKb("VmHWM:"); }

// Reads the file into a model; the time in seconds, the entities read and
// the resident memory the model holds in KiB.
struct ModelPass {
    double seconds = 0;
    size_t entities = 0;
    long heldKb = 0;
};

ModelPass ReadModel(const QString& path)
{
    ModelPass pass;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        return pass;
    }
    malloc_trim(0);
    const long before = StatusKb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    auto model = std::make_unique<DxfModel>();
    CDxfFile file(&in);
    DxfModelReader(file, *model).Read();
    pass.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    pass.entities = model->entities.size();
    pass.heldKb = StatusKb("VmRSS:") - before;
    return pass;
}

// A drawing of lines, circles and texts, as an exporter writes them.
qint64 Generate(const QString& path, qint64 targetBytes)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        return -1;
    }
    CDxfFile file(&out);
    file.WriteString(0, "SECTION");
    file.WriteString(2, "ENTITIES");
    for (int i = 0; out.pos() < targetBytes; ++i) {
        const double x = (i % 1000) * 1.25;
        const double y = (i / 1000) * 0.75;
        file.WriteString(0, (i % 3 == 0) ? "LINE" : (i % 3 == 1) ? "CIRCLE" : "TEXT");
        file.WriteString(5, QString::number(i + 32, 16).toUpper());
        file.WriteString(100, "AcDbEntity");
        file.WriteString(8, (i % 7 == 0) ? QStringLiteral("壁") : QStringLiteral("0"));
        file.WriteInt(62, i % 256);
        file.WriteReal(10, x);
        file.WriteReal(20, y);
        file.WriteReal(30, 0.0);
        file.WriteReal(11, x + 10.5);
        file.WriteReal(21, y - 0.5);
        file.WriteString(1, QStringLiteral("TEXT %1").arg(i));
    }
    file.WriteString(0, "ENDSEC");
    file.WriteString(0, "EOF");
    return out.pos();
}

struct Pass {
    qint64 groups = 0;
    double checksum = 0;
    double seconds = 0;
};

// kind: 0 reads groups only; 1 also takes every value by its kind.
Pass ReadAll(const QString& path, int kind)
{
    Pass pass;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        return pass;
    }
    QElapsedTimer timer;
    timer.start();
    CDxfFile file(&in);
    while (file.ReadGroup()) {
        ++pass.groups;
        if (kind == 0) {
            pass.checksum += file.GetGroupCode();
            continue;
        }
        LONG integer = 0;
        double real = 0;
        if (file.GetRealValue(real)) {
            pass.checksum += real;
        } else if (file.GetIntValue(integer)) {
            pass.checksum += integer;
        } else {
            pass.checksum += static_cast<double>(file.GetStringValue().size());
        }
    }
    pass.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    return pass;
}

}  // namespace

int main(int argc, char** argv)
{
    HeapTuning::RestartWithHugePages(argv);
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? std::max(1L, std::strtol(argv[1], nullptr, 10)) : 50;
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString path = folder.filePath("bench.dxf");
    QElapsedTimer timer;
    timer.start();
    const qint64 bytes = Generate(path, megabytes * 1024 * 1024);
    const double writeSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    if (bytes <= 0) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    const double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
    std::printf("file: %.1f MB, written in %.2f s (%.0f MB/s)\n", mb, writeSeconds, mb / writeSeconds);
    const long rssBeforeKb = PeakRssKb();
    const char* names[] = {"groups only", "groups and values"};
    double streamSeconds = 0;
    for (int kind = 0; kind < 2; ++kind) {
        const Pass pass = ReadAll(path, kind);
        streamSeconds = pass.seconds;
        std::printf("read (%s): %lld groups in %.3f s = %.0f MB/s (checksum %.0f)\n", names[kind],
                    static_cast<long long>(pass.groups), pass.seconds, mb / pass.seconds, pass.checksum);
    }
    const ModelPass model = ReadModel(path);
    std::printf("model: %zu entities in %.3f s = %.2f x the stream's time (target < 2); holds %.1f MB = %.2f x "
                "file size (target < 1.5)\n",
                model.entities, model.seconds, model.seconds / streamSeconds, model.heldKb / 1024.0,
                (model.heldKb / 1024.0) / mb);
    const long peakKb = PeakRssKb();
    std::printf("peak RSS (VmHWM): %.1f MB (%.1f MB before reading); %.2f x file size\n", peakKb / 1024.0,
                rssBeforeKb / 1024.0, (peakKb / 1024.0) / mb);
    return 0;
}
