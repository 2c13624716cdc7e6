// The dividing, tangent, angle and perpendicular line tools in the
// program's main window: chosen from the drawing menu, their dialogs
// answered in the program's own windows, driven with the mouse and keys
// on the drawing window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/document/CVrdDoc.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CDSline.h"
#include "platform/MessageRecorder.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The stored lines in ID order.
std::vector<CDSline> DividingLinesOf(CVrdDoc& doc)
{
    std::vector<std::pair<UINT, CDSline>> found;
    doc.DrawDataMap<CDSline>().ForEach([&found](UINT id, const CDSline& line) { found.emplace_back(id, line); });
    // Sorted by ID alone, so the result does not hang on the order in which the map is walked and
    // the tests can pick a line by its index.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CDSline> lines;
    for (const auto& entry : found) {
        lines.push_back(entry.second);
    }
    return lines;
}

}  // namespace

class DividingLineToolsInMainWindow : public MainWindowToolTest {};

// The line count runs through the whole test: two drawn, three dividing lines make five, the
// perpendicular makes six. A tool that stores too much or too little therefore also upsets the
// indexes used after it.
TEST_F(DividingLineToolsInMainWindow, MenuCommandsDivideAndDrawPerpendicularsWithTheMouse)
{
    CMainFrame& frame = *m_frame;
    CVrdDoc* doc = m_doc;
    VrdViewWidget* window = m_window;
    const QString draw = QStringLiteral("描画(&D)");
    const QString lines = QStringLiteral("線(&L)");
    const QString tangents = QStringLiteral("接線・垂線(&T)");
    QAction* singleLine = MenuActionAtPath(frame, {draw, lines, QStringLiteral("直線(&S)")});
    QAction* divide = MenuActionAtPath(frame, {draw, lines, QStringLiteral("等分割線(&V)")});
    QAction* pointTangent = MenuActionAtPath(frame, {draw, tangents, QStringLiteral("単円接線(&S)")});
    QAction* twoTangent = MenuActionAtPath(frame, {draw, tangents, QStringLiteral("２円接線(&T)")});
    QAction* angleLine = MenuActionAtPath(frame, {draw, tangents, QStringLiteral("角度線(&A)")});
    QAction* perpendicular = MenuActionAtPath(frame, {draw, tangents, QStringLiteral("垂線(&P)")});
    for (QAction* action : {singleLine, divide, pointTangent, twoTangent, angleLine, perpendicular}) {
        // Stops the test on a missing entry, before the pointer is used here or triggered below.
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
    }

    // Two lines drawn with the line tool.
    singleLine->trigger();
    // The line tool keeps running after a line, so four clicks give two lines: the first two
    // points at y = 250, the next two at y = 450.
    for (const QPoint& end : {QPoint(200, 250), QPoint(600, 250), QPoint(200, 450), QPoint(600, 450)}) {
        ClickAt(window, end);
    }
    std::vector<CDSline> drawn = DividingLinesOf(*doc);
    ASSERT_EQ(drawn.size(), 2u);
    // Taken from the stored lines and not from the clicked pixels, so the picks below fall on the
    // lines even if the ends were adjusted on storing.
    const CDPoint firstMiddle = drawn[0].MiddlePt();
    const CDPoint secondMiddle = drawn[1].MiddlePt();

    // The count typed in the program's window; the result shows on the
    // drawing window, Space swaps the pairing, a click stores it.
    divide->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[等分割線] １つ目の線データを選択してください。"));
    ClickAt(window, Pixel(firstMiddle));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[等分割線] ２つ目の線データを選択してください。"));
    const QImage picked = window->grab().toImage();
    QString title;
    QTest::mouseMove(window, Pixel(secondMiddle));
    // The answer is arranged before the click because the click brings up the window that asks for
    // the count. The title is handed back through the pointer and checked once the click returns.
    AnswerValueWindow(QStringLiteral("4"), &title);
    QTest::mouseClick(window, Qt::LeftButton, {}, Pixel(secondMiddle));
    EXPECT_EQ(title, QStringLiteral("等分割線"));
    EXPECT_EQ(window->View().StatusText(),
              QStringLiteral("[等分割線] 分割方法を選択してください。(確定：クリック，切り替え：Space)"));
    SettleEvents();
    const QImage shown = window->grab().toImage();
    shown.save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/dividing-lines-shown.png"));
    const CDPoint middle((firstMiddle.X() + secondMiddle.X()) / 2, (firstMiddle.Y() + secondMiddle.Y()) / 2);
    const QPoint middlePixel = Pixel(middle);
    // With four parts the second dividing line passes halfway between the two lines, so this pixel
    // changes only if the result is drawn before it is stored. The mouse rests on the second line,
    // away from the pixel compared.
    EXPECT_NE(shown.pixel(middlePixel), picked.pixel(middlePixel));
    QTest::keyClick(window, Qt::Key_Space);
    // The second press swaps the pairing back, so the click below stores the result first shown.
    QTest::keyClick(window, Qt::Key_Space);
    ClickAt(window, QPoint(700, 600));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[等分割線] １つ目の線データを選択してください。"));
    // Four parts need three lines between the two drawn ones: 2 + 3 = 5.
    ASSERT_EQ(DividingLinesOf(*doc).size(), 5u);
    // Index 3 is the second of the three new lines, after the drawn ones at 0 and 1. It lies at
    // 2/4 of the way, and the drawn lines are level, so its start has the height of the middle.
    EXPECT_NEAR(DividingLinesOf(*doc)[3].StartPtY(), middle.Y(), 1e-6);

    // A perpendicular to the first line from a start point beside it.
    perpendicular->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[垂線] 線または円弧データを選択してください。"));
    ClickAt(window, Pixel(firstMiddle));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[垂線] 起点を指示してください。"));
    ClickAt(window, QPoint(300, 330));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[垂線] 終点を指示してください。"));
    QTest::mouseMove(window, QPoint(320, 150));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/perpendicular-band.png"));
    // The click is 20 pixels to the side of the start point on purpose: the tool has to hold the
    // line at right angles and not simply join the two points.
    ClickAt(window, QPoint(320, 150));
    const std::vector<CDSline> after = DividingLinesOf(*doc);
    ASSERT_EQ(after.size(), 6u);
    // The first line is level, so its perpendicular is upright and both ends share one X. Index 5
    // is the line just stored.
    EXPECT_NEAR(after[5].StartPtX(), after[5].EndPtX(), 1e-6);

    // The other tools start from the menu with their first prompts.
    pointTangent->trigger();
    // Each trigger takes over from the tool before it without a right click in between, so the
    // prompt must already be that of the new tool.
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[単円接線] 円データを選択してください。"));
    twoTangent->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[２円接線] １つ目の円データを選択してください。"));
    angleLine->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[角度線] 線データを選択してください。"));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/construction-lines-stored.png"));
}
