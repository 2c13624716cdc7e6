// The picture tools in the program's main window: an image pasted from
// the clipboard placed with the mouse, its transparency set in the
// program's own dialog, and the picture moved by two points from the
// drawing menu.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/dialogs/widgets/CTransparencyDlg.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CCadFunc.h"
#include "core/view/ViewCommandIds.h"
#include "core/widgets/VrdViewWidget.h"
#include "platform/MessageRecorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class PictureToolsInMainWindow : public MainWindowToolTest {
protected:
    const CVrdPicture* OnlyPicture(UINT& id) const
    {
        const CVrdPicture* found = nullptr;
        m_doc->PictureMap().ForEach([&](UINT key, CVrdPicture* picture) {
            id = key;
            found = picture;
        });
        return m_doc->PictureMap().GetCount() == 1 ? found : nullptr;
    }

    // Once the program's transparency dialog shows: the slider to 40, OK.
    static void AnswerTransparencyDialog(bool& answered, int triesLeft = 300)
    {
        QTimer::singleShot(20, [&answered, triesLeft] {
            auto* dialog = dynamic_cast<CTransparencyDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) {
                if (triesLeft > 0) {
                    AnswerTransparencyDialog(answered, triesLeft - 1);
                }
                return;
            }
            dialog->findChild<QSlider*>(QString::number(CTransparencyDlg::kSlider))->setValue(40);
            dialog->findChild<QAbstractButton*>(QStringLiteral("1"))->click();
            answered = true;
        });
    }
};

}  // namespace

TEST_F(PictureToolsInMainWindow, PastedImageIsPlacedMadeTransparentAndMoved)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    QGuiApplication::clipboard()->setImage(image);
    QAction* paste = MenuCommand(ViewCommandIds::kEditPaste);
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    SettleEvents();
    Click(CDPoint(10000, 10000));
    UINT id = 0;
    const CVrdPicture* placed = OnlyPicture(id);
    ASSERT_NE(placed, nullptr);
    const CDPoint plot = placed->GetPlotPoint();
    EXPECT_TRUE(m_doc->IsModified());

    // The transparency dialog of the program: the slider at 40 and OK.
    m_doc->SetSelectDataID(id);
    QAction* transparency = MenuActionAtPath(
        *m_frame, {QStringLiteral("描画(&D)"), QStringLiteral("イメージ(&I)"), QStringLiteral("イメージ透明度変更(&T)")});
    ASSERT_NE(transparency, nullptr);
    bool answered = false;
    AnswerTransparencyDialog(answered);
    const qsizetype undoSteps = m_doc->UndoCount();
    transparency->trigger();
    SettleEvents();
    EXPECT_TRUE(answered);
    ASSERT_NE(OnlyPicture(id), nullptr);
    EXPECT_EQ(OnlyPicture(id)->GetAlpha(), 102);
    EXPECT_EQ(m_doc->UndoCount(), undoSteps + 1);

    // Moved by two points from the drawing menu: 20 paper millimetres right.
    QAction* move = MenuActionAtPath(
        *m_frame, {QStringLiteral("描画(&D)"), QStringLiteral("イメージ(&I)"), QStringLiteral("イメージ指定移動(&M)")});
    ASSERT_NE(move, nullptr);
    move->trigger();
    SettleEvents();
    Click(CDPoint(10000, 10000));
    CCadFunc::c_bOnGrid = FALSE;
    Click(CDPoint(12000, 10000));
    ASSERT_NE(OnlyPicture(id), nullptr);
    EXPECT_NEAR(OnlyPicture(id)->GetPlotPoint().X() - plot.X(), 20.0, 0.5);
    EXPECT_NEAR(OnlyPicture(id)->GetPlotPoint().Y() - plot.Y(), 0.0, 0.5);
}
