// Opens a DXF drawing through the document's own open path, as the program
// and drawing-probe do, and prints the time to a drawing ready to paint
// (draw elements built) with its processor time and page faults, the model
// read alone, the conversion into a content alone, the open minus both (the
// open converts the entities while it reads the file, then commits),
// the peak resident memory and the time to save the opened drawing as DXF
// again. The read and the conversion alone run first in a process of their
// own, so that they meet a fresh heap as the open does: measured after the
// open, in the memory it freed, they took a third of their time within it,
// which put most of the open's page faults into the commit. The drawing comes from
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
#include "platform/HeapTuning.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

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

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The model read alone and then converted into a content, in seconds.
struct Phases {
    double readSeconds = -1.0;
    double convertSeconds = -1.0;
    // The read's processor time: steadier than its wall time on a busy machine.
    double readCpuSeconds = -1.0;
};

Phases MeasurePhases(const QString& path)
{
    Phases phases;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return phases;
    }
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = CpuSeconds();
    CDrexaert converter(file);
    converter.ReadDxfFile();
    phases.readSeconds = timer.nsecsElapsed() / 1e9;
    phases.readCpuSeconds = CpuSeconds() - cpuStart;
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
    converter.ConvertDxfToVrd(CDrexaert::EntityRecords::released);
    phases.convertSeconds = timer.nsecsElapsed() / 1e9;
    return phases;
}

// The phases measured by this program started again with --phases, which
// prints them as three numbers; -1 each when that failed.
Phases MeasurePhasesApart(const QString& path)
{
    Phases phases;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {path, QStringLiteral("--phases")});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        return phases;
    }
    const QList<QByteArray> numbers = child.readAllStandardOutput().simplified().split(' ');
    if (numbers.size() == 3) {
        phases.readSeconds = numbers[0].toDouble();
        phases.convertSeconds = numbers[1].toDouble();
        phases.readCpuSeconds = numbers[2].toDouble();
    }
    return phases;
}

}  // namespace

int main(int argc, char** argv)
{
    HeapTuning::RestartWithHugePages(argv);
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
    if (argc > 2 && std::strcmp(argv[2], "--phases") == 0) {
        const Phases measured = MeasurePhases(path);
        std::printf("%.6f %.6f %.6f\n", measured.readSeconds, measured.convertSeconds, measured.readCpuSeconds);
        return 0;
    }

    const Phases phases = MeasurePhasesApart(path);

    QElapsedTimer timer;
    auto* doc = new CVrdDoc;
    const long faultsBefore = MinorFaults();
    const double openCpuStart = CpuSeconds();
    timer.start();
    const bool opened = doc->OnOpenDocument(path);
    const double totalSeconds = timer.nsecsElapsed() / 1e9;
    const double openCpuSeconds = CpuSeconds() - openCpuStart;
    const long openFaults = MinorFaults() - faultsBefore;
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

    const double readSeconds = phases.readSeconds;
    const double convertSeconds = phases.convertSeconds;

    std::printf("opened %d, %lld elements\n", opened, static_cast<long long>(elements));
    std::printf("read     %.3f s, %.3f s processor time\n", readSeconds, phases.readCpuSeconds);
    std::printf("convert  %.3f s (entities into a content)\n", convertSeconds);
    std::printf("overlap  %.3f s (the open minus both: the open converts while it reads, then commits)\n",
                totalSeconds - readSeconds - convertSeconds);
    std::printf("total    %.3f s, %.3f s processor time, %ld page faults (target < 0.5)\n", totalSeconds,
                openCpuSeconds, openFaults);
    std::printf("peak     %.1f MiB (target < 500)\n", peakKb / 1024.0);
    std::printf("save     %.3f s, %.3f s processor time (saved %d, target < 0.5)\n", saveSeconds, saveCpuSeconds,
                saved);
    return opened && saved ? 0 : 1;
}
