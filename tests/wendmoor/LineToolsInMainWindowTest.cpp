// The line tools in the program's main window: chosen from the drawing
// menu's commands and driven with the mouse and keys on the drawing window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/document/CVrdDoc.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CDSline.h"
#include "platform/MessageRecorder.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The action at a path of menu texts in the frame's menu bar, or null.
QAction* MenuAction(CMainFrame& frame, const QStringList& path)
{
    QList<QAction*> actions = frame.menuBar()->actions();
    for (qsizetype i = 0; i < path.size(); ++i) {
        QAction* found = nullptr;
        for (QAction* action : actions) {
            if (action->text() == path[i]) {
                found = action;
            }
        }
        if (!found || i + 1 == path.size()) {
            return found;
        }
        if (!found->menu()) {
            return nullptr;
        }
        // Menus fill their items' states as they show.
        emit found->menu()->aboutToShow();
        actions = found->menu()->actions();
    }
    return nullptr;
}

}  // namespace

TEST(LineToolsInMainWindow, MenuCommandsDrawLinesWithTheMouseAndSpace)
{
    ScopedSettingsFolder settings;
    MessageRecorder recorder;
    CSelbrookApp app({});
    ASSERT_TRUE(app.InitInstance());
    CMainFrame& frame = *app.MainFrame();
    frame.resize(1280, 900);
    SettleEvents();
    CVrdDoc* doc = frame.ActiveDocument();
    ASSERT_NE(doc, nullptr);
    VrdViewWidget* window = nullptr;
    for (VrdViewWidget* candidate : frame.MdiArea()->findChildren<VrdViewWidget*>()) {
        if (candidate->isVisible()) {
            window = candidate;
        }
    }
    ASSERT_NE(window, nullptr);
    const qsizetype before = doc->DrawDataMap<CDSline>().GetCount();

    QAction* singleLine = MenuAction(frame, {QStringLiteral("描画(&D)"), QStringLiteral("線(&L)"), QStringLiteral("直線(&S)")});
    QAction* continuousLine =
        MenuAction(frame, {QStringLiteral("描画(&D)"), QStringLiteral("線(&L)"), QStringLiteral("連続線(&C)")});
    ASSERT_NE(singleLine, nullptr);
    ASSERT_NE(continuousLine, nullptr);
    EXPECT_TRUE(singleLine->isEnabled());
    singleLine->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[直線] 起点を指示してください。"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 300));
    QTest::mouseMove(window, QPoint(500, 350));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/line-tool-band.png"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(500, 350));
    EXPECT_EQ(doc->DrawDataMap<CDSline>().GetCount(), before + 1);

    continuousLine->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[連続線] 起点を指示してください。"));
    for (const QPoint& vertex : {QPoint(150, 150), QPoint(400, 150), QPoint(400, 400)}) {
        QTest::mouseMove(window, vertex);
        QTest::mouseClick(window, Qt::LeftButton, {}, vertex);
    }
    QTest::mouseMove(window, QPoint(250, 450));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/chain-tool-band.png"));
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(doc->DrawDataMap<CDSline>().GetCount(), before + 3);
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/line-tools-stored.png"));
    doc->SetModifiedFlag(FALSE);
}
