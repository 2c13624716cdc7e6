/*
 * Checks number conversions at their edges through tables of input and expected result. MulDiv
 * rounds and reports failure as -1, doubles become LONGs that stop at the type's limits, and text
 * is read and written with a decimal point whatever the locale. Parsers give both a value and a
 * flag that says whether a number was found. One test changes the process's locale and has to put
 * it back.
 */
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// The tables count on a LONG of 32 bits: half of kMin is written out as -1073741824, for example.
constexpr LONG kMax = std::numeric_limits<LONG>::max();
constexpr LONG kMin = std::numeric_limits<LONG>::min();

}  // namespace

TEST(NumbersMulDiv, RoundsHalfAwayFromZeroAndGivesMinusOneWhenItCannot)
{
    struct Case {
        LONG a, b, c, expected;
    };
    // 100 * 100000 / 3780 is 2645.503, which rounds to 2646. The product of kMax and 2 needs more
    // than 32 bits, yet dividing by 2 brings it back into range. A result of -1 is ambiguous: it
    // marks a zero divisor or an overflow, but is also the true answer of -1 * 1 / 2. kMin itself
    // counts as out of range.
    const std::vector<Case> cases{
        {100, 100000, 3780, 2646},
        {-100, 100000, 3780, -2646},
        {100, -100000, -3780, 2646},
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {3, 1, 2, 2},
        {1, 1, 3, 0},
        {2, 1, 3, 1},
        {5, 7, 0, -1},
        {0, 0, 0, -1},
        {kMax, 2, 2, kMax},
        {kMax, 2, 1, -1},
        {kMin, 1, 1, -1},
        {kMin, 1, -1, -1},
        {kMin, 1, 2, -1073741824},
        {5, 1, kMin, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " * " << c.b << " / " << c.c);
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected);
    }
}

