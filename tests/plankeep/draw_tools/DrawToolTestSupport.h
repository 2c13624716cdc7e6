#pragma once
// A drawing tool driven as a user drives it: a new A3 drawing shown in a
// headless tab view whose first view has a 1000 x 700 client; commands run
// through a command layer routed to the view, mouse and keys through
// ViewInputDriver. The code tables are filled as the program's start fills
// them. Grid, orthogonal mode and snapping are off, so every
// point reaches the tool as given. The drawing's start and end arrow codes
// differ, so that each end's code shows where it went.

#include "core/document/CVrdDoc.h"
#include "core/document/StartupTables.h"
#include "core/view/CCadFunc.h"
#include "core/view/CSelectData.h"
#include "core/view/CVrdTabView.h"
#include "core/view/CVrdView.h"
#include "core/view/ViewInputDriver.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CDSline.h"
#include "platform/CDC.h"
#include "platform/CommandLayer.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"
#include "platform/RecordingBackend.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace drawtest {

// The arrow codes new lines take in these tests.
inline constexpr UINT kStartArrowCode = 3;
inline constexpr UINT kEndArrowCode = 5;
// Commands of the single and the continuous line.
inline constexpr UINT kSingleLineCommand = 42044;
inline constexpr UINT kContinuousLineCommand = 42045;
inline constexpr UINT kSpaceKey = 0x20;

struct Ends {
    double x1, y1, x2, y2;
};

// One user input and the prompt the status bar shows after it.
enum class Input { click, move, rightDown, rightUp, rightClick, doubleClick, space, heldSpace };
struct Event {
    Input input;
    CDPoint point;
    const char16_t* prompt;
};

// One input of a rubber-band script (no prompt compared), and how its
// clicks come: alone, or after a move to their point as a mouse gives them.
struct BandInput {
    Input input;
    CDPoint point;
};
using BandScript = std::vector<BandInput>;
enum class BandClicks { alone, afterMove };

// Fills the process-wide tables before the document copies them.
struct FilledCodeTables {
    FilledCodeTables() { StartupTables::InitializeCodeTables(); }
};

class DrawToolTest : public ::testing::Test {
protected:
    DrawToolTest()
    {
        CCadFunc::ResetClassState();
        CVrdTabView::c_nTimCnt = 0;
        Profile::WriteProfileInt(QStringLiteral("AutoSave"), QStringLiteral("SaveState"), 0);
        Profile::WriteProfileInt(QStringLiteral("SnapModeProperty"), QStringLiteral("SnapState"), 0);
        EXPECT_TRUE(m_doc.OnNewDocument());
        m_tabView = std::make_unique<CVrdTabView>(&m_doc, nullptr, nullptr);
        EXPECT_EQ(m_tabView->OnCreate(), 0);
        m_view = m_tabView->TabView(0);
        m_view->SetResolution(96, 96);
        m_view->SetClientSize(1000, 700);
        m_view->OnInitialUpdate();
        m_tabView->OnActivateView(0);
        m_view->SetViewOnGrid(FALSE);
        m_commands.SetRouteSource([this] { return CommandRoute{&m_view->Commands()}; });
        m_doc.SetSrtArCode(kStartArrowCode);
        m_doc.SetEndArCode(kEndArrowCode);
        m_doc.SetModifiedFlag(FALSE);
    }
    ~DrawToolTest() override
    {
        m_view->InitializeMenuType();
        m_tabView.reset();
        if (CSelectData* selection = CSelectData::SelectClassType(1)) {
            selection->SetSelectDataType(SELECT_NONE);
        }
        CCadFunc::ResetClassState();
    }

