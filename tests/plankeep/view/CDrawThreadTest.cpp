#include "core/view/CDrawThreadSline.h"

#include "core/view/CCadFunc.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/COffScrBuf.h"
#include "figures/codes/CodeTablesGuard.h"
#include "platform/CDC.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QMutex>
#include <QThread>

#include <cstdlib>
#include <functional>
#include <memory>

// The background line worker draws the lines that are not selected, with
// their arrow heads, into a buffer of its own and copies it to the target
// under the caller's mutex; its exit code is what its work returned.

namespace {

constexpr UINT kOpenArrow = 9;
constexpr UINT kLayer = 1;
constexpr int kSize = 200;
// Colour code 8 of the predefined table.
const QRgb kCode8 = qRgb(255, 255, 255);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

const ArrowCodeMap::LiveRule kAllLive = [](UINT) { return true; };

// The buffer starts as the paper (white on a printer), so the target's
// pixels outside the lines show the paper.

// A drawing at scale 1 on a 200 x 200 image: 10 logical units a pixel, so
// one drawing millimetre is 10 pixels, with y up from the bottom edge.
class DrawThreadTest : public ::testing::Test {
public:
    DrawThreadTest() : m_image(kSize, kSize, QImage::Format_RGB32)
    {
        CCadFunc::c_nWndScale = 100;
        CDrawCode& codes = *CDrawCode::c_pCode;
        codes.InitializeColorTable();
        codes.InitializePnTypTable();
        codes.InitializePnWdtTable();
        codes.InitializeArrowTable();
        m_layers[kLayer] = CDrawLayer(QStringLiteral("layer"), TRUE, FALSE, 1.0);
    }

    // Attaches the target to the image filled with the paper colour.
    void AttachTarget(bool printing, QRgb paper)
    {
        m_image.fill(paper);
        if (printing) {
            m_target.AttachPaintDevice(&m_image, TRUE);
        } else {
            m_target.AttachImage(&m_image);
        }
        m_target.SetMapMode(MM_ANISOTROPIC);
        m_target.SetWindowExt(10, -10);
        m_target.SetViewportExt(1, 1);
        m_target.SetViewportOrg(0, kSize);
    }

    // Runs the worker on this thread and finishes the target.
    UINT Run(CDrawThreadSline& worker)
    {
        worker.SetDrawOption(m_layers, m_arrows, 1, 0, 1.0, RGB(255, 0, 0));
        const UINT result = CDrawThread::ThreadProc(&worker);
        m_target.Flush();
        return result;
    }

    QRgb Pixel(int x, int y) const { return m_image.pixel(x, y) | 0xFF000000u; }
    // Pixels of the colour in the device rectangle, edges included.
    int Count(QRgb color, QRect area) const
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                count += Pixel(x, y) == color ? 1 : 0;
            }
        }
        return count;
    }
    // A horizontal line from x 2 mm to 15 mm at the height in mm.
    static CDSline Line(double heightMm, UINT color = 1, UINT layer = kLayer)
    {
        return CDSline(2.0, heightMm, 15.0, heightMm, layer, color, 1, 1, 0);
    }
    CodeTablesGuard m_tables;
    CDrawLayerMap m_layers;
    ArrowCodeMap m_arrows;
    QImage m_image;
    CDC m_target;
    QMutex m_lock;
    CDrawThreadSline::LineMap m_lines;
};

