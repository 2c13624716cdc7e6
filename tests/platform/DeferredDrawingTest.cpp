// A context attached to another by AttachDeferred keeps what it draws, and
// FollowDeferred draws it on the other context's surface with the same
// pixels as if drawn there, or refuses, drawing nothing, when the run would
// not have drawn so there: it changed the clip, left another object
// selected, drew what cannot be kept, or read a current position or a text
// mode that the other context no longer has. The runs of OrderedRuns are
// taken in order, and the arrays the runs keep their calls in never move.

#include "CDCTestSupport.h"

#include "platform/OrderedRuns.h"
#include "platform/PageArray.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using cdctest::InkCount;
using cdctest::WhiteImage;

namespace {

using Steps = std::function<void(CDC&)>;

void Prepare(CDC& dc)
{
    dc.SetLineBatching(LineBatching::threaded);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1000, -1000);
    dc.SetViewportExt(200, 200);
    dc.SetViewportOrg(0, 200);
    dc.SetBkColor(RGB(200, 230, 255));
}

// What is drawn: before on the surface's context, then run (on it, or
// through a deferred context that it follows), then after on it again.
QImage Paint(const Steps& before, const Steps& run, const Steps& after, bool deferred, bool* followed = nullptr)
{
    cdctest::EnsureGuiApplication();
    QImage image = WhiteImage(200, 200);
    CDC dc;
    dc.AttachImage(&image);
    Prepare(dc);
    before(dc);
    if (!deferred) {
        run(dc);
    } else {
        CDC runDc;
        runDc.AttachDeferred(dc);
        run(runDc);
        const bool taken = dc.FollowDeferred(runDc);
        if (followed != nullptr) {
            *followed = taken;
        }
    }
    after(dc);
    dc.Flush();
    return image;
}

void Nothing(CDC&) {}

// A scene of everything a run keeps: one-pixel polylines with repeated
// points, a wide round pen, a dashed pen whose gaps take the background
// colour, filled shapes, and texts in the modes the run sets.
void Scene(CDC& dc)
{
    CPen thin(PS_SOLID, 0, RGB(200, 0, 0));
    CPen* previous = dc.SelectObject(&thin);
    const CPoint repeated[] = {{100, 100}, {100, 100}, {400, 120}, {400, 120}, {400, 120}, {420, 900}};
    dc.Polyline(repeated, 6);
    dc.MoveTo(50, 50);
    const CPoint to[] = {{60, 50}, {60, 50}, {900, 60}};
    dc.PolylineTo(to, 3);
    LOGBRUSH solid{BS_SOLID, RGB(0, 120, 0), 0};
    CPen wide;
    wide.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 30, &solid);
    dc.SelectObject(&wide);
    dc.MoveTo(100, 800);
    dc.LineTo(800, 200);
    CPen dashed(PS_DASH, 0, RGB(0, 0, 200));
    dc.SelectObject(&dashed);
    dc.MoveTo(0, 500);
    dc.LineTo(1000, 520);
    CBrush brush(RGB(250, 200, 0));
    CBrush* previousBrush = dc.SelectObject(&brush);
    const CPoint triangle[] = {{600, 600}, {900, 650}, {700, 950}};
    dc.Polygon(triangle, 3);
    dc.Ellipse(150, 300, 350, 450);
    dc.SelectObject(previousBrush);
    dc.SelectObject(previous);
    CFont font;
    const LOGFONT description = cdctest::Font(-120, 0, QStringLiteral("IPAGothic"));
    font.CreateFontIndirect(&description);
    CFont* previousFont = dc.SelectObject(&font);
    dc.SetTextColor(RGB(120, 0, 120));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextCharacterExtra(20);
    dc.TextOut(100, 300, QStringLiteral("道路 No.5"));
    const CPoint places[] = {{500, 400}, {600, 420}, {700, 440}};
    dc.TextOutCharacters(QStringLiteral("ABC"), places, 3);
    dc.SelectObject(previousFont);
}

// After the scene: a text and a dashed line in the modes the scene left.
void After(CDC& dc)
{
    CFont font;
    const LOGFONT description = cdctest::Font(-100, 0, QStringLiteral("IPAGothic"));
    font.CreateFontIndirect(&description);
    CFont* previousFont = dc.SelectObject(&font);
    dc.TextOut(100, 150, QStringLiteral("GL=12"));
    dc.SelectObject(previousFont);
    CPen dashed(PS_DOT, 0, RGB(0, 0, 0));
    CPen* previous = dc.SelectObject(&dashed);
    dc.MoveTo(0, 700);
    dc.LineTo(1000, 720);
    dc.SelectObject(previous);
}

}  // namespace

TEST(DeferredDrawing, FollowedRunPaintsAsDrawnOnTheSurfaceAndLeavesItsTextModes)
{
    const QImage direct = Paint(Nothing, Scene, After, false);
    bool followed = false;
    const QImage deferred = Paint(Nothing, Scene, After, true, &followed);
    EXPECT_TRUE(followed);
    EXPECT_GT(InkCount(direct), 1000);
    EXPECT_TRUE(deferred == direct);
}

