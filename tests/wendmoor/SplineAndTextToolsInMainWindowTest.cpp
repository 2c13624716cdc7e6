// The spline and text tools in the program's main window: chosen from the
// drawing menu and driven with the mouse and keys on the drawing window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/dialogs/CJCharDlg.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/document/CVrdDoc.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CDSpline.h"
#include "figures/elements/CJChar.h"
#include "platform/MessageRecorder.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The cursor is moved to each point before the button changes there, so the tool gets a mouse move
// at the press point and another, with the button held, at the release point.
void DragOnWindow(QWidget* window, const QPoint& press, const QPoint& release)
{
    QTest::mouseMove(window, press);
    QTest::mousePress(window, Qt::LeftButton, {}, press);
    QTest::mouseMove(window, release);
    QTest::mouseRelease(window, Qt::LeftButton, {}, release);
}

}  // namespace

class SplineAndTextToolsInMainWindow : public MainWindowToolTest {};

// The three curve commands store their results in the same CDSpline map, so its count rises from 1
// to 3 across the test, while the text lands in the CJChar map.
TEST_F(SplineAndTextToolsInMainWindow, MenuCommandsDrawCurvesAndTexts)
{
    CMainFrame& frame = *m_frame;
    CVrdDoc* doc = m_doc;
    VrdViewWidget* window = m_window;
    const QString draw = QStringLiteral("描画(&D)");
    const QString curve = QStringLiteral("曲線(&B)");
    QAction* spline = MenuActionAtPath(frame, {draw, curve, QStringLiteral("スプライン(&S)")});
    QAction* bSpline = MenuActionAtPath(frame, {draw, curve, QStringLiteral("B-スプライン(&B)")});
    QAction* cSpline = MenuActionAtPath(frame, {draw, curve, QStringLiteral("C-スプライン(&C)")});
    QAction* text = MenuActionAtPath(frame, {draw, QStringLiteral("文字入力(&S)")});
    ASSERT_NE(spline, nullptr);
    ASSERT_NE(bSpline, nullptr);
    ASSERT_NE(cSpline, nullptr);
    ASSERT_NE(text, nullptr);

    spline->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[スプライン] 起点を指示しドラッグして制御点を指示してください。"));
    // Each drag gives this tool one control point with a direction: the press sets the place, the
    // release the pull.
    DragOnWindow(window, QPoint(150, 300), QPoint(250, 200));
    DragOnWindow(window, QPoint(450, 300), QPoint(550, 400));
    QTest::mouseMove(window, QPoint(700, 300));
    // The third drag is spelled out instead of using DragOnWindow, because the picture has to be
    // taken while the button is still down.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(700, 300));
    QTest::mouseMove(window, QPoint(750, 200));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/spline-tool-drag.png"));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(750, 200));
    // Space ends the curve; the count is read only after it.
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(doc->DrawDataMap<CDSpline>().GetCount(), 1);

    // These two tools take plain clicks instead of drags, four for each curve.
    for (QAction* action : {bSpline, cSpline}) {
        action->trigger();
        for (const QPoint& point : {QPoint(150, 500), QPoint(300, 450), QPoint(450, 600), QPoint(600, 500)}) {
            QTest::mouseMove(window, point);
            QTest::mouseClick(window, Qt::LeftButton, {}, point);
        }
        // The cursor goes on past the last clicked point without a click, so the picture shows the
        // band to a point that is not yet placed.
        QTest::mouseMove(window, QPoint(700, 650));
        SettleEvents();
        // Both passes write the same file name, so the picture that remains is the one from the
        // C-spline.
        window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/bspline-tool-band.png"));
        QTest::keyClick(window, Qt::Key_Space);
    }
    EXPECT_EQ(doc->DrawDataMap<CDSpline>().GetCount(), 3);

    ScriptedDialogAnswerer answerer;
    // The answer is registered before the command is triggered, so it is ready whenever the dialog
    // opens. It fills the dialog from a complete CJChar and confirms with IDOK.
    answerer.Answer<CJCharDlg>(IDOK, [](CJCharDlg& dialog) {
        CJChar abc(QStringLiteral("ABC"), CDPoint(0, 0), 5.0, 3.0, 0.0, 0.0, 0.0, 0.0, 1, 1, FALSE, FALSE, FALSE, 1, 1,
                   1, 0, 128, FALSE);
        dialog.SetCharDlg(abc);
    });
    text->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[文字入力] 配置位置を指示してください。"));
    QTest::mouseMove(window, QPoint(300, 150));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 150));
    // Between the placing click and the click that fixes the direction, the text follows the
    // cursor; this move produces the state the picture records.
    QTest::mouseMove(window, QPoint(400, 100));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/text-tool-turning.png"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(400, 100));
    EXPECT_EQ(doc->DrawDataMap<CJChar>().GetCount(), 1);
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/spline-text-stored.png"));
    EXPECT_TRUE(answerer.Failures().isEmpty());
}
