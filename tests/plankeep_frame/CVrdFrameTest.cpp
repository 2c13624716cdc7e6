/*
 * Checks how CVrdFrame, the drawing window inside an MDI area, feeds the status bar and the two
 * side panes. Every frame shares the same fake property and group pane, which remember the
 * document they were last filled for and how often they were cleared. Opening, activating and
 * closing frames should move the panes to the active frame's document, and clear them only when no
 * frame is left. Window activation arrives through the event loop, so the tests let it run before
 * they look.
 */
#include "core/frame/CVrdFrame.h"

#include "core/document/CVrdDoc.h"
#include "core/frame/CSbarVrd.h"
#include "core/view/CVrdTabView.h"
#include "core/view/CVrdView.h"
#include "core/widgets/VrdTabWidget.h"
#include "figures/codes/CodeTablesGuard.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"
#include "tests/plankeep_frame/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>
#include <QTest>

namespace {

using frametest::FakeGroupPane;
using frametest::FakePropertyPane;

// A main window with an MDI area and the status bar, shown offscreen.
class FrameTest : public ::testing::Test {
protected:
    FrameTest()
    {
        // The profile is a member and already in place when this body runs, so the setting goes to
        // the memory profile, and it is written before the documents are started.
        Profile::WriteProfileInt(QStringLiteral("AutoSave"), QStringLiteral("SaveState"), 0);
        EXPECT_TRUE(m_first.OnNewDocument());
        EXPECT_TRUE(m_second.OnNewDocument());
        m_window.setCentralWidget(m_area);
        EXPECT_TRUE(m_statusBar.CreateStatusBar(&m_window));
        m_window.resize(900, 600);
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    CVrdFrame* AddFrame(CVrdDoc& doc)
    {
        auto* frame = new CVrdFrame(&doc, &m_pane, &m_groups);
        // Closing a frame also deletes it, as the closing test needs; the frame pointer must not
        // be used after the events have run.
        frame->setAttribute(Qt::WA_DeleteOnClose);
        m_area->addSubWindow(frame);
        frame->show();
        QTest::qWait(0);
        return frame;
    }

    static CVrdView* ActiveView(CVrdFrame* frame) { return frame->TabWidget()->TabView().GetActiveView(); }

    // Members are destroyed from the bottom up: the window takes the area and its frames with it
    // before the panes and documents they point to go, and the tool state is reset last.
    frametest::ToolStateScope m_tools;
    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
    CVrdDoc m_first;
    CVrdDoc m_second;
    FakePropertyPane m_pane;
    FakeGroupPane m_groups;
    QMainWindow m_window;
    // Owned by m_window once setCentralWidget has taken it.
    QMdiArea* m_area = new QMdiArea;
    CSbarVrd m_statusBar;
};

}  // namespace

TEST_F(FrameTest, IdleMessageGivesWayToTheActiveToolsPrompt)
{
    CVrdFrame* frame = AddFrame(m_first);
    EXPECT_TRUE(frame->isMaximized());
    QStatusBar* bar = m_window.statusBar();
    const QString prompt = QStringLiteral("[単線] 起点を指示してください。");
    ActiveView(frame)->SetTxtStatusBar(prompt);
    // The idle message shows the active view's prompt when there is one. Once the prompt is
    // emptied below, the same call shows the ready text instead.
    frame->OnSetMessageString(CVrdFrame::kIdleMessage);
    EXPECT_EQ(bar->currentMessage(), prompt);
    EXPECT_EQ(frame->GetStatusbarString(), prompt);

    ActiveView(frame)->SetTxtStatusBar(QString());
    EXPECT_EQ(frame->OnSetMessageString(CVrdFrame::kIdleMessage), CVrdFrame::kIdleMessage);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("レディ"));

    const QString given = QStringLiteral("範囲を指示してください。");
    frame->OnSetMessageString(0, &given);
    EXPECT_EQ(bar->currentMessage(), given);
    // Both start at 1, so the zeros can only come from the call. The ids can be fetched once for
    // each message: the second call returns false.
    UINT last = 1;
    UINT tracking = 1;
    ASSERT_TRUE(frame->GetIDMsgVrdFrame(last, tracking));
    EXPECT_EQ(last, 0u);
    EXPECT_EQ(tracking, 0u);
    EXPECT_FALSE(frame->GetIDMsgVrdFrame(last, tracking));
}

TEST_F(FrameTest, ActivatingTheOtherWindowRebuildsBothPanesForItsDrawing)
{
    CVrdFrame* first = AddFrame(m_first);
    CVrdFrame* second = AddFrame(m_second);
    ASSERT_EQ(m_area->activeSubWindow(), second);
    EXPECT_EQ(m_pane.rebuiltFor, &m_second);
    EXPECT_EQ(m_groups.filledFor, &m_second);

    // With two windows, the previous one is the first, so its document and view must replace those
    // of the second in both panes.
    m_area->activatePreviousSubWindow();
    QTest::qWait(0);
    ASSERT_EQ(m_area->activeSubWindow(), first);
    EXPECT_EQ(m_pane.rebuiltFor, &m_first);
    EXPECT_EQ(m_pane.activeView, ActiveView(first));
    EXPECT_EQ(m_groups.filledFor, &m_first);
    EXPECT_EQ(m_groups.activeView, ActiveView(first));
}

TEST_F(FrameTest, OnlyClosingTheLastWindowEmptiesThePanes)
{
    CVrdFrame* first = AddFrame(m_first);
    CVrdFrame* second = AddFrame(m_second);
    ASSERT_TRUE(second->close());
    QTest::qWait(0);
    // The first window is still open, so the panes go over to its drawing without being cleared in
    // between.
    EXPECT_EQ(m_pane.clears, 0);
    EXPECT_EQ(m_groups.clears, 0);
    EXPECT_EQ(m_pane.rebuiltFor, &m_first);

    ASSERT_TRUE(first->close());
    QTest::qWait(0);
    EXPECT_EQ(m_pane.clears, 1);
    EXPECT_EQ(m_groups.clears, 1);
    EXPECT_TRUE(m_area->subWindowList().isEmpty());
}
