/*
 * Exercises the process-wide tables for colours, pen types, pen widths, fonts, layers and groups,
 * reached through CDrawCode::c_pCode. Adding an entry returns its code, counted up from 1, while 0
 * stands for a refused addition or a name that was not found. Low codes in some tables are fixed
 * and refuse change or removal; later ones can be edited, and a removal shifts the codes behind
 * it. The fixture pairs a guard over the tables with a message recorder, which lets a test tell a
 * silent refusal from one that warns the user.
 */
#include "figures/codes/CDrawCode.h"

#include "figures/codes/CodeTablesGuard.h"
#include "platform/MessageRecorder.h"
#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace archive_bytes;

namespace {

// Every test starts from empty process-wide tables and leaves them as it found them.
class CDrawCodeTest : public ::testing::Test {
protected:
    CDrawCode& Code() { return *CDrawCode::c_pCode; }

    // Needs an empty colour table, since the codes must come back as 1 to count. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void AddColors(UINT count)
    {
        for (UINT i = 1; i <= count; ++i) {
            ASSERT_EQ(Code().AddColorData(Color(i)), i);
        }
    }
    // The red component repeats the number in the names, so a record can be matched to the code it
    // was first given.
    static CDrawColor Color(UINT n)
    {
        return CDrawColor(QStringLiteral("c%1").arg(n), QStringLiteral("色%1").arg(n), n, 0, 0);
    }
    // A code that is not found puts an empty string in its place, so the name for a code stays at
    // index code - 1.
    std::vector<QString> ColorNamesByCode(UINT count)
    {
        std::vector<QString> names;
        for (UINT code = 1; code <= count; ++code) {
            CDrawColor color;
            names.push_back(Code().SearchColorData(code, color) ? color.ColorName() : QString());
        }
        return names;
    }

    CodeTablesGuard m_guard;
    MessageRecorder m_messages;
};

}  // namespace

TEST_F(CDrawCodeTest, ColourAdditionNumbersOnUntilTheLimit)
{
    AddColors(16);
    EXPECT_EQ(Code().AddColorData(Color(17)), 17u);
    for (UINT n = 18; n <= 256; ++n) {
        ASSERT_EQ(Code().AddColorData(Color(n)), n);
    }
    // Colour 257 is refused with code 0, and the recorder confirms that reaching the limit raises
    // no message.
    EXPECT_EQ(Code().AddColorData(Color(257)), 0u);
    EXPECT_TRUE(m_messages.Requests().isEmpty());
}

TEST_F(CDrawCodeTest, DuplicateNeedsBothColourNames)
{
    AddColors(3);
    // Both names match entry 2, so the different components do not make this colour new. Changing
    // just the shown name, as in the next call, is enough to get code 4.
    EXPECT_EQ(Code().AddColorData(CDrawColor(QStringLiteral("c2"), QStringLiteral("色2"), 9, 9, 9)), 0u);
    EXPECT_EQ(Code().AddColorData(CDrawColor(QStringLiteral("c2"), QStringLiteral("別名"), 9, 9, 9)), 4u);
}

TEST_F(CDrawCodeTest, OtherTablesStopAtTheirLimits)
{
    CPitchArray pitches;
    pitches.Add(1.0);
    for (UINT n = 1; n <= 32; ++n) {
        const CDrawPenType penType(QStringLiteral("t%1").arg(n), QStringLiteral("線%1").arg(n), 1, pitches);
        ASSERT_EQ(Code().AddPnTypData(penType), n);
    }
    EXPECT_EQ(Code().AddPnTypData(CDrawPenType(QStringLiteral("t33"), QStringLiteral("線33"), 1, pitches)), 0u);
    for (UINT n = 1; n <= 16; ++n) {
        ASSERT_EQ(Code().AddPnWdtData(CDrawPenWidth(QStringLiteral("%1mm").arg(n), n)), n);
    }
    EXPECT_EQ(Code().AddPnWdtData(CDrawPenWidth(QStringLiteral("17mm"), 17)), 0u);
    CUIntArray charsets;
    charsets.Add(128);
    for (UINT n = 1; n <= 1024; ++n) {
        ASSERT_EQ(Code().AddFontsData(CDrawFont(QStringLiteral("F%1").arg(n), charsets, 128)), n);
    }
    EXPECT_EQ(Code().AddFontsData(CDrawFont(QStringLiteral("F1025"), charsets, 128)), 0u);
    // The table already holds 1024 fonts here, so this repeated face would be refused for lack of
    // room as well.
    EXPECT_EQ(Code().AddFontsData(CDrawFont(QStringLiteral("F1"), charsets, 128)), 0u);
}

