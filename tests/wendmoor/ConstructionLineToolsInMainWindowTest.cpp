// The parallel, double and interval line tools in the program's main window:
// chosen from the drawing menu, their dialogs answered in the program's own
// windows, and driven with the mouse and keys on the drawing window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/document/CVrdDoc.h"
#include "core/view/ViewInputDriver.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CDSline.h"
#include "platform/MessageRecorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

namespace {

// Once the next modal window shows: types each text into the field of that
// control ID, clicks each listed button (radio buttons, check boxes), then
// presses OK. The window's title is kept. Until the window shows, it looks
// again every few milliseconds, for two seconds at most.
void FillAndConfirmNextWindow(std::map<QString, QString> fields, QStringList buttons, QString* title, int tries = 200)
{
    QTimer::singleShot(10, [fields = std::move(fields), buttons = std::move(buttons), title, tries]() mutable {
        QWidget* window = QApplication::activeModalWidget();
        if (window == nullptr) {
            if (tries > 0) {
                FillAndConfirmNextWindow(std::move(fields), std::move(buttons), title, tries - 1);
            }
            return;
        }
        *title = window->windowTitle();
        for (const auto& [id, text] : fields) {
            if (auto* field = window->findChild<QLineEdit*>(id)) {
                field->setText(text);
            }
        }
        for (const QString& id : buttons) {
            if (auto* button = window->findChild<QAbstractButton*>(id)) {
                button->click();
            }
        }
        if (auto* ok = window->findChild<QAbstractButton*>(QStringLiteral("1"))) {
            ok->click();
        }
    });
}

}  // namespace

class ConstructionLineToolsInMainWindow : public MainWindowToolTest {};

TEST_F(ConstructionLineToolsInMainWindow, MenuCommandsDrawParallelDoubleAndIntervalLines)
{
    CMainFrame& frame = *m_frame;
    CVrdDoc* doc = m_doc;
    VrdViewWidget* window = m_window;
    const MessageRecorder& recorder = m_recorder;
    const QString draw = QStringLiteral("描画(&D)");
    const QString lineMenu = QStringLiteral("線(&L)");
    QAction* singleLine = MenuActionAtPath(frame, {draw, lineMenu, QStringLiteral("直線(&S)")});
    QAction* parallel = MenuActionAtPath(frame, {draw, lineMenu, QStringLiteral("平行線(&P)")});
    QAction* doubleLine = MenuActionAtPath(frame, {draw, lineMenu, QStringLiteral("二重線(&D)")});
    QAction* interval = MenuActionAtPath(frame, {draw, lineMenu, QStringLiteral("等間隔線(&I)")});
    ASSERT_NE(singleLine, nullptr);
    ASSERT_NE(parallel, nullptr);
    ASSERT_NE(doubleLine, nullptr);
    ASSERT_NE(interval, nullptr);
    const qsizetype lines = LineCount();

    // The datum: a line drawn with the single line tool.
    singleLine->trigger();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 220));
    QTest::mouseMove(window, QPoint(480, 220));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(480, 220));
    ASSERT_EQ(LineCount(), lines + 1);
    // Where the line lies after the grid took its ends.
    CDSline datum;
    doc->DrawDataMap<CDSline>().ForEach([&datum](UINT, const CDSline& line) { datum = line; });
    const CPoint middle = ViewInputDriver(window->View()).DevicePoint(datum.MiddlePt());
    const QPoint onDatum(middle.x, middle.y);

    // Parallel: pick the line, type the distance, show the side, double-click.
    parallel->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[平行線] 線または円弧データを選択してください。"));
    QString title;
    FillAndConfirmNextWindow({{QStringLiteral("5131"), QStringLiteral("2000")}}, {}, &title);
    QTest::mouseMove(window, onDatum);
    QTest::mouseClick(window, Qt::LeftButton, {}, onDatum);
    EXPECT_EQ(title, QStringLiteral("平行線"));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[平行線] 方向を指示してください。(ダブルクリックで同一長)"));
    QTest::mouseMove(window, QPoint(260, 200));
    QTest::mouseMove(window, QPoint(240, 170));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/parallel-tool-band.png"));
    // A double click as a window receives it: press, release, double click, release.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(240, 170));
    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(240, 170));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(240, 170));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[平行線] 線または円弧データを選択してください。"));
    ASSERT_EQ(LineCount(), lines + 2);

    // Double line: widths, three vertices, Space.
    FillAndConfirmNextWindow({{QStringLiteral("5173"), QStringLiteral("1000")}, {QStringLiteral("5176"), QStringLiteral("2000")}},
                             {}, &title);
    doubleLine->trigger();
    EXPECT_EQ(title, QStringLiteral("二重線"));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[二重線] 中心線の起点を指示してください。"));
    for (const QPoint& vertex : {QPoint(60, 330), QPoint(240, 330), QPoint(240, 500)}) {
        QTest::mouseMove(window, vertex);
        QTest::mouseClick(window, Qt::LeftButton, {}, vertex);
    }
    QTest::mouseMove(window, QPoint(150, 470));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/double-line-tool-band.png"));
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(LineCount(), lines + 6);

    // Interval: a drawn base, three lines to the side.
    FillAndConfirmNextWindow({{QStringLiteral("5175"), QStringLiteral("1500")}, {QStringLiteral("5176"), QStringLiteral("3")}},
                             {QStringLiteral("5177")}, &title);
    interval->trigger();
    EXPECT_EQ(title, QStringLiteral("等間隔線分"));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[等間隔線] 起点を指示してください。"));
    QTest::mouseMove(window, QPoint(300, 360));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 360));
    QTest::mouseMove(window, QPoint(480, 360));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(480, 360));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[等間隔線] 方向を指示してください。"));
    QTest::mouseMove(window, QPoint(400, 380));
    QTest::mouseMove(window, QPoint(400, 320));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/interval-tool-band.png"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(400, 320));
    EXPECT_EQ(LineCount(), lines + 9);
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/construction-tools-stored.png"));
    EXPECT_TRUE(recorder.Texts().isEmpty()) << recorder.Texts().join(u'\n').toStdString();
}
