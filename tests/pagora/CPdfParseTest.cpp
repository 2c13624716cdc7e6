/*
 * Checks how CPdfParse reads PDF syntax at the level of bytes: numbers, byte classes, token kinds,
 * object headers, brackets, references and strings. Much of it is called without an object, but
 * header parsing and bracket tracking keep results or state in a CPdfParse, so the order of those
 * calls matters. Lengths normally include one ending position after the text, which WithTerminator
 * adds, and several functions refuse a word whose ending byte is not counted. The tests mostly run
 * tables of inputs and print the row that failed.
 */
#include "pdf/reader/CPdfParse.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// A text and its length with one terminating position (the NUL a QByteArray
// keeps after its bytes).
UINT WithTerminator(const QByteArray& text)
{
    return static_cast<UINT>(text.size() + 1);
}

}  // namespace

TEST(CPdfParse, IntegersConvertOnlyWhenTheWholeTrimmedTextIsOneNumberInRange)
{
    struct Case {
        const char* text;
        int base;
        BOOL ok;
        int value;
    };
    // Empty or blank text succeeds with 0, so success alone does not prove that a number was
    // there. On failure the value is still written: 4x gives the 4 read so far, and a number out
    // of range gives the nearest limit. The base decides the reading: 17 in base 8 is 8 + 7 = 15.
    const Case cases[] = {
        {" 42 ", 10, TRUE, 42},
        {"4x", 10, FALSE, 4},
        {"", 10, TRUE, 0},
        {" \t\r\n", 10, TRUE, 0},
        {"-17", 10, TRUE, -17},
        {"2147483647", 10, TRUE, INT_MAX},
        {"2147483648", 10, FALSE, INT_MAX},
        {"-2147483649", 10, FALSE, INT_MIN},
        {"0x1F", 16, TRUE, 31},
        {"17", 8, TRUE, 15},
        {"4 2", 10, FALSE, 4},
    };
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(CPdfParse::TextToInteger(c.text, c.base, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    int value = 0;
    EXPECT_FALSE(CPdfParse::TextToInteger(nullptr, 10, value));
    // A null text leaves INT_MIN, not 0, so it can be told apart from an empty one.
    EXPECT_EQ(value, INT_MIN);
}

TEST(CPdfParse, RealsUseAPointWhateverTheLocale)
{
    double value = 0.0;
    EXPECT_TRUE(CPdfParse::TextToReal(" -.5 ", value));
    EXPECT_DOUBLE_EQ(value, -0.5);
    EXPECT_TRUE(CPdfParse::TextToReal("612.25", value));
    EXPECT_DOUBLE_EQ(value, 612.25);
    // A comma is refused rather than taken as a decimal sign, and 1e999 fails because it exceeds
    // the range of a double.
    EXPECT_FALSE(CPdfParse::TextToReal("1,5", value));
    EXPECT_FALSE(CPdfParse::TextToReal("1e999", value));
}

TEST(CPdfParse, ByteClassesAreThoseOfThePdfSyntax)
{
    // Every byte: white space is NUL, tab, line feed, form feed, carriage
    // return and space (not the vertical tab); the delimiters are the ten
    // of the syntax; SkipPlainBytes stops at the brackets and the backslash.
    const char whiteSpace[] = {'\0', '\t', '\n', '\f', '\r', ' '};
    const char* const delimiters = "()<>[]{}/%";
    const char* const stops = "()<>[]\\";
    for (int code = 0; code < 256; ++code) {
        const char byte = static_cast<char>(code);
        // memchr is given the size because the list itself contains a NUL. strchr would match its
        // own terminator for code 0, which is why the two lines below rule that code out first.
        const bool white = std::memchr(whiteSpace, byte, sizeof whiteSpace) != nullptr;
        const bool delimiter = code != 0 && std::strchr(delimiters, byte) != nullptr;
        const bool stop = code != 0 && std::strchr(stops, byte) != nullptr;
        EXPECT_EQ(CPdfParse::IsWhiteSpace(byte) != FALSE, white) << code;
        EXPECT_EQ(CPdfParse::IsDelimiter(byte) != FALSE, delimiter) << code;
        EXPECT_EQ(CPdfParse::IsTokenEnd(byte) != FALSE, white || delimiter) << code;
        CPdfParse parse;
        // The result is the number of bytes passed over: 0 at a stop and 1 otherwise. The slash
        // and the percent sign are delimiters but do not stop the skipping.
        EXPECT_EQ(parse.SkipPlainBytes(&byte, 1), stop ? 0u : 1u) << code;
    }
}

TEST(CPdfParse, TokenKindIsDecidedByItsFirstByteAndWhatEndsIt)
{
    struct Case {
        QByteArray text;
        UINT length;   // 0: the text and its terminating NUL
        int type;
    };
    // A keyword or number needs white space or a delimiter after it: true] is a boolean, nullx is
    // nothing. That is why 12 with a length of 2 gives -1, while the same digits followed by a
    // blank are an integer. A sign or a point without digits is no number, but 3. with its point
    // last is a real.
    const Case cases[] = {
        {"null ", 0, CPdfParse::kNull},
        {"nullx", 0, -1},
        {"true]", 0, CPdfParse::kBoolean},
        {"false/", 0, CPdfParse::kBoolean},
        {"12 ", 0, CPdfParse::kInteger},
        {"12", 2, -1},
        {"-.5 ", 0, CPdfParse::kReal},
        {"3. ", 0, CPdfParse::kReal},
        {"1.2.3 ", 0, -1},
        {"+ ", 0, -1},
        {". ", 0, -1},
        {"<<", 0, CPdfParse::kDictionary},
        {"<4F>", 0, CPdfParse::kString},
        {"(a)", 0, CPdfParse::kString},
        {"/Type", 0, CPdfParse::kName},
        {"[1]", 0, CPdfParse::kArray},
        {"R ", 0, CPdfParse::kReference},
        {"Rx", 0, -1},
        {"stream\r", 0, CPdfParse::kStream},
        {"streams", 0, -1},
        {"endobj", 0, -1},
    };
    for (const Case& c : cases) {
        const UINT length = c.length != 0 ? c.length : WithTerminator(c.text);
        EXPECT_EQ(CPdfParse::GetObjectType(c.text.constData(), length), c.type) << c.text.constData();
    }
    EXPECT_EQ(CPdfParse::GetObjectType("null", 4), -1);   // the word without its ending byte
}

TEST(CPdfParse, ObjectHeaderGivesNumbersAndTheRestOfTheLine)
{
    struct Case {
        QByteArray line;
        BOOL ok;
        int object;
        int generation;
        QByteArray rest;   // with its NUL when not empty
    };
    // The object number must be positive and the generation not negative. Blanks after obj are
    // dropped, and the rest is counted with its NUL: the 8 characters of the first dictionary give
    // 9, while an empty rest gives 0.
    const Case cases[] = {
        {"12 0 obj", TRUE, 12, 0, {}},
        {"12 0 obj<</A 1>>", TRUE, 12, 0, QByteArray("<</A 1>>", 9)},
        {"  7  3  obj   [1 2]", TRUE, 7, 3, QByteArray("[1 2]", 6)},
        {"12 0 obj   ", TRUE, 12, 0, {}},
        {"0 0 obj", FALSE, 0, 0, {}},
        {"12 obj", FALSE, 12, -1, {}},
        {"12 -1 obj", FALSE, 12, -1, {}},
        {"12 0 ob", FALSE, 12, 0, {}},
        {"12 0 xbj", FALSE, 12, 0, {}},
    };
    for (const Case& c : cases) {
        CPdfParse parse;
        char rest[64];
        // Goes in as the buffer's capacity and comes back as the length of the rest, so it has to
        // be set again for each call.
        UINT restLength = sizeof rest;
        EXPECT_EQ(parse.ParseObjectHeader(c.line.constData(), WithTerminator(c.line), rest, restLength), c.ok)
            << c.line.constData();
        if (c.ok) {
            EXPECT_EQ(parse.GetObjectNumber(), c.object);
            EXPECT_EQ(parse.GetGenerationNumber(), c.generation);
            EXPECT_EQ(QByteArray(rest, static_cast<qsizetype>(restLength)), c.rest) << c.line.constData();
        }
    }
    // A line longer than the rest buffer's capacity is refused.
    CPdfParse parse;
    char rest[8];
    UINT restLength = sizeof rest;
    // The line is 11 bytes and its NUL, more than the 8 of the buffer. The rest alone would need
    // just 5, so it is the whole line that must fit.
    const QByteArray line = "1 0 obj<<>>";
    EXPECT_FALSE(parse.ParseObjectHeader(line.constData(), WithTerminator(line), rest, restLength));
}

TEST(CPdfParse, EndObjectAndStreamKeywords)
{
    EXPECT_TRUE(CPdfParse::IsEndObject("  endobj", 9));
    // The byte after the word has to be there but may be a letter.
    EXPECT_TRUE(CPdfParse::IsEndObject("endobjx", 8));
    EXPECT_FALSE(CPdfParse::IsEndObject("endobj", 6));   // needs a byte after the word
    EXPECT_FALSE(CPdfParse::IsEndObject("endstream", 10));

    UINT position = 99;
    EXPECT_TRUE(CPdfParse::FindStreamKeyword(">>stream", 9, position));
    EXPECT_EQ(position, 2u);
    // The keyword is also found inside endstream, at position 3, so a caller has to tell the two
    // apart.
    EXPECT_TRUE(CPdfParse::FindStreamKeyword("endstream", 10, position));
    EXPECT_EQ(position, 3u);
    EXPECT_FALSE(CPdfParse::FindStreamKeyword("strea", 6, position));
    EXPECT_FALSE(CPdfParse::FindStreamKeyword("stream", 6, position));   // the keyword needs its terminator
}

TEST(CPdfParse, BracketsTrackEscapesAndTheOpenStringKind)
{
    // "(a\\)": the second backslash clears the escape, so ")" ends the string.
    const QByteArray text = "(a\\\\)";
    CPdfParse parse;
    int type = 0;
    UINT length = 0;
    ASSERT_TRUE(parse.IsObjectBegin(text.constData(), WithTerminator(text), type, length));
    EXPECT_EQ(type, CPdfParse::kString);
    bool ended = false;
    // Every byte is passed in order because the parser remembers a backslash from one call to the
    // next. Of the two at positions 2 and 3, the second uses up the escape, and the bracket at 4
    // ends the string.
    for (UINT i = 1; i < static_cast<UINT>(text.size()); ++i) {
        const UINT available = WithTerminator(text) - i;
        if (parse.IsObjectEnd(text.constData() + i, available, type, length)) {
            EXPECT_EQ(i, 4u);
            EXPECT_EQ(type, CPdfParse::kString);
            ended = true;
        }
    }
    EXPECT_TRUE(ended);

    // An escaped ")" does not end the string; ">" ends only a hexadecimal one.
    CPdfParse escaped;
    // These calls share one parser and build on each other. The backslash protects the first
    // closing bracket, the next one ends the literal string, and the angle bracket after it has no
    // hexadecimal string to end until one is opened below.
    EXPECT_TRUE(escaped.IsObjectBegin("(", 2, type, length));
    EXPECT_FALSE(escaped.IsObjectEnd("\\)", 3, type, length));
    EXPECT_FALSE(escaped.IsObjectEnd(")", 2, type, length));
    EXPECT_TRUE(escaped.IsObjectEnd(") ", 3, type, length));
    EXPECT_FALSE(escaped.IsObjectEnd("> ", 3, type, length));
    EXPECT_TRUE(escaped.IsObjectBegin("<4", 3, type, length));
    EXPECT_EQ(type, CPdfParse::kString);
    EXPECT_TRUE(escaped.IsObjectEnd("> ", 3, type, length));
    EXPECT_TRUE(escaped.IsObjectEnd(">>", 3, type, length));
    EXPECT_EQ(type, CPdfParse::kDictionary);
    EXPECT_EQ(length, 2u);
    EXPECT_FALSE(escaped.IsObjectBegin("[", 1, type, length));   // fewer than two bytes
    EXPECT_EQ(type, -1);
}

TEST(CPdfParse, ReferenceLengthCoversTwoIntegersAndR)
{
    struct Case {
        QByteArray text;
        BOOL ok;
        UINT length;
    };
    // The length runs from the first digit to the R: two digits, two blanks, 0, a blank and R make
    // 7 in the second row. A third number before the R means no reference.
    const Case cases[] = {
        {"12 0 R", TRUE, 6},
        {"  12  0 R/Next", TRUE, 7},   // from the first integer, blanks before it not counted
        {"12 0 R]", TRUE, 6},
        {"12 0 obj", FALSE, 0},
        {"12 R", FALSE, 0},
        {"12 0 3 R", FALSE, 0},
        {"12 0", FALSE, 0},
        {"/A 0 R", FALSE, 0},
    };
    for (const Case& c : cases) {
        // Starts at 99 so that a 0 on failure shows the function wrote it.
        UINT length = 99;
        EXPECT_EQ(CPdfParse::GetReferenceLength(c.text.constData(), WithTerminator(c.text), length), c.ok)
            << c.text.constData();
        EXPECT_EQ(length, c.length) << c.text.constData();
    }
}

TEST(CPdfParse, LiteralStringEscapes)
{
    struct Case {
        QByteArray body;
        QByteArray bytes;
    };
    // An octal escape takes at most three digits, so 0101 is the byte 08 followed by the character
    // 1. 777 is 1FF in hexadecimal and keeps its low eight bits, FF. An unknown escape such as q
    // loses its backslash, and a backslash before a line end joins the two lines, with CR LF
    // counted as one end.
    const Case cases[] = {
        {"\\101", "A"},
        {"\\0101", QByteArray("\x08" "1")},
        {"a\\qb", "aqb"},
        {"ab\\\ncd", "abcd"},
        {"ab\\\r\ncd", "abcd"},
        {"ab\\\rcd", "abcd"},
        {"\\n\\r\\t\\b\\f\\N", "\n\r\t\b\f\n"},
        {"\\(x\\)\\\\", "(x)\\"},
        {"\\777", "\xff"},
        {"a\\", "a"},   // a backslash as last byte ends the decoding, reading nothing past it
        {QByteArray("a\\0b", 4), QByteArray("a\0b", 3)},
    };
    for (const Case& c : cases) {
        QByteArray bytes;
        EXPECT_TRUE(CPdfParse::DecodeLiteralBytes(c.body.constData(), WithTerminator(c.body), bytes));
        EXPECT_EQ(bytes, c.bytes) << c.body.constData();
        QByteArray text;
        EXPECT_TRUE(CPdfParse::DecodeLiteralString(c.body.constData(), WithTerminator(c.body), text));
        EXPECT_EQ(text, QByteArray(c.bytes.constData()));   // the text form ends at a NUL
    }
}

TEST(CPdfParse, HexadecimalStrings)
{
    QString text;
    EXPECT_TRUE(CPdfParse::DecodeHexString("<4142>", text));
    EXPECT_EQ(text, QStringLiteral("AB"));
    // Digits are read in pairs, so 414 is 41 and 40, the letters A and @.
    EXPECT_TRUE(CPdfParse::DecodeHexString("<414>", text));
    EXPECT_EQ(text, QStringLiteral("A@"));   // the last digit is the high half of 0x40
    EXPECT_TRUE(CPdfParse::DecodeHexString("<82A0>", text));
    EXPECT_EQ(text, QStringLiteral("あ"));   // code page 932
    EXPECT_FALSE(CPdfParse::DecodeHexString("<41 42>", text));
    EXPECT_FALSE(CPdfParse::DecodeHexString("<4G>", text));
    EXPECT_FALSE(CPdfParse::DecodeHexString("", text));

    EXPECT_TRUE(CPdfParse::DecodeHexUnicodeString("<30423044>", text));
    EXPECT_EQ(text, QStringLiteral("あい"));
    // This form reads groups of four digits as UTF-16 units: 3042 is complete, and the remaining
    // 30 becomes 300.
    EXPECT_TRUE(CPdfParse::DecodeHexUnicodeString("<304230>", text));
    EXPECT_EQ(text, QStringLiteral("あ") + QChar(0x300));   // a short last group gets one "0"
}

TEST(CPdfParse, HexTextToCodesReadsGroupsOfFour)
{
    std::vector<unsigned> codes;
    EXPECT_TRUE(CPdfParse::HexTextToCodes("82A0", 5, codes));
    EXPECT_EQ(codes, std::vector<unsigned>{0x82A0});
    EXPECT_TRUE(CPdfParse::HexTextToCodes("41", 3, codes));
    EXPECT_EQ(codes, std::vector<unsigned>{0x41});
    // Two full groups give 41 and 42; the single digit left over adds no code and is no failure. A
    // short text by itself, like 41 above, is read as it stands.
    EXPECT_TRUE(CPdfParse::HexTextToCodes("004100420", 10, codes));
    EXPECT_EQ(codes, (std::vector<unsigned>{0x41, 0x42}));
    EXPECT_FALSE(CPdfParse::HexTextToCodes("00410XYZ", 9, codes));
    // Codes read before the bad group stay in the list although the call fails.
    EXPECT_EQ(codes, std::vector<unsigned>{0x41});
    // A sign is refused, and the codes of the previous call are cleared.
    EXPECT_FALSE(CPdfParse::HexTextToCodes("-1", 3, codes));
    EXPECT_TRUE(codes.empty());
    EXPECT_FALSE(CPdfParse::HexTextToCodes("", 0, codes));
}