// Pixels off the line's row near one of its ends: a head's wings.
int Wings(const QImage& image, int lineY, int fromX, int toX, QRgb color)
{
    int count = 0;
    for (int y = lineY - 15; y <= lineY + 15; ++y) {
        if (y < 0 || y >= image.height() || std::abs(y - lineY) <= 2) {
            continue;
        }
        for (int x = fromX; x <= toX; ++x) {
            count += (image.pixel(x, y) | 0xFF000000u) == color ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

// Invariant: on black paper on screen colour 1 shows as colour 8 and its
// heads in white; a printer keeps colour 1 for both.
TEST_F(DrawThreadTest, BlackPaperRecoloursOnScreenButNotOnPaper)
{
    struct Case {
        const char* name;
        bool printing;
        QRgb paper;
        QRgb line;
        QRgb head;
    };
    const Case cases[] = {
        {"screen", false, kBlack, kCode8, kWhite},
        {"printer", true, kWhite, kBlack, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttachTarget(c.printing, c.paper);
        m_lines.RemoveAll();
        m_lines[1] = Line(10.0);
        m_arrows.RemoveAll();
        m_arrows.Set(1, kOpenArrow, 1, kAllLive);
        CDrawThreadSline worker(&m_lock, &m_target, m_lines, 0);
        EXPECT_EQ(Run(worker), 0u);
        EXPECT_EQ(Pixel(80, kSize - 100), c.line);
        EXPECT_GT(Wings(m_image, kSize - 100, 110, 150, c.head), 0);
    }
}

// Invariant: a head is drawn only where the line's own arrow code says,
// found by the full data ID (3 and 65539 share their low 16 bits), and
// nothing of a line on a hidden layer is drawn.
TEST_F(DrawThreadTest, HeadsFollowTheLinesOwnCodesAndLayers)
{
    struct Case {
        const char* name;
        std::function<void(DrawThreadTest&)> setUp;
        bool lineAt10;      // the line at 10 mm is drawn
        bool startAt10;     // heads of the line at 10 mm
        bool endAt10;
        bool endAt5;        // head at the end of the line at 5 mm
    };
    const Case cases[] = {
        {"end only", [](DrawThreadTest& t) {
             t.m_lines[1] = Line(10.0);
             t.m_arrows.Set(1, kOpenArrow, 1, kAllLive);
         }, true, false, true, false},
        {"hidden layer", [](DrawThreadTest& t) {
             t.m_layers[2] = CDrawLayer(QStringLiteral("hidden"), FALSE, FALSE, 1.0);
             t.m_lines[1] = Line(10.0, 1, 2);
             t.m_arrows.Set(1, kOpenArrow, 0, kAllLive);
             t.m_arrows.Set(1, kOpenArrow, 1, kAllLive);
         }, false, false, false, false},
        {"ids 3 and 65539", [](DrawThreadTest& t) {
             t.m_lines[3] = Line(5.0);
             t.m_lines[65539] = Line(10.0);
             t.m_arrows.Set(65539, kOpenArrow, 1, kAllLive);
         }, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttachTarget(false, kWhite);
        m_lines.RemoveAll();
        m_arrows.RemoveAll();
        m_layers.RemoveKey(2);
        c.setUp(*this);
        CDrawThreadSline worker(&m_lock, &m_target, m_lines, RGB(255, 255, 255));
        EXPECT_EQ(Run(worker), 0u);
        EXPECT_EQ(Pixel(80, kSize - 100) == kBlack, c.lineAt10);
        EXPECT_EQ(Wings(m_image, kSize - 100, 15, 50, kBlack) > 0, c.startAt10);
        EXPECT_EQ(Wings(m_image, kSize - 100, 110, 150, kBlack) > 0, c.endAt10);
        EXPECT_EQ(Wings(m_image, kSize - 50, 110, 150, kBlack) > 0, c.endAt5);
    }
}

TEST_F(DrawThreadTest, EmptyClipBoxEndsWithZeroAndDrawsNothing)
{
    AttachTarget(false, kWhite);
    m_target.IntersectClipRect(0, 0, 0, 0);
    m_lines[1] = Line(10.0);
    CDrawThreadSline worker(&m_lock, &m_target, m_lines, RGB(255, 255, 255));
    EXPECT_EQ(Run(worker), 0u);
    EXPECT_EQ(Count(kWhite, QRect(0, 0, kSize, kSize)), kSize * kSize);
}

TEST_F(DrawThreadTest, ThreadProcOfAnotherClassReturnsOne)
{
    COffScrBuf other;
    EXPECT_EQ(CDrawThread::ThreadProc(&other), 1u);
    EXPECT_EQ(CDrawThread::ThreadProc(nullptr), 1u);
}

// Invariant: the worker ends on its own with the exit code of its work.
TEST_F(DrawThreadTest, WorkerEndsWithTheExitCodeOfItsWork)
{
    AttachTarget(false, kWhite);
    m_lines[1] = Line(10.0);
    CDrawThreadSline worker(&m_lock, &m_target, m_lines, RGB(255, 255, 255));
    worker.SetDrawOption(m_layers, m_arrows, 1, 0, 1.0, RGB(255, 0, 0));
    EXPECT_FALSE(worker.IsThreadEnd());
    EXPECT_EQ(worker.ExitCode(), CDrawThread::kStillActive);
    ASSERT_TRUE(worker.ThreadRun());
    while (!worker.IsThreadEnd()) {
        QThread::yieldCurrentThread();
    }
    EXPECT_EQ(worker.ExitCode(), 0u);
    QMutexLocker locked(&m_lock);
    m_target.Flush();
    EXPECT_EQ(Pixel(80, kSize - 100), kBlack);
}

// Invariant: deleting a worker that still draws waits for it, so it never
// draws from freed lines or into a freed buffer.
TEST_F(DrawThreadTest, DeletingARunningWorkerWaitsForIt)
{
    AttachTarget(false, kWhite);
    for (UINT id = 1; id <= 20000; ++id) {
        m_lines[id] = CDSline(0.5, (id % 190) / 10.0, 19.5, (id % 190) / 10.0, kLayer, 1 + id % 7, 1, 1, 0);
    }
    auto worker = std::make_unique<CDrawThreadSline>(&m_lock, &m_target, m_lines, RGB(255, 255, 255));
    worker->SetDrawOption(m_layers, m_arrows, 1, 0, 1.0, RGB(255, 0, 0));
    ASSERT_TRUE(worker->ThreadRun());
    worker.reset();
    QMutexLocker locked(&m_lock);
    m_target.Flush();
    EXPECT_LT(Count(kWhite, QRect(0, 0, kSize, kSize)), kSize * kSize);
}
