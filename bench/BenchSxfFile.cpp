// Times the SXF library on the paths a drawing takes: reading the real P21
// file, writing a generated SFC file of 200,000 lines and reading it back,
// all through the library's operations as the converter calls them, and
// writing and reading a P21 file of 200,000 lines (about 130 MB). Each
// path runs in a fresh process of its own, which prints its time and its
// peak memory above what it started with (the P21 read runs twice, the
// first warming the file cache). Usage: bench_sxf_file [P21 file]
// (default: the sample beside the repository).

#include "platform/Codepage.h"
#include "sxf/io/SxfLibrary.h"
#include "sxf/io/SxfRecords.h"
#include "bench/ProcStatus.h"
#include "platform/HeapTuning.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <cstring>
#include <functional>

namespace {

struct Api {
    int (*open)(const char*, int, double, double, double, int, int, char*, char*, char*, char*);
    int (*readTable)(int, void*, int*);
    int (*readAssembly)(int, void**, int*);
    int (*deleteAssembly)(int, void**);
    int (*readFeature)(char*, void**, int*);
    int (*deleteFeature)(const char*, void**);
    int (*close)();
    int form;
};

const Api kP21 = {SXFopen_AP202, SXFread_table_AP202, SXFread_assembly_name_AP202, SXFdelete_assembly_AP202,
                  SXFread_next_feature_AP202, SXFdelete_feature_AP202, SXFclose_AP202, 2};
const Api kSfc = {SXFopen_part21, SXFread_table, SXFread_assembly_name, SXFdelete_assembly, SXFread_next_feature,
                  SXFdelete_feature, SXFclose_part21, 1};

// Reads every entry of one table into a record of that table's layout.
template <class Record>
void Drain(const Api& api, int table)
{
    int end = 0;
    while (!end) {
        Record record;
        api.readTable(table, &record, &end);
    }
}

// Reads every record as the converter does; the number of features.
long ReadAll(const Api& api, const QString& path)
{
    char buffers[4][kSxfTextSize] = {};
    const QByteArray file = Codepage::ToCp932(path);
    if (api.open(file.constData(), 0, 0.001, 0.001, 0.0, 2, api.form, buffers[0], buffers[1], buffers[2], buffers[3]) < 0)
        return -1;
    long features = 0;
    Drain<Layer_Struct>(api, 1);
    Drain<Predefined_Colour_Struct>(api, 2);
    Drain<Userdefined_Colour_Struct>(api, 3);
    Drain<Predefined_Linetype_Struct>(api, 4);
    Drain<Userdefined_Linetype_Struct>(api, 5);
    Drain<Line_Width_Struct>(api, 6);
    Drain<Text_Font_Struct>(api, 7);
    for (const int type : {3, 2, 1}) {
        int assemblyEnd = 0;
        while (!assemblyEnd) {
            void* assembly = nullptr;
            if (api.readAssembly(type, &assembly, &assemblyEnd) < 0)
                continue;
            api.deleteAssembly(type, &assembly);
            int featureEnd = 0;
            while (!featureEnd) {
                char name[64] = {};
                void* feature = nullptr;
                if (api.readFeature(name, &feature, &featureEnd) > 0) {
                    api.deleteFeature(name, &feature);
                    ++features;
                }
            }
        }
    }
    return api.close() < 0 ? -1 : features;
}

// The operations a writer needs, under one form's names.
struct WriteApi {
    int (*setVersion)(const char*);
    int (*open)(const char*, int, double, double, double, int, int, char*, char*, char*, char*);
    int (*writeTable)(int, const void*);
    int (*writeAssembly)(int, const void*);
    int (*writeFeature)(const char*, const void*);
    int (*close)();
    int form;
};

const WriteApi kWriteP21 = {SXFset_file_version_AP202, SXFopen_AP202, SXFwrite_table_AP202,
                            SXFwrite_assembly_name_AP202, SXFwrite_next_feature_AP202, SXFclose_AP202, 2};
const WriteApi kWriteSfc = {SXFset_file_version_part21, SXFopen_part21, SXFwrite_table, SXFwrite_assembly_name,
                            SXFwrite_next_feature, SXFclose_part21, 1};

long WriteLines(const WriteApi& api, const QString& path, int count)
{
    char empty[kSxfTextSize] = {};
    char translator[kSxfTextSize] = "Pondera";
    api.setVersion(empty);
    const QByteArray file = Codepage::ToCp932(path);
    if (api.open(file.constData(), 1, 0.001, 0.001, 0.0, 2, api.form, empty, empty, translator, nullptr) < 0)
        return -1;
    Layer_Struct layer;
    std::strcpy(layer.name, "layer-1");
    api.writeTable(1, &layer);
    Predefined_Colour_Struct colour;
    std::strcpy(colour.name, "red");
    api.writeTable(2, &colour);
    Sheet_Struct sheet{};
    sheet.type = 1;
    sheet.orient = 1;
    sheet.x = 841;
    sheet.y = 594;
    api.writeAssembly(1, &sheet);
    for (int i = 0; i < count; ++i) {
        Line_StructDF line{1, 2, 1, 3, 1000.0 + i * 0.125, 2000.0 + (i % 977) * 1.5, 31000.5 - i * 0.0625,
                           -1500.25 + (i % 311) * 3.75};
        api.writeFeature("LINE", &line);
    }
    return api.close() < 0 ? -1 : count;
}

// Runs one path and prints what it measured.
int Measure(const char* title, const QString& sizeOf, const std::function<long()>& path)
{
    const long baseKb = StatusKb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpuStart = std::clock();
    const long result = path();
    const double seconds = timer.nsecsElapsed() / 1e9;
    // CPU time as well: on a loaded machine the wall time is far above it.
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const long peakKb = StatusKb("VmHWM:");
    const double fileMb = QFileInfo(sizeOf).size() / 1e6;
    const double usedMb = (peakKb - baseKb) / 1024.0;
    std::printf("%-28s %7.3f s (cpu %6.3f s)  %7ld records  file %6.2f MB  peak +%6.1f MB (%.1f x file)\n", title,
                seconds, cpuSeconds, result, fileMb, usedMb, fileMb > 0 ? usedMb / fileMb : 0.0);
    std::fflush(stdout);
    return result < 0 ? 1 : 0;
}

// Starts this program again for one phase, so that each phase's time and
// peak memory are its own.
void RunPhase(const char* program, const char* phase, const QString& path)
{
    const QByteArray file = path.toLocal8Bit();
    const pid_t child = fork();
    if (child == 0) {
        execl(program, program, phase, file.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    HeapTuning::RestartWithHugePages(argv);
    QCoreApplication application(argc, argv);
    if (argc == 3) {
        const QString path = QString::fromLocal8Bit(argv[2]);
        const std::string phase = argv[1];
        if (phase == "read-p21")
            return Measure("read P21 sample", path, [&] { return ReadAll(kP21, path); });
        if (phase == "write-sfc")
            return Measure("write SFC of 200,000 lines", path, [&] { return WriteLines(kWriteSfc, path, 200000); });
        if (phase == "write-p21")
            return Measure("write P21 of 200,000 lines", path, [&] { return WriteLines(kWriteP21, path, 200000); });
        if (phase == "read-big-p21")
            return Measure("read P21 of 200,000 lines", path, [&] { return ReadAll(kP21, path); });
        if (phase == "read-sfc")
            return Measure("read SFC of 200,000 lines", path, [&] { return ReadAll(kSfc, path); });
        return 2;
    }
    const QString p21 = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : QStringLiteral(VRD_SAMPLES_DIR "/sxf/ezsxf_D0LS004Z.P21");
    QTemporaryDir folder;
    const QString sfc = folder.filePath(QStringLiteral("lines.sfc"));
    const char* self = "/proc/self/exe";
    RunPhase(self, "read-p21", p21);
    RunPhase(self, "read-p21", p21);
    RunPhase(self, "write-sfc", sfc);
    RunPhase(self, "read-sfc", sfc);
    const QString bigP21 = folder.filePath(QStringLiteral("lines.p21"));
    RunPhase(self, "write-p21", bigP21);
    RunPhase(self, "read-big-p21", bigP21);
    return 0;
}
