// The hatching and measuring windows: their opening values, the area
// choices and which of their buttons can be pressed.

#include "core/dialogs/CHatchAreaDlg.h"
#include "core/dialogs/CHatchingDlg.h"
#include "core/dialogs/CMeasurementDlg.h"
#include "core/dialogs/widgets/HatchAreaWindow.h"
#include "core/dialogs/widgets/HatchingWindow.h"
#include "core/dialogs/widgets/MeasurementWindow.h"
#include "core/draw_tools/CAreaDraw.h"
#include "tests/plankeep_dialogs_widgets/DialogWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

using namespace dialogtest;

namespace {

// The scope member makes the QApplication before a test body builds its first widget; later tests
// find the same instance and make no second one.
class HatchAndMeasureWindowsTest : public ::testing::Test {
protected:
    ApplicationScope m_application;
};

// Takes the registry's stand-in of a type out of the prototype list while
// the object lives.
class StandInAside {
public:
    // A lookup that finds nothing leaves a null pointer, and then both the removal here and the
    // return in the destructor are skipped.
    explicit StandInAside(DRAWTYPE type) : m_standIn(CDataDraw::SelectDrawType(type))
    {
        if (m_standIn != nullptr) {
            CDataDraw::c_drawList.Remove(m_standIn);
        }
    }
    ~StandInAside()
    {
        if (m_standIn != nullptr) {
            // The object goes back at the tail, whatever place it had before, so the order of the
            // list can differ after the scope ends.
            CDataDraw::c_drawList.AddTail(m_standIn);
        }
    }
    // A copy would hold the same pointer and add it to the list a second time when destroyed.
    StandInAside(const StandInAside&) = delete;
    StandInAside& operator=(const StandInAside&) = delete;

private:
    CDataDraw* m_standIn;
};

}  // namespace

TEST_F(HatchAndMeasureWindowsTest, HatchingValuesOpenWithTheirDefaults)
{
    CHatchingDlg dialog;
    HatchingWindow window(dialog);
    ShowActive(&window);
    EXPECT_EQ(Find<QLineEdit>(&window, 5187)->text(), QStringLiteral("100"));
    EXPECT_EQ(Find<QLineEdit>(&window, 5188)->text(), QStringLiteral("0"));
    EXPECT_EQ(Find<QLineEdit>(&window, 5189)->text(), QStringLiteral("1"));
    EXPECT_EQ(Find<QLineEdit>(&window, 5190)->text(), QStringLiteral("10"));
    Grab(&window, "hatching-values");
    // Only the number is edited. OK (ID 1) must carry it to the dialog as 3 while the untouched
    // pitch keeps its opening 100.
    Find<QLineEdit>(&window, 5189)->setText(QStringLiteral("3"));
    Click(&window, 1);
    EXPECT_EQ(dialog.GetHatchingNumber(), 3u);
    EXPECT_EQ(dialog.GetHatchingPitch(), 100.0);
}

TEST_F(HatchAndMeasureWindowsTest, MeasurementKindZeroShowsDistanceAndReturnsOne)
{
    CMeasurementDlg dialog;
    MeasurementWindow window(dialog);
    ShowActive(&window);
    EXPECT_TRUE(Find<QRadioButton>(&window, 5316)->isChecked());
    Grab(&window, "measurement");
    Click(&window, 5318);
    Click(&window, 1);
    EXPECT_EQ(dialog.GetMeasurementType(), 1u);
    EXPECT_EQ(dialog.IsValuePlotState(), 1);
}

TEST_F(HatchAndMeasureWindowsTest, AreaDecisionIsOfferedOnlyWithoutASelectionPending)
{
    // Left as constructed, the dialog counts as having a selection pending; the second dialog
    // below gets state 0, and the same button 5185 can then be pressed.
    CHatchAreaDlg pending;
    HatchAreaWindow pendingWindow(pending);
    EXPECT_FALSE(Find<QPushButton>(&pendingWindow, 5185)->isEnabled());
    for (int id : {5179, 5182, 5186}) {
        EXPECT_FALSE(Find<QPushButton>(&pendingWindow, id)->isEnabled()) << id;
    }

    CHatchAreaDlg dialog;
    dialog.SetAreaSelState(0);
    HatchAreaWindow window(dialog);
    ShowActive(&window);
    Grab(&window, "hatching-area");
    // Return must not act as a default button here: the window has to stay open until 5185 is
    // clicked.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    Click(&window, 5185);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.IsAreaDecide(), 1);
    EXPECT_EQ(dialog.GetAreaMethod(), nullptr);
}

TEST_F(HatchAndMeasureWindowsTest, ArcAreaTakesTheRegisteredAreaToolOrNone)
{
    StandInAside aside(50);
    {
        CHatchAreaDlg dialog;
        HatchAreaWindow window(dialog);
        ShowActive(&window);
        Click(&window, 5184);
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetAreaMethod(), nullptr);
    }
    // The test makes no registering call for this tool; constructing it must be enough for the
    // same click to find it.
    CAreaDraw arcArea(50);
    CHatchAreaDlg dialog;
    HatchAreaWindow window(dialog);
    ShowActive(&window);
    Click(&window, 5184);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetAreaMethod(), &arcArea);
}
