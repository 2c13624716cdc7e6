/*
 * Runs hand-built DXF groups through the table record classes and checks what the getters return
 * and which groups are written. A Reader turns a group list into bytes and stands on its first
 * group, ReadDxfData takes groups from that CDxfFile, and a Writer keeps what WriteDxfData emits
 * so that codes and values can be compared. Some tests fill the record through its SetDxf call
 * instead of a stream. ReadDxfData returns 1 when the record is complete and 0 when the data ends
 * inside it.
 */
#include "dxf/CDxfAppid.h"
#include "dxf/CDxfBlockRecord.h"
#include "dxf/CDxfDimstyle.h"
#include "dxf/CDxfLayer.h"
#include "dxf/CDxfLtype.h"
#include "dxf/CDxfStyle.h"
#include "dxf/CDxfTables.h"
#include "dxf/CDxfUcs.h"
#include "dxf/CDxfVport.h"

#include "DxfTestSupport.h"
#include "platform/MessageRecorder.h"

#include <gtest/gtest.h>

using DxfTest::Groups;
using DxfTest::MakeBytes;
using DxfTest::Reader;
using DxfTest::Writer;

// Invariant: a record reader starts on its keyword group and stops on the
// next code-0 group, which it leaves current for the next reader.
TEST(DxfTableRecords, LayerYieldsItsFieldsAndLeavesTheNextGroupCurrent)
{
    // The closing LAYER group stands for the next record. Without a further code 0 the read would
    // run into the end of the data and return 0, as the last test shows.
    Reader reader(MakeBytes({{0, "LAYER"},
                             {5, "10"},
                             {100, "AcDbSymbolTableRecord"},
                             {100, "AcDbLayerTableRecord"},
                             {2, QStringLiteral("壁")},
                             {70, "0"},
                             {62, "7"},
                             {6, "CONTINUOUS"},
                             {0, "LAYER"}}));
    CDxfLayer layer;
    ASSERT_EQ(layer.ReadDxfData(reader.file.get()), 1);
    EXPECT_EQ(layer.GetTableItemName(), QStringLiteral("LAYER"));
    EXPECT_EQ(layer.GetHandleNumber(), QStringLiteral("10"));
    EXPECT_EQ(layer.GetParticularName(), QStringLiteral("壁"));
    EXPECT_EQ(layer.GetStandardFlag(), 0);
    EXPECT_EQ(layer.GetColorNumber(), 7);
    EXPECT_EQ(layer.GetLineType(), QStringLiteral("CONTINUOUS"));
    EXPECT_EQ(reader.file->GetGroupCode(), 0);
    EXPECT_TRUE(reader.file->IsStringValue("LAYER"));
}

TEST(DxfTableRecords, RecordsOfOnlyCommonGroupsEndAtTheNextCodeZero)
{
    // The opening value X is no real keyword, yet both classes read the record: choosing the class
    // that fits the keyword is the caller's task.
    const Groups common = {{0, "X"}, {5, "12"}, {100, "AcDbSymbolTableRecord"}, {2, "ACAD"}, {70, "0"},
                           {0, "NEXT"}};
    std::vector<std::unique_ptr<CDxfTabItem>> records;
    records.push_back(std::make_unique<CDxfAppid>());
    records.push_back(std::make_unique<CDxfLayer>());
    for (auto& record : records) {
        // Each record needs a fresh Reader, because a read leaves its stream on NEXT.
        Reader reader(MakeBytes(common));
        ASSERT_EQ(record->ReadDxfData(reader.file.get()), 1);
        EXPECT_EQ(record->GetParticularName(), QStringLiteral("ACAD"));
        EXPECT_TRUE(reader.file->IsStringValue("NEXT"));
    }
}

