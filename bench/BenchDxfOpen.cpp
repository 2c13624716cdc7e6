// Opens a DXF drawing through the document's own open path, as the program
// and drawing-probe do, and prints the time to a drawing ready to paint
// (draw elements built), the model read alone, the conversion into a
// content alone, the commit (the rest), the peak resident memory and the
// time to save the opened drawing as DXF again. The drawing comes from
// bench/make_dxf_bench.py (200,000 entities, about 32 MB).
// Usage: bench_dxf_open FILE.dxf. Targets (release): total under 0.5 s, peak
// under 500 MiB, save under 0.5 s.

#include "core/document/CVrdDoc.h"
#include "core/document/DocArchive.h"
#include "core/document/DrawingContent.h"
#include "core/document/StartupTables.h"
#include "dxf/CDrexaert.h"
#include "figures/codes/CDrawCode.h"
#include "platform/Profile.h"
#include "bench/ProcStatus.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// The thread's processor time: on a shared machine the wall-clock time also
// counts the time other processes ran.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_dxf_open FILE.dxf\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    Profile::MemoryProfile profile;
    StartupTables::Initialize();

    QElapsedTimer timer;
    auto* doc = new CVrdDoc;
    timer.start();
    const bool opened = doc->OnOpenDocument(path);
    const double totalSeconds = timer.nsecsElapsed() / 1e9;
    const long peakKb = StatusKb("VmHWM:");
    qsizetype elements = 0;
    for (qsizetype count : DocArchive::CountsByKind(doc->Stores())) {
        elements += count;
    }
    // Saved as DXF through the document, as Save As does.
    QTemporaryDir saveDir;
    timer.restart();
    const double saveCpuStart = CpuSeconds();
    const bool saved = opened && doc->OnSaveDocument(saveDir.filePath(QStringLiteral("saved.dxf")));
    const double saveSeconds = timer.nsecsElapsed() / 1e9;
    const double saveCpuSeconds = CpuSeconds() - saveCpuStart;
    delete doc;

    // The model read alone, then read and converted into a content, both
    // after the open so they do not raise the peak above.
    double readSeconds = -1.0;
    double convertSeconds = -1.0;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        timer.restart();
        CDrexaert converter(file);
        converter.ReadDxfFile();
        readSeconds = timer.nsecsElapsed() / 1e9;
        DrawingContent content;
        CDrawCode::c_pCode->LayerTable(content.layers);
        timer.restart();
        converter.SetDrawingPaper(&content.paper);
        converter.SetDrawDataID(&content.nextId);
        converter.SetLayerTable(&content.layers);
        content.stores.ForEachMap([&converter]<class T>(ElementMap<T>& map) {
            if constexpr (CDrexaert::kTakesMap<T>) {
                converter.SetDrawDataMap(&map);
            }
        });
        converter.ConvertDxfToVrd();
        convertSeconds = timer.nsecsElapsed() / 1e9;
    }

    std::printf("opened %d, %lld elements\n", opened, static_cast<long long>(elements));
    std::printf("read     %.3f s\n", readSeconds);
    std::printf("convert  %.3f s (entities into a content)\n", convertSeconds);
    std::printf("commit   %.3f s (open minus both: tables, draw elements)\n",
                totalSeconds - readSeconds - convertSeconds);
    std::printf("total    %.3f s (target < 0.5)\n", totalSeconds);
    std::printf("peak     %.1f MiB (target < 500)\n", peakKb / 1024.0);
    std::printf("save     %.3f s, %.3f s processor time (saved %d, target < 0.5)\n", saveSeconds, saveCpuSeconds,
                saved);
    return opened && saved ? 0 : 1;
}
