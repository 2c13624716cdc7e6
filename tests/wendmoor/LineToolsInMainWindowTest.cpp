// The drawing tools in the program's main window: chosen from the drawing
// menu's commands, their dialogs answered in the program's own windows, and
// driven with the mouse and keys on the drawing window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/document/CVrdDoc.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"
#include "platform/MessageRecorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

class LineToolsInMainWindow : public MainWindowToolTest {};

// Line counts are compared with the count taken at the start, so the test doesn't depend on what
// the fixture's drawing already holds. The single line adds one and the chain adds two.
TEST_F(LineToolsInMainWindow, MenuCommandsDrawLinesWithTheMouseAndSpace)
{
    CMainFrame& frame = *m_frame;
    VrdViewWidget* window = m_window;
    const qsizetype before = LineCount();

    QAction* singleLine = MenuActionAtPath(frame, {QStringLiteral("描画(&D)"), QStringLiteral("線(&L)"), QStringLiteral("直線(&S)")});
    QAction* continuousLine =
        MenuActionAtPath(frame, {QStringLiteral("描画(&D)"), QStringLiteral("線(&L)"), QStringLiteral("連続線(&C)")});
    ASSERT_NE(singleLine, nullptr);
    ASSERT_NE(continuousLine, nullptr);
    // QAction::trigger() does nothing on an explicitly disabled action, so this check shows that
    // cause before the prompt check fails for it.
    EXPECT_TRUE(singleLine->isEnabled());
    singleLine->trigger();
    // The prompt shows that the command has started its tool before any click is sent.
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[直線] 起点を指示してください。"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 300));
    QTest::mouseMove(window, QPoint(500, 350));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/line-tool-band.png"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(500, 350));
    EXPECT_EQ(LineCount(), before + 1);

    continuousLine->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[連続線] 起点を指示してください。"));
    // Three vertices make two segments: (150, 150) to (400, 150), then on to (400, 400).
    for (const QPoint& vertex : {QPoint(150, 150), QPoint(400, 150), QPoint(400, 400)}) {
        QTest::mouseMove(window, vertex);
        QTest::mouseClick(window, Qt::LeftButton, {}, vertex);
    }
    // The pointer leaves the last vertex so that the image shows the chain with a segment still
    // open. Space then ends the command without storing that segment.
    QTest::mouseMove(window, QPoint(250, 450));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/chain-tool-band.png"));
    QTest::keyClick(window, Qt::Key_Space);
    // One single line plus two chain segments gives before + 3. A result of before + 4 would mean
    // that the open segment to (250, 450) was stored too.
    EXPECT_EQ(LineCount(), before + 3);
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/line-tools-stored.png"));
}

class ShapeToolsInMainWindow : public MainWindowToolTest {};

// The three tools run one after another in the same drawing, and each result is looked for in its
// own store: lines for the rectangle, circles, and arcs. A tool that stayed active after its part
// would disturb the counts of the next.
TEST_F(ShapeToolsInMainWindow, MenuCommandsDrawRectanglesCirclesAndArcsWithTheMouse)
{
    CMainFrame& frame = *m_frame;
    CVrdDoc* doc = m_doc;
    VrdViewWidget* window = m_window;
    const QString draw = QStringLiteral("描画(&D)");
    QAction* rectangle = MenuActionAtPath(frame, {draw, QStringLiteral("矩形・多角形(&P)"), QStringLiteral("矩形：任意(&R)")});
    QAction* circle = MenuActionAtPath(frame, {draw, QStringLiteral("円(&C)"), QStringLiteral("円：半径寸法(&R)")});
    QAction* arc = MenuActionAtPath(frame, {draw, QStringLiteral("円弧(&A)"), QStringLiteral("円弧：半径任意(&C)")});
    ASSERT_NE(rectangle, nullptr);
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(arc, nullptr);
    const qsizetype lines = LineCount();

    rectangle->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[矩形：任意] 起点を指示してください。"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(150, 150));
    QTest::mouseMove(window, QPoint(400, 300));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/rectangle-tool-band.png"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(400, 300));
    // The rectangle has no store of its own here: two opposite corners leave four separate lines.
    EXPECT_EQ(LineCount(), lines + 4);

    // The radius typed in the program's window places a circle at every click.
    QString title;
    // The answer has to be arranged before the trigger, because the value window opens and is
    // answered while trigger() is running. The title is written through the pointer in that time,
    // so it can be compared as soon as trigger() returns.
    AnswerValueWindow(QStringLiteral("2000"), &title);
    circle->trigger();
    EXPECT_EQ(title, QStringLiteral("円：半径寸法"));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[円：半径寸法] 中心点を指示してください。"));
    QTest::mouseMove(window, QPoint(100, 420));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(100, 420));
    QTest::mouseMove(window, QPoint(200, 460));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 460));
    // Two clicks with one typed value give two circles. The count must hold before the radii are
    // looked at, since ForEach over an empty store would check nothing and still pass. The radius
    // is the typed 2000 exactly, independent of where the clicks fall.
    ASSERT_EQ(doc->DrawDataMap<CDCircle>().GetCount(), 2);
    doc->DrawDataMap<CDCircle>().ForEach([](UINT, const CDCircle& placed) { EXPECT_EQ(placed.Radius(), 2000.0); });

    arc->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[円弧：半径任意] 中心点を指示してください。"));
    // The arc takes three clicks: the centre at (300, 500), a point 150 pixels to its right, and a
    // point 120 pixels straight above it, a quarter turn from the second as seen from the centre.
    // The preview is saved between the second and third clicks, when the pointer has moved but the
    // arc isn't stored yet.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 500));
    QTest::mouseMove(window, QPoint(450, 500));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(450, 500));
    QTest::mouseMove(window, QPoint(300, 380));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/arc-tool-band.png"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 380));
    EXPECT_EQ(doc->DrawDataMap<CDArc>().GetCount(), 1);
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/shape-tools-stored.png"));
}
