// The fixed arc, ellipse and elliptic arc tools in the program's main
// window: chosen from the drawing menu's commands, their dialogs answered
// in the program's own windows, and driven with the mouse on the drawing
// window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/document/CVrdDoc.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDEllipse.h"
#include "figures/elements/CDEllipseArc.h"
#include "platform/MessageRecorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Once the next modal window shows: its title is kept, the fields named by
// their control IDs get their texts, the buttons named are clicked, then OK.
void FillAndAcceptToolWindow(const std::vector<std::pair<QString, QString>>& fields, const QStringList& buttons,
                             QString* title)
{
    QTimer::singleShot(0, [fields, buttons, title] {
        QWidget* window = QApplication::activeModalWidget();
        if (window == nullptr) {
            return;
        }
        *title = window->windowTitle();
        for (const QString& button : buttons) {
            if (auto* control = window->findChild<QAbstractButton*>(button)) {
                control->click();
            }
        }
        for (const auto& [name, text] : fields) {
            if (auto* field = window->findChild<QLineEdit*>(name)) {
                field->setText(text);
            }
        }
        if (auto* ok = window->findChild<QAbstractButton*>(QStringLiteral("1"))) {
            ok->click();
        }
    });
}

}  // namespace

class EllipseToolsInMainWindow : public MainWindowToolTest {};

TEST_F(EllipseToolsInMainWindow, MenuCommandsDrawFixedArcsEllipsesAndEllipticArcsWithTheMouse)
{
    CMainFrame& frame = *m_frame;
    CVrdDoc* doc = m_doc;
    VrdViewWidget* window = m_window;
    const MessageRecorder& recorder = m_recorder;
    const QString draw = QStringLiteral("描画(&D)");
    QAction* angleArc = MenuActionAtPath(frame, {draw, QStringLiteral("円弧(&A)"), QStringLiteral("円弧：角度固定(&A)")});
    QAction* axisEllipse =
        MenuActionAtPath(frame, {draw, QStringLiteral("楕円(&E)"), QStringLiteral("長短径指定楕円(&E)")});
    QAction* fixedEllipse = MenuActionAtPath(frame, {draw, QStringLiteral("楕円(&E)"), QStringLiteral("固定長楕円(&F)")});
    QAction* ellipseArc = MenuActionAtPath(frame, {draw, QStringLiteral("楕円弧(&F)"), QStringLiteral("楕円弧(&E)")});
    ASSERT_NE(angleArc, nullptr);
    ASSERT_NE(axisEllipse, nullptr);
    ASSERT_NE(fixedEllipse, nullptr);
    ASSERT_NE(ellipseArc, nullptr);

    // The angle typed in the program's window; centre and start point.
    QString title;
    FillAndAcceptToolWindow({{QStringLiteral("5131"), QStringLiteral("90")}}, {}, &title);
    angleArc->trigger();
    EXPECT_EQ(title, QStringLiteral("円弧：角度固定"));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[円弧：角度固定] 中心点を指示してください。"));
    ClickAt(window, QPoint(100, 150));
    ClickAt(window, QPoint(200, 150));
    ASSERT_EQ(doc->DrawDataMap<CDArc>().GetCount(), 1);
    double radius = 0.0;
    doc->DrawDataMap<CDArc>().ForEach([&radius](UINT, const CDArc& arc) {
        EXPECT_EQ(arc.SweepAngle(), 90.0);
        radius = arc.Radius();
    });
    ASSERT_GT(radius, 0.0);

    // The axis ellipse: centre, first axis, and the band of the second.
    axisEllipse->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[長短径指定楕円] 中心点を指示してください。"));
    ClickAt(window, QPoint(380, 150));
    ClickAt(window, QPoint(480, 120));
    QTest::mouseMove(window, QPoint(360, 90));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/axis-ellipse-band.png"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(360, 90));
    EXPECT_EQ(doc->DrawDataMap<CDEllipse>().GetCount(), 1);

    // Radii of the size of the arc, turned by 30 degrees: every click places one.
    const QString radiusX = QString::number(radius * 0.6, 'f', 3);
    const QString radiusY = QString::number(radius * 0.3, 'f', 3);
    FillAndAcceptToolWindow({{QStringLiteral("5155"), radiusX},
                             {QStringLiteral("5156"), radiusY},
                             {QStringLiteral("5153"), QStringLiteral("30")}},
                            {QStringLiteral("5154")}, &title);
    fixedEllipse->trigger();
    EXPECT_EQ(title, QStringLiteral("固定長楕円"));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[固定長楕円] 中心点を指示してください。"));
    QTest::mouseMove(window, QPoint(100, 300));
    ClickAt(window, QPoint(100, 330));
    ClickAt(window, QPoint(250, 330));
    EXPECT_EQ(doc->DrawDataMap<CDEllipse>().GetCount(), 3);
    QTest::mouseMove(window, QPoint(400, 330));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/fixed-ellipse-band.png"));

    // The elliptic arc: the reference ellipse of three points, the band of
    // the start with its construction lines, then the end.
    ellipseArc->trigger();
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[楕円弧] 中心点を指示してください。"));
    ClickAt(window, QPoint(250, 530));
    ClickAt(window, QPoint(400, 530));
    ClickAt(window, QPoint(250, 480));
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[楕円弧] 楕円弧の起点を指示してください。"));
    QTest::mouseMove(window, QPoint(330, 430));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/elliptic-arc-start-band.png"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(330, 430));
    QTest::mouseMove(window, QPoint(150, 620));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/elliptic-arc-end-band.png"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(150, 620));
    EXPECT_EQ(doc->DrawDataMap<CDEllipseArc>().GetCount(), 1);
    EXPECT_EQ(window->View().StatusText(), QStringLiteral("[楕円弧] 中心点を指示してください。"));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/ellipse-tools-stored.png"));
    EXPECT_TRUE(recorder.Texts().isEmpty());
}
