// The calculator and the value windows as a user works them: keys clicked
// and typed, the calculator opened from a value field, and entries that
// are no numbers refused with the window left open on the field.

#include "core/dialogs/CCalculator.h"
#include "core/dialogs/CIntervalDlg.h"
#include "core/dialogs/COneElement.h"
#include "core/dialogs/CTwoElement.h"
#include "core/dialogs/widgets/CalculatorWindow.h"
#include "core/dialogs/widgets/IntervalWindow.h"
#include "core/dialogs/widgets/OneElementWindow.h"
#include "core/dialogs/widgets/ToolDialogWindows.h"
#include "core/dialogs/widgets/TwoElementWindow.h"
#include "platform/MessageRecorder.h"
#include "tests/plankeep_dialogs_widgets/DialogWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace dialogtest;

namespace {

// Works the calculator and the one-value, two-value and interval windows through their buttons and
// fields, then checks the shown text and the values handed back to the dialog objects. A value
// window opens the calculator as a modal window, so each test registers a handler before clicking
// the calculator button; the handler presses keys and closes it with OK. The calculator starts
// from the field's value, and its result goes back into that field. Refused entries are followed
// through the message recorder, which must be cleared before a new prompt is counted.
class ValueWindowsTest : public ::testing::Test {
protected:
    ApplicationScope m_application;
    ToolDialogWindows m_windows;
    MessageRecorder m_messages;
};

// The register shows whole numbers with a trailing point, so 5 reads "5." here while a value field
// would read "5".
QString ShownNumber(const QWidget* window)
{
    return Find<QLabel>(window, 5228)->text();
}

int DigitKey(int digit)
{
    return CCalculator::DigitKeyId(digit);
}

}  // namespace

// Starts with an addition, then forces an invalid result and clears it.
TEST_F(ValueWindowsTest, CalculatorKeysShowTheRegister)
{
    CCalculator calculator;
    CalculatorWindow window(calculator);
    ShowActive(&window);
    EXPECT_EQ(ShownNumber(&window), QStringLiteral("0."));
    Click(&window, DigitKey(2));
    Click(&window, 5210);
    Click(&window, DigitKey(3));
    Click(&window, 5211);
    EXPECT_EQ(ShownNumber(&window), QStringLiteral("5."));
    // Pressing the key again repeats the last step with the same operand: 2 + 3 gives 5, then 5 +
    // 3 gives 8.
    Click(&window, 5211);
    EXPECT_EQ(ShownNumber(&window), QStringLiteral("8."));
    Grab(&window, "calculator");

    Click(&window, 5232);
    Click(&window, DigitKey(9));
    Click(&window, 5208);
    Click(&window, 5226);
    EXPECT_EQ(ShownNumber(&window), CCalculator::InvalidText());
    // This key takes the calculator out of the invalid state and back to "0.".
    Click(&window, 5227);
    EXPECT_EQ(ShownNumber(&window), QStringLiteral("0."));
}

// Return and Escape would normally accept or reject a QDialog; here Return works out the result
// and Escape clears it, and the window stays open for both.
TEST_F(ValueWindowsTest, TypedKeysPressTheCalculatorAndEnterOrEscapeNeverCloseIt)
{
    CCalculator calculator;
    CalculatorWindow window(calculator);
    ShowActive(&window);
    QTest::keyClicks(&window, QStringLiteral("1/0"));
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(ShownNumber(&window), CCalculator::InvalidText());
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(ShownNumber(&window), QStringLiteral("0."));
    EXPECT_TRUE(window.isVisible());
    QTest::keyClicks(&window, QStringLiteral("3+4*5"));
    // The keypad's Enter is a different Qt key from Return, so it is tried separately.
    QTest::keyClick(&window, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(ShownNumber(&window), QStringLiteral("60."));
    EXPECT_EQ(window.result(), 0);
    Click(&window, 1);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(calculator.GetResultValue(), 60.0);
}

TEST_F(ValueWindowsTest, OneValueWindowOpensTheCalculatorOnItsField)
{
    COneElement dialog;
    dialog.SetOneElTitle(QStringLiteral("分割点"));
    dialog.SetOneElDataTitle(QStringLiteral("分割数"));
    dialog.SetOneElData(12.5);
    OneElementWindow window(dialog);
    ShowActive(&window);
    // No option text was set, so the option box stays hidden.
    EXPECT_TRUE(Find<QCheckBox>(&window, 5326)->isHidden());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("分割点"));
    Grab(&window, "one-element");

    QString opened;
    OnNextModal<CalculatorWindow>([&opened](CalculatorWindow* calculator) {
        opened = ShownNumber(calculator);
        // The first digit replaces the value the calculator opened with: 12.5 becomes 3, not
        // 12.53.
        Click(calculator, DigitKey(3));
        Click(calculator, 1);
    });
    Click(&window, 5231);
    EXPECT_EQ(opened, QStringLiteral("12.5"));
    EXPECT_EQ(Find<QLineEdit>(&window, 5131)->text(), QStringLiteral("3"));

    // A result that is no number closes like Cancel and leaves the field.
    OnNextModal<CalculatorWindow>([](CalculatorWindow* calculator) {
        Click(calculator, DigitKey(1));
        Click(calculator, 5216);
        Click(calculator, DigitKey(0));
        // This second press works out the pending step, so the register already holds no number
        // when OK is clicked.
        Click(calculator, 5216);
        Click(calculator, 1);
    });
    Click(&window, 5231);
    EXPECT_EQ(Find<QLineEdit>(&window, 5131)->text(), QStringLiteral("3"));

    Click(&window, 1);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.OneElementData(), 3.0);
}

