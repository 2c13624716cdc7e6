// Loads and saves a native drawing of N lines (default 100,000) and takes
// an undo snapshot of it, printing the time of each step and the memory the
// loaded drawing takes (resident set before and after loading, and the
// peak). Usage: bench_native_file [LINES]. Targets on a desktop machine:
// load and save each under 0.3 s, a snapshot under 0.1 s, under 512 bytes
// of memory per line.

#include "core/document/CVrdDoc.h"
#include "figures/elements/CDSline.h"
#include "platform/Profile.h"
#include "bench/ProcStatus.h"
#include "platform/HeapTuning.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    HeapTuning::RestartWithHugePages(argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    Profile::MemoryProfile profile;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.vrd"));
    {
        CVrdDoc source;
        source.OnNewDocument();
        for (int i = 0; i < lines; ++i) {
            const double y = (i % 1000) * 0.25;
            source.AddDrawData(CDSline(i * 0.001, y, i * 0.001 + 50.0, y + 10.0, 1, 1, 1, 1, 0));
        }
        if (!source.OnSaveDocument(path)) {
            std::fprintf(stderr, "could not write the drawing\n");
            return 1;
        }
    }

    // Hand the writer's memory back, so that the loaded drawing's own shows.
    malloc_trim(0);
    const long rssBefore = StatusKb("VmRSS:");
    QElapsedTimer timer;
    auto* doc = new CVrdDoc;
    timer.start();
    const bool opened = doc->OnOpenDocument(path);
    const double loadSeconds = timer.nsecsElapsed() / 1e9;
    const long rssLoaded = StatusKb("VmRSS:");

    const QString again = dir.filePath(QStringLiteral("again.vrd"));
    timer.restart();
    const bool saved = doc->OnSaveDocument(again);
    const double saveSeconds = timer.nsecsElapsed() / 1e9;

    timer.restart();
    doc->SetUndoList();
    const double snapshotSeconds = timer.nsecsElapsed() / 1e9;
    const long rssSnapshot = StatusKb("VmRSS:");

    std::printf("lines %d, file %lld bytes, opened %d, saved %d\n", lines,
                static_cast<long long>(QFileInfo(path).size()), opened, saved);
    std::printf("load     %.3f s (target < 0.3)\n", loadSeconds);
    std::printf("save     %.3f s (target < 0.3)\n", saveSeconds);
    std::printf("snapshot %.3f s (target < 0.1)\n", snapshotSeconds);
    std::printf("loaded drawing: RSS +%ld KiB = %.0f bytes per line (target < 512); snapshot RSS +%ld KiB\n",
                rssLoaded - rssBefore, (rssLoaded - rssBefore) * 1024.0 / lines, rssSnapshot - rssLoaded);
    std::printf("peak RSS (VmHWM) %ld KiB\n", StatusKb("VmHWM:"));
    delete doc;
    return opened && saved ? 0 : 1;
}
