#include "tests/plankeep/document/DocumentTestSupport.h"

#include <vector>

namespace {

std::vector<UINT> SelectedIds(const CVrdDoc& doc)
{
    CUIntArray ids;
    doc.SelectDataIDArray(ids);
    return std::vector<UINT>(ids.GetData(), ids.GetData() + ids.GetSize());
}

}  // namespace

TEST_F(DocumentTest, SelectionComesBackInHashOrder)
{
    CVrdDoc doc;
    for (UINT id = 1; id <= 17; ++id) {
        EXPECT_TRUE(doc.SetSelectDataID(id));
    }
    const std::vector<UINT> expected{17, 14, 11, 8, 5, 2, 16, 13, 10, 7, 4, 1, 15, 12, 9, 6, 3};
    EXPECT_EQ(SelectedIds(doc), expected);
    EXPECT_EQ(doc.SelectDataNumber(), 17);
}

TEST_F(DocumentTest, SelectFlagFollowsTheSet)
{
    CVrdDoc doc;
    const UINT id = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    EXPECT_TRUE(doc.SetSelectDataID(id));
    EXPECT_FALSE(doc.SetSelectDataID(id));
    EXPECT_EQ(doc.GetDrawData(id)->IsDataSelect(), 1);
    EXPECT_TRUE(doc.DelSelectDataID(id));
    EXPECT_FALSE(doc.DelSelectDataID(id));
    EXPECT_EQ(doc.GetDrawData(id)->IsDataSelect(), 0);
    // An ID that names nothing is still counted.
    EXPECT_TRUE(doc.SetSelectDataID(500));
    EXPECT_EQ(doc.SelectDataNumber(), 1);
    EXPECT_TRUE(doc.RefreshDataIDArray());
    EXPECT_FALSE(doc.RefreshDataIDArray());
}

TEST_F(DocumentTest, EmptySelectionLeavesTheCallersContainers)
{
    CVrdDoc doc;
    doc.AddDrawData(MakeLine(0, 0, 10, 0));
    CUIntArray ids;
    ids.Add(77);
    EXPECT_FALSE(doc.SelectDataIDArray(ids));
    ASSERT_EQ(ids.GetSize(), 1);
    CFigureDataPtrMap copies;
    auto* earlier = new CDSline(MakeLine(1, 1, 2, 2));
    copies[9] = earlier;
    EXPECT_FALSE(doc.SelectedData(copies));
    EXPECT_EQ(copies[9], earlier);
    delete earlier;
}

TEST_F(DocumentTest, SelectedDataHandsOutCopiesOfTheirOwnClass)
{
    CVrdDoc doc;
    const UINT line = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    const UINT circle = doc.AddDrawData(CDCircle(0, 0, 5, 1, 1, 1, 1, 0));
    doc.SetSelectDataID(line);
    doc.SetSelectDataID(circle);
    doc.SetSelectDataID(1000);
    CFigureDataPtrMap copies;
    copies[9] = new CDSline(MakeLine(1, 1, 2, 2));
    ASSERT_TRUE(doc.SelectedData(copies));
    ASSERT_EQ(copies.GetCount(), 2);
    EXPECT_NE(dynamic_cast<CDSline*>(*copies.PLookup(line)), nullptr);
    EXPECT_NE(dynamic_cast<CDCircle*>(*copies.PLookup(circle)), nullptr);
    copies.ForEach([](UINT, CFigureData* copy) { delete copy; });
}

TEST_F(DocumentTest, SelectOneDataNeedsExactlyOneOfTheKind)
{
    CVrdDoc doc;
    const UINT line = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    UINT id = 0;
    CDCircle circle;
    // No circle stored: the ID is not even written.
    doc.SetSelectDataID(line);
    EXPECT_FALSE(doc.SelectOneData(id, circle));
    EXPECT_EQ(id, 0u);
    doc.AddDrawData(CDCircle(0, 0, 5, 1, 1, 1, 1, 0));
    EXPECT_FALSE(doc.SelectOneData(id, circle));
    EXPECT_EQ(id, line);
    CDSline one;
    id = 0;
    EXPECT_TRUE(doc.SelectOneData(id, one));
    EXPECT_EQ(id, line);
    EXPECT_DOUBLE_EQ(one.EndPtX(), 10.0);
    doc.SetSelectDataID(999);
    EXPECT_FALSE(doc.SelectOneData(id, one));
}

TEST_F(DocumentTest, SelectTwoDataNeedsExactlyTwo)
{
    CVrdDoc doc;
    UINT first = 0;
    UINT second = 0;
    doc.SetSelectDataID(2);
    EXPECT_FALSE(doc.SelectTwoData(first, second));
    doc.SetSelectDataID(1);
    ASSERT_TRUE(doc.SelectTwoData(first, second));
    EXPECT_EQ(first, 2u);   // bucket 5 before bucket 11
    EXPECT_EQ(second, 1u);
    doc.SetSelectDataID(3);
    first = second = 0;
    EXPECT_FALSE(doc.SelectTwoData(first, second));
    EXPECT_EQ(first + second, 0u);
}
