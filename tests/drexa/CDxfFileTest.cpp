/*
 * Pins down how CDxfFile turns one group into bytes and bytes back into groups. The writing tests
 * set a value, write it and compare raw bytes; the reading tests feed raw bytes and look at the
 * code, the value, the line count and the position. A Reader built from bytes alone has already
 * read its first group, so a test can examine that group at once and its first ReadGroup call
 * moves on to the second. With false as second argument the first read is left to the test, which
 * matters where the read must fail or needs a setting first.
 */
#include "dxf/CDxfFile.h"

#include "DxfTestSupport.h"
#include "platform/Codepage.h"
#include "platform/MessageRecorder.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <clocale>

using DxfTest::Reader;
using DxfTest::Writer;

namespace {

// Runs prepare on a fresh file so that exactly one group is pending, writes it and returns the raw
// bytes. The return value is checked with EXPECT because ASSERT macros work only in functions
// returning void.
QByteArray WriteOne(const std::function<void(CDxfFile&)>& prepare)
{
    Writer writer;
    prepare(*writer.file);
    EXPECT_EQ(writer.file->WriteGroup(), 1);
    return writer.data;
}

}  // namespace

// Invariant: every group is two lines, the code right-aligned in three
// characters (four from 1000 on), numbers in fixed widths, CR LF line ends.
TEST(CDxfFileWriting, GroupsHaveTheFixedTextLayout)
{
    struct Case {
        const char* name;
        std::function<void(CDxfFile&)> prepare;
        QByteArray expected;
    };
    // Integers are padded to a width that depends on the code: -1 under code 70 fills six
    // characters, 1 under code 90 eleven. The decimals of a real depend on its value: ten from 1
    // upwards and for -1, fourteen in [0,1), thirteen in (-1,0). Negative zero must take the [0,1)
    // form without a sign.
    const Case cases[] = {
        {"string", [](CDxfFile& f) { f.SetStringValue(0, "SECTION"); }, "  0\r\nSECTION\r\n"},
        {"code 1000", [](CDxfFile& f) { f.SetStringValue(1000, "x"); }, "1000\r\nx\r\n"},
        {"negative code", [](CDxfFile& f) { f.SetStringValue(-1, "x"); }, " -1\r\nx\r\n"},
        {"int16 -1", [](CDxfFile& f) { f.SetIntValue(70, -1); }, " 70\r\n    -1\r\n"},
        {"int16 256", [](CDxfFile& f) { f.SetIntValue(62, 256); }, " 62\r\n   256\r\n"},
        {"int32", [](CDxfFile& f) { f.SetIntValue(90, 1); }, " 90\r\n          1\r\n"},
        {"int64", [](CDxfFile& f) { f.SetIntValue(160, 1); }, "160\r\n                   1\r\n"},
        {"real >= 1", [](CDxfFile& f) { f.SetRealValue(10, 1234.5); }, " 10\r\n1234.5000000000\r\n"},
        {"real in [0,1)", [](CDxfFile& f) { f.SetRealValue(10, 0.25); }, " 10\r\n0.25000000000000\r\n"},
        {"real in (-1,0)", [](CDxfFile& f) { f.SetRealValue(10, -0.25); }, " 10\r\n-0.2500000000000\r\n"},
        {"real -1", [](CDxfFile& f) { f.SetRealValue(40, -1.0); }, " 40\r\n-1.0000000000\r\n"},
        {"negative zero is written as 0", [](CDxfFile& f) { f.SetRealValue(40, -0.0); },
         " 40\r\n0.00000000000000\r\n"},
        {"kanji as code page 932", [](CDxfFile& f) { f.SetStringValue(2, QStringLiteral("壁")); },
         "  2\r\n\x95\xc7\r\n"},
        {"unmappable character as ?", [](CDxfFile& f) { f.SetStringValue(1, QStringLiteral("a\u20ACb")); },
         "  1\r\na?b\r\n"},
        {"backslash stays", [](CDxfFile& f) { f.SetStringValue(1, QStringLiteral("A\\PB")); }, "  1\r\nA\\PB\r\n"},
    };
    for (const Case& c : cases) {
        // The case name goes into the failure text, since a mismatch of padded bytes alone does
        // not tell which case broke.
        EXPECT_EQ(WriteOne(c.prepare), c.expected) << c.name;
    }
}

