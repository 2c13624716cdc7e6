// The shape windows: the base-position figure and its radios, the focus
// rule of the rectangle's calculator button, and the fixed/mouse pairs
// enabling their fields.

#include "core/dialogs/CCalculator.h"
#include "core/dialogs/CFixArcDL.h"
#include "core/dialogs/CFixEllipseDL.h"
#include "core/dialogs/CProArcDL.h"
#include "core/dialogs/CSizeRectDL.h"
#include "core/dialogs/widgets/BasePositionFrame.h"
#include "core/dialogs/widgets/CalculatorWindow.h"
#include "core/dialogs/widgets/FixArcWindow.h"
#include "core/dialogs/widgets/FixEllipseWindow.h"
#include "core/dialogs/widgets/ProArcWindow.h"
#include "core/dialogs/widgets/SizeRectWindow.h"
#include "core/dialogs/widgets/ToolDialogWindows.h"
#include "platform/MessageRecorder.h"
#include "tests/plankeep_dialogs_widgets/DialogWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace dialogtest;

namespace {

// Checks the shape windows as views over plain dialog objects: values set on the object before its
// window is built appear in the controls, and clicking OK (id 1) brings the edited values and
// flags back to the object. A window takes its dialog object at construction, so the object is
// declared first and outlives it. Controls are found by numeric id. The fixture keeps the
// application, the tool windows and a message recorder alive around each test.
class ShapeWindowsTest : public ::testing::Test {
protected:
    ApplicationScope m_application;
    ToolDialogWindows m_windows;
    MessageRecorder m_messages;
};

}  // namespace

TEST_F(ShapeWindowsTest, BasePositionChecksItsRadio)
{
    struct Case {
        unsigned set;
        int radio;
    };
    // Both 0 and 10 check radio 5142, so an unset position looks the same as 10; 9 and 5 have
    // radios of their own.
    for (const Case& c : {Case{0, 5142}, Case{10, 5142}, Case{9, 5138}, Case{5, 5140}}) {
        CSizeRectDL dialog;
        dialog.SetBasePosition(c.set);
        SizeRectWindow window(dialog);
        // The window is never shown in this loop, so the radio must already be right after
        // construction.
        EXPECT_TRUE(Find<QRadioButton>(&window, c.radio)->isChecked()) << c.set;
    }
    CSizeRectDL dialog;
    SizeRectWindow window(dialog);
    ShowActive(&window);
    // The opposite direction: radio 5138 comes back as position 9 after OK, the same pair as in
    // the table above.
    Click(&window, 5138);
    Click(&window, 1);
    EXPECT_EQ(dialog.BasePosition(), 9u);
}

TEST_F(ShapeWindowsTest, RectangleCalculatorFollowsTheFocus)
{
    CSizeRectDL dialog;
    dialog.SetRectDlgTitle(QStringLiteral("矩形：寸法"));
    dialog.SetRectSizeX(30.0);
    dialog.SetRectSizeY(20.0);
    SizeRectWindow window(dialog);
    ShowActive(&window);
    auto* calculator = Find<QPushButton>(&window, 5229);
    // Focus on a radio gives the calculator no field to work on, so its button is disabled;
    // clicking into edit 5135 below enables it.
    Find<QRadioButton>(&window, 5142)->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(calculator->isEnabled());
    QTest::mouseClick(Find<QLineEdit>(&window, 5135), Qt::LeftButton);
    EXPECT_TRUE(calculator->isEnabled());
    QString opened;
    // Must be registered before the click on 5229, which opens the calculator.
    OnNextModal<CalculatorWindow>([&opened](CalculatorWindow* shown) {
        opened = Find<QLabel>(shown, 5228)->text();
        Click(shown, CCalculator::DigitKeyId(4));
        Click(shown, CCalculator::DigitKeyId(5));
        Click(shown, 1);
    });
    Click(&window, 5229);
    // The calculator opened with the value of the focused edit, 20, and not with the 30 of the
    // other one. The first digit typed replaces it, so 4 and 5 give 45 and not 2045.
    EXPECT_EQ(opened, QStringLiteral("20."));
    EXPECT_EQ(Find<QLineEdit>(&window, 5135)->text(), QStringLiteral("45"));
    EXPECT_EQ(Find<QLineEdit>(&window, 5134)->text(), QStringLiteral("30"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("矩形：寸法"));
    Grab(&window, "size-rect");
    Click(&window, 1);
    // The calculator's result went into the edit; the dialog object is checked after OK.
    EXPECT_EQ(dialog.RectSizeY(), 45.0);
}

TEST_F(ShapeWindowsTest, BasePositionFigureIsDrawnInPureBlueTwoPixelsWide)
{
    CSizeRectDL dialog;
    SizeRectWindow window(dialog);
    ShowActive(&window);
    BasePositionFrame* figure = window.Figure();
    // RGB32 pixels read back with full alpha, as qRgb builds them, so whole values can be compared
    // with ==.
    const QImage image = Grab(figure, "base-position-figure").convertToFormat(QImage::Format_RGB32);
    const QRgb blue = qRgb(0, 0, 255);
    const QRect rect = figure->FigureRect();
    // A column between the radios crosses the top edge, the centre line and
    // the bottom edge: three runs of two blue pixels.
    const int x = rect.left() + rect.width() / 4;
    QList<int> runs;
    int run = 0;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) == blue) {
            ++run;
        } else if (run > 0) {
            // A run is recorded when a pixel of another colour ends it. The expected 2, 2, 2
            // therefore fails for a line that is one or three pixels thick, as well as for a
            // missing one.
            runs.append(run);
            run = 0;
        }
    }
    EXPECT_EQ(runs, (QList<int>{2, 2, 2}));
    int bluePixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int px = 0; px < image.width(); ++px) {
            const QRgb pixel = image.pixel(px, y);
            // A pixel with blue but no red or green has to be exactly 255. A darker shade such as
            // (0, 0, 128) fails here.
            if (qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) > 0) {
                EXPECT_EQ(pixel, blue) << px << "," << y;
                ++bluePixels;
            }
        }
    }
    // Without this check an image with no blue at all would pass the loop above.
    EXPECT_GT(bluePixels, 0);
}

