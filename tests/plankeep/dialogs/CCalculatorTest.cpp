// The calculator's register: each key sequence leaves the display the
// user reads; a result that is no finite number shows "無効な値です。" and
// is never handed back as a value.

#include "core/dialogs/CCalculator.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Presses the keys named as on the calculator ("0"-"9", ".", "+", "-", "*",
// "/", "=", "%", "1/x", "√", "+/-", "Back", "CE", "C") and collects the
// display after each.
QStringList Press(CCalculator& calculator, const QStringList& keys)
{
    QStringList shown;
    for (const QString& key : keys) {
        // The length test keeps "1/x" from being taken for the digit 1.
        if (key.size() == 1 && key.at(0).isDigit()) {
            calculator.OnBnClickedCalcBtnNumber(key.at(0).digitValue());
        } else if (key == u".") {
            calculator.OnBnClickedCalcBtnDot();
        } else if (key == u"+") {
            calculator.OnBnClickedCalcBtnPlus();
        } else if (key == u"-") {
            calculator.OnBnClickedCalcBtnMinus();
        } else if (key == u"*") {
            calculator.OnBnClickedCalcBtnAsterisk();
        } else if (key == u"/") {
            calculator.OnBnClickedCalcBtnSlash();
        } else if (key == u"=") {
            calculator.OnBnClickedCalcBtnEqual();
        } else if (key == u"%") {
            calculator.OnBnClickedCalcBtnPercent();
        } else if (key == u"1/x") {
            calculator.OnBnClickedCalcBtnInverse();
        } else if (key == u"√") {
            calculator.OnBnClickedCalcBtnRoot();
        } else if (key == u"+/-") {
            calculator.OnBnClickedCalcBtnSign();
        } else if (key == u"Back") {
            calculator.OnBnClickedCalcBtnBack();
        } else if (key == u"CE") {
            calculator.OnBnClickedCalcBtnErase();
        } else if (key == u"C") {
            calculator.OnBnClickedCalcBtnClear();
        } else {
            // An unknown key fails the test but does not stop the loop, and a display is still
            // appended, so shown stays parallel to keys.
            ADD_FAILURE() << "no key " << key.toStdString();
        }
        shown.append(calculator.DisplayText());
    }
    return shown;
}

QString Last(const QStringList& shown)
{
    // QList::last must not be called on an empty list.
    return shown.isEmpty() ? QString() : shown.last();
}

}  // namespace

// Table of key sequences. The display carries a decimal point even for whole numbers, which is why
// "." after 12 still shows "12.".
TEST(CCalculatorTest, KeySequencesShowTheRegisterAsTheUserReadsIt)
{
    struct Case {
        QStringList keys;
        QStringList expected;  // the displays after the keys named, from the end
    };
    const QString invalid = CCalculator::InvalidText();
    // Some results differ from plain arithmetic. A repeated "=" applies the last operand again:
    // 2+3 gives 5, then 8. A 7 typed in between is shown, yet the next "=" still gives 5+3=8. In
    // 3+4* the later operator replaces the pending one, so 3*4=12 is shown, and 5 = makes 60.
    // Percent is taken of the first operand: 10 % of 200 is 20, and "=" then gives 220.
    const Case cases[] = {
        {{"2", "+", "3", "=", "="}, {"5.", "8."}},
        {{"2", "+", "3", "=", "7", "="}, {"5.", "7.", "8."}},
        {{"3", "+", "4", "*"}, {"12."}},
        {{"3", "+", "4", "*", "5", "="}, {"60."}},
        {{"200", "+", "10", "%", "="}, {"20.", "220."}},
        {{"1", "2", ".", "5"}, {"1.", "12.", "12.", "12.5"}},
        {{"9", "√", "4"}, {"3.", "4."}},
        {{"9", "+/-", "√", "Back"}, {invalid, "0."}},
        {{"5", "+/-", "+/-"}, {"-5.", "5."}},
        {{"2", "-", "5", "=", "+/-"}, {"-3.", "3."}},
        {{"1", "/", "0", "="}, {invalid}},
        {{"0", "1/x"}, {invalid}},
        {{"4", "1/x"}, {"0.25"}},
        {{"1", "2", "Back", "Back"}, {"1.", "0."}},
        {{"7", "CE"}, {"0."}},
        {{"3", "+", "4", "C", "5", "="}, {"0.", "5.", "5."}},
    };
    for (const Case& c : cases) {
        // A new calculator for each case keeps a pending operator or operand from reaching the
        // next one.
        CCalculator calculator;
        calculator.OnInitDialog();
        QStringList keys;
        for (const QString& key : c.keys) {
            // "200" is three presses of digit keys.
            if (key.size() > 1 && key.at(0).isDigit() && key != u"1/x") {
                for (QChar digit : key) {
                    keys.append(QString(digit));
                }
            } else {
                keys.append(key);
            }
        }
        const QStringList shown = Press(calculator, keys);
        // Only the tail is compared. For 200+10%= the keys expand to 8 presses; with 2 expected
        // displays the comparison starts at index 6.
        EXPECT_EQ(shown.mid(shown.size() - c.expected.size()), c.expected) << c.keys.join(u',').toStdString();
    }
}

