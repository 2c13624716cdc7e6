// Parses the predefined CMap "Adobe-Japan1-UCS2" (copied by the build into
// Resource/CMap beside this program) into a CPdfCMap, makes 1,000,000
// lookups, and times the installed-font scan. Prints times, counts and the
// process's peak memory. Targets: the parse under 50 ms, the lookups under 0.5 s.

#include "pdf/fonts/CPdfCMap.h"
#include "pdf/fonts/InstalledFonts.h"
#include "platform/HeapTuning.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

long PeakRssKb()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return -1;
    }
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kb = std::strtol(line + 6, nullptr, 10);
        }
    }
    std::fclose(status);
    return kb;
}

double Milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The thread's processor time: on a shared machine the wall-clock time also
// counts the time other processes ran.
double CpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    HeapTuning::RestartWithHugePages(argv);
    QCoreApplication application(argc, argv);
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Resource/CMap/Adobe-Japan1-UCS2");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray text = file.readAll();

    // The parse alone, best of five (the first run also warms the allocator).
    double parseMs = 1e9;
    double parseCpuMs = 1e9;
    CPdfCMap map;
    for (int run = 0; run < 5; ++run) {
        CPdfCMap fresh;
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = CpuMilliseconds();
        fresh.SetStreamTable(text.constData(), text.size());
        parseCpuMs = std::min(parseCpuMs, CpuMilliseconds() - cpuStart);
        parseMs = std::min(parseMs, Milliseconds(timer));
        if (run == 0) {
            map = fresh;
        }
    }
    QElapsedTimer readTimer;
    readTimer.start();
    CPdfCMap read;
    const BOOL readOk = read.ReadToUnicodeCMap(QStringLiteral("Adobe-Japan1-UCS2"));
    const double readMs = Milliseconds(readTimer);

    // Keys as the text conversion builds them: upper case, with a share in
    // lower case and a share that misses (three-byte codes).
    std::vector<QString> keys;
    for (int i = 0; i < 4096; ++i) {
        const unsigned code = static_cast<unsigned>(i * 37) % 0x5000;
        QString key = QString::asprintf(i % 16 == 0 ? "%06X" : "%04X", code);
        keys.push_back(i % 8 == 1 ? key.toLower() : key);
    }
    const int lookups = 1000000;
    qsizetype hits = 0;
    QString unicode;
    QElapsedTimer lookupTimer;
    lookupTimer.start();
    const double lookupCpuStart = CpuMilliseconds();
    for (int i = 0; i < lookups; ++i) {
        if (map.GetUnicodeChar(keys[static_cast<size_t>(i) % keys.size()], unicode)) {
            ++hits;
        }
    }
    const double lookupMs = Milliseconds(lookupTimer);
    const double lookupCpuMs = CpuMilliseconds() - lookupCpuStart;

    QElapsedTimer scanTimer;
    scanTimer.start();
    QStringList files;
    ListFontFiles(files);
    FontNameMap names;
    const int fonts = ReadFontNames(files, names);
    const double scanMs = Milliseconds(scanTimer);

    std::printf("CMap Adobe-Japan1-UCS2: %lld bytes, %lld entries, parse %.1f ms (%.1f ms processor; target 50), "
                "read from file %.1f ms (%s)\n",
                static_cast<long long>(text.size()), static_cast<long long>(map.GetCount()), parseMs, parseCpuMs,
                readMs, readOk ? "ok" : "failed");
    std::printf("lookups: %d in %.1f ms (%.1f ms processor; target 500), %lld hits\n", lookups, lookupMs,
                lookupCpuMs, static_cast<long long>(hits));
    std::printf("installed fonts: %lld files, %d fonts, %lld names in %.1f ms\n",
                static_cast<long long>(files.size()), fonts, static_cast<long long>(names.GetCount()), scanMs);
    std::printf("peak memory: %ld KiB\n", PeakRssKb());
    return 0;
}
