// Texts with control sequences split into placed texts.

#include "jww/CMojiConvEx.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds CMojiConvEx texts that hold caret codes or middle dots and compares the placed texts it
// gives back. Text turns a Source row into a CJChar, Stored converts it and falls back to the
// source when the result is empty, and each text that comes out is held against a Placed row in
// order. Further tests cover the group scale, a turned upright pair, and the two static helpers
// that find and strip the codes.
struct Source {
    const char16_t* text;
    double height = 10.0;
    double width = 5.0;
    double space = 0.0;
    double angle = 0.0;
    UINT direction = 1;
};

struct Placed {
    const char16_t* text;
    double x, y, height, width, space;
};

CJChar Text(const Source& s)
{
    CJChar text;
    // Layer 3 and colour 2 are the values the table test expects on each text that comes out, so
    // the two places must stay in step.
    text.SetChar(QString::fromUtf16(s.text), CDPoint(0, 0), s.height, s.width, s.space, 0, s.angle, 0, 1,
                 s.direction, FALSE, FALSE, FALSE, 3, 2, 1, 0, 128, FALSE);
    return text;
}

// What the converter stores: the result, or the source when it is empty.
std::vector<CJChar> Stored(const CJChar& source, double scale)
{
    CMojiConvEx::TextList result;
    CMojiConvEx().ConvertSpecialText(scale, source, result);
    return result.empty() ? std::vector<CJChar>{source} : result;
}

}  // namespace

