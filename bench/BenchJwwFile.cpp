// Writes and reads a JWW file of 100,000 lines and 10,000 texts through the
// converter (the write from records; the read converts the records into the
// converter's own element maps as well, bench_jww_convert times that step
// alone), and prints the time of each direction and the peak memory it took
// per record. Usage:
// bench_jww_file [lines] [texts]. The file goes to a temporary folder.
//
// Peak memory is the process's high-water mark (VmHWM) above its resident
// size before the step; the mark is reset between the steps through
// /proc/self/clear_refs, and the heap freed by the write is handed back to
// the system first, so that the read cannot reuse it unseen.

#include "jww/CWallinert.h"
#include "platform/CArchive.h"
#include "bench/JwwBenchRecords.h"
#include "bench/ProcStatus.h"
#include "platform/HeapTuning.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

void ResetPeak()
{
    if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

struct Step {
    double seconds = 0;
    long peakKb = 0;
};

// One write of a converter filled with the records; returns the time of
// the write itself and the peak above the resident size before filling.
Step WriteOnce(const QString& path, int lines, int texts)
{
    Step step;
    ResetPeak();
    const long before = StatusKb("VmRSS:");
    CWallinert converter;
    AppendFloorPlanRecords(converter, lines, texts);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    QElapsedTimer timer;
    timer.start();
    CArchive ar(&out, CArchive::store);
    converter.WriteJwwFile(ar);
    ar.Close();
    out.close();
    step.seconds = timer.nsecsElapsed() / 1e9;
    step.peakKb = StatusKb("VmHWM:") - before;
    return step;
}

// One read into a new converter; returns its time and peak, and the
// records read.
Step ReadOnce(const QString& path, qsizetype* recordsRead)
{
    Step step;
    malloc_trim(0);
    ResetPeak();
    const long before = StatusKb("VmRSS:");
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    QElapsedTimer timer;
    timer.start();
    CWallinert converter;
    CArchive ar(&in, CArchive::load);
    converter.ReadJwwFile(ar);
    ar.Close();
    step.seconds = timer.nsecsElapsed() / 1e9;
    step.peakKb = StatusKb("VmHWM:") - before;
    *recordsRead = converter.GetRecordList().GetSize();
    return step;
}

}  // namespace

// Each direction runs five times; the fastest run is the figure (the
// others differ only by what else the machine is doing), the memory is
// that of the first run.
int main(int argc, char** argv)
{
    HeapTuning::RestartWithHugePages(argv);
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int texts = argc > 2 ? std::atoi(argv[2]) : 10000;
    const double records = static_cast<double>(lines + texts);
    constexpr int kRuns = 5;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.jww"));

    Step write = WriteOnce(path, lines, texts);
    const long writePeakKb = write.peakKb;
    for (int run = 1; run < kRuns; ++run) {
        write.seconds = std::min(write.seconds, WriteOnce(path, lines, texts).seconds);
    }
    qsizetype recordsRead = 0;
    Step read = ReadOnce(path, &recordsRead);
    const long readPeakKb = read.peakKb;
    for (int run = 1; run < kRuns; ++run) {
        read.seconds = std::min(read.seconds, ReadOnce(path, &recordsRead).seconds);
    }

    std::printf("JWW file of %d lines and %d texts: %lld bytes, %lld records read back\n", lines, texts,
                static_cast<long long>(QFile(path).size()), static_cast<long long>(recordsRead));
    std::printf("write (best of %d): %.3f s, peak %.0f bytes per record (records built, then written)\n", kRuns,
                write.seconds, writePeakKb * 1024.0 / records);
    std::printf("read (best of %d): %.3f s, peak %.0f bytes per record\n", kRuns, read.seconds,
                readPeakKb * 1024.0 / records);
    return recordsRead == lines + texts ? 0 : 1;
}
