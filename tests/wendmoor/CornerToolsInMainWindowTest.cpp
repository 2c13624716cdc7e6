// The fillet and chamfer tools in the program's main window: chosen from
// the edit menu and driven with the mouse on the drawing window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/dialogs/COneElement.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/document/CVrdDoc.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDSline.h"
#include "platform/MessageRecorder.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

// Rounds one corner and chamfers another in the running main window, checking the prompts on the
// way and the stored figures at the end. Lines go straight into the document, a menu action starts
// the tool, and clicks on the drawing window feed it points. The steps share one document, so the
// second pair of lines is placed clear of the rounded corner. SettleEvents runs before the window
// is grabbed, so that pending painting is in the picture.
class CornerToolsInMainWindow : public MainWindowToolTest {};

TEST_F(CornerToolsInMainWindow, FilletAndChamferSegmentWithTheMouse)
{
    CVrdDoc* doc = m_doc;
    VrdViewWidget* window = m_window;
    QAction* fillet = MenuCommand(42085);
    QAction* chamfer = MenuCommand(42086);
    ASSERT_NE(fillet, nullptr);
    ASSERT_NE(chamfer, nullptr);
    EXPECT_EQ(fillet->text(), QStringLiteral("角丸め(&X)"));
    EXPECT_EQ(chamfer->text(), QStringLiteral("面取り：線分(&L)"));
    // Points are given in drawing coordinates and turned into pixels here, so a click lands on a
    // figure by the same numbers it was stored with.
    const auto pixel = [this](double x, double y) { return Pixel(CDPoint(x, y)); };

    // Two lines meeting at an end, rounded with a radius of 3000.
    const UINT horizontal = doc->AddDrawData(CDSline(5000, 10000, 20000, 10000, 1, 1, 1, 1, 0));
    const UINT vertical = doc->AddDrawData(CDSline(20000, 10000, 20000, 25000, 1, 1, 1, 1, 0));
    SettleEvents();
    ScriptedDialogAnswerer answers;
    // The answer must be in place before the tool starts, as the radius dialog comes up while the
    // tool is being driven.
    answers.Answer<COneElement>(IDOK, [](COneElement& dialog) { dialog.SetOneElData(3000); });
    fillet->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[角丸め] １つ目の線データを選択してください。"));
    ClickAt(window, pixel(12000, 10000));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[角丸め] ２つ目の線データを選択してください。"));
    ClickAt(window, pixel(20000, 18000));
    EXPECT_TRUE(answers.Failures().isEmpty()) << answers.Failures().join(u'\n').toStdString();
    CDSline line;
    ASSERT_TRUE(doc->GetDrawData(horizontal, line));
    // At a right angle the arc touches each line one radius from the corner: 20000 - 3000 = 17000
    // here, and 10000 + 3000 = 13000 on the vertical line.
    EXPECT_NEAR(line.EndPtX(), 17000, 1e-6);
    ASSERT_TRUE(doc->GetDrawData(vertical, line));
    EXPECT_NEAR(line.StartPtY(), 13000, 1e-6);
    EXPECT_EQ(doc->DrawDataMap<CDArc>().GetCount(), 1);
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/corner-fillet-done.png"));

    // Two crossing lines wait for the side; the mark follows the mouse.
    const UINT across1 = doc->AddDrawData(CDSline(5000, 15000, 15000, 25000, 1, 1, 1, 1, 0));
    doc->AddDrawData(CDSline(5000, 25000, 15000, 15000, 1, 1, 1, 1, 0));
    SettleEvents();
    chamfer->trigger();
    ClickAt(window, pixel(7000, 17000));
    ClickAt(window, pixel(7000, 23000));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[面取り：線分] 方向を指示してください。"));
    SettleEvents();
    // Taken after both picks are painted, so a difference from the later picture comes from the
    // mouse moves alone.
    const QImage before = window->grab().toImage();
    for (int i = 1; i <= 5; ++i) {
        QTest::mouseMove(window, pixel(10000 + 500 * i, 20000));
    }
    SettleEvents();
    const QImage marked = window->grab().toImage();
    marked.save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/corner-side-mark.png"));
    EXPECT_NE(marked, before);
    // The lines cross at (10000, 20000), so this point chooses the side to the right of the
    // crossing.
    ClickAt(window, pixel(12500, 20000));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[面取り：線分] 面取り線分の起点を指示してください。"));
    ClickAt(window, pixel(12000, 23000));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[面取り：線分] 面取り線分の終点を指示してください。"));
    QTest::mouseMove(window, pixel(12000, 17000));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/corner-chamfer-band.png"));
    // Counted just before the last click, so the one extra line is the chamfer itself.
    const qsizetype lines = LineCount();
    ClickAt(window, pixel(12000, 17000));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[面取り：線分] １つ目の線データを選択してください。"));
    EXPECT_EQ(LineCount(), lines + 1);
    // The first line must still be found under its own ID after the chamfer.
    ASSERT_TRUE(doc->GetDrawData(across1, line));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/corner-chamfer-done.png"));
}