// A decimal comma in the process locale must neither reach the file nor stop a read at the point,
// which would turn 2.5 into 2.
TEST(CDxfFileWriting, RealsUseAPointWhateverTheLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the text setlocale returns may be overwritten by the calls that follow.
    const std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
        // Leaving here needs no restore: a setlocale call that fails keeps the locale as it was.
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    EXPECT_EQ(CDxfFile::FormatReal(1234.5), "1234.5000000000");
    Reader reader(" 10\r\n2.5\r\n");
    double value = 0;
    EXPECT_EQ(reader.file->GetRealValue(value), 1);
    EXPECT_EQ(value, 2.5);
    // The locale belongs to the whole process, so it must be put back for the tests that run
    // later. The checks above are EXPECT, not ASSERT, so a failed one still gets here.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// With no stream both directions return 0 and show one message each; the expected list also fixes
// the order, writing first and reading second.
TEST(CDxfFileWriting, WithoutAStreamShowsTheMessage)
{
    MessageRecorder recorder;
    CDxfFile file(nullptr);
    file.SetStringValue(0, "EOF");
    EXPECT_EQ(file.WriteGroup(), 0);
    EXPECT_EQ(file.ReadGroup(), 0);
    EXPECT_EQ(recorder.Texts(),
              QStringList({QStringLiteral("書き込み先ファイルが不明です."), QStringLiteral("読み込み元ファイルが不明です.")}));
}

// Leading and trailing blanks are ignored, text without digits and an empty line give 0, and a
// number too large for an int stops at 2147483647. The kind follows from the parsed code, so "abc"
// counts as code 0 and is a string group.
TEST(CDxfFileReading, CodeLinesParseLikeAtoi)
{
    struct Case {
        QByteArray codeLine;
        int code;
        CDxfFile::ValueKind kind;
    };
    // The smallest int is spelled -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus applies.
    const Case cases[] = {
        {"  0", 0, CDxfFile::ValueKind::String},   {"0", 0, CDxfFile::ValueKind::String},
        {"0  ", 0, CDxfFile::ValueKind::String},   {"abc", 0, CDxfFile::ValueKind::String},
        {"", 0, CDxfFile::ValueKind::String},      {"1071", 1071, CDxfFile::ValueKind::Int32},
        {" 999", 999, CDxfFile::ValueKind::Comment}, {"-3", -3, CDxfFile::ValueKind::Application},
        {"285", 285, CDxfFile::ValueKind::Int16},  {"99999999999999999999", 2147483647, CDxfFile::ValueKind::Unknown},
        // The ends of the kinds' ranges and the codes just outside them.
        {"-6", -6, CDxfFile::ValueKind::Unknown},  {"-5", -5, CDxfFile::ValueKind::Application},
        {"-1", -1, CDxfFile::ValueKind::Application}, {"9", 9, CDxfFile::ValueKind::String},
        {"10", 10, CDxfFile::ValueKind::Real},     {"59", 59, CDxfFile::ValueKind::Real},
        {"80", 80, CDxfFile::ValueKind::Unknown},  {"106", 106, CDxfFile::ValueKind::Unknown},
        {"169", 169, CDxfFile::ValueKind::Int64},  {"180", 180, CDxfFile::ValueKind::Unknown},
        {"481", 481, CDxfFile::ValueKind::String}, {"482", 482, CDxfFile::ValueKind::Unknown},
        {"998", 998, CDxfFile::ValueKind::Unknown}, {"1000", 1000, CDxfFile::ValueKind::String},
        {"1070", 1070, CDxfFile::ValueKind::Int16}, {"1072", 1072, CDxfFile::ValueKind::Unknown},
        {"-2147483648", -2147483647 - 1, CDxfFile::ValueKind::Unknown},
    };
    for (const Case& c : cases) {
        // The value line is the same for each case, as code and kind come from the code line
        // alone.
        Reader reader(c.codeLine + "\r\nvalue\r\n");
        EXPECT_EQ(reader.file->GetGroupCode(), c.code) << c.codeLine.constData();
        EXPECT_EQ(reader.file->GetValueKind(), c.kind) << c.codeLine.constData();
    }
}

TEST(CDxfFileReading, ValueLinesAreKeptExactlyAndLineEndsMayBeLf)
{
    Reader reader("  0\nSECTION \n  2\r\n  HEADER\r\n");
    EXPECT_EQ(reader.file->GetValueText(), QStringLiteral("SECTION "));
    // The comparison is exact: the blank after SECTION is part of the value, so the shorter word
    // does not match.
    EXPECT_FALSE(reader.file->IsStringValue("SECTION"));
    ASSERT_EQ(reader.file->ReadGroup(), 1);
    EXPECT_EQ(reader.file->GetGroupCode(), 2);
    EXPECT_EQ(reader.file->GetStringValue(), QStringLiteral("  HEADER"));
}

TEST(CDxfFileReading, ABlankLineShiftsThePairing)
{
    // The second pair is the blank line and "  8". The blank line parses as code 0 and the
    // intended code becomes its value; blank lines are not skipped to find the pairing again.
    Reader reader("  0\r\nLINE\r\n\r\n  8\r\n0\r\n");
    ASSERT_EQ(reader.file->ReadGroup(), 1);
    EXPECT_EQ(reader.file->GetGroupCode(), 0);
    EXPECT_EQ(reader.file->GetStringValue(), QStringLiteral("  8"));
}

// A getter of the wrong kind returns 0 and leaves its argument alone, hence the -9 markers. The
// result tells that the kind fits, not that the text is a number: "abc" under code 70 returns 1
// with value 0, and "1.5e2xyz" gives 150 from its leading part.
TEST(CDxfFileReading, NumbersComeOnlyThroughTheirKind)
{
    Reader reader(" 62\r\n   7\r\n 10\r\n 1.5e2xyz\r\n 70\r\nabc\r\n");
    double real = -9;
    LONG integer = -9;
    EXPECT_EQ(reader.file->GetRealValue(real), 0);
    EXPECT_EQ(real, -9);
    EXPECT_EQ(reader.file->GetIntValue(integer), 1);
    EXPECT_EQ(integer, 7);
    EXPECT_EQ(reader.file->GetStringValue(), QString());
    ASSERT_EQ(reader.file->ReadGroup(), 1);
    integer = -9;
    EXPECT_EQ(reader.file->GetIntValue(integer), 0);
    EXPECT_EQ(integer, -9);
    EXPECT_EQ(reader.file->GetRealValue(real), 1);
    EXPECT_EQ(real, 150.0);
    ASSERT_EQ(reader.file->ReadGroup(), 1);
    EXPECT_EQ(reader.file->GetIntValue(integer), 1);
    EXPECT_EQ(integer, 0);
}

TEST(CDxfFileReading, EndOfFileAfterThreeGroupsNamesLineSix)
{
    MessageRecorder recorder;
    Reader reader("  0\r\nA\r\n  0\r\nB\r\n  0\r\nC\r\n");
    EXPECT_EQ(reader.file->ReadGroup(), 1);
    EXPECT_EQ(reader.file->ReadGroup(), 1);
    EXPECT_EQ(reader.file->ReadGroup(), 0);
    // Three groups of two lines each make 6; the failed read adds nothing, so the message names
    // the last line of the last complete group.
    EXPECT_EQ(reader.file->GetLineCount(), 6);
    reader.file->ReportReadError(QStringLiteral("処理を中止します."));
    EXPECT_EQ(recorder.Texts(),
              QStringList(QStringLiteral("読込エラー： 6 行でエラーが発生しました.\n処理を中止します.")));
}

// A read that fails halfway has already replaced the code and emptied the value, so the old group
// is gone. The line count stays at 2, since only the complete group is counted.
TEST(CDxfFileReading, AFileEndingAfterACodeLineKeepsTheNewCode)
{
    Reader reader("  0\r\nA\r\n 62\r\n");
    EXPECT_EQ(reader.file->ReadGroup(), 0);
    EXPECT_EQ(reader.file->GetGroupCode(), 62);
    EXPECT_EQ(reader.file->GetValueText(), QString());
    EXPECT_EQ(reader.file->GetLineCount(), 2);
}

TEST(CDxfFileReading, SeekingBackReadsTheSameGroupAgain)
{
    Reader reader("  0\r\nA\r\n  8\r\nLayer\r\n  0\r\nB\r\n");
    ASSERT_EQ(reader.file->ReadGroup(), 1);
    const quint64 position = reader.file->GetGroupPosition();
    // The position is the start of the current group, here the second: "  0" with its line end
    // takes 5 bytes and "A" with its own takes 3.
    EXPECT_EQ(position, 8u);
    ASSERT_EQ(reader.file->ReadGroup(), 1);
    ASSERT_EQ(reader.file->SeekToPosition(position), 1);
    // Seeking moves the stream only; the group read last stays current until the next ReadGroup.
    EXPECT_TRUE(reader.file->IsStringValue("B"));
    ASSERT_EQ(reader.file->ReadGroup(), 1);
    EXPECT_EQ(reader.file->GetGroupCode(), 8);
    EXPECT_EQ(reader.file->GetStringValue(), QStringLiteral("Layer"));
    // The count is not wound back by the seek: A, Layer, B and Layer again are four reads of two
    // lines.
    EXPECT_EQ(reader.file->GetLineCount(), 8);
}

TEST(CDxfFileReading, KanjiInCodePage932RoundTripsByteIdentical)
{
    // The last character, 表, ends in the byte 0x5C in code page 932, the same as a backslash, so a
    // byte-wise treatment of backslashes would damage it. The half-width kana take one byte each.
    const QByteArray bytes = "  2\r\n" + Codepage::ToCp932(QStringLiteral("壁・窓ｶﾅ\\表")) + "\r\n";
    Reader reader(bytes);
    EXPECT_EQ(reader.file->GetStringValue(), QStringLiteral("壁・窓ｶﾅ\\表"));
    Writer writer;
    writer.file->SetStringValue(2, reader.file->GetStringValue());
    writer.file->WriteGroup();
    EXPECT_EQ(writer.data, bytes);
}

TEST(CDxfFileReading, Utf8TextDecodesWhenTheEncodingIsSet)
{
    // The first read is held back because the encoding has to be set before the value is decoded.
    Reader reader(QByteArray("  1\r\n") + QStringLiteral("壁").toUtf8() + "\r\n", false);
    reader.file->SetTextEncoding("UTF-8");
    ASSERT_EQ(reader.file->ReadGroup(), 1);
    EXPECT_EQ(reader.file->GetStringValue(), QStringLiteral("壁"));
}

TEST(CDxfFileReading, ABinaryFileIsNeverReadAsText)
{
    // The length is given because the text holds zero bytes, at which a QByteArray built from the
    // bare pointer would end.
    Reader reader(QByteArray("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0", 32), false);
    EXPECT_EQ(reader.file->ReadGroup(), 0);
    EXPECT_TRUE(reader.file->IsBinaryDxf());
}

TEST(CDxfFileReading, AnOverlongLineEndsTheReadableFile)
{
    // The value is ten bytes over the limit. The well-formed EOF group behind it is not reached,
    // as the read fails at the long line instead of cutting or skipping it.
    QByteArray bytes = "  1\r\n" + QByteArray(CDxfFile::kMaxLineBytes + 10, 'x') + "\r\n  0\r\nEOF\r\n";
    Reader reader(bytes, false);
    EXPECT_EQ(reader.file->ReadGroup(), 0);
}