TEST(DxfTableRecords, OwnerInsideAReactorGroupIsIgnored)
{
    struct Case {
        const char* name;
        Groups groups;
        QString owner;
    };
    // A 330 counts as the owner only outside a 102 brace pair. In the last case 1F is passed over
    // between the braces and the 9 after the closing one is stored; in the first two no 330
    // follows, so the owner stays empty.
    const Case cases[] = {
        {"inside reactors",
         {{0, "APPID"}, {102, "{ACAD_REACTORS"}, {330, "1F"}, {102, "}"}, {2, "A"}, {0, "E"}},
         QString()},
        {"inside xdictionary",
         {{0, "APPID"}, {102, "{ACAD_XDICTIONARY"}, {360, "2"}, {330, "1F"}, {102, "}"}, {0, "E"}},
         QString()},
        {"after the group closes",
         {{0, "APPID"}, {102, "{ACAD_REACTORS"}, {330, "1F"}, {102, "}"}, {330, "9"}, {0, "E"}},
         QStringLiteral("9")},
    };
    for (const Case& c : cases) {
        Reader reader(MakeBytes(c.groups));
        CDxfAppid appid;
        ASSERT_EQ(appid.ReadDxfData(reader.file.get()), 1) << c.name;
        // Qt treats a null QString as equal to an empty one, so this holds for either form of a
        // missing owner.
        EXPECT_EQ(appid.GetOwnerHandleNumber(), c.owner) << c.name;
    }
}

TEST(DxfTableRecords, DimstyleTakesItsHandleFrom105AndA5AfterItsOwnGroupsAsDimblk)
{
    // Group 5 holds the handle in the other records here, but in this one the handle comes from
    // 105. ARROW arrives under 5 after the style's own groups have begun, and must not replace the
    // handle 27.
    Reader reader(MakeBytes({{0, "DIMSTYLE"},
                             {105, "27"},
                             {100, "AcDbSymbolTableRecord"},
                             {100, "AcDbDimStyleTableRecord"},
                             {2, "STANDARD"},
                             {70, "0"},
                             {3, "mm"},
                             {5, "ARROW"},
                             {41, "2.5"},
                             {277, "2"},
                             {0, "ENDTAB"}}));
    CDxfDimstyle style;
    ASSERT_EQ(style.ReadDxfData(reader.file.get()), 1);
    EXPECT_EQ(style.GetHandleNumber(), QStringLiteral("27"));
    EXPECT_EQ(style.GetDimString(3), QStringLiteral("mm"));
    EXPECT_EQ(style.GetDimString(5), QStringLiteral("ARROW"));
    // 2.5 has an exact binary form, so comparing with == is sound here.
    EXPECT_EQ(style.GetDimReal(41), 2.5);
    EXPECT_EQ(style.GetDimInt(277), 2);

    Writer writer;
    ASSERT_EQ(style.WriteDxfData(writer.file.get()), 1);
    const std::vector<int> codes = writer.Codes();
    // Guards the iterator range below, which needs at least seven codes.
    ASSERT_GE(codes.size(), 7u);
    // The handle goes back out under 105, so a later read finds it where this one did.
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 7), (std::vector<int>{0, 105, 100, 100, 2, 70, 3}));
    EXPECT_EQ(codes.back(), 288);   // 277 is kept but not written; 340 is empty
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 277), 0);
}

TEST(DxfTableRecords, LtypeDashItemsWriteBackInPairs)
{
    Reader reader(MakeBytes({{0, "LTYPE"},
                             {5, "14"},
                             {100, "AcDbSymbolTableRecord"},
                             {100, "AcDbLinetypeTableRecord"},
                             {2, "DASHED"},
                             {70, "0"},
                             {3, "__ __"},
                             {72, "65"},
                             {73, "3"},
                             {40, "1.5"},
                             {49, "1.0"},
                             {74, "0"},
                             {49, "-0.25"},
                             {74, "0"},
                             {49, "0.25"},
                             {74, "0"},
                             {0, "ENDTAB"}}));
    CDxfLtype ltype;
    ASSERT_EQ(ltype.ReadDxfData(reader.file.get()), 1);
    CArray<double> lengths;
    ASSERT_EQ(ltype.GetDashLength(lengths), 1);
    EXPECT_EQ(lengths.GetSize(), 3);
    Writer writer;
    ASSERT_EQ(ltype.WriteDxfData(writer.file.get()), 1);
    // Each 49 is followed directly by its 74, so the three dashes form pairs rather than a run of
    // lengths and then a run of types.
    EXPECT_EQ(writer.Codes(), (std::vector<int>{0, 5, 100, 100, 2, 70, 3, 72, 73, 40, 49, 74, 49, 74, 49, 74}));
    // Ten groups precede the dashes, so index 10 is the first length, 11 its type and 12 the
    // second length, which must keep its sign.
    EXPECT_EQ(writer.Written()[12].second, QStringLiteral("-0.2500000000000"));
}

