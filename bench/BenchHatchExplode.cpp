// Explodes one line hatching over a 10,000 x 10,000 mm square frame with a
// 10 x 10 grid of circular islands (radius 200 mm) at a spacing of 1 mm:
// 10,000 lattice lines before cutting. Prints the time of the explode, the
// pieces kept and the resident memory before and after, and the peak.
// Usage: bench_hatch_explode [RUNS]. Target: under 0.1 s per explode, with
// memory bounded by the pieces kept.

#include "core/document/CVrdDoc.h"
#include "core/draw_tools/CHatchSeparate.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CHatchValue.h"
#include "platform/Profile.h"
#include "bench/ProcStatus.h"
#include "platform/HeapTuning.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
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
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Profile::MemoryProfile profile;

    CVrdDoc doc;
    doc.OnNewDocument();
    // Layer 1 at the drawing's scale: display and element millimetres agree.
    CDrawLayer layer;
    doc.SearchLayerData(1, layer);
    layer.ChangeLayerScale(doc.DrawScale());
    doc.ChangeLayerData(1, layer);

    const double size = 10000.0;
    CDPointArray corners;
    corners.Add(CDPoint(0, 0));
    corners.Add(CDPoint(size, 0));
    corners.Add(CDPoint(size, size));
    corners.Add(CDPoint(0, size));
    corners.Add(CDPoint(0, 0));
    CCompoundCurve frame;
    frame.SetCompoundCurve(CDCline(corners), 1);
    const UINT frameId = doc.AddDrawData(frame);
    CUIntArray islands;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            CCompoundCurve island;
            island.SetCompoundCurve(CDCircle(500.0 + 1000.0 * column, 500.0 + 1000.0 * row, 200.0), 1);
            islands.Add(doc.AddDrawData(island));
        }
    }
    CDSlineArray bases;
    bases.Add(CDSline(0, 0.5, 1, 0.5, 1, 1, 1, 1, 0));
    CHatchSpaceArray spacings;
    spacings.Add(1.0);
    CHatchSpaceArray angles;
    angles.Add(0.0);
    const CHatchValue hatching(frameId, static_cast<UINT>(islands.GetSize()), islands, 1, 1, bases, spacings,
                               angles, 0);

    const long before = StatusKb("VmRSS:");
    double best = -1.0;
    qsizetype pieces = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        CHatchSeparate separate;
        separate.SeparateHatchValue(doc, hatching);
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        CDSlineArray lines;
        separate.GetHatchLines(lines);
        pieces = lines.GetSize();
        best = best < 0.0 || seconds < best ? seconds : best;
        std::printf("run %d: explode %.4f s, %lld pieces\n", run + 1, seconds, static_cast<long long>(pieces));
    }
    std::printf("best explode: %.4f s (target < 0.1 s), pieces %lld\n", best, static_cast<long long>(pieces));
    std::printf("resident before %ld kB, after %ld kB, peak %ld kB\n", before, StatusKb("VmRSS:"),
                StatusKb("VmHWM:"));
    return 0;
}