TEST(DeferredDrawing, RunThatWouldNotDrawAsOnTheSurfaceIsRefusedAndDrawsNothing)
{
    struct Case {
        std::string name;
        Steps before;      // on the surface's context, after the run was attached
        Steps run;
        bool followed;
    };
    const auto line = [](CDC& dc) {
        dc.MoveTo(0, 0);
        dc.LineTo(1000, 1000);
    };
    const auto textColour = [](CDC& dc) { dc.SetTextColor(RGB(255, 0, 0)); };
    const std::vector<Case> cases = {
        {"a line", Nothing, line, true},
        {"the clip changed",
         Nothing,
         [&](CDC& dc) {
             dc.IntersectClipRect(0, 0, 500, 500);
             line(dc);
         },
         false},
        {"a pen left selected",
         Nothing,
         [&](CDC& dc) {
             static CPen pen(PS_SOLID, 0, RGB(1, 2, 3));
             dc.SelectObject(&pen);
             line(dc);
         },
         false},
        {"a rectangle filled",
         Nothing,
         [](CDC& dc) {
             CRect rect(0, 0, 100, 100);
             dc.FillSolidRect(&rect, RGB(0, 0, 0));
         },
         false},
        {"a line from the position it began with, which the surface left",
         [](CDC& dc) { dc.MoveTo(300, 300); },
         [](CDC& dc) { dc.LineTo(1000, 0); },
         false},
        {"a line from a position it moved to", [](CDC& dc) { dc.MoveTo(300, 300); }, line, true},
        {"the text colour read before it was set", textColour,
         [&](CDC& dc) {
             (void)dc.GetTextColor();
             line(dc);
         },
         false},
        {"the text colour set before it was read", textColour,
         [&](CDC& dc) {
             dc.SetTextColor(RGB(0, 0, 255));
             (void)dc.GetTextColor();
             line(dc);
         },
         true},
        // Each call kept reads the text modes.
        {"a line after the text colour changed on the surface", textColour, line, false},
    };
    for (const Case& c : cases) {
        cdctest::EnsureGuiApplication();
        QImage image = WhiteImage(200, 200);
        CDC dc;
        dc.AttachImage(&image);
        Prepare(dc);
        CDC runDc;
        runDc.AttachDeferred(dc);
        c.before(dc);
        c.run(runDc);
        EXPECT_EQ(dc.FollowDeferred(runDc), c.followed) << c.name;
        dc.Flush();
        EXPECT_EQ(InkCount(image) > 0, c.followed) << c.name;
        if (c.followed) {
            EXPECT_EQ(dc.GetCurrentPosition(), CPoint(1000, 1000)) << c.name;
        }
        if (c.name == "the text colour set before it was read") {
            EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 255));
        }
    }
}

TEST(OrderedRuns, TakesEveryRunInOrderStopsWhenAskedAndThrowsAfterAllEnded)
{
    WorkerPool& pool = WorkerPool::Runs();
    std::vector<int> made(50, -1);
    std::vector<std::size_t> taken;
    std::vector<int> begun;
    const std::size_t all = OrderedRuns::Run(
        pool, made.size(), 4,
        [&](std::size_t place, std::size_t run) {
            // Begun on this thread, in order, the run's place free.
            EXPECT_EQ(begun.size(), run);
            EXPECT_TRUE(run < 4 || taken.size() > run - 4);
            begun.push_back(static_cast<int>(place));
        },
        [&](std::size_t place, std::size_t run) { made[run] = static_cast<int>(place); },
        [&](std::size_t place, std::size_t run) {
            EXPECT_EQ(made[run], static_cast<int>(place));
            EXPECT_EQ(place, run % 4);
            taken.push_back(run);
            return true;
        });
    EXPECT_EQ(all, made.size());
    ASSERT_EQ(taken.size(), made.size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i], i);
    }

    const auto none = [](std::size_t, std::size_t) {};
    const std::size_t stopped =
        OrderedRuns::Run(pool, 20, 3, none, none, [](std::size_t, std::size_t run) { return run < 7; });
    EXPECT_EQ(stopped, 7u);

    std::atomic<int> running{0};
    std::atomic<int> ended{0};
    EXPECT_THROW(OrderedRuns::Run(
                     pool, 30, 6, none,
                     [&](std::size_t, std::size_t run) {
                         ++running;
                         if (run == 2) {
                             throw std::runtime_error("run 2");
                         }
                         --running;
                         ++ended;
                     },
                     [](std::size_t, std::size_t) { return true; }),
                 std::runtime_error);
    // No run is left running; those made after the failure ended too.
    EXPECT_EQ(running.load(), 1);
    EXPECT_GE(ended.load(), 2);
}

TEST(PageArray, GrowsInPlaceUpToItsReservationAndStartsAgainAfterRelease)
{
    PageArray<int> values(10000);
    ASSERT_EQ(values.capacity(), 10000u);
    const int* first = values.data();
    for (int i = 0; i < 10000; ++i) {
        ASSERT_TRUE(values.push_back(i));
    }
    EXPECT_FALSE(values.push_back(1));
    EXPECT_EQ(values.Grow(1), nullptr);
    EXPECT_EQ(values.data(), first);
    EXPECT_EQ(values[9999], 9999);
    values.Release();
    EXPECT_TRUE(values.empty());
    int* grown = values.Grow(3);
    ASSERT_NE(grown, nullptr);
    // Pages given back read as zero when touched again.
    EXPECT_EQ(grown[0], 0);
    grown[2] = 7;
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(values.back(), 7);
}