TEST(CMojiConvExTest, ControlSequencesGiveTheirTexts)
{
    struct Case {
        const char* what;
        Source source;
        std::vector<Placed> texts;
    };
    // A half-width letter advances by half the width: in m^u2 the m takes 2.5, so the raised 2
    // starts at x 2.5, lifted by half the height to y 5. Turned by 90 degrees, the same offset
    // becomes (-5, 2.5). Trailing dots vanish into the spacing: two full-width dots of width 2
    // after AB have one gap to fill, so the space becomes 4. A single character has no gap and
    // keeps its space of 1.
    const Case cases[] = {
        {"raised", {u"m^u2"}, {{u"m", 0, 0, 10, 5, 0}, {u"2", 2.5, 5, 5, 5, 0}}},
        {"raised, turned", {u"m^u2", 10, 5, 0, 90}, {{u"m", 0, 0, 10, 5, 0}, {u"2", -5, 2.5, 5, 5, 0}}},
        {"digit code", {u"ABCD^1", 4, 2, 0}, {{u"ABCD", 0, 0, 4, 1.5, 0}}},
        {"two full-width dots", {u"AB\u30FB\u30FB", 4, 2, 0}, {{u"AB", 0, 0, 4, 2, 4}}},
        {"three full-width dots", {u"AB\u30FB\u30FB\u30FB", 4, 2, 0}, {{u"AB", 0, 0, 4, 2, 6}}},
        {"three half-width dots", {u"AB\uFF65\uFF65\uFF65", 4, 2, 0}, {{u"AB", 0, 0, 4, 2, 2}}},
        {"dots after one character", {u"A\u30FB\u30FB", 4, 2, 1}, {{u"A", 0, 0, 4, 2, 1}}},
        {"dots before the first character", {u"\u30FBA\u30FB", 4, 2, 1}, {{u"\u30FBA\u30FB", 0, 0, 4, 2, 1}}},
        {"nothing but dots", {u"\u30FB\u30FB"}, {{u"\u30FB\u30FB", 0, 0, 10, 5, 0}}},
        {"dots before a space", {u"AB\u30FB "}, {{u"AB\u30FB ", 0, 0, 10, 5, 0}}},
        {"caret at the end", {u"A^"}, {{u"A^", 0, 0, 10, 5, 0}}},
        {"caret before another letter", {u"A^x"}, {{u"A^x", 0, 0, 10, 5, 0}}},
        {"raised nothing", {u"A^u"}, {{u"A", 0, 0, 10, 5, 0}}},
        {"digit code not at the end", {u"A^1B"}, {{u"A^1B", 0, 0, 10, 5, 0}}},
        {"digit code alone", {u"^1"}, {{u"^1", 0, 0, 10, 5, 0}}},
        {"vertical raised", {u"A^uB", 10, 5, 0, 0, 2}, {{u"A^uB", 0, 0, 10, 5, 0}}},
        {"vertical upright pair", {u"XA^n12", 10, 5, 0, 0, 2}, {{u"X", 0, 0, 10, 5, 0}, {u"A12", 2.5, 0, 5, 10, 0}}},
        {"horizontal n", {u"X^n12"}, {{u"X", 0, 0, 10, 5, 0}, {u"12", 0, 0, 10, 5, 0}}},
        {"combined", {u"X^wAB"}, {{u"X", 0, 0, 10, 5, 0}, {u"AB", 1.25, 2.5, 5, 2.5, 0}}},
        {"raised, then plain", {u"mm^u2)"}, {{u"mm", 0, 0, 10, 5, 0}, {u"2", 5, 5, 5, 5, 0}, {u")", 7.5, 0, 10, 5, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<CJChar> stored = Stored(Text(c.source), 1.0);
        // The loop below indexes c.texts by the position in stored, so a differing count has to
        // end the test here.
        ASSERT_EQ(stored.size(), c.texts.size()) << c.what;
        for (size_t i = 0; i < stored.size(); ++i) {
            const Placed& want = c.texts[i];
            const CJChar& got = stored[i];
            EXPECT_EQ(got.CharData(), QString::fromUtf16(want.text)) << c.what << " " << i;
            EXPECT_NEAR(got.PtText().X(), want.x, 1e-9) << c.what << " " << i;
            EXPECT_NEAR(got.PtText().Y(), want.y, 1e-9) << c.what << " " << i;
            EXPECT_DOUBLE_EQ(got.Height(), want.height) << c.what << " " << i;
            EXPECT_DOUBLE_EQ(got.Width(), want.width) << c.what << " " << i;
            EXPECT_DOUBLE_EQ(got.Space(), want.space) << c.what << " " << i;
            EXPECT_EQ(got.LayerCode(), 3u) << c.what;
            EXPECT_EQ(got.ColorCode(), 2u) << c.what;
        }
    }
}

TEST(CMojiConvExTest, OffsetsAlongTheTextFollowTheGroupScale)
{
    // Scale 100 multiplies the offsets, 2.5 to 250 and 5 to 500, but not the text height, which
    // stays 5.
    const std::vector<CJChar> stored = Stored(Text({u"m^u2"}), 100.0);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_DOUBLE_EQ(stored[1].PtText().X(), 250.0);
    EXPECT_DOUBLE_EQ(stored[1].PtText().Y(), 500.0);
    EXPECT_DOUBLE_EQ(stored[1].Height(), 5.0);
}

TEST(CMojiConvExTest, UprightPairStandsTurnedFromItsTopLeft)
{
    const std::vector<CJChar> stored = Stored(Text({u"XA^n12", 10, 5, 0, 300, 2}), 1.0);
    ASSERT_EQ(stored.size(), 2u);
    // The pair gains 90 degrees on its text and wraps at 360: 300 + 90 - 360 = 30.
    EXPECT_DOUBLE_EQ(stored[1].RotAngle(), 30.0);
    EXPECT_EQ(stored[1].BasePt(), 7u);
    EXPECT_EQ(stored[1].Direct(), 1u);
}

TEST(CMojiConvExTest, FindControlCodeNamesThePosition)
{
    struct Case {
        const char16_t* text;
        qsizetype position;
        int code;
    };
    // A digit code counts only at the very end, and there it wins over an earlier code: A^dB^1
    // gives 4, not 1. Otherwise the first caret code is named. An unknown letter still gives its
    // position, with code 0.
    const Case cases[] = {
        {u"", -1, 0},        {u"AB", -1, 0},      {u"AB^3", 2, 3},    {u"A^3B", -1, 0},
        {u"AB\u30FB", -1, 10}, {u"\u30FB", -1, 0}, {u"A^dB^1", 4, 1}, {u"A^dB^cC", 1, 12},
        {u"A^BC", 1, 17},    {u"A^nBC", 1, 18},   {u"A^zB", 1, 0},    {u"A^", -1, 0},
    };
    for (const Case& c : cases) {
        // No case expects -5, so a match proves that the call writes the code even when it finds
        // nothing.
        int code = -5;
        EXPECT_EQ(CMojiConvEx::FindControlCode(QString::fromUtf16(c.text), code), c.position)
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(code, c.code) << QString::fromUtf16(c.text).toStdString();
    }
    QString plain;
    // A digit code at the end leaves the whole text as it is. Without one, ^u drops only itself,
    // ^o takes one following character along and ^w two, which leaves a, b, y and q.
    CMojiConvEx::RemoveControlCodes(QStringLiteral("a^ub^oxy^wzzq^1"), plain);
    EXPECT_EQ(plain, QStringLiteral("a^ub^oxy^wzzq^1"));
    CMojiConvEx::RemoveControlCodes(QStringLiteral("a^ub^oxy^wzzq"), plain);
    EXPECT_EQ(plain, QStringLiteral("abyq"));
}