// The window is never shown here. isHidden still works, as it reports whether the box itself was
// hidden, whereas isVisible would be false for any child of an unshown window.
TEST_F(ValueWindowsTest, OneValueWindowShowsItsOptionWithTheCallersState)
{
    COneElement dialog;
    dialog.SetOneElExFuncString(QStringLiteral("連続"));
    dialog.SetOneElExFuncState(1);
    OneElementWindow window(dialog);
    auto* option = Find<QCheckBox>(&window, 5326);
    EXPECT_FALSE(option->isHidden());
    EXPECT_EQ(option->text(), QStringLiteral("連続"));
    EXPECT_TRUE(option->isChecked());
}

TEST_F(ValueWindowsTest, TwoValueCalculatorWritesIntoTheFieldLastClicked)
{
    CTwoElement dialog;
    dialog.SetTwoElData1(4.0);
    dialog.SetTwoElData2(6.0);
    TwoElementWindow window(dialog);
    ShowActive(&window);
    // This click decides which field the calculator serves: it opens with that field's 6 and
    // writes 9 there, while the first field keeps its 4.
    QTest::mouseClick(Find<QLineEdit>(&window, 5176), Qt::LeftButton);
    QString opened;
    OnNextModal<CalculatorWindow>([&opened](CalculatorWindow* calculator) {
        opened = ShownNumber(calculator);
        Click(calculator, DigitKey(9));
        Click(calculator, 1);
    });
    Click(&window, 5235);
    EXPECT_EQ(opened, QStringLiteral("6."));
    EXPECT_EQ(Find<QLineEdit>(&window, 5173)->text(), QStringLiteral("4"));
    EXPECT_EQ(Find<QLineEdit>(&window, 5176)->text(), QStringLiteral("9"));
    Grab(&window, "two-element");
}

// Each case builds a new dialog and window, so a refused entry can't affect the next one. After
// the refusal the dialog must still hold 5.0 and 3, which shows that nothing is stored from a
// window with a bad field.
TEST_F(ValueWindowsTest, EntriesThatAreNoNumbersAreRefusedOnTheirField)
{
    struct Case {
        const char* entry;
        int field;
        const char* prompt;
    };
    // "abc" can't be read as a number, "1e999" goes beyond the range of a double, and "2.5" is a
    // number but its field takes whole ones, hence the other prompt.
    const Case cases[] = {{"abc", 5175, "数値を入力してください。"},
                          {"1e999", 5175, "数値を入力してください。"},
                          {"2.5", 5176, "整数を入力してください。"}};
    for (const Case& c : cases) {
        m_messages.Clear();
        CIntervalDlg dialog;
        dialog.SetIntervalValue(5.0);
        dialog.SetIntervalNumber(3);
        IntervalWindow window(dialog);
        ShowActive(&window);
        Grab(&window, "interval");
        auto* field = Find<QLineEdit>(&window, c.field);
        field->setText(QString::fromUtf8(c.entry));
        Click(&window, 1);
        // Comparing the whole list also proves that one prompt appeared and no second one
        // followed.
        EXPECT_EQ(m_messages.Texts(), QStringList{QString::fromUtf8(c.prompt)}) << c.entry;
        EXPECT_TRUE(window.isVisible()) << c.entry;
        EXPECT_EQ(window.result(), 0) << c.entry;
        EXPECT_EQ(QApplication::focusWidget(), field) << c.entry;
        EXPECT_EQ(dialog.GetIntervalValue(), 5.0);
        EXPECT_EQ(dialog.GetIntervalNumber(), 3u);
    }

    COneElement one;
    OneElementWindow window(one);
    ShowActive(&window);
    // The loop's last prompt is still recorded, so it is cleared before the one-value window is
    // tried.
    m_messages.Clear();
    Find<QLineEdit>(&window, 5131)->setText(QStringLiteral("abc"));
    Click(&window, 1);
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("数値を入力してください。")});
    EXPECT_TRUE(window.isVisible());
}
