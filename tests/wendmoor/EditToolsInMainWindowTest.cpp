// The parallel copy and move in the program's main window: chosen from the
// edit menu and driven with the mouse on the drawing window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/document/CVrdDoc.h"
#include "core/view/ViewInputDriver.h"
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

// The first action with the text anywhere in the frame's menus, or null;
// menus fill their items' states as they show.
QAction* FindMenuAction(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* action : actions) {
        if (action->text() == text) {
            return action;
        }
        if (QMenu* menu = action->menu()) {
            emit menu->aboutToShow();
            if (QAction* found = FindMenuAction(menu->actions(), text)) {
                return found;
            }
        }
    }
    return nullptr;
}

QAction* EditMenuAction(CMainFrame& frame, const QString& text)
{
    return FindMenuAction(frame.menuBar()->actions(), text);
}

}  // namespace

class EditToolsInMainWindow : public MainWindowToolTest {};

TEST_F(EditToolsInMainWindow, ParallelCopyAndMoveWithTheMouse)
{
    CMainFrame& frame = *m_frame;
    CVrdDoc* doc = m_doc;
    VrdViewWidget* window = m_window;
    const qsizetype before = LineCount();

    // A line drawn with the line tool, then picked with the selection tool.
    QAction* singleLine = EditMenuAction(frame, QStringLiteral("直線(&S)"));
    ASSERT_NE(singleLine, nullptr);
    singleLine->trigger();
    QTest::mouseMove(window, QPoint(200, 300));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 300));
    QTest::mouseMove(window, QPoint(500, 300));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(500, 300));
    ASSERT_EQ(LineCount(), before + 1);
    QAction* copy = EditMenuAction(frame, QStringLiteral("平行複写(&P)"));
    QAction* move = EditMenuAction(frame, QStringLiteral("平行移動(&P)"));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(move, nullptr);

    // The pixel that shows the middle of the stored line (the grid may have moved its ends).
    CDSline drawn;
    doc->DrawDataMap<CDSline>().ForEach([&drawn](UINT, const CDSline& line) { drawn = line; });
    const CPoint middle = ViewInputDriver(window->View())
                              .DevicePoint(CDPoint((drawn.StartPtX() + drawn.EndPtX()) / 2,
                                                   (drawn.StartPtY() + drawn.EndPtY()) / 2));
    const QPoint pick(middle.x, middle.y);

    copy->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[平行複写] 要素を選択してください。(選択終了：右クリック)"));
    QTest::mouseMove(window, pick);
    QTest::mouseClick(window, Qt::LeftButton, {}, pick);
    EXPECT_EQ(doc->SelectDataNumber(), 1);
    QTest::mouseClick(window, Qt::RightButton, {}, QPoint(350, 300));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[平行複写] 基準点を指示してください。"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(350, 300));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[平行複写] 配置位置を指示してください。"));
    SettleEvents();
    const QImage atBase = window->grab().toImage();
    for (int i = 1; i <= 10; ++i) {
        QTest::mouseMove(window, QPoint(350 + 5 * i, 300 + 15 * i));
    }
    SettleEvents();
    const QImage preview = window->grab().toImage();
    preview.save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/parallel-copy-preview.png"));
    EXPECT_NE(preview, atBase);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(400, 450));
    EXPECT_EQ(LineCount(), before + 2);
    EXPECT_EQ(doc->SelectDataNumber(), 1);

    // The move takes the still selected source along.
    move->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[平行移動] 基準点を指示してください。"));
    UINT id = 0;
    CDSline source;
    ASSERT_TRUE(doc->SelectOneData(id, source));
    QTest::mouseMove(window, QPoint(350, 300));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(350, 300));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[平行移動] 移動先を指示してください。"));
    QTest::mouseMove(window, QPoint(350, 200));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(350, 200));
    CDSline moved;
    ASSERT_TRUE(doc->GetDrawData(id, moved));
    EXPECT_NEAR(moved.StartPtX(), source.StartPtX(), 1e-6);
    EXPECT_GT(moved.StartPtY(), source.StartPtY());
    EXPECT_EQ(LineCount(), before + 2);
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/parallel-move-done.png"));
}
