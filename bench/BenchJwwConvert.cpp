// Converts the records of a JWW drawing of 100,000 lines and 10,000 texts
// into figure elements, as an open does into the document's maps, and
// prints the time of the conversion and its peak memory per element. Then
// the same drawing is written to a file and read back whole (file read and
// conversion) for a second figure. Usage: bench_jww_convert [lines] [texts].
//
// Peak memory is the process's high-water mark (VmHWM) above its resident
// size just before the step (records already built for the conversion,
// nothing for the file read); the mark is reset between the steps through
// /proc/self/clear_refs.

#include "jww/CWallinert.h"
#include "jww/records/CDataMoji.h"
#include "jww/records/CDataSen.h"
#include "platform/CArchive.h"
#include "bench/ProcStatus.h"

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
    CDrawLayerMap layers;
    UINT nextId = 1;

    void HandTo(CWallinert& converter)
    {
        converter.SetDrawDataMap(&lines);
        converter.SetDrawDataMap(&texts);
        converter.SetLayerTable(&layers);
        converter.SetDrawDataID(&nextId);
    }
    qsizetype Elements() const { return lines.GetCount() + texts.GetCount(); }
};

// Lines in a grid over the 16 layers of two groups (no line of JWW line
// type 9, which would not be imported), texts with Japanese strings.
void Fill(CWallinert& converter, int lines, int texts)
{
    JwwHeader header;
    header.sheetSize = 3;
    for (JwwLayerGroup& group : header.groups) {
        group.scale = 100.0;
        group.state = 2;
    }
    converter.SetJwwHeader(header);
    for (int i = 0; i < lines; ++i) {
        auto line = std::make_unique<CDataSen>();
        line->m_penStyle = 1 + i % 8;
        line->m_penColor = 1 + i % 9;
        line->m_layer = i % 16;
        line->m_layerGroup = i % 2;
        line->m_startX = (i % 1000) * 1.25;
        line->m_startY = (i / 1000) * 0.75;
        line->m_endX = line->m_startX + 10.5;
        line->m_endY = line->m_startY - 0.5;
        converter.AppendRecord(std::move(line));
    }
    for (int i = 0; i < texts; ++i) {
        auto text = std::make_unique<CDataMoji>();
        text->m_penColor = 2;
        text->m_layer = i % 16;
        text->m_ownWidth = 1;
        text->m_startX = (i % 100) * 12.0;
        text->m_startY = (i / 100) * 6.0;
        text->m_endX = text->m_startX + 10.0;
        text->m_endY = text->m_startY;
        text->m_kind = 1 + i % 10;
        text->m_sizeX = text->m_sizeY = 3.0;
        text->m_fontName = QStringLiteral("ＭＳ ゴシック");
        text->m_text = QStringLiteral("洋室 %1 号").arg(i);
        converter.AppendRecord(std::move(text));
    }
}

struct Step {
    double seconds = 0;
    long peakKb = 0;
    qsizetype elements = 0;
};

// The first run hands the freed heap back to the system before it starts,
// so that its peak counts every page the conversion touches.
Step ConvertOnce(int lines, int texts, bool first)
{
    Converter converter;
    Fill(converter, lines, texts);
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

void WriteFile(const QString& path, int lines, int texts)
{
    CWallinert converter;
    Fill(converter, lines, texts);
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
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int texts = argc > 2 ? std::atoi(argv[2]) : 10000;
    constexpr int kRuns = 5;

    Step convert = ConvertOnce(lines, texts, true);
    const long convertPeakKb = convert.peakKb;
    const double firstSeconds = convert.seconds;
    for (int run = 1; run < kRuns; ++run) {
        convert.seconds = std::min(convert.seconds, ConvertOnce(lines, texts, false).seconds);
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.jww"));
    WriteFile(path, lines, texts);
    Step read = ReadOnce(path);
    const long readPeakKb = read.peakKb;
    for (int run = 1; run < kRuns; ++run) {
        read.seconds = std::min(read.seconds, ReadOnce(path).seconds);
    }

    const double elements = static_cast<double>(convert.elements);
    std::printf("JWW drawing of %d lines and %d texts: %lld elements\n", lines, texts,
                static_cast<long long>(convert.elements));
    std::printf("records to elements: first run %.3f s (fresh heap), best of %d %.3f s, peak %.0f bytes per element\n",
                firstSeconds, kRuns, convert.seconds, convertPeakKb * 1024.0 / elements);
    std::printf("file read and conversion (best of %d): %.3f s, peak %.0f bytes per element (records included)\n",
                kRuns, read.seconds, readPeakKb * 1024.0 / std::max(1.0, static_cast<double>(read.elements)));
    return convert.elements == lines + texts && read.elements == lines + texts ? 0 : 1;
}