TEST_F(CDrawCodeTest, RemovalRenumbersTheLaterCodes)
{
    AddColors(20);
    // Taking out 17 moves entries 18, 19 and 20 down to codes 17, 18 and 19. A code above the
    // removed one therefore means another colour afterwards, and code 20 no longer exists.
    EXPECT_TRUE(Code().RemoveColorData(17));
    std::vector<QString> expected;
    for (UINT n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20}) {
        expected.push_back(QStringLiteral("c%1").arg(n));
    }
    EXPECT_EQ(ColorNamesByCode(19), expected);
    CDrawColor absent;
    EXPECT_FALSE(Code().SearchColorData(20, absent));
}

TEST_F(CDrawCodeTest, FixedAndAbsentCodesAreNotRemoved)
{
    AddColors(20);
    // Code 5 is present but fixed, and 21 lies past the 20 entries. The pen width and font tables
    // are empty in this test. None of these refusals raises a message, unlike a refused change.
    EXPECT_FALSE(Code().RemoveColorData(5));
    EXPECT_FALSE(Code().RemoveColorData(21));
    EXPECT_FALSE(Code().RemovePnWdtData(10));
    EXPECT_FALSE(Code().RemoveFontsData(1));
    EXPECT_EQ(ColorNamesByCode(20).back(), QStringLiteral("c20"));
    EXPECT_TRUE(m_messages.Requests().isEmpty());
}

TEST_F(CDrawCodeTest, FixedCodesRefuseChangeWithAWarning)
{
    AddColors(17);
    struct Case {
        // The lambdas below capture nothing, so they convert to this plain function pointer. The
        // first can call Color because that helper is static.
        BOOL (*change)(CDrawCode&);
        const char16_t* text;
    };
    // Only colours were added, so pen type 16 and pen width 10 have no entry here. The warning
    // appears all the same, which shows that it depends on the code number and not on a stored
    // record.
    const Case cases[] = {
        {[](CDrawCode& code) { return code.ChangeColorData(3, Color(99)); }, u"既定義色は変更出来ません。"},
        {[](CDrawCode& code) { return code.ChangePnTypData(16, CDrawPenType()); },
         u"既定義線種は変更出来ません。"},
        {[](CDrawCode& code) {
             return code.ChangePnWdtData(10, CDrawPenWidth(QStringLiteral("x"), 1.0));
         },
         u"既定義線幅は変更出来ません。"},
    };
    for (const Case& c : cases) {
        // Without clearing, requests from the previous case would add up and the count of one
        // would fail.
        m_messages.Clear();
        EXPECT_FALSE(c.change(Code()));
        ASSERT_EQ(m_messages.Requests().size(), 1);
        EXPECT_EQ(m_messages.Requests()[0].text, QString::fromUtf16(c.text));
        EXPECT_EQ(m_messages.Requests()[0].icon, Messages::Icon::Warning);
        EXPECT_EQ(m_messages.Requests()[0].buttons, Messages::Buttons::Ok);
    }
    CDrawColor stored;
    ASSERT_TRUE(Code().SearchColorData(3, stored));
    EXPECT_EQ(stored.ColorName(), QStringLiteral("c3"));
}

