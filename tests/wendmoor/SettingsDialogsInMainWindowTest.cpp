// The document's settings dialogs as the program shows them: a double click
// on the status panes "LAYER" and "GRID" of the main window opens the
// program's own dialogs, whose answers reach the drawing.

#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/FrameStatusBar.h"
#include "core/dialogs/widgets/CGridDlg.h"
#include "core/dialogs/widgets/CLayerViewDlg.h"
#include "core/document/CVrdDoc.h"
#include "tests/plankeep_dialogs_widgets/DialogWindowTestSupport.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kGridStatusPane = 2;
constexpr int kLayerStatusPane = 5;

}  // namespace

TEST(SettingsDialogsInMainWindow, TheLayerAndGridPanesOpenTheProgramsDialogs)
{
    StartedApp started({ProbeFile("across.vrd")});
    ASSERT_TRUE(started.App().InitInstance());
    CMainFrame& frame = started.Frame();
    frame.OnIdleUpdate();
    CVrdDoc* document = frame.ActiveDocument();
    ASSERT_NE(document, nullptr);
    FrameStatusBar& panes = *frame.StatusPanes();

    bool layerShown = false;
    dialogtest::OnNextModal<CLayerViewDlg>([&layerShown](CLayerViewDlg* dialog) {
        layerShown = true;
        const QImage image = dialog->grab().toImage();
        image.save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/layer-dialog-from-status-bar.png"));
        // The fifth cell of the first tab: layer 5.
        dialogtest::Click(dialog, 5064 + 4);
        dialogtest::Click(dialog, 1);
    });
    QTest::mouseDClick(panes.PaneWidget(kLayerStatusPane), Qt::LeftButton);
    EXPECT_TRUE(layerShown);
    EXPECT_EQ(document->LayerCode(), 5u);

    bool gridShown = false;
    dialogtest::OnNextModal<CGridDlg>([&gridShown](CGridDlg* dialog) {
        gridShown = true;
        dialog->findChild<QLineEdit*>(QStringLiteral("5160"))->setText(QStringLiteral("300"));
        dialogtest::Click(dialog, 1);
    });
    QTest::mouseDClick(panes.PaneWidget(kGridStatusPane), Qt::LeftButton);
    EXPECT_TRUE(gridShown);
    EXPECT_EQ(document->GridPitchX(), 300);
    started.App().ExitInstance();
}
