/*
 * Checks the tables a document holds for itself: groups, layers, pen types and colours, and how
 * they relate to the process-wide table behind CDrawCode::c_pCode. A test usually takes a copy of
 * a record with a Search call, alters it and hands it back with a Change call; altering the copy
 * alone has no effect. Layer changes stay in the document until UpdateLayerData writes them to the
 * shared table. Codes start at 1, and 0 stands for "not found" or "not added".
 */
#include "tests/plankeep/document/DocumentTestSupport.h"

namespace {

// Makes a group of a single layer. Differing names keep such groups unequal, which matters because
// AddGroupData returns the existing code for an equal group.
CDrawGroup NamedGroup(const QString& name, UINT layer)
{
    CUIntArray layers;
    layers.Add(layer);
    return CDrawGroup(name, CUIntArray(), layers, TRUE, FALSE);
}

}  // namespace

TEST_F(DocumentTest, DefaultGroupsCoverSixteenLayersEach)
{
    const CVrdDoc doc;
    CDrawGroup group;
    ASSERT_TRUE(doc.SearchGroupData(3, group));
    EXPECT_EQ(group.GroupName(), QStringLiteral("グループ3"));
    CUIntArray layers;
    ASSERT_TRUE(group.GroupElement(layers));
    ASSERT_EQ(layers.GetSize(), 16);
    // Group n covers layers (n - 1) x 16 + 1 to n x 16, so group 3 runs from 33 to 48, and the 16
    // groups together reach layer 256.
    EXPECT_EQ(layers[0], 33u);
    EXPECT_EQ(layers[15], 48u);
    EXPECT_EQ(doc.GroupTable().GetCount(), 16);
}

TEST_F(DocumentTest, RemovingAGroupRenumbersTheGroupsAbove)
{
    CVrdDoc doc;
    CDrawGroupMap groups;
    for (UINT code = 1; code <= 5; ++code) {
        groups[code] = NamedGroup(QStringLiteral("g%1").arg(code), code);
    }
    // Group 5 contains group 4, which moves down to 3 with it.
    groups[5].AddInGroupCode(4);
    doc.SetGroupTable(groups);

    // With code 2 gone, 3, 4 and 5 move down to 2, 3 and 4, so the codes stay without a gap.
    // Removing the absent code 9 is refused and moves nothing.
    ASSERT_TRUE(doc.RemoveGroupData(2));
    EXPECT_FALSE(doc.RemoveGroupData(9));
    ASSERT_EQ(doc.GroupTable().GetCount(), 4);
    const char* expected[] = {"g1", "g3", "g4", "g5"};
    for (UINT code = 1; code <= 4; ++code) {
        CDrawGroup group;
        ASSERT_TRUE(doc.SearchGroupData(code, group));
        EXPECT_EQ(group.GroupName(), QString::fromLatin1(expected[code - 1]));
    }
    CDrawGroup moved;
    doc.SearchGroupData(4, moved);
    CUIntArray inGroups;
    ASSERT_TRUE(moved.GroupInGroup(inGroups));
    // The group once coded 5 is now 4, and its reference to group 4 has become 3. Without that
    // renumbering it would name itself.
    EXPECT_EQ(inGroups[0], 3u);
}

TEST_F(DocumentTest, AddingAGroupReusesAnEqualOneAndStopsAt256)
{
    CVrdDoc doc;
    CDrawGroup seventh;
    ASSERT_TRUE(doc.SearchGroupData(7, seventh));
    // The equal group is found under 7 and nothing is added; a new one gets 17, the first code
    // after the 16 defaults.
    EXPECT_EQ(doc.AddGroupData(seventh), 7u);
    EXPECT_EQ(doc.GroupTable().GetCount(), 16);
    EXPECT_EQ(doc.AddGroupData(NamedGroup(QStringLiteral("新"), 1)), 17u);

    CDrawGroupMap full;
    for (UINT code = 1; code <= 256; ++code) {
        full[code] = NamedGroup(QStringLiteral("g%1").arg(code), 1);
    }
    doc.SetGroupTable(full);
    // All 256 codes are in use and no equal group exists, so the result is 0.
    EXPECT_EQ(doc.AddGroupData(NamedGroup(QStringLiteral("もう一つ"), 1)), 0u);
}

TEST_F(DocumentTest, TableChangesNeedADifferentRecordOfAnExistingCode)
{
    CVrdDoc doc;
    CDrawLayer layer;
    ASSERT_TRUE(doc.SearchLayerData(2, layer));
    // Handing back an identical record counts as no change and gives FALSE, the same answer as for
    // the unknown code 999.
    EXPECT_FALSE(doc.ChangeLayerData(2, layer));
    layer.RenameLayer(QStringLiteral("通り芯"));
    EXPECT_TRUE(doc.ChangeLayerData(2, layer));
    EXPECT_FALSE(doc.ChangeLayerData(999, layer));
    EXPECT_EQ(doc.SearchLayerCode(QStringLiteral("通り芯")), 2u);
    EXPECT_EQ(doc.SearchLayerCode(QStringLiteral("レイヤ3")), 3u);
    // The name lookup does not treat hiragana and katakana as equal.
    EXPECT_EQ(doc.SearchLayerCode(QStringLiteral("れいや3")), 0u);
    // The process-wide table is not touched.
    CDrawLayer shared;
    CDrawCode::c_pCode->SearchLayerData(2, shared);
    EXPECT_EQ(shared.LayerName(), QStringLiteral("レイヤ2"));
}

