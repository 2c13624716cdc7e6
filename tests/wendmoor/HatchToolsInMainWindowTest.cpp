// The hatching tools in the program's main window: chosen from the drawing
// menu, the area given with the mouse on the drawing window, the dialogs
// answered by their buttons.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/dialogs/CHatchAreaDlg.h"
#include "core/dialogs/CHatchingDlg.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/view/CSelectData.h"
#include "core/document/CVrdDoc.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CHatchPaint.h"
#include "figures/elements/CHatchValue.h"
#include "platform/MessageRecorder.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The first two menu levels are the same for both hatching commands, so a caller passes the item
// text alone, with its mnemonic as the menu shows it. The result can be null when the path isn't
// found, so the test asserts on it before triggering.
QAction* HatchMenuAction(CMainFrame& frame, const QString& item)
{
    const QStringList path{QStringLiteral("描画(&D)"), QStringLiteral("ハッチング(&H)"), item};
    return MenuActionAtPath(frame, path);
}

}  // namespace

class HatchToolsInMainWindow : public MainWindowToolTest {};

// Each command runs in two stages: an outline is drawn with the left button, then a right click
// away from it produces the hatching. The stores are counted between the stages to tell an outline
// from a finished hatch.
TEST_F(HatchToolsInMainWindow, MenuCommandsHatchARectangleDrawnWithTheMouse)
{
    CMainFrame& frame = *m_frame;
    CVrdDoc* doc = m_doc;
    VrdViewWidget* window = m_window;
    QAction* solidFill = HatchMenuAction(frame, QStringLiteral("ハッチング：塗り潰し(&P)"));
    QAction* lineHatching = HatchMenuAction(frame, QStringLiteral("ハッチング：数値指定(&V)"));
    ASSERT_NE(solidFill, nullptr);
    ASSERT_NE(lineHatching, nullptr);

    ScriptedDialogAnswerer answers;
    // Both answers are queued before the trigger because the dialogs come up while the command and
    // the mouse events are being handled. The area dialog is answered twice, first with the
    // rectangle button and then with the Decd button, so the order of these two lines matters.
    answers.Answer<CHatchAreaDlg>(IDOK, [](CHatchAreaDlg& dialog) { dialog.OnBnClickedBtnHatchRect(); });
    answers.Answer<CHatchAreaDlg>(IDOK, [](CHatchAreaDlg& dialog) { dialog.OnBnClickedBtnHatchDecd(); });
    solidFill->trigger();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 300));
    QTest::mouseMove(window, QPoint(420, 460));
    // Pending events are handled before the grab so that the saved image shows the band at the
    // moved pointer. The image is only written out, not compared.
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/hatch-area-band.png"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(420, 460));
    EXPECT_EQ(doc->DrawDataMap<CCompoundCurve>().GetCount(), 1);
    // A tab laid out mid-command leaves the shared selection tool alone, so
    // the right press reaches the hatching tool.
    EXPECT_EQ(window->View().SelectionTool()->GetSelectDataType(), SELECT_NONE);
    QTest::mouseClick(window, Qt::RightButton, {}, QPoint(700, 300));
    EXPECT_EQ(doc->DrawDataMap<CHatchPaint>().GetCount(), 1);

    answers.Answer<CHatchAreaDlg>(IDOK, [](CHatchAreaDlg& dialog) { dialog.OnBnClickedBtnHatchCirc(); });
    answers.Answer<CHatchAreaDlg>(IDOK, [](CHatchAreaDlg& dialog) { dialog.OnBnClickedBtnHatchDecd(); });
    // The line hatching needs a third answer, for its own dialog, where the pitch is set to 5.0
    // before OK.
    answers.Answer<CHatchingDlg>(IDOK, [](CHatchingDlg& dialog) { dialog.SetHatchingPitch(5.0); });
    lineHatching->trigger();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(650, 400));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(750, 400));
    QTest::mouseClick(window, Qt::RightButton, {}, QPoint(900, 300));
    EXPECT_EQ(doc->DrawDataMap<CHatchValue>().GetCount(), 1);
    // The stores keep what the first command left, so the total is the rectangle's curve plus the
    // circle's: 1 + 1 = 2.
    EXPECT_EQ(doc->DrawDataMap<CCompoundCurve>().GetCount(), 2);
    // Checked after both commands, so one look covers all five queued answers.
    EXPECT_TRUE(answers.Failures().isEmpty()) << answers.Failures().join(u'\n').toStdString();
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/hatch-tools-stored.png"));
}