TEST_F(ShapeWindowsTest, FixedRadioEnablesItsFieldAndGivesFlagOne)
{
    CFixArcDL dialog;
    dialog.SetFixedArcAngle(90.0);
    FixArcWindow window(dialog);
    ShowActive(&window);
    auto* radius = Find<QLineEdit>(&window, 5147);
    // The window opens with radio 5148 checked, so the radius field of the other choice is
    // disabled until 5150 is clicked.
    EXPECT_FALSE(radius->isEnabled());
    EXPECT_TRUE(Find<QRadioButton>(&window, 5148)->isChecked());
    Click(&window, 5150);
    EXPECT_TRUE(radius->isEnabled());
    radius->setText(QStringLiteral("25"));
    Grab(&window, "fixed-arc");
    Click(&window, 1);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.IsSpecifiedFixRad(), 1);
    EXPECT_EQ(dialog.FixedArcRadius(), 25.0);
    // The angle set before opening was not edited and must come through OK unchanged.
    EXPECT_EQ(dialog.FixedArcAngle(), 90.0);
}

TEST_F(ShapeWindowsTest, MouseRadioDisablesTheFieldOfItsPair)
{
    CProArcDL bulge;
    // Starts from flag 1, so the field is enabled at opening and the click on 5149 has something
    // to turn off.
    bulge.SpecifyFixedPro(1);
    ProArcWindow bulgeWindow(bulge);
    ShowActive(&bulgeWindow);
    EXPECT_TRUE(Find<QLineEdit>(&bulgeWindow, 5151)->isEnabled());
    Click(&bulgeWindow, 5149);
    EXPECT_FALSE(Find<QLineEdit>(&bulgeWindow, 5151)->isEnabled());
    Grab(&bulgeWindow, "projection-arc");
    Click(&bulgeWindow, 1);
    EXPECT_EQ(bulge.IsSpecifiedFixPro(), 0);

    CFixEllipseDL ellipse;
    ellipse.SetFixedEllipseRadius(10.0, 5.0);
    FixEllipseWindow ellipseWindow(ellipse);
    ShowActive(&ellipseWindow);
    // No flag is set on the ellipse, so the rotation field is closed at first; the click on 5154
    // selects the fixed rotation, and OK returns it as flag 1 with 30.
    EXPECT_FALSE(Find<QLineEdit>(&ellipseWindow, 5153)->isEnabled());
    Click(&ellipseWindow, 5154);
    Find<QLineEdit>(&ellipseWindow, 5153)->setText(QStringLiteral("30"));
    Grab(&ellipseWindow, "fixed-ellipse");
    Click(&ellipseWindow, 1);
    EXPECT_EQ(ellipse.IsSpecifiedFixRot(), 1);
    EXPECT_EQ(ellipse.FixedEllipseRotAngle(), 30.0);
    // The radii belong to no edit made here, so Y is still the 5 that was passed in.
    EXPECT_EQ(ellipse.FixedEllipseRadiusY(), 5.0);
}
