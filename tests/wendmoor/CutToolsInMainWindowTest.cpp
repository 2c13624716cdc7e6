// The cut, the equal division and the hollow-out in the program's main
// window: chosen from the menus and driven with the mouse on the drawing
// window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/dialogs/COneElement.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CVrdView.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CDSline.h"
#include "platform/MessageRecorder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The menu bar's first action that sends the command, or null.
QAction* CutToolAction(CMainFrame& frame, UINT command)
{
    for (QAction* top : frame.menuBar()->actions()) {
        if (QMenu* menu = top->menu()) {
            // Sent by hand because the menu is not really opened: whatever fills or updates its
            // entries on showing has to run before the search.
            emit menu->aboutToShow();
            if (QAction* found = FindMenuCommand(*menu, command)) {
                // The search stops at the first match, so the menus after it are not told that
                // they are about to show.
                return found;
            }
        }
    }
    return nullptr;
}

void CutToolClick(VrdViewWidget* window, const QPoint& point)
{
    // The pointer arrives before the button goes down, as with a real mouse, so the tool has seen
    // the position when the click comes.
    QTest::mouseMove(window, point);
    QTest::mouseClick(window, Qt::LeftButton, {}, point);
}

}  // namespace

class CutToolsInMainWindow : public MainWindowToolTest {};

// The three tools work on what the one before left, so their order matters. The horizontal line
// becomes 150-300 and 300-650, then the left piece 150-225 and 225-300, then the right piece only
// 300-500.
TEST_F(CutToolsInMainWindow, CutDivideAndHollowOutWithTheMouse)
{
    CMainFrame& frame = *m_frame;
    CVrdDoc* doc = m_doc;
    VrdViewWidget* window = m_window;
    CVrdView& view = window->View();
    // Turns window pixels into drawing points, so the lines lie under the pixels clicked later
    // whatever the scale of the view.
    const auto at = [&view](int x, int y) { return view.DeviceToDrawing(CPoint(x, y)); };

    // A horizontal line across the window, and one crossing it.
    const UINT layer = doc->LayerCode();
    const UINT line = doc->AddDrawData(CDSline(at(150, 300), at(650, 300), layer, 1, 1, 1, 0));
    doc->AddDrawData(CDSline(at(500, 200), at(500, 400), layer, 1, 1, 1, 0));
    ASSERT_NE(line, 0u);
    // Counted with both lines stored; the later counts are relative to this one.
    const qsizetype before = LineCount();
    window->update();
    SettleEvents();

    // Cut at x = 300 of the window.
    QAction* cut = CutToolAction(frame, 42091);
    ASSERT_NE(cut, nullptr);
    cut->trigger();
    EXPECT_EQ(view.StatusText(), QStringLiteral("[線切断：任意] 基準線の起点を指示してください。"));
    // The reference line runs down x = 300 from y = 200 to 400. It meets the horizontal line at
    // (300, 300) and is parallel to the line at x = 500, so just one line is cut and the count
    // grows by one.
    CutToolClick(window, QPoint(300, 200));
    EXPECT_EQ(view.StatusText(), QStringLiteral("[線切断：任意] 基準線の終点を指示してください。"));
    for (int i = 1; i <= 5; ++i) {
        QTest::mouseMove(window, QPoint(300, 200 + 40 * i));
    }
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/cut-preview.png"));
    CutToolClick(window, QPoint(300, 400));
    EXPECT_EQ(view.StatusText(), QStringLiteral("[線切断：任意] 基準線の起点を指示してください。"));
    EXPECT_EQ(LineCount(), before + 1);
    QTest::mouseClick(window, Qt::RightButton, {}, QPoint(100, 100));

    // The piece from x = 150 to 300 divided in two.
    {
        // The answerer lives for this block only, so its scripted count serves the division and
        // not the hollow-out.
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) { dialog.SetOneElData(2.0); });
        QAction* divide = CutToolAction(frame, 42092);
        ASSERT_NE(divide, nullptr);
        divide->trigger();
        EXPECT_EQ(view.StatusText(), QStringLiteral("[線切断：等分割] 要素を選択してください。"));
        CutToolClick(window, QPoint(200, 300));
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
        EXPECT_EQ(view.StatusText(), QStringLiteral("[線切断：等分割] 指定の分割数で分割しますがよろしいですか？"
                                                    "(決定：クリック，キャンセル：右クリック)"));
        SettleEvents();
        window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/divide-preview.png"));
        // The first click picked the piece and this one confirms the division; one piece becoming
        // two adds one line.
        CutToolClick(window, QPoint(200, 300));
        EXPECT_EQ(LineCount(), before + 2);
        QTest::mouseClick(window, Qt::RightButton, {}, QPoint(100, 100));
    }

    // The piece from x = 300 to 650 loses its span from x = 500 to 650.
    QAction* hollow = CutToolAction(frame, 42094);
    ASSERT_NE(hollow, nullptr);
    hollow->trigger();
    EXPECT_EQ(view.StatusText(), QStringLiteral("[中抜き：自動] 要素を選択してください。"));
    CutToolClick(window, QPoint(600, 300));
    // The piece is shortened and not split, so the count stays the same. A click without effect
    // would give that count too, which is why the pieces are searched below.
    EXPECT_EQ(LineCount(), before + 2);
    const CDPoint right = at(650, 300);
    bool reachesRight = false;
    doc->DrawDataMap<CDSline>().ForEach([&](UINT, const CDSline& piece) {
        // The horizontal line was stored from left to right, so its x = 650 side was an end point.
        // The crossing line ends at x = 500 and cannot match.
        reachesRight = reachesRight || std::fabs(piece.EndPtX() - right.X()) < 1e-6;
    });
    EXPECT_FALSE(reachesRight);
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/hollow-out-done.png"));
    QTest::mouseClick(window, Qt::RightButton, {}, QPoint(100, 100));
}
