/*
 * Checks CDxfHeader in both directions: reading picks the known variables out of a header section
 * and stops at ENDSEC, writing puts out a fixed list of variables. MakeBytes builds the input from
 * pairs of code and value, so each pair counts for two lines in the line numbers of the error
 * messages. Reading fails in two ways with different messages, for a wrong code 0 group and for a
 * file that ends too early.
 */
#include "dxf/CDxfHeader.h"

#include "DxfTestSupport.h"
#include "platform/MessageRecorder.h"

#include <gtest/gtest.h>

using DxfTest::Groups;
using DxfTest::MakeBytes;
using DxfTest::Reader;
using DxfTest::Writer;

// Each value is stored under the variable name last seen in a code 9 group. Variables the class
// does not keep are passed over with their values and do not end the read.
TEST(CDxfHeader, ReadsItsVariablesAndSkipsTheRest)
{
    Reader reader(MakeBytes({{10, "99"},   // before any variable name: ignored
                             {9, "$ACADVER"},  {1, "AC1015"},
                             {9, "$DWGCODEPAGE"}, {3, "ANSI_932"},
                             {9, "$CECOLOR"},  {62, "3"},
                             {9, "$EXTMIN"},   {10, "1.5"},
                             {9, "$LIMMAX"},   {10, "420"}, {20, "297"}, {30, "5"},
                             {9, "$PDMODE"},   {70, "3"},
                             {9, "$PDSIZE"},   {40, "2.5"},
                             {9, "$HANDSEED"}, {5, "FFFF"},
                             {9, "$LTSCALE"},  {40, "0.5"},
                             {0, "ENDSEC"}}));
    CDxfHeader header;
    ASSERT_EQ(header.ReadDxfData(reader.file.get()), 1);
    EXPECT_EQ(header.GetAcadVersion(), QStringLiteral("AC1015"));
    EXPECT_EQ(header.GetDwgCodePage(), QStringLiteral("ANSI_932"));
    // Only the x value was in the file; the coordinates that were not given stay 0.
    EXPECT_EQ(header.GetPointExtMin(), CTriDPoint(1.5, 0, 0));
    // The limits are points in the plane, so the group 30 in the input has no effect.
    EXPECT_EQ(header.GetPointLimMax(), CDPoint(420, 297));
    EXPECT_EQ(header.GetPointEntityMode(), 3);
    EXPECT_EQ(header.GetPointEntitySize(), 2.5);
    EXPECT_EQ(header.GetLtypeScale(), 0.5);
    // $INSBASE does not occur in the input and keeps its default.
    EXPECT_EQ(header.GetPointInsBase(), CTriDPoint());
    // The file is left standing on ENDSEC, so the caller can go on from there.
    EXPECT_TRUE(reader.file->IsStringValue("ENDSEC"));
}

TEST(CDxfHeader, ACodeZeroOtherThanEndsecIsAMalformedHeader)
{
    MessageRecorder recorder;
    Reader reader(MakeBytes({{9, "$ACADVER"}, {1, "AC1009"}, {0, "SECTION"}}));
    CDxfHeader header;
    EXPECT_EQ(header.ReadDxfData(reader.file.get()), 0);
    EXPECT_EQ(recorder.Texts(),
              QStringList(QStringLiteral("読込エラー： 6 行でエラーが発生しました.\nHEADER セクションが正しくありません.")));
}

TEST(CDxfHeader, EndOfFileInsideTheSectionAbandonsTheRead)
{
    MessageRecorder recorder;
    Reader reader(MakeBytes({{9, "$ACADVER"}, {1, "AC1009"}}));
    CDxfHeader header;
    EXPECT_EQ(header.ReadDxfData(reader.file.get()), 0);
    EXPECT_EQ(recorder.Texts(),
              QStringList(QStringLiteral("読込エラー： 4 行でエラーが発生しました.\n処理を中止します.")));
}

// Pins the order of the variables as well as their format. Points that were not set are written as
// zeros with fourteen decimals, 420 and 297 with ten. The limits have no group 30, unlike the base
// point and the extents.
TEST(CDxfHeader, ExportHeaderOfAnA3SheetMatchesLineForLine)
{
    CDxfHeader header;
    header.SetAcadVersion("AC1014");
    header.SetDwgCodePage("ANSI_932");
    header.SetPointExtMax(CTriDPoint(420, 297, 0));
    header.SetPointLimMax(CDPoint(420, 297));
    header.SetHandling(1);
    header.SetHandSeed("2F");
    header.SetLtypeScale(1.0);
    Writer writer;
    ASSERT_EQ(header.WriteDxfData(writer.file.get()), 1);
    const QByteArray zero = "0.00000000000000";
    const QByteArray expected = "  9\r\n$ACADVER\r\n  1\r\nAC1014\r\n"
                                "  9\r\n$DWGCODEPAGE\r\n  3\r\nANSI_932\r\n"
                                "  9\r\n$INSBASE\r\n 10\r\n" + zero + "\r\n 20\r\n" + zero + "\r\n 30\r\n" + zero +
                                "\r\n  9\r\n$EXTMIN\r\n 10\r\n" + zero + "\r\n 20\r\n" + zero + "\r\n 30\r\n" +
                                zero + "\r\n  9\r\n$EXTMAX\r\n 10\r\n420.0000000000\r\n 20\r\n297.0000000000\r\n"
                                " 30\r\n" + zero + "\r\n  9\r\n$LIMMIN\r\n 10\r\n" + zero + "\r\n 20\r\n" + zero +
                                "\r\n  9\r\n$LIMMAX\r\n 10\r\n420.0000000000\r\n 20\r\n297.0000000000\r\n"
                                "  9\r\n$HANDLING\r\n 70\r\n     1\r\n"
                                "  9\r\n$HANDSEED\r\n  5\r\n2F\r\n"
                                "  9\r\n$LTSCALE\r\n 40\r\n1.0000000000\r\n";
    EXPECT_EQ(writer.data, expected);
}

TEST(CDxfHeader, EmptyHeaderStillWritesTheTenVariables)
{
    CDxfHeader header;
    Writer writer;
    ASSERT_EQ(header.WriteDxfData(writer.file.get()), 1);
    const Groups written = writer.Written();
    EXPECT_EQ(std::count_if(written.begin(), written.end(), [](const auto& g) { return g.first == 9; }), 10);
    // The second group is the value of $ACADVER. Even when empty it must be written as a line of
    // its own, or the codes and values after it would pair up wrongly.
    EXPECT_EQ(written[1], std::make_pair(1, QString()));
}
