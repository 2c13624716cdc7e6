// Converts the records of a JWW drawing of 100,000 lines and 10,000 texts
// into figure elements, as an open does into the document's maps, and
// prints the time of the conversion and its peak memory per element. Then
// the same drawing is written to a file and read back whole (file read and
// conversion) for a second figure. Usage: bench_jww_convert [lines] [texts] [blocks]; blocks
// is a number of symbols of four lines, each defined once and placed once
// (none by default), so that every insert looks up its definition.
//
// Peak memory is the process's high-water mark (VmHWM) above its resident
// size just before the step (records already built for the conversion,
// nothing for the file read); the mark is reset between the steps through
// /proc/self/clear_refs.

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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void ResetPeak()
{
    if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

// Reaches the conversion step alone.
struct Converter : CWallinert {
    using CWallinert::ConvertJwwToVrd;
};

// The maps of a document that the conversion fills.
struct Maps {
    CWallinert::ElementMap<CDSline> lines;
    CWallinert::ElementMap<CJChar> texts;
    CWallinert::ElementMap<CCompFigure> compounds;
    CDrawLayerMap layers;
    UINT nextId = 1;

    void HandTo(CWallinert& converter)
    {
        converter.SetDrawDataMap(&lines);
        converter.SetDrawDataMap(&texts);
        converter.SetDrawDataMap(&compounds);
        converter.SetLayerTable(&layers);
        converter.SetDrawDataID(&nextId);
    }
    qsizetype Elements() const { return lines.GetCount() + texts.GetCount() + compounds.GetCount(); }
};

// The floor plan's records under a header of group scale 100 on an A3 sheet.
void Fill(CWallinert& converter, int lines, int texts, int blocks)
{
    JwwHeader header;
    header.sheetSize = 3;
    for (JwwLayerGroup& group : header.groups) {
        group.scale = 100.0;
        group.state = 2;
    }
    converter.SetJwwHeader(header);
    AppendFloorPlanRecords(converter, lines, texts);
    AppendBlockRecords(converter, blocks);
}

struct Step {
    double seconds = 0;
    long peakKb = 0;
    qsizetype elements = 0;
};

// The first run hands the freed heap back to the system before it starts,
// so that its peak counts every page the conversion touches.
Step ConvertOnce(int lines, int texts, int blocks, bool first)
{
    Converter converter;
    Fill(converter, lines, texts, blocks);
    Maps maps;
    maps.HandTo(converter);
    if (first) {
        malloc_trim(0);
    }
    ResetPeak();
    const long before = StatusKb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    converter.ConvertJwwToVrd();
    Step step;
    step.seconds = timer.nsecsElapsed() / 1e9;
    step.peakKb = StatusKb("VmHWM:") - before;
    step.elements = maps.Elements();
    return step;
}

void WriteFile(const QString& path, int lines, int texts, int blocks)
{
    CWallinert converter;
    Fill(converter, lines, texts, blocks);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    CArchive ar(&out, CArchive::store);
    converter.WriteJwwFile(ar);
    ar.Close();
}

// The written file holds records only; reading it converts them.
Step ReadOnce(const QString& path)
{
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
    Step step;
    {
        CWallinert converter;
        Maps maps;
        maps.HandTo(converter);
        CArchive ar(&in, CArchive::load);
        converter.ReadJwwFile(ar);
        ar.Close();
        step.seconds = timer.nsecsElapsed() / 1e9;
        step.peakKb = StatusKb("VmHWM:") - before;
        step.elements = maps.Elements();
    }
    return step;
}

}  // namespace

// Each step runs five times; the figures are the first run's and the
// fastest run's time (the others differ by what else the machine is doing
// and by the heap the runs before left), the memory is the first run's.
int main(int argc, char** argv)
{
    HeapTuning::RestartWithHugePages(argv);
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int texts = argc > 2 ? std::atoi(argv[2]) : 10000;
    const int blocks = argc > 3 ? std::atoi(argv[3]) : 0;
    constexpr int kRuns = 5;

    Step convert = ConvertOnce(lines, texts, blocks, true);
    const long convertPeakKb = convert.peakKb;
    const double firstSeconds = convert.seconds;
    for (int run = 1; run < kRuns; ++run) {
        convert.seconds = std::min(convert.seconds, ConvertOnce(lines, texts, blocks, false).seconds);
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.jww"));
    WriteFile(path, lines, texts, blocks);
    Step read = ReadOnce(path);
    const long readPeakKb = read.peakKb;
    for (int run = 1; run < kRuns; ++run) {
        read.seconds = std::min(read.seconds, ReadOnce(path).seconds);
    }

    const double elements = static_cast<double>(convert.elements);
    std::printf("JWW drawing of %d lines, %d texts and %d placed blocks: %lld elements\n", lines, texts, blocks,
                static_cast<long long>(convert.elements));
    std::printf("records to elements: first run %.3f s (fresh heap), best of %d %.3f s, peak %.0f bytes per element\n",
                firstSeconds, kRuns, convert.seconds, convertPeakKb * 1024.0 / elements);
    std::printf("file read and conversion (best of %d): %.3f s, peak %.0f bytes per element (records included)\n",
                kRuns, read.seconds, readPeakKb * 1024.0 / std::max(1.0, static_cast<double>(read.elements)));
    // A placed block is a compound figure and its four lines.
    const qsizetype expected = lines + texts + 5LL * blocks;
    return convert.elements == expected && read.elements == expected ? 0 : 1;
}
