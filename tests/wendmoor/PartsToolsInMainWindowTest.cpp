// The parts registration and insert in the program's main window: chosen
// from the drawing menu, driven with the mouse and Space on the drawing
// window, the dialogs answered by a script.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/dialogs/CExtPartsRegDlg.h"
#include "core/dialogs/PartsFileDialog.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/document/CVrdDoc.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CCompFigure.h"
#include "figures/elements/CDSline.h"
#include "platform/MessageRecorder.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PartsToolsInMainWindow : public MainWindowToolTest {
protected:
    // Space ends a step of the parts commands. The events are settled here so that whatever the
    // key sets off is done before the caller clicks or checks.
    void Space()
    {
        QTest::keyClick(m_window, Qt::Key_Space);
        SettleEvents();
    }
};

}  // namespace

// A line registered as the part "valve" and inserted again elsewhere: the
// drawing then holds a second line in a group named after the part.
TEST_F(PartsToolsInMainWindow, RegisterAndInsertFromTheDrawingMenu)
{
    QAction* registration = MenuActionAtPath(*m_frame, {QStringLiteral("描画(&D)"), QStringLiteral("外部部品(&X)"),
                                                        QStringLiteral("部品登録(&R)")});
    QAction* insertion = MenuActionAtPath(*m_frame, {QStringLiteral("描画(&D)"), QStringLiteral("外部部品(&X)"),
                                                     QStringLiteral("部品挿入(&I)")});
    ASSERT_NE(registration, nullptr);
    ASSERT_NE(insertion, nullptr);
    QTemporaryDir folder;
    // Registration writes this file and insertion reads it back. The dialog answers capture the
    // path by reference, so it has to outlive them.
    const QString path = folder.filePath(QStringLiteral("valve.kpx"));
    // The line goes straight into the document, not through a tool, so the view is invalidated
    // afterwards. The returned id is kept to check the selection.
    const UINT source = m_doc->AddDrawData(CDSline(100, 100, 200, 100, 1, 1, 1, 1, 0));
    m_window->View().Invalidate();
    SettleEvents();

    ScriptedDialogAnswerer dialogs;
    dialogs.Answer<CExtPartsRegDlg>(IDOK, [](CExtPartsRegDlg& dialog) {
        dialog.SetName(QStringLiteral("valve"));
        EXPECT_TRUE(dialog.OnBnClickedOk());
    });
    dialogs.Answer<PartsFileDialog>(IDOK, [&path](PartsFileDialog& save) { save.SetPath(path); });
    registration->trigger();
    SettleEvents();
    EXPECT_EQ(m_window->View().StatusText(), QStringLiteral("[部品登録] 要素を選択してください。(選択終了：Space)"));
    // (150, 100) is the middle of the line from (100, 100) to (200, 100), so the click picks it.
    // The first Space ends the selection, the next click gives the line's start point, and the
    // second Space completes the registration.
    ClickPixel(Pixel(CDPoint(150, 100)));
    EXPECT_TRUE(m_doc->IsDataSelected(source));
    Space();
    ClickPixel(Pixel(CDPoint(100, 100)));
    Space();
    ASSERT_TRUE(QFile::exists(path));

    dialogs.Answer<PartsFileDialog>(IDOK, [&path](PartsFileDialog& open) { open.SetPath(path); });
    insertion->trigger();
    SettleEvents();
    // The target is 120 pixels below the line's start on the screen. The pointer passes 10 to 40
    // pixels above it before settling there, so the preview has moves to follow.
    const QPoint target = Pixel(CDPoint(100, 100)) + QPoint(0, 120);
    for (int i = 1; i <= 4; ++i) {
        QTest::mouseMove(m_window, target + QPoint(0, -10 * i));
    }
    QTest::mouseMove(m_window, target);
    SettleEvents();
    m_window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/parts-insert-preview.png"));
    ClickPixel(target);
    ClickPixel(target);
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(u'\n').toStdString();
    EXPECT_EQ(m_doc->DrawDataMap<CDSline>().GetCount(), 2);
    // Exactly one group is required first, because the name check inside ForEach would be skipped
    // for an empty store. The name ends in the group's own id: id 7 would give "valve_7".
    ASSERT_EQ(m_doc->DrawDataMap<CCompFigure>().GetCount(), 1);
    m_doc->DrawDataMap<CCompFigure>().ForEach([](UINT id, const CCompFigure& group) {
        EXPECT_EQ(group.CompoundDataName(), QStringLiteral("valve_%1").arg(id));
    });
}