    void Run(UINT command) { ASSERT_TRUE(m_commands.Execute(command)); }
    static void Apply(ViewInputDriver& driver, Input input, const CDPoint& point)
    {
        switch (input) {
        case Input::click: driver.Click(point); break;
        case Input::move: driver.Move(point); break;
        case Input::rightDown: driver.RightDown(point); break;
        case Input::rightUp: driver.RightUp(point); break;
        case Input::rightClick: driver.RightClick(point); break;
        case Input::doubleClick: driver.DoubleClick(point); break;
        case Input::space: driver.Key(kSpaceKey); break;
        case Input::heldSpace: driver.Key(kSpaceKey, 1, CVrdView::kKeyAutoRepeat); break;
        }
    }
    // Feeds the inputs in order, comparing the prompt after each.
    void Play(const std::vector<Event>& events)
    {
        ViewInputDriver driver(*m_view);
        for (size_t i = 0; i < events.size(); ++i) {
            Apply(driver, events[i].input, events[i].point);
            EXPECT_EQ(Prompt(), QString::fromUtf16(events[i].prompt)) << "after input " << i;
        }
    }
    void FeedBand(const BandScript& inputs, BandClicks clicks = BandClicks::alone)
    {
        ViewInputDriver driver(*m_view);
        for (const BandInput& input : inputs) {
            if (input.input == Input::click && clicks == BandClicks::afterMove) {
                driver.Move(input.point);
            }
            Apply(driver, input.input, input.point);
        }
    }
    // Bands are drawn not-XOR: the inputs that show a band (or a shown
    // result) change the repainted screen of now, a repaint shows the band
    // once, and the inputs that erase it give that screen back pixel for
    // pixel.
    void ExpectBandLeavesTheScreen(const BandScript& show, const BandScript& erase,
                                   BandClicks clicks = BandClicks::alone)
    {
        m_view->Invalidate();
        const QImage before = m_view->Screen().copy();
        FeedBand(show, clicks);
        const QImage shown = m_view->Screen().copy();
        EXPECT_NE(shown, before);
        m_view->Invalidate();
        EXPECT_EQ(m_view->Screen(), shown);
        FeedBand(erase, clicks);
        EXPECT_EQ(m_view->Screen(), before);
    }
    const QString& Prompt() const { return m_view->StatusText(); }

    // The stored lines in the order of their IDs.
    std::vector<std::pair<UINT, CDSline>> Lines() const
    {
        std::vector<std::pair<UINT, CDSline>> lines;
        m_doc.DrawDataMap<CDSline>().ForEach([&lines](UINT id, const CDSline& line) { lines.emplace_back(id, line); });
        std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return lines;
    }
    // The arrow codes at the start and the end of an element; 0 for none.
    std::pair<UINT, UINT> ArrowsOf(UINT id) const
    {
        return {m_doc.GetArrowCodeOfDrawData(id, CVrdDoc::kStartArrow),
                m_doc.GetArrowCodeOfDrawData(id, CVrdDoc::kEndArrow)};
    }

    // A recording context with the view's mapping.
    std::unique_ptr<CDC> PreparedRecorder()
    {
        auto dc = std::make_unique<CDC>();
        DeviceFacts facts;
        facts.pixels = QSize(m_view->ClientWidth(), m_view->ClientHeight());
        dc->AttachRecorder(facts);
        m_view->OnPrepareDC(dc.get());
        return dc;
    }

    CodeTablesGuard m_tables;
    FilledCodeTables m_filledTables;
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
    CVrdDoc m_doc;
    std::unique_ptr<CVrdTabView> m_tabView;
    CVrdView* m_view = nullptr;
    CommandLayer m_commands;
};

inline ::testing::AssertionResult LineIs(const CDSline& line, const Ends& ends)
{
    const bool same = std::fabs(line.StartPtX() - ends.x1) < 1e-4 && std::fabs(line.StartPtY() - ends.y1) < 1e-4
                      && std::fabs(line.EndPtX() - ends.x2) < 1e-4 && std::fabs(line.EndPtY() - ends.y2) < 1e-4;
    if (same) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "line (" << line.StartPtX() << ", " << line.StartPtY() << ")-("
                                         << line.EndPtX() << ", " << line.EndPtY() << ")";
}

}  // namespace drawtest