TEST(DxfTableRecords, LtypeLengthsWithoutTypesWriteTypeZero)
{
    // R12 files give 49 groups without 74: writing must not run past the types.
    Reader reader(MakeBytes({{0, "LTYPE"}, {2, "DASHED"}, {72, "65"}, {73, "2"}, {49, "1.0"}, {49, "-1.0"},
                             {0, "ENDTAB"}}));
    CDxfLtype ltype;
    ASSERT_EQ(ltype.ReadDxfData(reader.file.get()), 1);
    Writer writer;
    ASSERT_EQ(ltype.WriteDxfData(writer.file.get()), 1);
    const Groups written = writer.Written();
    // Ten leading groups, as in the test above, plus two pairs of 49 and 74 make 14, although the
    // input has no 5, 100, 70, 3 or 40. The types therefore stand at 11 and 13.
    ASSERT_EQ(written.size(), 14u);
    EXPECT_EQ(written[11], std::make_pair(74, QStringLiteral("     0")));
    EXPECT_EQ(written[13], std::make_pair(74, QStringLiteral("     0")));
}

TEST(DxfTableRecords, StyleWithoutGroup41KeepsWidthFactorOne)
{
    Reader reader(MakeBytes({{0, "STYLE"}, {2, "Standard"}, {70, "0"}, {40, "0.0"}, {3, "txt"}, {0, "ENDTAB"}}));
    CDxfStyle style;
    ASSERT_EQ(style.ReadDxfData(reader.file.get()), 1);
    // No 41 arrives, so the 1.0 is the record's own default, and the 0.0 read under 40 must not
    // reach it.
    EXPECT_EQ(style.GetWidthCoefficient(), 1.0);
    EXPECT_EQ(style.GetFirstFont(), QStringLiteral("txt"));
}

TEST(DxfTableRecords, SetterMadeRecordsWriteTheirFixedGroups)
{
    struct Case {
        const char* name;
        // A factory returning the base pointer lets one loop run different record classes, each
        // row calling its own setter.
        std::function<std::unique_ptr<CDxfTabItem>()> make;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"block record has no 70",
         [] {
             auto r = std::make_unique<CDxfBlockRecord>();
             r->SetDxfBlockRecord("1A", "*Model_Space");
             return std::unique_ptr<CDxfTabItem>(std::move(r));
         },
         {0, 5, 100, 100, 2}},
        {"ucs without handle writes nothing",
         [] {
             auto r = std::make_unique<CDxfUcs>();
             // With an empty handle the write still returns 1 but emits nothing, so a result of 1
             // does not prove that the record reached the stream.
             r->SetDxfUcs(QString(), "U");
             return std::unique_ptr<CDxfTabItem>(std::move(r));
         },
         {}},
        {"layer",
         [] {
             auto r = std::make_unique<CDxfLayer>();
             r->SetDxfLayer("10", "0", 64, 8, "CONTINUOUS");
             return std::unique_ptr<CDxfTabItem>(std::move(r));
         },
         {0, 5, 100, 100, 2, 70, 62, 6}},
        {"style",
         [] {
             auto r = std::make_unique<CDxfStyle>();
             r->SetDxfStyle("11", "Standard", 0, 0.0, 1.0, 0.0, 0, 3.2, "TXT", "BIGFONT");
             return std::unique_ptr<CDxfTabItem>(std::move(r));
         },
         {0, 5, 100, 100, 2, 70, 40, 41, 50, 71, 42, 3, 4}},
    };
    for (const Case& c : cases) {
        Writer writer;
        // The temporary record lives until the end of the full expression, so it outlasts the
        // write.
        ASSERT_EQ(c.make()->WriteDxfData(writer.file.get()), 1) << c.name;
        EXPECT_EQ(writer.Codes(), c.codes) << c.name;
    }
}