TEST(NumbersConversion, DoublesSaturateAtTheLongLimits)
{
    struct Case {
        double value;
        LONG truncated;
        LONG rounded;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Halves go up here, not away from zero as in MulDiv: -2.5 + 0.5 is -2, and its floor is -2.
    // 2147483646.6 rounds up to just the largest LONG, and NaN becomes 0 in both functions.
    const std::vector<Case> cases{
        {1.9, 1, 2},
        {-1.9, -1, -2},
        {2.5, 2, 3},
        {-2.5, -2, -2},
        {-0.5, 0, 0},
        {2147483646.6, 2147483646, kMax},
        {1e10, kMax, kMax},
        {-1e10, kMin, kMin},
        {inf, kMax, kMax},
        {-inf, kMin, kMin},
        {nan, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Numbers::SaturateToLong(c.value), c.truncated);
        EXPECT_EQ(Numbers::RoundHalfUp(c.value), c.rounded);
    }
}

// The rounding's short way gives what floor(value + 0.5) saturated gives, at
// halves, around zero, at and past the LONG limits, and for NaN and
// infinities.
TEST(Numbers, RoundHalfUpIsTheSaturatedFloorOfTheValuePlusAHalf)
{
    const auto reference = [](double value) { return Numbers::SaturateToLong(std::floor(value + 0.5)); };
    const double inf = std::numeric_limits<double>::infinity();
    // 0.49999999999999994 + 0.5 is 1.0 in double arithmetic, so the expected result is 1 and a
    // rounding that looks at the fraction alone would give 0. The two neighbours of -0.5 lie on
    // either side of the step from -1 to 0.
    const double values[] = {
        0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.49999999999999994,
        1e-300, -1e-300, 12345.678, -12345.678, 4503599627370495.5, -4503599627370495.5,
        2147483646.5, 2147483646.49, 2147483647.0, -2147483647.5, -2147483647.49, -2147483648.0,
        -2147483648.5, -2147483649.0, 2147483648.0, 1e12, -1e12, inf, -inf,
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(), std::nextafter(-0.5, 0.0), std::nextafter(-0.5, -1.0),
    };
    for (double value : values) {
        EXPECT_EQ(Numbers::RoundHalfUp(value), reference(value)) << value;
    }
    // A sweep across quarter steps near zero and near both limits.
    for (int i = -4000; i <= 4000; ++i) {
        // The tiny extra term moves the points just off the quarter steps, so values right beside
        // a half are tried: i = 2 gives 0.500000002.
        const double near = i * 0.25 + i * 1e-9;
        EXPECT_EQ(Numbers::RoundHalfUp(near), reference(near)) << near;
        const double high = 2147483647.0 + i * 0.25;
        EXPECT_EQ(Numbers::RoundHalfUp(high), reference(high)) << high;
        const double low = -2147483648.0 + i * 0.25;
        EXPECT_EQ(Numbers::RoundHalfUp(low), reference(low)) << low;
    }
}

TEST(NumbersText, FormatsWithADecimalPoint)
{
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    const std::vector<Case> cases{
        {1.5, "%.6f", "1.500000"},
        {-0.25, "%.6f", "-0.250000"},
        {1e20, "%g", "1e+20"},
        {100.0, "S=1/%.0f", "S=1/100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Numbers::FormatDouble(c.value, c.format), QString::fromLatin1(c.text));
    }
    const QString huge = Numbers::FormatDouble(1e300, "%.6f");
    // 301 digits, the point and six decimals make 308 characters, so the text must not be cut to a
    // small fixed buffer.
    EXPECT_EQ(huge.size(), 308);
    EXPECT_TRUE(huge.startsWith(QLatin1String("1000000000000000052504760255204420248704468581108159")));
    EXPECT_TRUE(huge.endsWith(QLatin1String(".000000")));
}

TEST(NumbersText, KeepsThePointUnderADecimalCommaLocale)
{
    // Copied into a string because the pointer setlocale returns may be overwritten by the next
    // call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // French is tried when the German locale cannot be set. If neither exists the locale is
    // unchanged, so skipping leaves nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    const QString text = Numbers::FormatDouble(0.5, "%.6f");
    bool ok = false;
    const double value = Numbers::ParseDouble(QStringLiteral("2.75"), &ok);
    // Restored before the checks, so that they and later tests run under the old locale.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(text, QStringLiteral("0.500000"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(value, 2.75);
}

TEST(NumbersText, ParsesTheLeadingNumberLikeTheCLibrary)
{
    struct Case {
        const char* text;
        double value;
        bool ok;
    };
    // Reading stops at the first character that cannot continue the number: "1e" is 1 because the
    // exponent has no digits, and "1,5" is 1. Hexadecimal, "nan" and "inf", which strtod would
    // accept, are not read as such; "0x10" gives the 0 before the x.
    const std::vector<Case> cases{
        {"249.5", 249.5, true},
        {"  -1.25e2xyz", -125.0, true},
        {"+7", 7.0, true},
        {".5", 0.5, true},
        {"5.", 5.0, true},
        {"1e", 1.0, true},
        {"1e+", 1.0, true},
        {"1,5", 1.0, true},
        {"0x10", 0.0, true},
        {"abc", 0.0, false},
        {"", 0.0, false},
        {"-", 0.0, false},
        {".", 0.0, false},
        {"nan", 0.0, false},
        {"inf", 0.0, false},
        {"１２", 0.0, false},   // full-width digits are not digits here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of what is expected, so a parser that leaves the flag untouched
        // fails.
        bool ok = !c.ok;
        EXPECT_EQ(Numbers::ParseDouble(QString::fromUtf8(c.text), &ok), c.value);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST(NumbersText, ParsesLeadingIntegersAndSaturates)
{
    struct Case {
        const char* text;
        LONG value;
        bool ok;
    };
    // "249.5" gives 249 because reading stops at the point; nothing is rounded. The numbers of
    // twenty digits exceed even 64 bits. The flag stays true when a value is held at a limit, so
    // callers cannot learn of it from there.
    const std::vector<Case> cases{
        {"249.5", 249, true},
        {" -17 apples", -17, true},
        {"2147483647", kMax, true},
        {"-2147483648", kMin, true},
        {"99999999999999999999", kMax, true},
        {"-99999999999999999999", kMin, true},
        {"x1", 0, false},
        {"", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = !c.ok;
        EXPECT_EQ(Numbers::ParseLong(QString::fromUtf8(c.text), &ok), c.value);
        EXPECT_EQ(ok, c.ok);
    }
}
