/*
 * Feeds hand-made group lists through the BLOCK and ENDBLK records and checks both directions,
 * from group codes to fields and from fields to group codes. The read tests also look at where the
 * file stands afterwards: a record ends at the next 0 group, and that keyword must stay current
 * for whatever reads on. The write tests start from the setters, so no read has to come first, and
 * they compare the exact order of the codes.
 */
#include "dxf/CDxfBgnBlk.h"
#include "dxf/CDxfEndBlk.h"

#include "DxfTestSupport.h"

#include <gtest/gtest.h>

using DxfTest::MakeBytes;
using DxfTest::Reader;
using DxfTest::Writer;

TEST(DxfBlockRecords, BlockReadsCommonPartThenItsOwnGroups)
{
    Reader reader(MakeBytes({{0, "BLOCK"},
                             {5, "20"},
                             {330, "1F"},
                             {100, "AcDbEntity"},
                             {8, "0"},
                             {100, "AcDbBlockBegin"},
                             {2, "*Model_Space"},
                             {70, "0"},
                             {10, "0.0"},
                             {20, "0.0"},
                             {30, "0.0"},
                             {3, "*Model_Space"},
                             {1, ""},
                             {0, "ENDBLK"}}));
    CDxfBgnBlk block;
    ASSERT_EQ(block.ReadDxfData(reader.file.get()), 1);
    EXPECT_EQ(block.GetBlockType(), QStringLiteral("BLOCK"));
    EXPECT_EQ(block.GetHandleNumber(), QStringLiteral("20"));
    EXPECT_EQ(block.GetOwnerHandle(), QStringLiteral("1F"));
    EXPECT_EQ(block.GetLayerName(), QStringLiteral("0"));
    EXPECT_EQ(block.GetSubClassMarker2(), QStringLiteral("AcDbBlockBegin"));
    EXPECT_EQ(block.GetBlockName(), QStringLiteral("*Model_Space"));
    EXPECT_EQ(block.GetSecondBlockName(), QStringLiteral("*Model_Space"));
    EXPECT_EQ(block.GetPtInsertBase(), CTriDPoint(0, 0, 0));
    EXPECT_TRUE(block.GetXrefPath().isEmpty());
    EXPECT_TRUE(reader.file->IsStringValue("ENDBLK"));
}

TEST(DxfBlockRecords, R12BlockWithoutSubclassGroupsReadsTheSame)
{
    // No 100 marker separates the two parts here, so the block's own groups begin at the 2. An 8
    // that comes after them must not replace the layer, which stays "0".
    Reader reader(MakeBytes({{0, "BLOCK"}, {8, "0"}, {2, "DOOR"}, {70, "0"}, {10, "1.5"}, {20, "2.5"},
                             {30, "0.0"}, {3, "DOOR"}, {8, "ignored"}, {0, "LINE"}}));
    CDxfBgnBlk block;
    ASSERT_EQ(block.ReadDxfData(reader.file.get()), 1);
    EXPECT_EQ(block.GetLayerName(), QStringLiteral("0"));
    EXPECT_EQ(block.GetBlockName(), QStringLiteral("DOOR"));
    EXPECT_EQ(block.GetPtInsertBase(), CTriDPoint(1.5, 2.5, 0));
    EXPECT_TRUE(reader.file->IsStringValue("LINE"));
}

TEST(DxfBlockRecords, EndblkEndsAtTheNextBlockKeyword)
{
    Reader reader(MakeBytes({{0, "ENDBLK"}, {5, "21"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockEnd"},
                             {0, "BLOCK"}}));
    CDxfEndBlk end;
    ASSERT_EQ(end.ReadDxfData(reader.file.get()), 1);
    EXPECT_EQ(end.GetBlockType(), QStringLiteral("ENDBLK"));
    EXPECT_TRUE(reader.file->IsStringValue("BLOCK"));
}

TEST(DxfBlockRecords, SetterMadeRecordsWriteTheirGroups)
{
    CDxfBgnBlk block;
    block.SetDxfBgnBlk("2A", "0", "A", CTriDPoint(), 64, QString());
    Writer writer;
    ASSERT_EQ(block.WriteDxfData(writer.file.get()), 1);
    const auto written = writer.Written();
    // The indexes below follow this order: 5 is group 2, 6 is group 70, 7 is group 10 and 10 is
    // group 3. The setter takes a single name, which is written to both 2 and 3.
    EXPECT_EQ(writer.Codes(), (std::vector<int>{0, 5, 100, 8, 100, 2, 70, 10, 20, 30, 3, 1}));
    EXPECT_EQ(written[5].second, QStringLiteral("A"));
    // Integers are padded on the left to six characters, so 64 gets four spaces.
    EXPECT_EQ(written[6].second, QStringLiteral("    64"));
    EXPECT_EQ(written[7].second, QStringLiteral("0.00000000000000"));
    EXPECT_EQ(written[10].second, QStringLiteral("A"));

    CDxfEndBlk end;
    end.SetDxfEndBlk("2B", "0");
    Writer endWriter;
    ASSERT_EQ(end.WriteDxfData(endWriter.file.get()), 1);
    EXPECT_EQ(endWriter.Written(), (DxfTest::Groups{{0, "ENDBLK"}, {5, "2B"}, {100, "AcDbEntity"}, {8, "0"},
                                                    {100, "AcDbBlockEnd"}}));
}

TEST(DxfBlockRecords, FreshBlockIsEmpty)
{
    EXPECT_TRUE(CDxfBgnBlk().IsDataEmpty());
    CDxfBgnBlk block;
    block.SetDxfBgnBlk("2A", "0", "A", CTriDPoint(), 0, QString());
    EXPECT_FALSE(block.IsDataEmpty());
    CDxfBgnBlk copy;
    // The cast makes the copy start from a base class reference, and the fields of the derived
    // class must still come across.
    copy.Copy(static_cast<const CDxfBlocks&>(block));
    EXPECT_TRUE(copy == block);
}
