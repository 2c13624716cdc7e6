// The marker, polygon and three-point and bulge arc tools in the program's
// main window: chosen from the drawing menu, their dialogs answered in the
// program's own windows, and driven with the mouse on the drawing window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/document/CVrdDoc.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CDotMarker.h"
#include "platform/MessageRecorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Once the next modal window shows: checks the radio button with the
// object name (when given), types the text into the field with the object
// name and presses OK; the window's title is kept.
void AnswerFigureToolWindow(const QString& radio, const QString& field, const QString& text, QString* title)
{
    // The zero timer fires in the next event loop that runs, which is the modal loop a command
    // starts inside trigger(), so the answer has to be queued before the command is triggered. The
    // strings are copied because this function has returned by then; title stays a plain pointer,
    // so the caller's string must outlive the shot.
    QTimer::singleShot(0, [radio, field, text, title] {
        QWidget* window = QApplication::activeModalWidget();
        if (window == nullptr) {
            return;
        }
        *title = window->windowTitle();
        // With a null name findChild returns any radio button of the window; the isEmpty test
        // keeps the window's own choice when the caller names none.
        if (auto* button = window->findChild<QRadioButton*>(radio); button != nullptr && !radio.isEmpty()) {
            button->click();
        }
        if (auto* edit = window->findChild<QLineEdit*>(field)) {
            edit->setText(text);
        }
        // The click lets the modal loop end, and trigger() then returns to the test.
        if (auto* ok = window->findChild<QAbstractButton*>(QStringLiteral("1"))) {
            ok->click();
        }
    });
}

// The value window of the counts: field 5131.
void AnswerCountWindow(const QString& count, QString* title)
{
    // The null radio name skips the radio step, so only the count is typed.
    AnswerFigureToolWindow(QString(), QStringLiteral("5131"), count, title);
}

}  // namespace

// The test reads m_frame, m_doc, m_window and m_recorder and calls LineCount() from the base; the
// empty class only gives the tests a suite name of their own.
class FigureToolsInMainWindow : public MainWindowToolTest {};

// All six tools work on one drawing in turn, so the expected counts add up from block to block,
// and moving or dropping a block changes the numbers after it.
TEST_F(FigureToolsInMainWindow, MenuCommandsPlaceMarkersPolygonsAndArcs)
{
    CMainFrame& frame = *m_frame;
    CVrdDoc* doc = m_doc;
    VrdViewWidget* window = m_window;
    const MessageRecorder& recorder = m_recorder;
    const QString draw = QStringLiteral("描画(&D)");
    const QString points = QStringLiteral("点(&D)");
    const QString shapes = QStringLiteral("矩形・多角形(&P)");
    const QString arcs = QStringLiteral("円弧(&A)");
    QAction* point = MenuActionAtPath(frame, {draw, points, QStringLiteral("点(&O)")});
    QAction* dividing = MenuActionAtPath(frame, {draw, points, QStringLiteral("分割点(&D)")});
    QAction* inscribed = MenuActionAtPath(frame, {draw, shapes, QStringLiteral("多角形：円(&I)")});
    QAction* oneSide = MenuActionAtPath(frame, {draw, shapes, QStringLiteral("多角形：一辺(&O)")});
    QAction* threePoint = MenuActionAtPath(frame, {draw, arcs, QStringLiteral("円弧：３点指示(&T)")});
    QAction* bulge = MenuActionAtPath(frame, {draw, arcs, QStringLiteral("円弧：張出(&P)")});
    // Every entry is checked before the first trigger, so a changed menu text stops the test here
    // and not at a null pointer further down.
    for (QAction* action : {point, dividing, inscribed, oneSide, threePoint, bulge}) {
        ASSERT_NE(action, nullptr);
    }

    point->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[点] 配置位置を指示してください。"));
    ClickAt(window, QPoint(60, 80));
    QString title;
    // Queued before the trigger: the count window would otherwise wait for an answer inside
    // trigger().
    AnswerCountWindow(QStringLiteral("4"), &title);
    dividing->trigger();
    EXPECT_EQ(title, QStringLiteral("分割点"));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[分割点] 起点を指示してください。"));
    ClickAt(window, QPoint(100, 80));
    // A move without a button makes the tool draw its band to the pointer; the events are settled
    // before the grab so the picture shows it. The pictures are saved for viewing and not
    // compared.
    QTest::mouseMove(window, QPoint(440, 110));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/dividing-markers-band.png"));
    ClickAt(window, QPoint(500, 80));
    // Four divisions between the two clicks give five markers, both ends included, and the 1 is
    // the marker of the first tool: six in all.
    EXPECT_EQ(doc->DrawDataMap<CDotMarker>().GetCount(), 1 + 5);

    // Polygons are counted as lines, one for each side, so the count before them is the base for
    // both polygon checks.
    const qsizetype lines = LineCount();
    AnswerCountWindow(QStringLiteral("6"), &title);
    inscribed->trigger();
    EXPECT_EQ(title, QStringLiteral("多角形：円"));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[多角形：円] 中心点を指示してください。"));
    ClickAt(window, QPoint(130, 300));
    QTest::mouseMove(window, QPoint(210, 280));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/inscribed-polygon-band.png"));
    ClickAt(window, QPoint(210, 280));
    // A count of 6 adds six lines.
    EXPECT_EQ(LineCount(), lines + 6);

    AnswerCountWindow(QStringLiteral("5"), &title);
    oneSide->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[多角形：一辺] 多角形の一辺の起点を指示してください。"));
    ClickAt(window, QPoint(300, 330));
    // The first two clicks give one side, 100 pixels long; the third, off that side's line,
    // finishes the polygon.
    ClickAt(window, QPoint(400, 330));
    QTest::mouseMove(window, QPoint(350, 250));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/one-side-polygon-band.png"));
    ClickAt(window, QPoint(350, 250));
    // Five more sides on top of the hexagon's six: 11 lines since the base count.
    EXPECT_EQ(LineCount(), lines + 6 + 5);

    threePoint->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[円弧：３点指示] １点目を指示してください。"));
    ClickAt(window, QPoint(60, 480));
    ClickAt(window, QPoint(130, 420));
    QTest::mouseMove(window, QPoint(200, 480));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/three-point-arc-band.png"));
    ClickAt(window, QPoint(200, 480));
    // The three clicks together store a single arc, and the points clicked on the way add none.
    EXPECT_EQ(doc->DrawDataMap<CDArc>().GetCount(), 1);

    // A fixed bulge typed into the program's window.
    AnswerFigureToolWindow(QStringLiteral("5152"), QStringLiteral("5151"), QStringLiteral("1500"), &title);
    bulge->trigger();
    EXPECT_EQ(title, QStringLiteral("張出指定円弧"));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[円弧：張出] 弦の起点を指示してください。"));
    ClickAt(window, QPoint(300, 460));
    ClickAt(window, QPoint(450, 460));
    // With the bulge already typed, the two chord ends leave only the direction to ask for. The
    // click at y 520 lies below the chord at y 460 on the screen.
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[円弧：張出] 方向を指示してください。"));
    QTest::mouseMove(window, QPoint(375, 520));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/bulge-arc-band.png"));
    ClickAt(window, QPoint(375, 520));
    // The second arc stands beside the one from three points.
    EXPECT_EQ(doc->DrawDataMap<CDArc>().GetCount(), 2);
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/figure-tools-stored.png"));
    // No message was shown in any of the steps above, so none of the six tools ended in a report
    // to the user.
    EXPECT_TRUE(recorder.Texts().isEmpty());
}
