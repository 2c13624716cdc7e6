/*
 * Checks the conversion of text to and from code page 932 bytes, the width test that goes with it,
 * and the conversions that take an encoding by name. The tables write bytes as spaced hex, which
 * Hex turns into the byte arrays that are compared or decoded.
 */
#include "platform/Codepage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drops the spaces before decoding, so "82 A0" becomes the two bytes 0x82 and 0xA0.
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

}  // namespace

TEST(Codepage932, EncodesWithBackslashKeptAndUnmappableAsQuestionMark)
{
    struct Case {
        QString text;
        const char* bytes;
    };
    const std::vector<Case> cases{
        {QStringLiteral("あ"), "82 A0"},
        {QStringLiteral("\\"), "5C"},
        {QStringLiteral("~"), "7E"},
        {QStringLiteral("ｱ日本"), "B1 93 FA 96 7B"},
        {QStringLiteral("Ａ1"), "82 60 31"},
        {QStringLiteral("C:\\図面\\a.vrd"), "43 3A 5C 90 7D 96 CA 5C 61 2E 76 72 64"},
        {QStringLiteral("a€b"), "61 3F 62"},
        {QStringLiteral("😀x"), "3F 78"},                 // outside the basic plane: one '?'
        {QString(QChar(0xD800)) + QStringLiteral("x"), "3F 78"},   // lone surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Both sides go through toHex, so a failure prints readable bytes and the upper case of
        // the table does not matter.
        EXPECT_EQ(Codepage::ToCp932(c.text).toHex(' '), Hex(c.bytes).toHex(' '));
        // The length has to count replacements too: "a€b" takes three bytes, one of them the '?'.
        EXPECT_EQ(Codepage::Cp932Length(c.text), Hex(c.bytes).size());
    }
}

TEST(Codepage932, DecodesWithUndefinedBytesAsQuestionMark)
{
    struct Case {
        const char* bytes;
        QString text;
    };
    const std::vector<Case> cases{
        {"82 A0", QStringLiteral("あ")},
        {"5C 7E", QStringLiteral("\\~")},
        {"B1 93 FA 96 7B", QStringLiteral("ｱ日本")},
        {"41 82", QStringLiteral("A?")},          // lead byte cut off at the end
        {"85 40 41", QStringLiteral("?A")},       // undefined double-byte code
        {"FF 41", QStringLiteral("?A")},          // byte that is no character
        {"", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // QString compares null and empty strings as equal, so either passes for empty input.
        EXPECT_EQ(Codepage::FromCp932(Hex(c.bytes)), c.text);
    }
}

TEST(Codepage932, FullWidthMeansTwoBytes)
{
    struct Case {
        char16_t c;
        bool fullWidth;
    };
    // The euro sign belongs with the narrow ones: the page cannot hold it, and its replacement '?'
    // is one byte.
    const std::vector<Case> cases{
        {u'あ', true}, {u'亜', true}, {u'Ａ', true}, {u'＼', true},
        {u'A', false}, {u'ｱ', false}, {u'¥', false}, {u'\\', false}, {u'€', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.c));
        EXPECT_EQ(Codepage::IsFullWidth(QChar(c.c)), c.fullWidth);
    }
}

TEST(CodepageNamed, OtherEncodingsByNameAndUnknownNamesFallBackTo932)
{
    EXPECT_TRUE(Codepage::IsKnownEncoding("CP1252"));
    EXPECT_FALSE(Codepage::IsKnownEncoding("NO-SUCH-ENCODING"));
    EXPECT_FALSE(Codepage::IsKnownEncoding(""));
    EXPECT_EQ(Codepage::Encode(QStringLiteral("é€"), "CP1252").toHex(' '), "e9 80");
    EXPECT_EQ(Codepage::Decode(Hex("E9 80"), "CP1252"), QStringLiteral("é€"));
    EXPECT_EQ(Codepage::Encode(QStringLiteral("あ"), "CP1252"), QByteArray("?"));
    // An unknown name gives the 932 bytes rather than an error or an empty result; callers who
    // need to know must ask IsKnownEncoding.
    EXPECT_EQ(Codepage::Encode(QStringLiteral("あ"), "NO-SUCH-ENCODING").toHex(' '), "82 a0");
    EXPECT_EQ(Codepage::Decode(Hex("82 A0"), "NO-SUCH-ENCODING"), QStringLiteral("あ"));
}
