// Opens, saves and paints a large native drawing, printing each time and
// the memory of the drawing and the process's peak beside their targets.
//
// Usage: bench_big_drawing [ELEMENTS] [KIND] [LOADS]
//   ELEMENTS  number of elements (default 1,000,000)
//   KIND      mixed (default: 40 % lines, 15 % each circles, arcs, texts and
//             polylines), or one of line, circle, arc, text, polyline, or
//             dashed: lines of the dashed pen 10 to 300 m long, two thirds
//             of them cut into too many dashes to keep (cut when painted)
//   LOADS     loads timed again at the end, each into a new document that
//             is then closed (default 0); the row gives their median and
//             range, steadier than the single load on a machine whose runs
//             vary
//
// The drawing is written first with the program's own writer (fixed seed),
// in a child process, so that the writer's memory does not count towards
// the peak of the drawing that is then opened. Its elements are spread
// over an A3 sheet at 1/100. The paint is the whole sheet into a 1600 x 1000
// image through the document's painting, once cold (first paint after the
// open) and once more, with the code tables the program sets up at start
// (colours, pens, and the fonts of the start-up font scan), so that texts
// are drawn in their fonts. Each step prints its wall time and the
// process's CPU time, which a machine busy with other work inflates less.
// It also prints a checksum of each paint's pixels, so that a change meant
// to keep the drawing as it was can show it left every pixel alone, and the
// time closing the drawing takes, everything released.

#include "core/document/CVrdDoc.h"
#include "core/document/StartupTables.h"
#include "figures/codes/CDrawCode.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CJChar.h"
#include "platform/CDC.h"
#include "platform/Profile.h"
#include "bench/ProcStatus.h"
#include "platform/HeapTuning.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <malloc.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// A3 landscape at 1/100, in drawing millimetres.
constexpr double kSheetWidthMm = 42000.0;
constexpr double kSheetHeightMm = 29700.0;
constexpr int kImageWidth = 1600;
constexpr int kImageHeight = 1000;

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Wall and CPU time of one step.
struct Span {
    double wall = 0.0;
    double cpu = 0.0;
};

class Stopwatch {
public:
    Stopwatch() : m_cpu(CpuSeconds()) { m_timer.start(); }
    Span Elapsed() const { return {m_timer.nsecsElapsed() / 1e9, CpuSeconds() - m_cpu}; }

private:
    QElapsedTimer m_timer;
    double m_cpu;
};

enum class Kind { line, circle, arc, text, polyline, dashed };

Kind MixedKind(int index)
{
    // 40 % lines, 15 % each of the others, interleaved as a drafter's file is.
    switch (index % 20) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: return Kind::line;
    case 8: case 9: case 10: return Kind::circle;
    case 11: case 12: case 13: return Kind::arc;
    case 14: case 15: case 16: return Kind::text;
    default: return Kind::polyline;
    }
}

void AddElement(CVrdDoc& doc, Kind kind, std::mt19937& random)
{
    std::uniform_real_distribution<double> x(0.0, kSheetWidthMm);
    std::uniform_real_distribution<double> y(0.0, kSheetHeightMm);
    std::uniform_real_distribution<double> size(50.0, 1500.0);
    std::uniform_real_distribution<double> angle(0.0, 360.0);
    const CDPoint at(x(random), y(random));
    const UINT color = 1 + random() % 8;
    switch (kind) {
    case Kind::line: {
        const double length = size(random);
        const double direction = angle(random) * 3.14159265358979 / 180.0;
        doc.AddDrawData(CDSline(at.X(), at.Y(), at.X() + length * std::cos(direction),
                                at.Y() + length * std::sin(direction), 1, color, 1, 1, 0));
        break;
    }
    case Kind::dashed: {
        // Pen type 2 (dash 6, gap 1.5 paper mm) at 1/100: a boundary every
        // 375 mm on average, so past 96 m a line's dashes are cut when painted.
        const double length = size(random) * 200.0;
        const double direction = angle(random) * 3.14159265358979 / 180.0;
        doc.AddDrawData(CDSline(at.X(), at.Y(), at.X() + length * std::cos(direction),
                                at.Y() + length * std::sin(direction), 1, color, 2, 1, 0));
        break;
    }
    case Kind::circle:
        doc.AddDrawData(CDCircle(at, size(random), 1, color, 1, 1, 0));
        break;
    case Kind::arc:
        doc.AddDrawData(CDArc(at, size(random), 0, angle(random), 30.0 + angle(random) / 2.0, 1, color, 1, 1, 0));
        break;
    case Kind::text: {
        static const QString texts[] = {QStringLiteral("道路境界線"), QStringLiteral("No.12+35.0"),
                                        QStringLiteral("既設側溝 U-300"), QStringLiteral("GL=12.350")};
        doc.AddDrawData(CJChar(texts[random() % 4], at, 2.5, 2.5, 0.0, 1.0, angle(random), 0.0, 1, 0, FALSE, FALSE,
                               FALSE, 1, color, 1, 0, 128, FALSE));
        break;
    }
    case Kind::polyline: {
        CDPointArray points;
        CDPoint next = at;
        for (int i = 0; i < 5; ++i) {
            points.Add(next);
            next = CDPoint(next.X() + size(random) / 3.0, next.Y() + size(random) / 3.0 - 250.0);
        }
        doc.AddDrawData(CDCline(points, 1, color, 1, 1, 0));
        break;
    }
    }
}