TEST_F(DocumentTest, DocumentPenTypesAreOfferedToTheSharedTable)
{
    const CVrdDoc doc;
    const CDrawPenType* dashed = doc.PenTypeTable().PLookup(17);
    ASSERT_NE(dashed, nullptr);
    EXPECT_EQ(dashed->PenTypeShowName(), QStringLiteral("破線２"));
    const CDrawPenType* last = doc.PenTypeTable().PLookup(30);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->PenSegment(), 10u);
    // The shared table numbers pen types in its own way: this one is found there under 14, while
    // the document codes read above are 17 and 30.
    EXPECT_EQ(CDrawCode::c_pCode->SearchPnTypCode(QStringLiteral("三点二短鎖線２")), 14u);
}

TEST_F(DocumentTest, PenTypeChangesOnlyTheDocumentCodes)
{
    CVrdDoc doc;
    CDrawPenType changed = *doc.PenTypeTable().PLookup(18);
    changed.RenamePenTypeShow(QStringLiteral("変更"));
    // 16 and 31 lie just outside the document's own pen types and are refused without a message.
    EXPECT_FALSE(doc.ChangePnTypData(16, changed));
    EXPECT_FALSE(doc.ChangePnTypData(31, changed));
    EXPECT_TRUE(doc.ChangePnTypData(18, changed));
    EXPECT_EQ(doc.PenTypeTable().PLookup(18)->PenTypeShowName(), QStringLiteral("変更"));
    EXPECT_TRUE(m_messages.Requests().isEmpty());
}

struct LayerScaleCase {
    UINT layerCode;
    double layerScale;
    int drawScale;
};

class LayerScaleTest : public DocumentTest, public ::testing::WithParamInterface<LayerScaleCase> {};

TEST_P(LayerScaleTest, CurrentLayerSetsTheDrawingScale)
{
    const LayerScaleCase& c = GetParam();
    CVrdDoc doc;
    CDrawLayer layer;
    // Layer 400 is not in the table, so its case skips this block and the scale in its row is not
    // used.
    if (doc.SearchLayerData(c.layerCode, layer)) {
        layer.ChangeLayerScale(c.layerScale);
        doc.ChangeLayerData(c.layerCode, layer);
    }
    doc.SetLayerCode(c.layerCode);
    EXPECT_EQ(doc.LayerCode(), c.layerCode);
    // The drawing scale is a whole number rounded to the nearest: 49.5 and 50.49 both give 50. An
    // unknown layer is still accepted as current and gives a scale of 1.
    EXPECT_EQ(doc.DrawScale(), c.drawScale);
}

INSTANTIATE_TEST_SUITE_P(Scales, LayerScaleTest,
                         ::testing::Values(LayerScaleCase{5, 49.5, 50}, LayerScaleCase{5, 50.49, 50},
                                           LayerScaleCase{5, 200.0, 200}, LayerScaleCase{400, 0.0, 1}));

TEST_F(DocumentTest, FixedTableOperationsReportWithoutChanging)
{
    CVrdDoc doc;
    // Adding and removing both answer TRUE, yet the table keeps its 256 layers, so the result does
    // not mean that anything changed.
    EXPECT_TRUE(doc.AddLayerData(CDrawLayer()));
    EXPECT_TRUE(doc.RemoveLayerData(3));
    EXPECT_EQ(doc.LayerTable().GetCount(), 256);
    EXPECT_FALSE(doc.ChangeColorData(20, CDrawColor()));
    EXPECT_FALSE(doc.UpdateColorData());
    EXPECT_FALSE(doc.UpdatePnWdtData());
}

TEST_F(DocumentTest, LayersAreWrittenBackIntoTheSharedTable)
{
    CVrdDoc doc;
    CDrawLayer layer;
    doc.SearchLayerData(4, layer);
    layer.RenameLayer(QStringLiteral("設備"));
    doc.ChangeLayerData(4, layer);
    EXPECT_TRUE(doc.UpdateLayerData());
    CDrawLayer shared;
    CDrawCode::c_pCode->SearchLayerData(4, shared);
    EXPECT_EQ(shared.LayerName(), QStringLiteral("設備"));
}

TEST_F(DocumentTest, CurrentCodeNamesComeFromTheTables)
{
    CVrdDoc doc;
    QString name = QStringLiteral("old");
    EXPECT_TRUE(doc.GetCurrentLayCode(name));
    EXPECT_EQ(name, QStringLiteral("レイヤ1"));
    doc.SetLayerCode(999);
    EXPECT_FALSE(doc.GetCurrentLayCode(name));
    // A failed lookup empties the string, so the name from the earlier call cannot be mistaken for
    // the current one.
    EXPECT_TRUE(name.isEmpty());
    // Pen-type names are those of the process-wide table.
    doc.SetPnTypCode(CDrawCode::c_pCode->SearchPnTypCode(QStringLiteral("破線２")));
    EXPECT_TRUE(doc.GetCurrentTypCode(name));
    EXPECT_EQ(name, QStringLiteral("破線２"));
}