TEST_F(CDrawCodeTest, ChangeStoresOnlyWhatTheTableCountsAsNew)
{
    AddColors(17);
    // Both names equal those already stored under 17, so the entry counts as a duplicate of itself
    // and the new components are dropped: red stays 17.
    EXPECT_FALSE(Code().ChangeColorData(17, CDrawColor(QStringLiteral("c17"), QStringLiteral("色17"), 1, 2, 3)));
    CDrawColor stored;
    Code().SearchColorData(17, stored);
    EXPECT_EQ(stored.ColorRed(), 17u);
    EXPECT_TRUE(Code().ChangeColorData(17, CDrawColor(QStringLiteral("c17"), QStringLiteral("新色"), 1, 2, 3)));
    // There is no entry 18 to change; a change does not add one.
    EXPECT_FALSE(Code().ChangeColorData(18, Color(18)));

    CPitchArray pitches;
    pitches.Add(2.0);
    for (UINT n = 1; n <= 17; ++n) {
        Code().AddPnTypData(CDrawPenType(QStringLiteral("t%1").arg(n), QStringLiteral("線%1").arg(n), 1, pitches));
    }
    // Unlike the colour above, a pen type is accepted here with both names unchanged.
    EXPECT_TRUE(Code().ChangePnTypData(17, CDrawPenType(QStringLiteral("t17"), QStringLiteral("線17"), 1, pitches)));

    for (UINT n = 1; n <= 11; ++n) {
        Code().AddPnWdtData(CDrawPenWidth(QStringLiteral("%1mm").arg(n), n));
    }
    // The width differs (5.0 against 11), but the name is already taken and the change is refused.
    // A new name with the same 5.0 goes through, so the name decides.
    EXPECT_FALSE(Code().ChangePnWdtData(11, CDrawPenWidth(QStringLiteral("11mm"), 5.0)));
    EXPECT_TRUE(Code().ChangePnWdtData(11, CDrawPenWidth(QStringLiteral("new"), 5.0)));
    EXPECT_EQ(Code().SearchPnWdtCode(QStringLiteral("new")), 11u);
}

TEST_F(CDrawCodeTest, FontChangeChoosesTheCharsetAnew)
{
    CUIntArray japanese;
    japanese.Add(0);
    japanese.Add(128);
    Code().AddFontsData(CDrawFont(QStringLiteral("A"), japanese, 0));
    // The same face with another character set is not a new font, so nothing is changed.
    EXPECT_FALSE(Code().ChangeFontsData(1, CDrawFont(QStringLiteral("A"), japanese, 128)));

    // Read from a file: charset 222, which its map does not offer.
    CDrawFont fromFile;
    // The record holds the face, the chosen set 222, and a map of two pairs, 0 and 128, each
    // followed by its display name.
    Load(Str(QStringLiteral("B")) + U32(222) + Count16(2) + U32(0) + Str(QStringLiteral("欧文")) + U32(128) +
             Str(QStringLiteral("日本語")),
         fromFile);
    ASSERT_EQ(fromFile.FontCharset(), 222u);
    // Face B is new, so the change is stored, but 222 is not carried over: the choice is made
    // again from the offered 0 and 128, and 128 wins.
    EXPECT_TRUE(Code().ChangeFontsData(1, fromFile));
    CDrawFont stored;
    ASSERT_TRUE(Code().SearchFontsData(1, stored));
    EXPECT_EQ(stored.FontCharset(), 128u);
    EXPECT_EQ(Code().SearchFontsCode(QStringLiteral("B")), 1u);
}

TEST_F(CDrawCodeTest, LookupByNameUsesTheShownNames)
{
    Code().AddColorData(CDrawColor(QStringLiteral("black"), QStringLiteral("黒"), 0, 0, 0));
    Code().AddColorData(CDrawColor(QStringLiteral("red"), QStringLiteral("赤"), 255, 0, 0));
    EXPECT_EQ(Code().SearchColorCode(QStringLiteral("赤")), 2u);
    // "red" is the first name of entry 2, and the lookup compares the second name only, so it
    // finds nothing.
    EXPECT_EQ(Code().SearchColorCode(QStringLiteral("red")), 0u);
    EXPECT_EQ(Code().SearchLayerCode(QStringLiteral("レイヤ1")), 0u);
}

// Codes 1 and 18 share a bucket; the later insertion comes first in map order.
TEST_F(CDrawCodeTest, LookupByNameReturnsTheFirstMatchInMapOrder)
{
    AddColors(17);
    // The first name differs, so the repeated shown name 色1 is allowed in. The lookup then returns
    // 18 and not the lowest matching code, 1.
    Code().AddColorData(CDrawColor(QStringLiteral("other"), QStringLiteral("色1"), 0, 0, 0));
    EXPECT_EQ(Code().SearchColorCode(QStringLiteral("色1")), 18u);
}

