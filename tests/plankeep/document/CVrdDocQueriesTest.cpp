/*
 * Tests how a document finds stored elements by area, by point or without a filter, and how it
 * removes what lies on a layer. Elements sit in a store per kind, keyed by ID, and GetDrawDataMap
 * fills the caller's map with copies from the store that matches the map's type. For these maps
 * FALSE means an empty store; a search that hits nothing still returns TRUE, so the tests check
 * the contents as well as the result. Layer scales have to be set before the query, because they
 * decide how element and area are compared. Rectangle selection works on the caller's parallel
 * arrays instead, and embedded objects come back as pointers.
 */
#include "tests/plankeep/document/DocumentTestSupport.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Reads the whole layer record, changes its scale and writes it back, so the layer's other
// settings survive the change.
void SetLayerScale(CVrdDoc& doc, UINT code, double scale)
{
    CDrawLayer layer;
    doc.SearchLayerData(code, layer);
    layer.ChangeLayerScale(scale);
    doc.ChangeLayerData(code, layer);
}

// Copies the IDs into a vector so that a test can compare them, order included, with one
// EXPECT_EQ.
std::vector<UINT> OleIds(const CVrdDoc& doc)
{
    const CUIntArray& ids = doc.OleDataIds();
    return std::vector<UINT>(ids.GetData(), ids.GetData() + ids.GetSize());
}

}  // namespace

TEST_F(DocumentTest, QueryOnAnEmptyStoreLeavesTheOutput)
{
    const CVrdDoc doc;
    ElementMap<CDSline> out;
    // A marker entry: if either query cleared or filled the map before noticing the empty store,
    // the count would no longer show just this one element.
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
    // ID 99 is not in the document, so its absence afterwards shows that the query replaces the
    // map's contents and does not merge into them.
    out[99] = MakeLine(0, 0, 1, 1);
    ASSERT_TRUE(doc.GetDrawDataMap(out));
    EXPECT_EQ(out.GetCount(), 3);
    EXPECT_FALSE(out.Contains(99));
}

// One layer scale and the factor expected from it. Only a negative layerScale makes the test skip
// SetLayerScale; 0 is passed on to the layer, and the expected factor is then 1.
struct AreaScaleCase {
    const char* name;
    UINT layer;
    double layerScale;  // 0 and below: the layer keeps its scale
    double factor;      // how the rectangle (10, 10)-(12, 12) is scaled
};

class AreaQueryScaleTest : public DocumentTest, public ::testing::WithParamInterface<AreaScaleCase> {};

// The document's scale is 1/100; the area is compared with the element's
// rectangle scaled by 100 / layer scale about the origin.
TEST_P(AreaQueryScaleTest, RectangleIsScaledByDrawingOverLayerScale)
{
    const AreaScaleCase& c = GetParam();
    CVrdDoc doc;
    ASSERT_EQ(doc.DrawScale(), 100);
    if (c.layerScale >= 0.0) {
        SetLayerScale(doc, c.layer, c.layerScale);
    }
    ElementMap<CDSline> store;
    // The line goes in through a map rather than AddDrawData, so the test picks the ID, 7, itself.
    store[7] = MakeLine(10, 10, 12, 12, c.layer);
    doc.SetDrawDataMap(store);
    // For layer scale 50 the factor is 100 / 50 = 2, so the rectangle (10, 10)-(12, 12) is
    // compared as (20, 20)-(24, 24). The three areas then start at 24, start at 24.01 and end at
    // 19.99: a touch, a near miss beyond and a near miss before.
    const double f = c.factor;
    ElementMap<CDSline> out;
    // Touching the scaled rectangle's far corner only.
    const CDRect atFarCorner(12 * f, 12 * f, 12 * f + 3, 12 * f + 3);
    ASSERT_TRUE(doc.GetDrawDataMap(out, &atFarCorner));
    EXPECT_TRUE(out.Contains(7));
    const CDRect beyond(12 * f + 0.01, 12 * f + 0.01, 12 * f + 3, 12 * f + 3);
    // The map still holds element 7 from the previous query. The result is TRUE although nothing
    // matches, and the old hit has to be gone.
    ASSERT_TRUE(doc.GetDrawDataMap(out, &beyond));
    EXPECT_FALSE(out.Contains(7));
    const CDRect beforeNear(10 * f - 3, 10 * f - 3, 10 * f - 0.01, 10 * f - 0.01);
    ASSERT_TRUE(doc.GetDrawDataMap(out, &beforeNear));
    EXPECT_FALSE(out.Contains(7));
}

