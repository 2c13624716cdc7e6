// The grouping, the curve edit and the end-point move in the program's main
// window: chosen from the edit menu, driven with the mouse and keys on the
// drawing window, the amounts typed into the program's own window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CVrdView.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CCompFigure.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CDSpline.h"
#include "platform/MessageRecorder.h"

#include <QAction>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace {

class GroupCurveEndPointInMainWindow : public MainWindowToolTest {
protected:
    // The drawing's edit-menu entry of the command, its state brought up to
    // date as when the menu shows; it must carry the text.
    QAction* EditEntry(UINT command, const QString& text)
    {
        m_frame->OnIdleUpdate();
        QAction* entry = MenuCommand(command);
        return entry != nullptr && entry->text() == text ? entry : nullptr;
    }
    // The drawing point a pixel of the drawing window shows.
    CDPoint At(int x, int y) { return m_window->View().DeviceToDrawing(CPoint(x, y)); }
    void Drag(const QPoint& from, const QPoint& to)
    {
        QTest::mouseMove(m_window, from);
        QTest::mousePress(m_window, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 4; ++i) {
            QTest::mouseMove(m_window, from + (to - from) * i / 4);
        }
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, to);
    }
    void Keep(const char* name)
    {
        SettleEvents();
        m_window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/") + QString::fromLatin1(name));
    }
};

}  // namespace

// The entry waits for a selection; chosen, it stores one group of it.
TEST_F(GroupCurveEndPointInMainWindow, GroupingFromTheEditMenu)
{
    const UINT line = m_doc->AddDrawData(CDSline(At(300, 300), At(500, 300), 1, 1, 1, 1, 0));
    QAction* group = EditEntry(42099, QStringLiteral("グループ化（&G）"));
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->isEnabled());
    m_doc->SetSelectDataID(line);
    group = EditEntry(42099, QStringLiteral("グループ化（&G）"));
    ASSERT_TRUE(group->isEnabled());
    group->trigger();
    ASSERT_EQ(m_doc->DrawDataMap<CCompFigure>().GetCount(), 1);
    m_doc->DrawDataMap<CCompFigure>().ForEach([&](UINT id, const CCompFigure& figure) {
        EXPECT_EQ(figure.CompoundDataName(), QStringLiteral("CompoundData_%1").arg(id));
    });
    EXPECT_EQ(m_window->View().CurrentTool(), nullptr);
}

// A spline picked by a click shows its control polygon; dragging an inner
// on-curve point takes its handles along.
TEST_F(GroupCurveEndPointInMainWindow, CurveEditDragsAPointWithTheMouse)
{
    CDPointArray points;
    for (int i = 0; i < 7; ++i) {
        points.Add(At(100 + 60 * i, 400 + (i % 3 == 0 ? 0 : (i < 3 ? -60 : 60))));
    }
    const UINT spline = m_doc->AddDrawData(CDSpline(points, 1, 1, 1, 1, 0));
    m_window->View().Invalidate();
    QAction* curve = EditEntry(42195, QStringLiteral("曲線編集"));
    ASSERT_NE(curve, nullptr);
    curve->trigger();
    ClickAt(m_window, QPoint(100, 400));
    EXPECT_TRUE(m_doc->IsDataSelected(spline));
    Keep("curve-edit-picked.png");
    Drag(QPoint(280, 400), QPoint(280, 460));
    Keep("curve-edit-dragged.png");
    CDSpline edited;
    ASSERT_TRUE(m_doc->GetDrawData(spline, edited));
    CDPointArray moved;
    edited.LinePts(moved);
    ASSERT_EQ(moved.GetSize(), 7);
    const CDSize shift = At(280, 460) - At(280, 400);
    for (int i : {2, 3, 4}) {
        EXPECT_NEAR(moved[i].X(), points[i].X() + shift.CX(), 1e-6) << i;
        EXPECT_NEAR(moved[i].Y(), points[i].Y() + shift.CY(), 1e-6) << i;
    }
    EXPECT_EQ(moved[1], points[1]);
    QTest::mouseClick(m_window, Qt::RightButton, {}, QPoint(450, 200));
    QTest::mouseClick(m_window, Qt::RightButton, {}, QPoint(450, 200));
    EXPECT_EQ(m_window->View().CurrentTool(), nullptr);
}

// A crossing window over one end, the right button, the base point, then
// Space and the amounts typed into the window: the end inside the window
// moves by them, the other stays.
TEST_F(GroupCurveEndPointInMainWindow, EndPointMoveByTypedAmounts)
{
    const CDSline before(At(150, 300), At(350, 300), 1, 1, 1, 1, 0);
    const UINT line = m_doc->AddDrawData(before);
    m_window->View().Invalidate();
    QAction* endPoint = EditEntry(42197, QStringLiteral("端点移動"));
    ASSERT_NE(endPoint, nullptr);
    endPoint->trigger();
    EXPECT_EQ(Status(), QStringLiteral("[端点移動] 要素を選択してください。(選択終了：右クリック)"));
    Drag(QPoint(300, 280), QPoint(400, 320));
    EXPECT_TRUE(m_doc->IsDataSelected(line));
    QTest::mouseClick(m_window, Qt::RightButton, {}, QPoint(450, 200));
    EXPECT_EQ(Status(), QStringLiteral("[端点移動] 基準点を指示してください。"));
    ClickAt(m_window, QPoint(250, 450));
    EXPECT_EQ(Status(), QStringLiteral("[端点移動] 移動先を指示してください。"));
    // Amounts of about 60 and -40 pixels, in whole millimetres.
    const double perPixel = At(301, 300).X() - At(300, 300).X();
    const double amountX = std::round(60 * perPixel);
    const double amountY = std::round(-40 * perPixel);
    QString title;
    AnswerFieldsWindow({{5173, QString::number(amountX)}, {5176, QString::number(amountY)}}, &title);
    QTest::keyClick(m_window, Qt::Key_Space);
    EXPECT_EQ(title, QStringLiteral("端点移動"));
    for (int i = 1; i <= 5; ++i) {
        QTest::mouseMove(m_window, QPoint(250 + 30 * i, 450 - 20 * i));
    }
    Keep("end-point-move-typed.png");
    ClickAt(m_window, QPoint(450, 150));
    EXPECT_EQ(Status(), QStringLiteral("[端点移動] 要素を選択してください。(選択終了：右クリック)"));
    CDSline moved;
    ASSERT_TRUE(m_doc->GetDrawData(line, moved));
    EXPECT_EQ(moved.StartPt(), before.StartPt());
    EXPECT_NEAR(moved.EndPtX(), before.EndPtX() + amountX, 1e-6);
    EXPECT_NEAR(moved.EndPtY(), before.EndPtY() + amountY, 1e-6);
}