bool ParseKind(const std::string& name, Kind& kind)
{
    static const std::pair<const char*, Kind> names[] = {
        {"line", Kind::line}, {"circle", Kind::circle}, {"arc", Kind::arc}, {"text", Kind::text},
        {"polyline", Kind::polyline}, {"dashed", Kind::dashed}};
    for (const auto& [text, value] : names) {
        if (name == text) {
            kind = value;
            return true;
        }
    }
    return false;
}

// Writes the drawing in a child process; true when the file was written.
bool WriteDrawing(const QString& path, int elements, bool mixed, Kind kind)
{
    const pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        CVrdDoc doc;
        doc.OnNewDocument();
        doc.DrawingPaper().SetDrawingPaper(QStringLiteral("bench"), 3, 1);
        std::mt19937 random(20261216);
        for (int i = 0; i < elements; ++i) {
            AddElement(doc, mixed ? MixedKind(i) : kind, random);
        }
        _exit(doc.OnSaveDocument(path) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Span Paint(CVrdDoc& doc, QImage& image)
{
    const Stopwatch watch;
    image.fill(Qt::white);
    const CSize sheet = doc.DrawingPaperSize();
    const qint64 unitsPerMm = static_cast<qint64>(CVrdDoc::kWindowScale) * std::max(doc.DrawScale(), 1);
    CDC dc;
    dc.AttachImage(&image);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(static_cast<int>(sheet.cx * unitsPerMm), static_cast<int>(sheet.cy * unitsPerMm));
    dc.SetViewportExt(kImageWidth, -kImageHeight);
    dc.SetViewportOrg(0, kImageHeight);
    // As a view paints the document: one-pixel lines drawn in bands on threads.
    dc.SetLineBatching(LineBatching::threaded);
    doc.RedrawDocData(&dc, 0);
    dc.SetLineBatching(LineBatching::off);
    dc.Flush();
    dc.DeleteDC();
    return watch.Elapsed();
}

// FNV-1a over the pixel rows (not the padding at their ends).
quint64 PixelChecksum(const QImage& image)
{
    quint64 hash = 14695981039346656037ULL;
    const qsizetype rowBytes = static_cast<qsizetype>(image.width()) * image.depth() / 8;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (qsizetype i = 0; i < rowBytes; ++i) {
            hash = (hash ^ row[i]) * 1099511628211ULL;
        }
    }
    return hash;
}

// Targets are for 1,000,000 elements; other sizes scale them linearly.
void Row(const char* name, Span span, double target, double scale)
{
    const double scaled = target * scale;
    std::printf("%-26s %8.3f s wall %8.3f s CPU  (target < %.3f s)%s\n", name, span.wall, span.cpu, scaled,
                span.wall < scaled ? "" : "  MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    HeapTuning::RestartWithHugePages(argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const int elements = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const std::string kindName = argc > 2 ? argv[2] : "mixed";
    const int reloads = argc > 3 ? std::atoi(argv[3]) : 0;
    Kind kind = Kind::line;
    const bool mixed = kindName == "mixed";
    if (elements < 1 || reloads < 0 || (!mixed && !ParseKind(kindName, kind))) {
        std::fprintf(stderr,
                     "usage: bench_big_drawing [ELEMENTS] [mixed|line|circle|arc|text|polyline|dashed] [LOADS]\n");
        return 2;
    }
    CDrawCode& codes = *CDrawCode::c_pCode;
    codes.InitializeColorTable();
    codes.InitializePnTypTable();
    codes.InitializePnWdtTable();
    codes.InitializeFontsTable();
    codes.InitializeDotSpTable();
    codes.InitializeArrowTable();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.vrd"));
    if (!WriteDrawing(path, elements, mixed, kind)) {
        std::fprintf(stderr, "could not write the drawing\n");
        return 1;
    }
    QGuiApplication app(argc, argv);
    Profile::MemoryProfile profile;
    // The tables as the program's start leaves them, fonts included: the
    // font scan needs the application's font database.
    StartupTables::Initialize();
    // The format of a view's off-screen buffer (CBitmap's compatible
    // bitmap). Qt blends one-pixel lines on a non-premultiplied ARGB image
    // through its generic path, which hands every batch of spans to worker
    // threads: the second paint of 100,000 circles took 4.3 s there and
    // 0.8 s here.
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);

    malloc_trim(0);
    const long rssBefore = StatusKb("VmRSS:");
    auto* doc = new CVrdDoc;
    Stopwatch watch;
    const bool opened = doc->OnOpenDocument(path);
    const Span load = watch.Elapsed();
    const long rssLoaded = StatusKb("VmRSS:");

    const Span firstPaint = Paint(*doc, image);
    const long rssPainted = StatusKb("VmRSS:");
    const quint64 firstPixels = PixelChecksum(image);
    const Span secondPaint = Paint(*doc, image);
    const quint64 secondPixels = PixelChecksum(image);
    const long peakKb = StatusKb("VmHWM:");

    const QString again = dir.filePath(QStringLiteral("again.vrd"));
    watch = Stopwatch();
    const bool saved = doc->OnSaveDocument(again);
    const Span save = watch.Elapsed();

    // Closing: the document and every element released.
    watch = Stopwatch();
    delete doc;
    const Span close = watch.Elapsed();

    const long long fileBytes = QFileInfo(path).size();
    std::printf("%d %s elements, file %lld bytes (%.0f per element), opened %d, saved %d\n", elements,
                kindName.c_str(), fileBytes, static_cast<double>(fileBytes) / elements, opened, saved);
    const double scale = elements / 1e6;
    Row("load", load, 0.25, scale);
    Row("save", save, 1.0, scale);
    // Each paint of the whole sheet within a quarter of a second.
    Row("first paint 1600 x 1000", firstPaint, 0.25, scale);
    Row("close", close, 0.05, scale);
    Row("second paint", secondPaint, 0.25, scale);
    std::printf("%-26s %016llx first, %016llx second\n", "pixel checksum",
                static_cast<unsigned long long>(firstPixels), static_cast<unsigned long long>(secondPixels));
    // The process holds about 31 MiB before the drawing is opened (Qt, the
    // fonts of the start-up scan, the 6 MiB image). The drawing's own memory
    // is what opening and painting it added. The peak, base included, has a
    // target of its own for the million mixed elements.
    const double baseMiB = rssBefore / 1024.0;
    const double drawingMiB = (rssPainted - rssBefore) / 1024.0;
    const double peakMiB = peakKb / 1024.0;
    std::printf("%-26s %8.1f MiB\n", "process before the open", baseMiB);
    std::printf("%-26s %8.1f MiB  (target < %.1f MiB)%s\n", "drawing, loaded and painted", drawingMiB,
                250.0 * scale, drawingMiB < 250.0 * scale ? "" : "  MISSED");
    if (mixed && elements >= 1000000) {
        std::printf("%-26s %8.1f MiB  (target < 400.0 MiB)%s\n", "peak memory (VmHWM)", peakMiB,
                    peakMiB < 400.0 ? "" : "  MISSED");
    } else {
        std::printf("%-26s %8.1f MiB\n", "peak memory (VmHWM)", peakMiB);
    }
    std::printf("%-26s %8.0f bytes per element\n", "memory after load", (rssLoaded - rssBefore) * 1024.0 / elements);
    std::printf("%-26s %8.0f bytes per element\n", "memory after paint",
                (rssPainted - rssBefore) * 1024.0 / elements);
    if (reloads > 0) {
        std::vector<double> walls;
        bool reopened = true;
        for (int i = 0; i < reloads; ++i) {
            auto* again = new CVrdDoc;
            watch = Stopwatch();
            reopened &= again->OnOpenDocument(path);
            walls.push_back(watch.Elapsed().wall);
            delete again;
        }
        std::sort(walls.begin(), walls.end());
        std::printf("%-26s %8.3f s wall, median of %d (%.3f to %.3f)%s\n", "load again", walls[walls.size() / 2],
                    reloads, walls.front(), walls.back(), reopened ? "" : "  FAILED");
    }
    return opened && saved ? 0 : 1;
}