// The factors 2, 1, 0.25 and 100 are exact in binary, so the far-corner area touches the scaled
// rectangle exactly. A factor such as 1/3 could make that check depend on rounding.
INSTANTIATE_TEST_SUITE_P(Layers, AreaQueryScaleTest,
                         ::testing::Values(AreaScaleCase{"scale50Doubles", 2, 50.0, 2.0},
                                           AreaScaleCase{"scale100Keeps", 2, 100.0, 1.0},
                                           AreaScaleCase{"scale0Unscaled", 2, 0.0, 1.0},
                                           AreaScaleCase{"scale400Quarters", 2, 400.0, 0.25},
                                           // A missing layer reads as a default record of scale 1.
                                           AreaScaleCase{"missingLayer", 300, -1.0, 100.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, AreaQueryFiltersCompoundFiguresButNotDimensionsOrHatchings)
{
    CVrdDoc doc;
    const UINT line = doc.AddDrawData(MakeLine(100, 100, 110, 110));
    CUIntArray members;
    // The figure and the hatching both refer to this line by ID, so the same area can be tried on
    // both kinds with the same underlying geometry.
    members.Add(line);
    CCompFigure figure;
    figure.SetCompFigure(QStringLiteral("g"), members, 1, 1, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
    const UINT group = doc.AddDrawData(figure);
    CHatchPaint paint;
    paint.SetHatchingPaint(line, 0, CUIntArray(), 1, 1, 0);
    const UINT hatching = doc.AddDrawData(paint);
    // Lies far from the line at (100, 100)-(110, 110). The figure is dropped for it, while the
    // hatching framed by the same line is still returned.
    const CDRect elsewhere(1000, 1000, 1005, 1005);
    ElementMap<CCompFigure> figures;
    ASSERT_TRUE(doc.GetDrawDataMap(figures, &elsewhere));
    EXPECT_FALSE(figures.Contains(group));
    // Overlaps the member line between 105 and 110, which is enough for the whole figure to be
    // found.
    const CDRect over(105, 105, 120, 120);
    ASSERT_TRUE(doc.GetDrawDataMap(figures, &over));
    EXPECT_TRUE(figures.Contains(group));
    // Hatchings, outlines, dimensions and leaders are handed out whole.
    ElementMap<CHatchPaint> hatchings;
    ASSERT_TRUE(doc.GetDrawDataMap(hatchings, &elsewhere));
    EXPECT_TRUE(hatchings.Contains(hatching));
}

// A point on the x axis, the scale of layer 1 and whether the line from (0, 0) to (10, 0) should
// be found there.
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
    // Changes layer 1, where the line is drawn, so this scale affects how the point is converted
    // before the comparison.
    SetLayerScale(doc, 1, c.layerScale);
    doc.AddDrawData(MakeLine(0, 0, 10, 0));
    ElementMap<CDSline> out;
    ASSERT_TRUE(doc.GetDrawDataMap(CDPoint(c.x, 0), out));
    EXPECT_EQ(out.GetCount(), c.found ? 1 : 0);
}

// With the margin the line reaches from -500 to 510, both ends included, so 510 hits and 511
// misses. At scale 50 the point is divided by 100 / 50 = 2: 1020 becomes 510 and hits, 1030
// becomes 515 and misses.
INSTANTIATE_TEST_SUITE_P(Margins, PointQueryTest,
                         ::testing::Values(PointCase{505, 100, true}, PointCase{510, 100, true},
                                           PointCase{511, 100, false}, PointCase{-500, 100, true},
                                           PointCase{-501, 100, false},
                                           // Scale 50: the point is halved first.
                                           PointCase{1020, 50, true}, PointCase{1030, 50, false}));

enum class Shape { circle, ellipse };

struct ShapePointCase {
    const char* name;
    Shape shape;
    double currentLayerScale;  // the drawing scale follows the current layer
    double x;
    bool found;
};

class ShapePointQueryTest : public DocumentTest, public ::testing::WithParamInterface<ShapePointCase> {};

// A circle and an ellipse of radius 10 about the origin on layer 1 (scale
// 100): only the circle's rectangle is grown by the margin.
TEST_P(ShapePointQueryTest, OnlyPlainCurvesGetTheMargin)
{
    const ShapePointCase& c = GetParam();
    CVrdDoc doc;
    // Layer 3 holds no shape and serves only to set the drawing scale. The shape stays on layer 1
    // at scale 100, so drawing scale and layer scale can differ.
    SetLayerScale(doc, 3, c.currentLayerScale);
    doc.SetLayerCode(3);
    bool found = false;
    if (c.shape == Shape::circle) {
        doc.AddDrawData(CDCircle(0, 0, 10, 1, 1, 1, 1, 0));
        ElementMap<CDCircle> out;
        EXPECT_TRUE(doc.GetDrawDataMap(CDPoint(c.x, 0), out));
        // Only one shape is stored, so a count of 1 means it was hit. The query's own result is
        // TRUE in both outcomes and cannot tell them apart.
        found = out.GetCount() == 1;
    } else {
        doc.AddDrawData(CDEllipse(0, 0, 10, 10, 0, 1, 1, 1, 1, 0));
        ElementMap<CDEllipse> out;
        EXPECT_TRUE(doc.GetDrawDataMap(CDPoint(c.x, 0), out));
        found = out.GetCount() == 1;
    }
    EXPECT_EQ(found, c.found);
}

// At drawing scale 200 the point is divided by 200 / 100 = 2 and the circle reaches 10 + 1000 =
// 1010. So 2020 becomes 1010 and hits, while 2030 becomes 1015 and misses. The ellipse has no
// margin: 10 lies on its edge and hits, 11 and 15 miss.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapePointQueryTest,
    ::testing::Values(ShapePointCase{"circleInsideMargin", Shape::circle, 100, 510, true},
                      ShapePointCase{"circleBeyondMargin", Shape::circle, 100, 511, false},
                      ShapePointCase{"ellipseBesideItsRectangle", Shape::ellipse, 100, 15, false},
                      ShapePointCase{"ellipseOnItsEdge", Shape::ellipse, 100, 10, true},
                      // Scale 200: a margin of 1000, and the point is halved.
                      ShapePointCase{"circleAt200", Shape::circle, 200, 2020, true},
                      ShapePointCase{"circleAt200Beyond", Shape::circle, 200, 2030, false},
                      // A drawing scale of 0 (layer scale 0.4 rounds to 0):
                      // margin 500, the point taken as it is.
                      ShapePointCase{"circleAtScale0", Shape::circle, 0.4, 510, true},
                      ShapePointCase{"circleAtScale0Beyond", Shape::circle, 0.4, 511, false},
                      ShapePointCase{"ellipseAtScale0", Shape::ellipse, 0.4, 11, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, AreaSelectionKeepsRectanglesThatMeetTheArea)
{
    const CVrdDoc doc;
    CArray<DWORD> ids;
    CArray<CDRect> rects;
    const DWORD idList[] = {1, 2, 3, 4};
    const CDRect rectList[] = {CDRect(0, 0, 5, 5), CDRect(10, 0, 15, 5), CDRect(20, 20, 25, 25),
                               CDRect(-5, -5, 0, 0)};
    // IDs and rectangles belong together by index, so both arrays must be filled in the same
    // order.
    for (int i = 0; i < 4; ++i) {
        ids.Add(idList[i]);
        rects.Add(rectList[i]);
    }
    // Rectangle 1 ends at x = 5 and rectangle 2 starts at x = 10, so each only touches this area.
    // Rectangle 4 ends at x = 0 and stays outside.
    const CDRect area(5, 0, 10, 5);
    CArray<DWORD> kept = ids;
    doc.SelectShapeInRectArea(kept, rects, &area);
    std::vector<DWORD> found(kept.GetData(), kept.GetData() + kept.GetSize());
    // Sorted because this test cares only about which IDs are kept, not in what order they come.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<DWORD>{1, 2}));

    kept = ids;
    // A null area selects nothing and empties the list. This differs from GetDrawDataMap, which
    // hands out the whole store when it gets no area.
    doc.SelectShapeInRectArea(kept, rects, nullptr);
    EXPECT_TRUE(kept.IsEmpty());
    CArray<DWORD> none;
    doc.SelectShapeInRectArea(none, CArray<CDRect>(), &area);
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(DocumentTest, ViewRectIsTheClipBoxOverTheDivisorNormalised)
{
    CVrdDoc doc;
    // Top is larger than bottom here. Dividing by 100 gives (0, 2)-(10, 0), and swapping the
    // vertical edges gives (0, 0)-(10, 2).
    const CRect clip(0, 200, 1000, 0);
    doc.SetViewRect(&clip, 100);
    EXPECT_EQ(doc.GetViewRect(), CDRect(0, 0, 10, 2));

    CUIntArray ids;
    ids.Add(1);
    ids.Add(2);
    CArray<CDRect> rects;
    rects.Add(CDRect(5, 1, 6, 3));
    rects.Add(CDRect(11, 1, 12, 3));
    // The view ends at x = 10: the first rectangle overlaps it although it reaches below y = 2,
    // and the second starts at 11 and is dropped from ids in place.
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
    // The rounded polyline is on layer 3, just like the first line. Only its kind lets it outlast
    // the removal, which takes the line.
    rounded.ChangeLayerCode(3);
    arcLines[50] = rounded;
    doc.SetDrawDataMap(arcLines);
    EXPECT_TRUE(doc.RemoveDrawDataInLayer(3));
    EXPECT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 1);
    EXPECT_TRUE(doc.DrawDataMap<CDSline>().Contains(kept));
    EXPECT_EQ(doc.DrawDataMap<CArcLine>().GetCount(), 1);
}

struct TouchCase {
    const char* name;
    CDRect rect;
    bool kept;
};

// Against the area (0, 0)-(10, 10): touching on any edge or corner counts.
const TouchCase kTouchCases[] = {
    {"leftEdge", CDRect(-5, 2, 0, 4), true},       {"rightEdge", CDRect(10, 2, 15, 4), true},
    {"topEdge", CDRect(2, -5, 4, 0), true},        {"bottomEdge", CDRect(2, 10, 4, 15), true},
    {"farCorner", CDRect(10, 10, 12, 12), true},   {"inside", CDRect(2, 2, 3, 3), true},
    {"around", CDRect(-5, -5, 15, 15), true},      {"rightOff", CDRect(10.01, 2, 15, 4), false},
    {"belowOff", CDRect(2, 10.01, 4, 15), false},  {"leftOff", CDRect(-5, 2, -0.01, 4), false},
    {"aboveOff", CDRect(2, -5, 4, -0.01), false},  {"diagonalOff", CDRect(11, 11, 12, 12), false},
};

TEST_F(DocumentTest, AreaSelectionKeepsRectanglesTouchingTheArea)
{
    const CVrdDoc doc;
    CArray<DWORD> ids;
    CArray<CDRect> rects;
    std::vector<DWORD> expected;
    for (DWORD i = 0; i < std::size(kTouchCases); ++i) {
        ids.Add(i);
        rects.Add(kTouchCases[i].rect);
        if (kTouchCases[i].kept) {
            expected.push_back(i);
        }
    }
    const CDRect area(0, 0, 10, 10);
    doc.SelectShapeInRectArea(ids, rects, &area);
    std::vector<DWORD> kept(ids.GetData(), ids.GetData() + ids.GetSize());
    // The result comes in the order of the last sort: ascending bottom edge.
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(), [](DWORD a, DWORD b) {
        // The strict comparison lets equal bottoms stand in either order; leftEdge and rightEdge,
        // for example, both end at y = 4.
        return kTouchCases[a].rect.Bottom() < kTouchCases[b].rect.Bottom();
    }));
    // Puts the IDs back into table order, the order in which expected was filled. Names are
    // compared rather than numbers so that a failure says which case went wrong.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> keptNames;
    for (DWORD i : kept) {
        keptNames.emplace_back(kTouchCases[i].name);
    }
    std::vector<std::string> expectedNames;
    for (DWORD i : expected) {
        expectedNames.emplace_back(kTouchCases[i].name);
    }
    EXPECT_EQ(keptNames, expectedNames);
}

TEST_F(DocumentTest, OleQueryEmptiesTheOutputsEvenWithoutObjects)
{
    CVrdDoc doc;
    CUIntArray ids;
    ids.Add(5);
    CTypedPtrArray<CObArray, CJOleData*> elements;
    CJOleData stale;
    // The element lives on the stack and belongs to the test, so emptying the array may only drop
    // the pointer.
    elements.Add(&stale);
    // Unlike the queries for other kinds, which leave the output alone when the store is empty,
    // this one clears both arrays before it returns FALSE.
    EXPECT_FALSE(doc.GetDrawDataMap(ids, elements));
    EXPECT_TRUE(ids.IsEmpty());
    EXPECT_TRUE(elements.IsEmpty());

    const UINT first = AddEmbeddedObject(doc, 1);
    const UINT second = AddEmbeddedObject(doc, 1);
    ASSERT_TRUE(doc.GetDrawDataMap(ids, elements));
    ASSERT_EQ(ids.GetSize(), 2);
    EXPECT_EQ(ids[0], first);
    EXPECT_EQ(ids[1], second);
    // The document's own elements, not copies.
    EXPECT_EQ(elements.GetAt(1), doc.OleData(1));
}

TEST_F(DocumentTest, RemovingALayerRemovesConsecutiveEmbeddedObjects)
{
    CVrdDoc doc;
    const UINT before = AddEmbeddedObject(doc, 1);
    // Three neighbours in a row matter: a loop that removes an entry and then still advances its
    // index would skip the next one.
    for (int i = 0; i < 3; ++i) {
        AddEmbeddedObject(doc, 3);
    }
    const UINT after = AddEmbeddedObject(doc, 1);
    doc.SetModifiedFlag(FALSE);
    // Records the state that DataUndo returns to, so it has to come before the removal.
    doc.SetUndoList();
    EXPECT_TRUE(doc.RemoveDrawDataInLayer(3));
    EXPECT_EQ(OleIds(doc), (std::vector<UINT>{before, after}));
    EXPECT_EQ(doc.OleData(1)->LayerCode(), 1u);
    EXPECT_EQ(doc.Items().size(), 2u);
    // The flag was cleared just before, so this shows that neither recording the undo state nor
    // removing the layer sets it.
    EXPECT_FALSE(doc.IsModified());
    // The items of the removed objects live on, so undo can bring them back.
    doc.DataUndo();
    EXPECT_EQ(OleIds(doc).size(), 5u);
    EXPECT_EQ(doc.Items().size(), 5u);
}
