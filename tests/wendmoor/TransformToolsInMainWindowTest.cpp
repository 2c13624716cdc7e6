// The rotation, mirror, resize and stretch tools in the program's main
// window: chosen from the edit menu, the magnification typed into the
// program's own window, and driven with the mouse on the drawing window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/dialogs/CSizeMagDlg.h"
#include "core/document/CVrdDoc.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CDSline.h"
#include "platform/MessageRecorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cmath>

#include <gtest/gtest.h>

namespace {

class TransformToolsInMainWindow : public MainWindowToolTest {
protected:
    QAction* EditCommand(const QString& menu, const QString& item)
    {
        return MenuActionAtPath(*m_frame, {QStringLiteral("編集(&E)"), menu, item});
    }
};

double LengthOf(const CDSline& line)
{
    return std::hypot(line.EndPtX() - line.StartPtX(), line.EndPtY() - line.StartPtY());
}

// Answers the magnification windows as they open, one typed value each,
// and keeps the titles it saw. It polls, because a window opened from a
// mouse release runs its own event loop before any answer could be posted.
class MagnificationAnswerer {
public:
    explicit MagnificationAnswerer(QStringList values) : m_values(std::move(values))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { AnswerOpenWindow(); });
        m_timer.start(5);
    }
    const QStringList& Titles() const { return m_titles; }
    bool Done() const { return m_values.isEmpty(); }

private:
    void AnswerOpenWindow()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (window == nullptr || window == m_answered || m_values.isEmpty()) {
            return;
        }
        m_answered = window;
        m_titles << window->windowTitle();
        auto* field = window->findChild<QLineEdit*>(QString::number(CSizeMagDlg::kMagnifEdit));
        auto* ok = window->findChild<QAbstractButton*>(QStringLiteral("1"));
        if (field == nullptr || ok == nullptr) {
            window->close();
            return;
        }
        field->setText(m_values.takeFirst());
        ok->click();
    }

    QStringList m_values;
    QStringList m_titles;
    QPointer<QWidget> m_answered;
    QTimer m_timer;
};

}  // namespace

// A rotated copy stands upright; a mirror in place turns the line over
// about the drawn datum line.
TEST_F(TransformToolsInMainWindow, RotateCopyAndMirrorMoveFromTheEditMenu)
{
    QAction* rotateCopy = EditCommand(QStringLiteral("複写(&F)"), QStringLiteral("回転複写(&N)"));
    QAction* mirrorMove = EditCommand(QStringLiteral("移動(&M)"), QStringLiteral("反転移動(&R)"));
    ASSERT_NE(rotateCopy, nullptr);
    ASSERT_NE(mirrorMove, nullptr);
    const UINT source = AddSelectedLine(CDSline(5000, 10000, 15000, 10000, 1, 1, 1, 1, 0));
    const qsizetype before = LineCount();

    rotateCopy->trigger();
    EXPECT_EQ(Status(), QStringLiteral("[回転複写] 基準点を指示してください。"));
    const QPoint base = Pixel(CDPoint(5000, 10000));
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
    EXPECT_NEAR(LengthOf(copy), 10000.0, 1e-6);
    EXPECT_TRUE(m_doc->IsDataSelected(source));
    // The stored copy shows in the window after its repaint, beside the
    // preview of the next one that follows the cursor.
    SettleEvents();
    m_window->repaint();
    const QImage shown = m_window->grab().toImage();
    shown.save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/rotate-copy-stored.png"));
    // Along the copy, its own pixel differs from the paper beside it.
    int inked = 0;
    for (int i = 1; i <= 10; ++i) {
        const double y = copy.StartPtY() + (copy.EndPtY() - copy.StartPtY()) * i / 11.0;
        const QPoint on = Pixel(CDPoint(copy.StartPtX(), y));
        const QRgb beside = shown.pixel(on + QPoint(6, 0));
        const bool drawn = shown.pixel(on) != beside || shown.pixel(on + QPoint(1, 0)) != beside ||
                           shown.pixel(on - QPoint(1, 0)) != beside;
        inked += drawn ? 1 : 0;
    }
    EXPECT_GE(inked, 8);

    // The mirror about a vertical datum line: both ends keep their
    // distance to it on the other side.
    mirrorMove->trigger();
    const CDSline old = LineOf(source);
    ClickPixel(Pixel(CDPoint(25000, 5000)));
    EXPECT_EQ(Status(), QStringLiteral("[反転移動] 基準線の終点を指示してください。"));
    ClickPixel(Pixel(CDPoint(25000, 5000)) + QPoint(0, -200));
    EXPECT_EQ(Status(), QStringLiteral("[反転移動] 要素を選択してください。(選択終了：右クリック)"));
    const CDSline mirrored = LineOf(source);
    EXPECT_NEAR(mirrored.StartPtY(), old.StartPtY(), 1e-6);
    EXPECT_NEAR(mirrored.StartPtX() + old.StartPtX(), mirrored.EndPtX() + old.EndPtX(), 1e-6);
    EXPECT_GT(mirrored.StartPtX(), 25000.0);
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

// The magnification typed into the program's own window: 0 is refused
// with the range warning and the window comes again; 2 doubles the line
// about the base point after the confirming click. Nothing waits on a
// window left open.
TEST_F(TransformToolsInMainWindow, ResizeByMagnificationTypedIntoItsWindow)
{
    QAction* resize = EditCommand(QStringLiteral("サイズ変更(&S)"), QStringLiteral("倍率指定(&M)"));
    ASSERT_NE(resize, nullptr);
    const UINT source = AddSelectedLine(CDSline(100, 100, 200, 100, 1, 1, 1, 1, 0));
    const CDSline before = LineOf(source);

    resize->trigger();
    EXPECT_EQ(Status(), QStringLiteral("[倍率指定] 基準点を指示してください。"));
    MagnificationAnswerer answerer({QStringLiteral("0"), QStringLiteral("2")});
    Click(CDPoint(before.StartPtX(), before.StartPtY()));
    EXPECT_TRUE(answerer.Done());
    EXPECT_EQ(answerer.Titles(), QStringList({QStringLiteral("倍率指定"), QStringLiteral("倍率指定")}));
    EXPECT_EQ(m_recorder.Texts(), QStringList{QStringLiteral("倍率 は 0.0 より大きな 数値を入力してください。")});
    EXPECT_EQ(Status(),
              QStringLiteral("[倍率指定] サイズを変更しますがよろしいですか？(決定：クリック，キャンセル：右クリック)"));
    ClickPixel(Pixel(CDPoint(before.StartPtX(), before.StartPtY())) + QPoint(40, 40));
    // The base point is where the cursor snapped to (the grid may be on),
    // so the line keeps its direction and doubles its length.
    const CDSline resized = LineOf(source);
    EXPECT_NEAR(resized.StartPtY(), resized.EndPtY(), 1e-6);
    EXPECT_NEAR(LengthOf(resized), 2.0 * LengthOf(before), 1e-6);
    EXPECT_EQ(m_doc->SelectDataNumber(), 0);
}