TEST_F(CDrawCodeTest, InitialisedLayersAndGroup)
{
    Code().InitializeLayerTable();
    Code().InitializeGroupTable();
    EXPECT_EQ(Code().SearchLayerCode(QStringLiteral("レイヤ256")), 256u);
    EXPECT_EQ(Code().SearchLayerCode(QStringLiteral("レイヤ257")), 0u);
    CDrawLayer layer;
    ASSERT_TRUE(Code().SearchLayerData(37, layer));
    EXPECT_TRUE(layer == CDrawLayer(QStringLiteral("レイヤ37"), TRUE, FALSE, 100.0));
    // Writing back an identical layer is refused because it equals the stored one. Code 300 has no
    // entry. Once the scale is 50 the layer differs and the change is accepted.
    EXPECT_FALSE(Code().ChangeLayerData(37, layer));
    EXPECT_FALSE(Code().ChangeLayerData(300, layer));
    layer.ChangeLayerScale(50.0);
    EXPECT_TRUE(Code().ChangeLayerData(37, layer));

    CDrawGroupMap groups;
    ASSERT_TRUE(Code().GroupTable(groups));
    ASSERT_EQ(groups.GetCount(), 1);
    CUIntArray layers;
    layers.Add(1);
    // The initial group has no member groups, contains layer code 1, and is shown and unlocked.
    EXPECT_TRUE(groups[1] == CDrawGroup(QStringLiteral("グループ1"), CUIntArray(), layers, TRUE, FALSE));
}

TEST_F(CDrawCodeTest, EmptyTableLeavesTheCallersMapAlone)
{
    CDrawLayerMap layers;
    // Key 5 also exists in the initialised table. The failed read must keep "mine", and the later
    // successful one must replace it with レイヤ5.
    layers[5] = CDrawLayer(QStringLiteral("mine"), TRUE, FALSE, 1.0);
    EXPECT_FALSE(Code().LayerTable(layers));
    EXPECT_EQ(layers.GetCount(), 1);
    Code().InitializeLayerTable();
    EXPECT_TRUE(Code().LayerTable(layers));
    EXPECT_EQ(layers.GetCount(), 256);
    EXPECT_EQ(layers[5].LayerName(), QStringLiteral("レイヤ5"));
}

TEST_F(CDrawCodeTest, TableOfSeventeenIsArchivedInBucketOrder)
{
    AddColors(17);
    CDrawColorMap table;
    ASSERT_TRUE(Code().ColorTable(table));
    QByteArray bytes = Store(table);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    // The archived map is a count followed by key and record pairs, so the loop reads a key and
    // then lets the colour read itself.
    ASSERT_EQ(ar.ReadCount(), 17u);
    std::vector<UINT> keys;
    for (int i = 0; i < 17; ++i) {
        UINT key = 0;
        CDrawColor color;
        ar >> key;
        color.Serialize(ar);
        // Color(n) stores n as red, so this shows that each key is still paired with its own
        // record.
        EXPECT_EQ(color.ColorRed(), key);
        keys.push_back(key);
    }
    // The order follows the buckets and not the codes: key * 11 mod 17 rises along the list, from
    // 0 for key 17 and 1 for key 14 (154 mod 17) to 16 for key 3.
    const std::vector<UINT> expected = {17, 14, 11, 8, 5, 2, 16, 13, 10, 7, 4, 1, 15, 12, 9, 6, 3};
    EXPECT_EQ(keys, expected);
}

TEST_F(CDrawCodeTest, PrivateInstanceLeavesTheProcessWideOneInPlace)
{
    CDrawCode* processWide = CDrawCode::c_pCode;
    {
        CDrawCode privateCode(2);
        privateCode.InitializeLayerTable();
        // The pointer is checked here after construction and again after the block, when the
        // private instance has been destroyed. The 256 layers went into that instance alone.
        EXPECT_EQ(CDrawCode::c_pCode, processWide);
    }
    EXPECT_EQ(CDrawCode::c_pCode, processWide);
    EXPECT_TRUE(Code().IsEmptyLayerTable());
}

TEST(CodeTablesGuard, RestoresTheTablesItFound)
{
    CDrawCode& code = *CDrawCode::c_pCode;
    // This test has no fixture, so the outer guard keeps its own changes from reaching other
    // tests.
    CodeTablesGuard outer;
    code.InitializeLayerTable();
    {
        CodeTablesGuard inner;
        EXPECT_TRUE(code.IsEmptyLayerTable());
        code.AddColorData(CDrawColor(QStringLiteral("red"), QStringLiteral("赤"), 255, 0, 0));
    }
    // Leaving the block drops the colour added under the inner guard and brings back the layers
    // that were filled in before it.
    EXPECT_TRUE(code.IsEmptyColorTable());
    EXPECT_EQ(code.SearchLayerCode(QStringLiteral("レイヤ9")), 9u);
}