TEST(DxfTableRecords, DefaultVportWritesZeroesInTheShortFormat)
{
    CDxfVport vport;
    vport.SetDxfVport("12", "*ACTIVE", 0);
    Writer writer;
    ASSERT_EQ(vport.WriteDxfData(writer.file.get()), 1);
    const Groups written = writer.Written();
    // The sum spells out the layout: six opening groups, then 12, 6 and 7 groups of reals, then
    // the last eight, 39 in all. The loop covers the reals, indexes 6 to 30.
    ASSERT_EQ(written.size(), 6u + 12 + 6 + 7 + 8);
    for (size_t i = 6; i < 6 + 12 + 6 + 7; ++i) {
        EXPECT_EQ(written[i].second, QStringLiteral("0.00000000000000")) << written[i].first;
    }
    // The first three-axis point starts at index 18, so its z, code 36, stands at 20: each point
    // is written whole before the next one begins.
    EXPECT_EQ(written[6 + 12].first, 16);
    EXPECT_EQ(written[6 + 12 + 2].first, 36);
}

TEST(DxfTableRecords, VportReadsItsPointsByCode)
{
    Reader reader(MakeBytes({{0, "VPORT"}, {2, "*ACTIVE"}, {12, "210.0"}, {22, "148.5"}, {16, "0"}, {26, "0"},
                             {36, "1"}, {41, "1.33"}, {72, "100"}, {0, "ENDTAB"}}));
    CDxfVport vport;
    ASSERT_EQ(vport.ReadDxfData(reader.file.get()), 1);
    // Points are asked for by the code of their x: 12 brings the y from 22, and 16 brings 26 and
    // 36.
    EXPECT_EQ(vport.GetVportPoint(12), CDPoint(210.0, 148.5));
    EXPECT_EQ(vport.GetVportTriPoint(16), CTriDPoint(0, 0, 1));
    EXPECT_EQ(vport.GetVportReal(41), 1.33);
    EXPECT_EQ(vport.GetVportInt(72), 100);
    CDxfVport copy;
    // The cast hands the record over as its base type, so the comparison covers a copy made
    // through that type.
    copy.Copy(static_cast<const CDxfTabItem&>(vport));
    EXPECT_TRUE(copy == vport);
}

TEST(DxfTableRecords, TableHeaderKeepsTheLastSubclassMarker)
{
    Reader reader(MakeBytes({{0, "TABLE"}, {2, "DIMSTYLE"}, {5, "A"}, {330, "0"}, {100, "AcDbSymbolTable"},
                             {70, "1"}, {100, "AcDbDimStyleTable"}, {71, "1"}, {0, "DIMSTYLE"}}));
    CDxfTables table;
    ASSERT_EQ(table.ReadDxfData(reader.file.get()), 1);
    EXPECT_EQ(table.GetTablesType(), QStringLiteral("DIMSTYLE"));
    // Group 100 occurs twice and the later value replaces the earlier one.
    EXPECT_EQ(table.GetSubClassMarker(), QStringLiteral("AcDbDimStyleTable"));
    EXPECT_EQ(table.GetItemMaxNumber(), 1);
    Writer writer;
    ASSERT_EQ(table.WriteDxfData(writer.file.get()), 1);
    // The output begins at 2, so the TABLE keyword has to come from elsewhere. Only one 100 is
    // written, and the 330 and 71 that were read do not come back.
    EXPECT_EQ(writer.Codes(), (std::vector<int>{2, 5, 100, 70}));
}

TEST(DxfTableRecords, EndOfFileInsideARecordShowsTheReadError)
{
    // The recorder has to exist before the read, since the message is shown during it.
    MessageRecorder recorder;
    Reader reader(MakeBytes({{0, "LAYER"}, {2, "A"}, {62, "1"}}));
    CDxfLayer layer;
    EXPECT_EQ(layer.ReadDxfData(reader.file.get()), 0);
    // Three groups of two lines each make six lines, which is the line number the message gives.
    EXPECT_EQ(recorder.Texts(),
              QStringList(QStringLiteral("読込エラー： 6 行でエラーが発生しました.\n処理を中止します.")));
}
