// The size windows: the magnification window's two modes and its scales,
// and the picture size window's calculator following the focus.

#include "core/dialogs/CAdjustSizeDlg.h"
#include "core/dialogs/CCalculator.h"
#include "core/dialogs/CSizeMagDlg.h"
#include "core/dialogs/widgets/AdjustSizeWindow.h"
#include "core/dialogs/widgets/CalculatorWindow.h"
#include "core/dialogs/widgets/SizeMagWindow.h"
#include "core/dialogs/widgets/ToolDialogWindows.h"
#include "platform/MessageRecorder.h"
#include "tests/plankeep_dialogs_widgets/DialogWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace dialogtest;

namespace {

class SizeWindowsTest : public ::testing::Test {
protected:
    ApplicationScope m_application;
    ToolDialogWindows m_windows;
    MessageRecorder m_messages;
};

QString FieldText(const QWidget* window, int id)
{
    return Find<QLineEdit>(window, id)->text();
}

}  // namespace

// The window opens with the current scale, the direct magnification and
// the denominator that magnification gives.
TEST_F(SizeWindowsTest, MagnificationWindowShowsWhatTheToolSet)
{
    struct Case {
        double magnif;
        const char* direct;
        const char* denominator;
    };
    for (const Case& c : {Case{2.0, "2", "50"}, Case{0.0, "0", "100"}}) {
        CSizeMagDlg dialog;
        dialog.SetSizeMagnif(c.magnif, 100);
        SizeMagWindow window(dialog);
        EXPECT_EQ(Find<QLabel>(&window, CSizeMagDlg::kCurrentScaleLabel)->text(), QStringLiteral("1/100"));
        EXPECT_EQ(FieldText(&window, CSizeMagDlg::kMagnifEdit), QString::fromLatin1(c.direct));
        EXPECT_EQ(FieldText(&window, CSizeMagDlg::kDenominatorEdit), QString::fromLatin1(c.denominator));
    }
}

// Direct mode enables only its field; the scale mode only the eight scale
// radios and the free denominator. A scale radio gives c / its denominator.
TEST_F(SizeWindowsTest, MagnificationWindowModesAndScales)
{
    CSizeMagDlg dialog;
    dialog.SetStateDirect(TRUE);
    dialog.SetScaleNumber(1);
    dialog.SetSizeMagnif(1.0, 100);
    SizeMagWindow window(dialog);
    ShowActive(&window);
    const auto scalesEnabled = [&window](bool enabled) {
        for (unsigned number = 1; number <= CSizeMagDlg::kScaleCount; ++number) {
            EXPECT_EQ(Find<QRadioButton>(&window, CSizeMagDlg::ScaleRadioId(number))->isEnabled(), enabled) << number;
        }
        EXPECT_EQ(Find<QLineEdit>(&window, CSizeMagDlg::kDenominatorEdit)->isEnabled(), enabled);
        EXPECT_EQ(Find<QLineEdit>(&window, CSizeMagDlg::kMagnifEdit)->isEnabled(), !enabled);
    };
    EXPECT_TRUE(Find<QRadioButton>(&window, CSizeMagDlg::kDirectRadio)->isChecked());
    scalesEnabled(false);
    Grab(&window, "size-magnif-direct");
    Click(&window, CSizeMagDlg::kScaleRadio);
    scalesEnabled(true);
    Click(&window, CSizeMagDlg::ScaleRadioId(3));
    EXPECT_EQ(Find<QRadioButton>(&window, CSizeMagDlg::ScaleRadioId(3))->text(), QStringLiteral("1/50"));
    Grab(&window, "size-magnif-scale");
    Click(&window, 1);
    EXPECT_FALSE(dialog.IsStateDirect());
    EXPECT_EQ(dialog.GetSelectedScale(), 3u);
    EXPECT_DOUBLE_EQ(dialog.GetSizeMagnif(), 2.0);
}

// The free scale "1/" reads its denominator at OK; a typed magnification
// is taken in direct mode. The window refuses no value itself.
TEST_F(SizeWindowsTest, MagnificationWindowFreeScaleAndDirectValue)
{
    {
        CSizeMagDlg dialog;
        dialog.SetStateDirect(FALSE);
        dialog.SetScaleNumber(8);
        dialog.SetSizeMagnif(1.0, 100);
        SizeMagWindow window(dialog);
        ShowActive(&window);
        Click(&window, CSizeMagDlg::ScaleRadioId(8));
        auto* denominator = Find<QLineEdit>(&window, CSizeMagDlg::kDenominatorEdit);
        denominator->setText(QStringLiteral("25"));
        Click(&window, 1);
        EXPECT_EQ(dialog.GetSelectedScale(), 8u);
        EXPECT_DOUBLE_EQ(dialog.GetSizeMagnif(), 4.0);
    }
    {
        CSizeMagDlg dialog;
        dialog.SetSizeMagnif(1.0, 100);
        SizeMagWindow window(dialog);
        ShowActive(&window);
        Find<QLineEdit>(&window, CSizeMagDlg::kMagnifEdit)->setText(QStringLiteral("-2"));
        Click(&window, 1);
        EXPECT_TRUE(dialog.IsStateDirect());
        EXPECT_DOUBLE_EQ(dialog.GetSizeMagnif(), -2.0);
    }
}

// The picture size window: the calculator button is enabled while a
// real-size field has the focus and works on that field.
TEST_F(SizeWindowsTest, PictureSizeCalculatorFollowsTheFocus)
{
    CAdjustSizeDlg dialog;
    dialog.SetReferX(120.5);
    dialog.SetReferY(80.0);
    AdjustSizeWindow window(dialog);
    ShowActive(&window);
    EXPECT_EQ(Find<QLabel>(&window, CAdjustSizeDlg::kReferXLabel)->text(), QStringLiteral("120.5"));
    EXPECT_EQ(Find<QLabel>(&window, CAdjustSizeDlg::kReferYLabel)->text(), QStringLiteral("80"));
    auto* calculator = Find<QPushButton>(&window, CAdjustSizeDlg::kCalculatorButton);
    Find<QPushButton>(&window, 1)->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(calculator->isEnabled());
    Find<QPushButton>(&window, 2)->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(calculator->isEnabled());
    QTest::mouseClick(Find<QLineEdit>(&window, CAdjustSizeDlg::kRealYEdit), Qt::LeftButton);
    EXPECT_TRUE(calculator->isEnabled());
    OnNextModal<CalculatorWindow>([](CalculatorWindow* shown) {
        Click(shown, CCalculator::DigitKeyId(6));
        Click(shown, 1);
    });
    Click(&window, CAdjustSizeDlg::kCalculatorButton);
    EXPECT_EQ(FieldText(&window, CAdjustSizeDlg::kRealYEdit), QStringLiteral("6"));
    Find<QLineEdit>(&window, CAdjustSizeDlg::kRealXEdit)->setText(QStringLiteral("240"));
    Grab(&window, "adjust-size");
    Click(&window, 1);
    EXPECT_DOUBLE_EQ(dialog.GetRealX(), 240.0);
    EXPECT_DOUBLE_EQ(dialog.GetRealY(), 6.0);
}