TEST(CCalculatorTest, OpensOnTheFirstValueAndTheNextDigitStartsANewNumber)
{
    CCalculator calculator;
    // The first value is set before OnInitDialog, which puts it on the display.
    calculator.SetFirstValue(12.5);
    calculator.OnInitDialog();
    EXPECT_EQ(calculator.DisplayText(), QStringLiteral("12.5"));
    // The 3 replaces the opening value; appended to it, the display would read 12.53.
    EXPECT_EQ(Last(Press(calculator, {"3"})), QStringLiteral("3."));
    // OK comes before GetResultValue, because it is the step that accepts the display as the
    // result.
    EXPECT_EQ(calculator.OnBnClickedOk(), IDOK);
    EXPECT_EQ(calculator.GetResultValue(), 3.0);
}

// Very large and very small values switch to an exponent with 15 decimals, and no point is added
// after it.
TEST(CCalculatorTest, ExponentFormIsShownAsFormatted)
{
    CCalculator calculator;
    calculator.SetFirstValue(1e16);
    calculator.OnInitDialog();
    EXPECT_EQ(calculator.DisplayText(), QStringLiteral("1.000000000000000e+16"));
    // Running OnInitDialog again on the same object shows the new first value in place of the old
    // one.
    calculator.SetFirstValue(0.00001);
    calculator.OnInitDialog();
    EXPECT_EQ(calculator.DisplayText(), QStringLiteral("1.000000000000000e-05"));
}

TEST(CCalculatorTest, ASeventeenthDigitIsIgnored)
{
    CCalculator calculator;
    calculator.OnInitDialog();
    QStringList keys;
    for (int i = 1; i <= 17; ++i) {
        // The remainder gives the digits 1 to 9, then 0, then 1 to 7.
        keys.append(QString::number(i % 10));
    }
    const QStringList shown = Press(calculator, keys);
    // Index 15 is the display after the sixteenth press. The seventeenth, a 7, must leave it
    // unchanged.
    EXPECT_EQ(shown.at(15), QStringLiteral("1234567890123456."));
    EXPECT_EQ(shown.at(16), shown.at(15));
}

TEST(CCalculatorTest, OkOnAnInvalidDisplayClosesLikeCancel)
{
    CCalculator calculator;
    calculator.SetFirstValue(4.0);
    calculator.OnInitDialog();
    // A valid OK comes first, so the object already holds a result of 4 when the invalid displays
    // follow.
    ASSERT_EQ(calculator.OnBnClickedOk(), IDOK);
    ASSERT_EQ(calculator.GetResultValue(), 4.0);
    // The caller takes the result only after OK.
    for (const QStringList& keys : {QStringList{"1", "/", "0", "="}, QStringList{"9", "+/-", "√"},
                                    QStringList{"9", "+/-", "√", "+/-"}}) {
        // One calculator serves the three sequences, so the error and pending input of the last
        // one are cleared first.
        calculator.OnBnClickedCalcBtnClear();
        Press(calculator, keys);
        // The third sequence shows that a sign change does not turn an invalid display back into a
        // number.
        EXPECT_EQ(calculator.OnBnClickedOk(), IDCANCEL) << keys.join(u',').toStdString();
    }
}
