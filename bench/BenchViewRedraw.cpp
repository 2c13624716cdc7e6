// Repaints a drawing view of 100,000 elements and prints the time of each
// frame beside its target.
//
// Usage: bench_view_redraw [ELEMENTS] [FRAMES]
//   ELEMENTS  number of elements (default 100,000): lines, one in ten a
//             circle or an arc, spread over an A3 sheet at 1/100
//   FRAMES    frames timed per row (default 20); the row gives the median
//   ROWS      all (default), whole (the fit only) or zoom (800 % only), so
//             that a profile can look at one of them
//
// The view is 1600 x 1000 pixels at 96 pixels per inch, headless, so each
// frame is one full repaint through the view's OnDraw (background, grid,
// off-screen buffer, the document's elements). Rows: the whole sheet as
// the fit shows it, 800 % around the sheet's centre, a pan by 100 pixels as
// an arrow key gives it at 800 % and at the fit, and a native file of the
// elements opened into a new document up to its first painted frame. Each
// row prints wall and process CPU time; a machine busy with other work
// inflates CPU time less. The view draws its lines in bands on several
// threads, so a frame's CPU time may exceed its wall time.

#include "core/document/CVrdDoc.h"
#include "core/document/StartupTables.h"
#include "core/view/CVrdView.h"
#include "figures/codes/CDrawCode.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"
#include "platform/Profile.h"
#include "platform/HeapTuning.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kSheetWidthMm = 42000.0;
constexpr double kSheetHeightMm = 29700.0;
constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 1000;
// Pixels an arrow key pans by.
constexpr int kArrowStep = 100;

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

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

void AddElements(CVrdDoc& doc, int count)
{
    std::mt19937 random(20261216);
    std::uniform_real_distribution<double> x(0.0, kSheetWidthMm);
    std::uniform_real_distribution<double> y(0.0, kSheetHeightMm);
    std::uniform_real_distribution<double> size(50.0, 1500.0);
    std::uniform_real_distribution<double> angle(0.0, 360.0);
    for (int i = 0; i < count; ++i) {
        const CDPoint at(x(random), y(random));
        const UINT color = 1 + random() % 8;
        if (i % 20 == 9) {
            doc.AddDrawData(CDCircle(at, size(random) / 4.0, 1, color, 1, 1, 0));
        } else if (i % 20 == 19) {
            doc.AddDrawData(CDArc(at, size(random) / 4.0, 0, angle(random), 30.0 + angle(random) / 2.0, 1, color,
                                  1, 1, 0));
        } else {
            const double length = size(random);
            const double direction = angle(random) * 3.14159265358979 / 180.0;
            doc.AddDrawData(CDSline(at.X(), at.Y(), at.X() + length * std::cos(direction),
                                    at.Y() + length * std::sin(direction), 1, color, 1, 1, 0));
        }
    }
}

// The median wall time and the CPU time of the same frame.
Span Median(std::vector<Span> spans)
{
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.wall < b.wall; });
    return spans[spans.size() / 2];
}

template <class Frame>
Span TimeFrames(int frames, Frame frame)
{
    std::vector<Span> spans;
    for (int i = 0; i < frames; ++i) {
        const Stopwatch watch;
        frame(i);
        spans.push_back(watch.Elapsed());
    }
    return Median(spans);
}

// FNV-1a over the image's pixel bytes: the same drawing must give the same
// pixels whatever made the frame faster.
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

void Row(const char* name, Span span, double targetSeconds, const QImage& screen)
{
    std::printf("%-32s %8.1f ms wall %8.1f ms CPU  (target < %.0f ms)%s  pixels %016llx\n", name, span.wall * 1e3,
                span.cpu * 1e3, targetSeconds * 1e3, span.wall < targetSeconds ? "" : "  MISSED",
                static_cast<unsigned long long>(PixelChecksum(screen)));
}

// The view at the given zoom with the sheet's centre on the window's centre.
void CentreSheet(CVrdView& view, int zoom)
{
    view.SetZoom(zoom);
    const CPoint centre = view.LogicalToDevice(CPoint(view.PaperSize().cx / 2, view.PaperSize().cy / 2));
    const CPoint origin = view.ViewOrigin();
    view.SetViewOrigin(CPoint(origin.x + kViewWidth / 2 - centre.x, origin.y + centre.y - kViewHeight / 2));
}

// An arrow key's pan: the origin moves by one step, then the view repaints.
void Pan(CVrdView& view, int frame)
{
    const int direction = frame % 2 == 0 ? 1 : -1;
    const CPoint from(0, 0);
    view.SetHandLast(from);
    view.HandMoveProc(CPoint(direction * kArrowStep, 0));
}

}  // namespace

int main(int argc, char** argv)
{
    HeapTuning::RestartWithHugePages(argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const int elements = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 20;
    const std::string rows = argc > 3 ? argv[3] : "all";
    if (elements < 1 || frames < 1 || (rows != "all" && rows != "whole" && rows != "zoom")) {
        std::fprintf(stderr, "usage: bench_view_redraw [ELEMENTS] [FRAMES] [all|whole|zoom]\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    Profile::MemoryProfile profile;
    StartupTables::Initialize();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("view.vrd"));
    {
        CVrdDoc doc;
        doc.OnNewDocument();
        AddElements(doc, elements);
        if (!doc.OnSaveDocument(path)) {
            std::fprintf(stderr, "could not write the drawing\n");
            return 1;
        }
    }

    // Opened to the first frame: the document reads the file, the view
    // fits the sheet and paints.
    CVrdDoc* doc = nullptr;
    CVrdView* view = nullptr;
    const Stopwatch openWatch;
    doc = new CVrdDoc;
    const bool opened = doc->OnOpenDocument(path);
    view = new CVrdView(doc);
    view->SetResolution(96, 96);
    view->SetClientSize(kViewWidth, kViewHeight);
    view->OnInitialUpdate();
    const Span open = openWatch.Elapsed();

    std::printf("%d elements, %dx%d view, fit zoom %d %%, median of %d frames, opened %d\n", elements, kViewWidth,
                kViewHeight, view->Zoom(), frames, opened);
    const int fitZoom = view->Zoom();
    const CPoint fitOrigin = view->ViewOrigin();
    if (rows != "zoom") {
        Row("whole sheet frame", TimeFrames(frames, [&](int) { view->Paint(); }), 0.030, view->Screen());
        Row("arrow-key pan, whole sheet", TimeFrames(frames, [&](int frame) { Pan(*view, frame); }), 0.030,
            view->Screen());
    }
    if (rows != "whole") {
        CentreSheet(*view, 800);
        Row("800 % frame", TimeFrames(frames, [&](int) { view->Paint(); }), 0.030, view->Screen());
        Row("arrow-key pan, 800 %", TimeFrames(frames, [&](int frame) { Pan(*view, frame); }), 0.030,
            view->Screen());
        view->SetZoom(fitZoom);
        view->SetViewOrigin(fitOrigin);
    }
    std::printf("%-32s %8.1f ms wall %8.1f ms CPU  (target < 500 ms)\n", "native file to first frame",
                open.wall * 1e3, open.cpu * 1e3);
    delete view;
    delete doc;
    return opened ? 0 : 1;
}
