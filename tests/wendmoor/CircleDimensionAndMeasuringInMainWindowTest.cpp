// The radius and diameter dimensions, the leader and the measuring tool in
// the program's main window: chosen from the dimension menu, the measuring
// kind chosen in its dialog window, driven with the mouse on the drawing
// window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/document/CVrdDoc.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CDiametMeasure.h"
#include "figures/elements/CDrawerLine.h"
#include "figures/elements/CRadiusMeasure.h"
#include "platform/MessageRecorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Once the kind dialog shows: its title is kept and OK clicked as it opened.
void AcceptMeasuringWindow(QString* title)
{
    // Has to be queued before the command that opens the dialog, because that call blocks until
    // the dialog closes. The title is written through the pointer, so the caller's string must
    // still exist then.
    QTimer::singleShot(0, [title] {
        QWidget* window = QApplication::activeModalWidget();
        if (window == nullptr) {
            return;
        }
        *title = window->windowTitle();
        if (auto* ok = window->findChild<QAbstractButton*>(QStringLiteral("1"))) {
            ok->click();
        }
    });
}

}  // namespace

class CircleDimensionAndMeasuringInMainWindow : public MainWindowToolTest {};

// Runs the four tools one after another on the same drawing, counting stored figures by type, so a
// figure left by one tool does not disturb the count of the next.
TEST_F(CircleDimensionAndMeasuringInMainWindow, MenuCommandsDimensionCirclesLeadAndMeasureWithTheMouse)
{
    CMainFrame& frame = *m_frame;
    CVrdDoc* doc = m_doc;
    VrdViewWidget* window = m_window;
    const MessageRecorder& recorder = m_recorder;
    const QString draw = QStringLiteral("描画(&D)");
    const QString measureMenu = QStringLiteral("寸法線(&M)");
    QAction* radius = MenuActionAtPath(frame, {draw, measureMenu, QStringLiteral("半径寸法(&R)")});
    QAction* diameter = MenuActionAtPath(frame, {draw, measureMenu, QStringLiteral("直径寸法(&D)")});
    QAction* leader = MenuActionAtPath(frame, {draw, QStringLiteral("引き出し線(&N)"), QStringLiteral("引き出し長さ(&L)")});
    QAction* measuring = MenuActionAtPath(frame, {draw, measureMenu, QStringLiteral("計測(&M)")});
    ASSERT_NE(radius, nullptr);
    ASSERT_NE(diameter, nullptr);
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(measuring, nullptr);

    // A circle and a line inside the drawing window; the picks come
    // without grid adherence, so that they land on the figures.
    CVrdView& view = window->View();
    view.SetViewOnGrid(FALSE);
    // Positions start as window pixels and are converted to drawing units, so the figures lie at
    // known places whatever the sheet's scale.
    const CDPoint centre = view.DeviceToDrawing(CPoint(250, 250));
    const CDPoint lineStart = view.DeviceToDrawing(CPoint(100, 500));
    const CDPoint lineEnd = view.DeviceToDrawing(CPoint(400, 500));
    // The radius is the drawing length of 330 - 250 = 80 pixels.
    const double circleRadius = view.DeviceToDrawing(CPoint(330, 250)).X() - centre.X();
    doc->AddDrawData(CDCircle(centre, circleRadius, doc->LayerCode(), 1, 1, 1, 0));
    doc->AddDrawData(CDSline(lineStart, lineEnd, doc->LayerCode(), 1, 1, 1, 0));
    view.Invalidate();
    SettleEvents();
    // A point on the circumference straight along Y from the centre, turned back into pixels for
    // the mouse. The centre itself would not lie on the figure.
    const QPoint onCircle = Pixel(CDPoint(centre.X(), centre.Y() + circleRadius));

    const QString status = view.StatusText();
    radius->trigger();
    // Choosing the radius tool leaves the status text as it was, unlike the measuring tool below.
    EXPECT_EQ(view.StatusText(), status);
    // The first click picks the circle and the second places the dimension. The move between them
    // gives the saved picture a preview to show.
    ClickAt(window, onCircle);
    QTest::mouseMove(window, QPoint(400, 200));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/radius-dimension-preview.png"));
    ClickAt(window, QPoint(400, 200));
    EXPECT_EQ(doc->DrawDataMap<CRadiusMeasure>().GetCount(), 1);

    diameter->trigger();
    ClickAt(window, onCircle);
    ClickAt(window, QPoint(250, 100));
    EXPECT_EQ(doc->DrawDataMap<CDiametMeasure>().GetCount(), 1);

    leader->trigger();
    // Halfway between the ends at pixels 100 and 400, so the pick falls near x = 250, well away
    // from both ends.
    const CDPoint lineMiddle((lineStart.X() + lineEnd.X()) / 2, lineStart.Y());
    ClickAt(window, Pixel(lineMiddle));
    ClickAt(window, QPoint(250, 420));
    QTest::mouseMove(window, QPoint(400, 420));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/leader-preview.png"));
    ClickAt(window, QPoint(400, 420));
    EXPECT_EQ(doc->DrawDataMap<CDrawerLine>().GetCount(), 1);
    // None of the three drawing tools may have raised a message; the measuring part below relies
    // on this when it expects exactly one.
    EXPECT_EQ(recorder.Texts(), QStringList());

    // Measuring: the kind dialog, a chain, Space and the box.
    QString title;
    AcceptMeasuringWindow(&title);
    measuring->trigger();
    SettleEvents();
    EXPECT_EQ(title, QStringLiteral("計測"));
    EXPECT_EQ(view.StatusText(), QStringLiteral("[計測] 起点を指示してください。"));
    // The chain has three points and two legs, 100 pixels across and 80 up. Space ends it and
    // brings up the accumulated distance.
    ClickAt(window, QPoint(380, 380));
    ClickAt(window, QPoint(480, 380));
    QTest::mouseMove(window, QPoint(480, 300));
    SettleEvents();
    // Taken before the last click, while the chain is still on the window, to be compared with the
    // final state.
    const QImage chain = window->grab().toImage();
    chain.save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/measuring-chain.png"));
    ClickAt(window, QPoint(480, 300));
    QTest::keyClick(window, Qt::Key_Space);
    SettleEvents();
    ASSERT_EQ(recorder.Texts().size(), 1);
    // Only the start is compared, since the figure that follows depends on the view's scale.
    EXPECT_TRUE(recorder.Texts()[0].startsWith(QStringLiteral("累積距離は "))) << recorder.Texts()[0].toStdString();
    EXPECT_EQ(view.StatusText(), QStringLiteral("[計測] 起点を指示してください。"));
    SettleEvents();
    // A picture equal to the earlier one would mean that the chain was still drawn after the
    // measuring had ended.
    EXPECT_NE(window->grab().toImage(), chain);
}
