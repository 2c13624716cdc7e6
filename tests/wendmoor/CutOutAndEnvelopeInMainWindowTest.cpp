// The cut-out and the envelope in the program's main window: chosen from
// the edit menu and driven with the mouse on the drawing window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CVrdView.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CDSline.h"
#include "platform/MessageRecorder.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The menu bar's entry that sends the command, which must carry its text.
QAction* OutlineToolAction(CMainFrame& frame, UINT command)
{
    QAction* found = FrameMenuCommand(frame, command);
    if (found != nullptr) {
        EXPECT_TRUE(found->text().startsWith(command == 42098 ? u"包絡処理" : u"切り抜き"));
    }
    return found;
}

}  // namespace

class CutOutAndEnvelopeInMainWindow : public MainWindowToolTest {};

TEST_F(CutOutAndEnvelopeInMainWindow, RectangleCutOutAndEnvelopeWithTheMouse)
{
    CMainFrame& frame = *m_frame;
    CVrdDoc* doc = m_doc;
    VrdViewWidget* window = m_window;
    CVrdView& view = window->View();
    const auto at = [&view](int x, int y) { return view.DeviceToDrawing(CPoint(x, y)); };
    const UINT layer = doc->LayerCode();
    const UINT across = doc->AddDrawData(CDSline(at(150, 300), at(650, 300), layer, 1, 1, 1, 0));
    ASSERT_NE(across, 0u);
    window->update();
    SettleEvents();

    // A rectangle over the middle of the line takes its middle out.
    QAction* cutOut = OutlineToolAction(frame, 42095);
    ASSERT_NE(cutOut, nullptr);
    cutOut->trigger();
    EXPECT_EQ(view.StatusText(), QStringLiteral("[切り抜き：矩形] 起点を指示してください。"));
    ClickAt(window, QPoint(300, 250));
    for (int i = 1; i <= 5; ++i) {
        QTest::mouseMove(window, QPoint(300 + 30 * i, 250 + 20 * i));
    }
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/cut-out-band.png"));
    ClickAt(window, QPoint(450, 350));
    EXPECT_EQ(view.StatusText(), QStringLiteral("[切り抜き：矩形] 起点を指示してください。"));
    EXPECT_EQ(LineCount(), 2);
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/cut-out-done.png"));
    QTest::mouseClick(window, Qt::RightButton, {}, QPoint(100, 100));

    // Two crossing bands: the envelope opens them into each other.
    std::vector<UINT> pieces;
    doc->DrawDataMap<CDSline>().ForEach([&pieces](UINT id, const CDSline&) { pieces.push_back(id); });
    for (const UINT id : pieces) {
        doc->DelDrawData(id);
    }
    doc->AddDrawData(CDSline(at(200, 280), at(600, 280), layer, 1, 1, 1, 0));
    doc->AddDrawData(CDSline(at(200, 320), at(600, 320), layer, 1, 1, 1, 0));
    doc->AddDrawData(CDSline(at(380, 150), at(380, 450), layer, 1, 1, 1, 0));
    doc->AddDrawData(CDSline(at(420, 150), at(420, 450), layer, 1, 1, 1, 0));
    window->update();
    SettleEvents();
    QAction* envelope = OutlineToolAction(frame, 42098);
    ASSERT_NE(envelope, nullptr);
    envelope->trigger();
    ClickAt(window, QPoint(340, 240));
    QTest::mouseMove(window, QPoint(460, 360));
    ClickAt(window, QPoint(460, 360));
    EXPECT_EQ(LineCount(), 8);
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/envelope-done.png"));
    QTest::mouseClick(window, Qt::RightButton, {}, QPoint(100, 100));
}
