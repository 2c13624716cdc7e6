/*
 * Checks the status bar that CSbarVrd puts into a QMainWindow: its panes, the message text, and
 * the command sent by a double click. The fixture routes commands through a CommandLayer to a
 * CommandTarget that records each id it runs, so a test sees both the bar's signal and the command
 * that reached its handler. The window is shown and exposed first, since visibility, widths and
 * grabbed pixels are checked on real widgets.
 */
#include "core/frame/CSbarVrd.h"

#include "platform/CommandLayer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

namespace {

struct PaneCase {
    UINT indicator;
    const char* text;
    int width;
};

const PaneCase kIndicatorPanes[] = {
    {42148, "STATE", 60}, {42149, "GRID", 90}, {42150, "PAPER", 40}, {42151, "SCALE", 50}, {42152, "LAYER", 90},
};

class StatusBarTest : public ::testing::Test {
protected:
    StatusBarTest()
    {
        // The range runs to 42153, the id of the disabled pane at index 6. A command from that
        // pane would therefore be recorded in m_ran too.
        m_target.MapCommandRange(42148, 42153, [this](UINT id) { m_ran.push_back(id); });
        m_layer.SetRouteSource([this] {
            CommandRoute route;
            route.mainFrame = &m_target;
            return route;
        });
        EXPECT_TRUE(m_set.CreateStatusBar(&m_window));
        m_window.resize(700, 200);
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    CommandTarget m_target;
    std::vector<UINT> m_ran;
    CommandLayer m_layer;
    QMainWindow m_window;
    CSbarVrd m_set{&m_layer};
};

}  // namespace

TEST_F(StatusBarTest, IndicatorPanesHaveTheirTextsWidthsAndColours)
{
    CVrdStatBar* bar = m_set.GetStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(m_window.statusBar(), bar);
    // Pane 0 takes the messages, 1 to 5 the indicators and 6 the empty disabled pane.
    ASSERT_EQ(bar->GetCount(), 7);
    EXPECT_EQ(bar->GetItemID(0), 0u);
    for (const PaneCase& pane : kIndicatorPanes) {
        const int index = bar->CommandToIndex(pane.indicator);
        SCOPED_TRACE(pane.text);
        // Index 0 belongs to the message pane, so a found indicator must lie above it; the
        // assertion stops before a bad index is used.
        ASSERT_GT(index, 0);
        QLabel* label = bar->PaneLabel(index);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromLatin1(pane.text));
        EXPECT_EQ(label->width(), pane.width);
        EXPECT_EQ(bar->GetPaneStyle(index), CVrdStatBar::kPanePopOut);
        EXPECT_TRUE(label->isEnabled());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 35, 128));
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::white));
        // What shows on screen: the pane's own pixels are white.
        const QImage image = label->grab().toImage();
        EXPECT_EQ(image.pixelColor(image.width() / 2, 2), QColor(Qt::white));
    }
    QLabel* dummy = bar->PaneLabel(6);
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(bar->GetItemID(6), 42153u);
    EXPECT_TRUE(dummy->text().isEmpty());
    EXPECT_FALSE(dummy->isEnabled());
    EXPECT_EQ(dummy->width(), 15);
}

TEST_F(StatusBarTest, MessagesLeaveTheIndicatorPanesShown)
{
    CVrdStatBar* bar = m_set.GetStatusBar();
    bar->SetPaneText(0, QStringLiteral("レディ"));
    EXPECT_EQ(bar->GetPaneText(0), QStringLiteral("レディ"));
    EXPECT_TRUE(bar->PaneLabel(2)->isVisible());
}

TEST_F(StatusBarTest, DoubleClickOnAPaneSendsItsIndicatorAsCommand)
{
    CVrdStatBar* bar = m_set.GetStatusBar();
    QSignalSpy commands(bar, &CVrdStatBar::PaneCommand);
    QTest::mouseDClick(bar->PaneLabel(bar->CommandToIndex(42149)), Qt::LeftButton);
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands.front().front().value<UINT>(), 42149u);
    EXPECT_EQ(m_ran, std::vector<UINT>{42149});
    // The disabled pane stays silent: neither the signal count nor m_ran grows, although 42153 has
    // a handler.
    QTest::mouseDClick(bar->PaneLabel(6), Qt::LeftButton);
    EXPECT_EQ(commands.count(), 1);
    EXPECT_EQ(m_ran.size(), 1u);
}
