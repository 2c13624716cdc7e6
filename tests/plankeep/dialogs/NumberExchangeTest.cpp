// The number fields take a whole, finite number in the C locale and show
// decimals with 15 significant digits; anything else is refused and the
// value stays as it was.

#include "core/dialogs/NumberExchange.h"
#include "core/dialogs/RangeWarning.h"
#include "platform/MessageRecorder.h"

#include <gtest/gtest.h>

// Tables of field texts are run through the two parsers, each with a preset value in the output
// argument, so that a refusal can be seen to leave it alone. Formatting is checked on its own. The
// last test reads the range warnings from a message recorder, so no box has to be answered.
TEST(NumberExchangeTest, DecimalFieldsTakeWholeFiniteNumbersOnly)
{
    struct Case {
        const char* text;
        bool accepted;
        double value;
    };
    // Outer blanks, a leading sign and an exponent are accepted. Refused are trailing characters,
    // a decimal comma, hexadecimal, full-width digits, and texts that overflow or name a
    // non-finite value.
    const Case cases[] = {
        {"12.5", true, 12.5}, {" -3 ", true, -3.0},  {"+2", true, 2.0},     {".5", true, 0.5},
        {"1e3", true, 1000.0}, {"abc", false, 0.0},  {"1e999", false, 0.0}, {"nan", false, 0.0},
        {"inf", false, 0.0},   {"-inf", false, 0.0}, {"", false, 0.0},      {"12,5", false, 0.0},
        {"1.5x", false, 0.0},  {"0x10", false, 0.0}, {"+-1", false, 0.0},   {"１２", false, 0.0},
    };
    for (const Case& c : cases) {
        // No accepted case equals 99, so the preset shows both a missing write on success and an
        // unwanted one on refusal.
        double value = 99.0;
        EXPECT_EQ(NumberExchange::ParseDecimal(QString::fromUtf8(c.text), value), c.accepted) << c.text;
        EXPECT_EQ(value, c.accepted ? c.value : 99.0) << c.text;
    }
}

// Stricter than the decimal field: a sign is refused even when positive, so "+3" fails here while
// "+2" passes there.
TEST(NumberExchangeTest, IntegerFieldsTakeUnsignedDigitsWithinRange)
{
    struct Case {
        const char* text;
        bool accepted;
        UINT value;
    };
    // 4294967295 is the largest 32-bit unsigned value; one more is refused and does not wrap round
    // to 0.
    const Case cases[] = {
        {"7", true, 7},           {" 10 ", true, 10},    {"4294967295", true, 4294967295u},
        {"4294967296", false, 0}, {"2.5", false, 0},     {"-1", false, 0},
        {"abc", false, 0},        {"", false, 0},        {"+3", false, 0},
    };
    for (const Case& c : cases) {
        UINT value = 99;
        EXPECT_EQ(NumberExchange::ParseUnsigned(QString::fromUtf8(c.text), value), c.accepted) << c.text;
        EXPECT_EQ(value, c.accepted ? c.value : 99u) << c.text;
    }
}

TEST(NumberExchangeTest, DecimalsShowWithoutTrailingZeros)
{
    EXPECT_EQ(NumberExchange::FormatDecimal(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(NumberExchange::FormatDecimal(100.0), QStringLiteral("100"));
    // 0.1 has no exact binary form; limiting the digits to 15 hides the remainder.
    EXPECT_EQ(NumberExchange::FormatDecimal(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(NumberExchange::FormatDecimal(-1e-5), QStringLiteral("-1e-05"));
}

TEST(RangeWarningTest, NamesTheFieldAndTheRangeInAWarningBox)
{
    // The recorder must exist before the warnings are shown, as it collects them.
    MessageRecorder messages;
    RangeWarning::Show(QStringLiteral("半径"), QStringLiteral("0.0 より大きな"));
    // UpTo builds the range wording with six decimals, 12.5 becoming 12.500000, and Show places it
    // between the field name and the request.
    RangeWarning::Show(QStringLiteral("半径"), RangeWarning::UpTo(12.5));
    // The count is asserted because at() below needs both entries.
    ASSERT_EQ(messages.Requests().size(), 2);
    EXPECT_EQ(messages.Requests().at(0).text, QStringLiteral("半径 は 0.0 より大きな 数値を入力してください。"));
    EXPECT_EQ(messages.Requests().at(0).icon, Messages::Icon::Warning);
    EXPECT_EQ(messages.Requests().at(0).buttons, Messages::Buttons::Ok);
    EXPECT_EQ(messages.Requests().at(1).text,
              QStringLiteral("半径 は 0.0 ～ 12.500000 の範囲の 数値を入力してください。"));
}
