// The linear and angle dimensions in the program's main window: chosen from
// the dimension menu and driven with the mouse on the drawing window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/document/CVrdDoc.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CAngleMeasure.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CLineMeasure.h"
#include "platform/MessageRecorder.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

class MeasureToolsInMainWindow : public MainWindowToolTest {
protected:
    // The pixel that shows the point of a stored line at the fraction of its length.
    QPoint PixelOnDrawnLine(const CDSline& line, double fraction) const
    {
        return Pixel(CDPoint(line.StartPtX() + fraction * (line.EndPtX() - line.StartPtX()),
                             line.StartPtY() + fraction * (line.EndPtY() - line.StartPtY())));
    }
};

TEST_F(MeasureToolsInMainWindow, MenuCommandsDrawLinearAndAngleDimensionsWithTheMouse)
{
    CMainFrame& frame = *m_frame;
    // Every point below lies inside the drawing window.
    CVrdDoc* doc = m_doc;
    VrdViewWidget* window = m_window;
    const MessageRecorder& recorder = m_recorder;
    const QString draw = QStringLiteral("描画(&D)");
    const QString measureMenu = QStringLiteral("寸法線(&M)");
    QAction* linear = MenuActionAtPath(frame, {draw, measureMenu, QStringLiteral("直線寸法(&L)")});
    QAction* angle = MenuActionAtPath(frame, {draw, measureMenu, QStringLiteral("角度寸法(&A)")});
    QAction* twoLines = MenuActionAtPath(frame, {draw, measureMenu, QStringLiteral("２線角度(&T)")});
    QAction* singleLine = MenuActionAtPath(frame, {draw, QStringLiteral("線(&L)"), QStringLiteral("直線(&S)")});
    ASSERT_NE(linear, nullptr);
    ASSERT_NE(angle, nullptr);
    ASSERT_NE(twoLines, nullptr);
    ASSERT_NE(singleLine, nullptr);
    const auto linearCount = [doc] { return doc->DrawDataMap<CLineMeasure>().GetCount(); };
    const auto angleCount = [doc] { return doc->DrawDataMap<CAngleMeasure>().GetCount(); };

    // The linear dimension: the command shows no prompt of its own.
    const QString status = window->View().StatusText();
    linear->trigger();
    EXPECT_EQ(window->View().StatusText(), status);
    ClickAt(window, QPoint(80, 260));
    ClickAt(window, QPoint(320, 260));
    SettleEvents();
    const QImage withoutPreview = window->grab().toImage();
    QTest::mouseMove(window, QPoint(200, 190));
    SettleEvents();
    const QImage preview = window->grab().toImage();
    preview.save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/linear-dimension-preview.png"));
    EXPECT_NE(preview, withoutPreview);
    ClickAt(window, QPoint(200, 190));
    EXPECT_EQ(linearCount(), 1);
    EXPECT_EQ(window->View().StatusText(), status);

    // The angle at a centre.
    angle->trigger();
    ClickAt(window, QPoint(330, 420));
    ClickAt(window, QPoint(470, 420));
    QTest::mouseMove(window, QPoint(360, 320));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/angle-dimension-preview.png"));
    ClickAt(window, QPoint(360, 320));
    EXPECT_EQ(angleCount(), 1);

    // The angle between two lines drawn with the line tool.
    singleLine->trigger();
    ClickAt(window, QPoint(60, 560));
    ClickAt(window, QPoint(300, 560));
    ClickAt(window, QPoint(150, 470));
    ClickAt(window, QPoint(230, 640));
    std::vector<CDSline> lines;
    doc->DrawDataMap<CDSline>().ForEach([&lines](UINT, const CDSline& line) { lines.push_back(line); });
    ASSERT_EQ(lines.size(), 2u);
    const bool firstIsLevel = lines[0].StartPtY() == lines[0].EndPtY();
    const CDSline& level = firstIsLevel ? lines[0] : lines[1];
    const CDSline& slanted = firstIsLevel ? lines[1] : lines[0];
    twoLines->trigger();
    // The first pick comes with grid adherence on: a point drawn on the grid.
    ClickAt(window, PixelOnDrawnLine(level, 0.0));
    ClickAt(window, PixelOnDrawnLine(slanted, 0.4));

    QTest::mouseMove(window, QPoint(240, 600));
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/two-line-angle-preview.png"));
    ClickAt(window, QPoint(240, 600));
    EXPECT_EQ(angleCount(), 2);
    EXPECT_EQ(recorder.Texts(), QStringList());
    SettleEvents();
    window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/dimensions-stored.png"));
}
