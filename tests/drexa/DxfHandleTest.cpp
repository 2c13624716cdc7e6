/*
 * Checks that a DxfHandle returns exactly the text it was filled with, through either of its two
 * setters, and that equality follows that text and not a numeric value.
 */
#include "dxf/DxfHandle.h"

#include <gtest/gtest.h>

namespace {

// Every text comes back as given, whether it was held as a number or as text.
TEST(DxfHandleTest, GivesBackTheTextGiven)
{
    // Sixteen F digits are the largest 64-bit value and the next text is one more. "01", "1a" and
    // the padded ones would change if they were turned into a number and printed back.
    const char* const texts[] = {
        "",   "1",     "1A",   "FFFFFFFFFFFFFFFF", "10000000000000000", "0", "01",
        "1a", " 1A",   "1A ",  "G1",               "-1",
    };
    for (const char* text : texts) {
        DxfHandle fromText;
        fromText.Set(QString::fromLatin1(text));
        EXPECT_EQ(fromText.Text(), QString::fromLatin1(text)) << text;
        DxfHandle fromBytes;
        fromBytes.SetBytes(text, [text] { return QString::fromLatin1(text); });
        EXPECT_EQ(fromBytes.Text(), QString::fromLatin1(text)) << text;
        EXPECT_TRUE(fromText == fromBytes) << text;
        const DxfHandle copy = fromBytes;
        EXPECT_TRUE(copy == fromBytes) << text;
    }
    DxfHandle japanese;
    japanese.Set(QStringLiteral("図1"));
    EXPECT_EQ(japanese.Text(), QStringLiteral("図1"));
}

TEST(DxfHandleTest, ComparesByText)
{
    // "01" and "1" have one numeric value but must differ, and "0" must not pass for an empty
    // handle.
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"1A", "1A", true}, {"1A", "1B", false}, {"1A", "1a", false},
        {"0", "", false},   {"01", "1", false},  {"", "", true},
    };
    for (const Case& c : cases) {
        DxfHandle a;
        DxfHandle b;
        a.Set(QString::fromLatin1(c.a));
        b.Set(QString::fromLatin1(c.b));
        EXPECT_EQ(a == b, c.equal) << c.a << " / " << c.b;
    }
}

}  // namespace
