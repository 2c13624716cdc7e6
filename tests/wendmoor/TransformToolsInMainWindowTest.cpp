// The rotation, mirror, resize and stretch tools in the program's main
// window: chosen from the edit menu, the magnification typed into the
// program's own window, and driven with the mouse on the drawing window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/document/CVrdDoc.h"
#include "core/view/ViewInputDriver.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CDSline.h"
#include "platform/MessageRecorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace {

class TransformToolsInMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_app.InitInstance());
        m_frame = m_app.MainFrame();
        m_frame->resize(1280, 900);
        SettleEvents();
        m_doc = m_frame->ActiveDocument();
        ASSERT_NE(m_doc, nullptr);
        m_window = VisibleDrawingWindow(*m_frame);
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override
    {
        if (m_doc) {
            m_doc->SetModifiedFlag(FALSE);
        }
    }

    // The first action with the text anywhere in the frame's menus; menus
    // fill their items' states as they show.
    static QAction* TransformMenuAction(const QList<QAction*>& actions, const QString& text)
    {
        for (QAction* action : actions) {
            if (action->text() == text) {
                return action;
            }
            if (QMenu* menu = action->menu()) {
                emit menu->aboutToShow();
                if (QAction* found = TransformMenuAction(menu->actions(), text)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    QAction* EditCommand(const QString&, const QString& item)
    {
        return TransformMenuAction(m_frame->menuBar()->actions(), item);
    }
    // A selected line, shown.
    UINT AddSelectedLine(const CDSline& line)
    {
        const UINT id = m_doc->AddDrawData(line);
        m_doc->SetSelectDataID(id);
        m_window->View().Invalidate();
        return id;
    }
    QPoint Pixel(const CDPoint& point) const
    {
        const CPoint device = ViewInputDriver(m_window->View()).DevicePoint(point);
        return QPoint(device.x, device.y);
    }
    void ClickPixel(const QPoint& pixel)
    {
        QTest::mouseMove(m_window, pixel);
        QTest::mouseClick(m_window, Qt::LeftButton, {}, pixel);
    }
    void Click(const CDPoint& point) { ClickPixel(Pixel(point)); }
    CDSline LineOf(UINT id) const
    {
        CDSline line;
        EXPECT_TRUE(m_doc->GetDrawData(id, line));
        return line;
    }
    qsizetype LineCount() const { return m_doc->DrawDataMap<CDSline>().GetCount(); }
    QString Status() const { return m_window->View().StatusText(); }

    ScopedSettingsFolder m_settings;
    MessageRecorder m_recorder;
    CSelbrookApp m_app{QStringList{}};
    CMainFrame* m_frame = nullptr;
    CVrdDoc* m_doc = nullptr;
    VrdViewWidget* m_window = nullptr;
};

double LengthOf(const CDSline& line)
{
    return std::hypot(line.EndPtX() - line.StartPtX(), line.EndPtY() - line.StartPtY());
}

}  // namespace

// A rotated copy stands upright; a mirror in place turns the line over
// about the drawn datum line.
TEST_F(TransformToolsInMainWindow, RotateCopyAndMirrorMoveFromTheEditMenu)
{
    QAction* rotateCopy = EditCommand(QStringLiteral("複写(&F)"), QStringLiteral("回転複写(&N)"));
    QAction* mirrorMove = EditCommand(QStringLiteral("移動(&M)"), QStringLiteral("反転移動(&R)"));
    ASSERT_NE(rotateCopy, nullptr);
    ASSERT_NE(mirrorMove, nullptr);
    const UINT source = AddSelectedLine(CDSline(100, 100, 200, 100, 1, 1, 1, 1, 0));
    const qsizetype before = LineCount();

    rotateCopy->trigger();
    EXPECT_EQ(Status(), QStringLiteral("[回転複写] 基準点を指示してください。"));
    const QPoint base = Pixel(CDPoint(100, 100));
    ClickPixel(base);
    ClickPixel(base + QPoint(200, 0));
    EXPECT_EQ(Status(), QStringLiteral("[回転複写] 配置位置を指示してください。"));
    for (int i = 1; i <= 12; ++i) {
        QTest::mouseMove(m_window, base + QPoint(10 * i, -5 * i));
    }
    const QPoint placement = base + QPoint(120, -60);
    ClickPixel(placement);
    EXPECT_EQ(Status(), QStringLiteral("[回転複写] 方向を指示してください。"));
    for (int i = 1; i <= 4; ++i) {
        QTest::mouseMove(m_window, placement + QPoint(0, -40 * i));
    }
    SettleEvents();
    m_window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/rotate-copy-preview.png"));
    ClickPixel(placement + QPoint(0, -160));
    ASSERT_EQ(LineCount(), before + 1);
    CDSline copy;
    m_doc->DrawDataMap<CDSline>().ForEach([&](UINT id, const CDSline& line) {
        if (id != source) {
            copy = line;
        }
    });
    EXPECT_NEAR(copy.StartPtX(), copy.EndPtX(), 1e-6);
    EXPECT_NEAR(LengthOf(copy), 100.0, 1e-6);
    EXPECT_TRUE(m_doc->IsDataSelected(source));

    // The mirror about a vertical datum line: both ends keep their
    // distance to it on the other side.
    mirrorMove->trigger();
    const CDSline old = LineOf(source);
    ClickPixel(Pixel(CDPoint(250, 50)));
    EXPECT_EQ(Status(), QStringLiteral("[反転移動] 基準線の終点を指示してください。"));
    ClickPixel(Pixel(CDPoint(250, 50)) + QPoint(0, -200));
    EXPECT_EQ(Status(), QStringLiteral("[反転移動] 要素を選択してください。(選択終了：右クリック)"));
    const CDSline mirrored = LineOf(source);
    EXPECT_NEAR(mirrored.StartPtY(), old.StartPtY(), 1e-6);
    EXPECT_NEAR(mirrored.StartPtX() + old.StartPtX(), mirrored.EndPtX() + old.EndPtX(), 1e-6);
    EXPECT_GT(mirrored.StartPtX(), 250.0);
    EXPECT_EQ(LineCount(), before + 1);
}

// The stretch lengthens a line by its picked end, chosen from the edit
// menu and driven with the mouse.
TEST_F(TransformToolsInMainWindow, StretchFromTheEditMenu)
{
    QAction* stretch = EditCommand(QStringLiteral("伸縮(&W)"), QStringLiteral("伸縮：任意(&S)"));
    ASSERT_NE(stretch, nullptr);
    const UINT source = m_doc->AddDrawData(CDSline(100, 100, 200, 100, 1, 1, 1, 1, 0));
    m_window->View().Invalidate();
    const CDSline resized = LineOf(source);

    stretch->trigger();
    EXPECT_EQ(Status(), QStringLiteral("[伸縮：任意] 線または円弧データを選択してください。"));
    const CDPoint nearEnd(resized.EndPtX() - 2.0, resized.EndPtY());
    Click(nearEnd);
    EXPECT_EQ(Status(), QStringLiteral("[伸縮：任意] 方向を指示してください。"));
    ClickPixel(Pixel(nearEnd) + QPoint(150, 10));
    const CDSline stretched = LineOf(source);
    EXPECT_NEAR(stretched.StartPtX(), resized.StartPtX(), 1e-6);
    EXPECT_GT(stretched.EndPtX(), resized.EndPtX() + 10.0);
    EXPECT_NEAR(stretched.EndPtY(), resized.EndPtY(), 1e-6);
}
