#include "tests/plankeep/document/DocumentTestSupport.h"

namespace {

void SetLayerScale(CVrdDoc& doc, UINT code, double scale)
{
    CDrawLayer layer;
    doc.SearchLayerData(code, layer);
    layer.ChangeLayerScale(scale);
    doc.ChangeLayerData(code, layer);
}

}  // namespace

TEST_F(DocumentTest, QueryOnAnEmptyStoreLeavesTheOutput)
{
    const CVrdDoc doc;
    ElementMap<CDSline> out;
    out[3] = MakeLine(0, 0, 1, 1);
    EXPECT_FALSE(doc.GetDrawDataMap(out));
    EXPECT_FALSE(doc.GetDrawDataMap(CDPoint(0, 0), out));
    EXPECT_EQ(out.GetCount(), 1);
}

TEST_F(DocumentTest, QueryWithoutAreaCopiesTheWholeStore)
{
    CVrdDoc doc;
    for (int i = 0; i < 3; ++i) {
        doc.AddDrawData(MakeLine(0, i, 10, i));
    }
    ElementMap<CDSline> out;
    out[99] = MakeLine(0, 0, 1, 1);
    ASSERT_TRUE(doc.GetDrawDataMap(out));
    EXPECT_EQ(out.GetCount(), 3);
    EXPECT_FALSE(out.Contains(99));
}

TEST_F(DocumentTest, AreaQueryScalesRectanglesByTheLayer)
{
    CVrdDoc doc;
    SetLayerScale(doc, 2, 50.0);
    // On a layer of scale 50 at 1/100, (10..12) is looked for at (20..24).
    const UINT scaled = doc.AddDrawData(MakeLine(10, 10, 12, 12, 2));
    const UINT plain = doc.AddDrawData(MakeLine(10, 10, 12, 12, 1));
    ElementMap<CDSline> out;
    const CDRect far(19, 19, 30, 30);
    ASSERT_TRUE(doc.GetDrawDataMap(out, &far));
    EXPECT_TRUE(out.Contains(scaled));
    EXPECT_FALSE(out.Contains(plain));
    const CDRect near(0, 0, 11, 11);
    ASSERT_TRUE(doc.GetDrawDataMap(out, &near));
    EXPECT_FALSE(out.Contains(scaled));
    EXPECT_TRUE(out.Contains(plain));
}

struct PointCase {
    double x;
    double layerScale;
    bool found;
};

class PointQueryTest : public DocumentTest, public ::testing::WithParamInterface<PointCase> {};

// At 1/100 the margin around a line's rectangle is 500 drawing units.
TEST_P(PointQueryTest, PointQueryGrowsLineRectanglesByTheMargin)
{
    const PointCase& c = GetParam();
    CVrdDoc doc;
    SetLayerScale(doc, 1, c.layerScale);
    doc.AddDrawData(MakeLine(0, 0, 10, 0));
    ElementMap<CDSline> out;
    ASSERT_TRUE(doc.GetDrawDataMap(CDPoint(c.x, 0), out));
    EXPECT_EQ(out.GetCount(), c.found ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Margins, PointQueryTest,
                         ::testing::Values(PointCase{505, 100, true}, PointCase{510, 100, true},
                                           PointCase{511, 100, false}, PointCase{-500, 100, true},
                                           PointCase{-501, 100, false},
                                           // Scale 50: the point is halved first.
                                           PointCase{1020, 50, true}, PointCase{1030, 50, false}));

TEST_F(DocumentTest, AreaSelectionKeepsRectanglesThatMeetTheArea)
{
    const CVrdDoc doc;
    CArray<DWORD> ids;
    CArray<CDRect> rects;
    const DWORD idList[] = {1, 2, 3, 4};
    const CDRect rectList[] = {CDRect(0, 0, 5, 5), CDRect(10, 0, 15, 5), CDRect(20, 20, 25, 25),
                               CDRect(-5, -5, 0, 0)};
    for (int i = 0; i < 4; ++i) {
        ids.Add(idList[i]);
        rects.Add(rectList[i]);
    }
    const CDRect area(5, 0, 10, 5);
    CArray<DWORD> kept = ids;
    doc.SelectShapeInRectArea(kept, rects, &area);
    std::vector<DWORD> found(kept.GetData(), kept.GetData() + kept.GetSize());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<DWORD>{1, 2}));

    kept = ids;
    doc.SelectShapeInRectArea(kept, rects, nullptr);
    EXPECT_TRUE(kept.IsEmpty());
    CArray<DWORD> none;
    doc.SelectShapeInRectArea(none, CArray<CDRect>(), &area);
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(DocumentTest, ViewRectIsTheClipBoxOverTheDivisorNormalised)
{
    CVrdDoc doc;
    const CRect clip(0, 200, 1000, 0);
    doc.SetViewRect(&clip, 100);
    EXPECT_EQ(doc.GetViewRect(), CDRect(0, 0, 10, 2));

    CUIntArray ids;
    ids.Add(1);
    ids.Add(2);
    CArray<CDRect> rects;
    rects.Add(CDRect(5, 1, 6, 3));
    rects.Add(CDRect(11, 1, 12, 3));
    doc.SelectViewingShape(ids, rects);
    ASSERT_EQ(ids.GetSize(), 1);
    EXPECT_EQ(ids[0], 1u);
}

TEST_F(DocumentTest, RemovingALayerKeepsRoundedPolylines)
{
    CVrdDoc doc;
    doc.AddDrawData(MakeLine(0, 0, 10, 0, 3));
    const UINT kept = doc.AddDrawData(MakeLine(0, 0, 10, 0, 4));
    ElementMap<CArcLine> arcLines;
    CArcLine rounded;
    rounded.ChangeLayerCode(3);
    arcLines[50] = rounded;
    doc.SetDrawDataMap(arcLines);
    EXPECT_TRUE(doc.RemoveDrawDataInLayer(3));
    EXPECT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 1);
    EXPECT_TRUE(doc.DrawDataMap<CDSline>().Contains(kept));
    EXPECT_EQ(doc.DrawDataMap<CArcLine>().GetCount(), 1);
}
