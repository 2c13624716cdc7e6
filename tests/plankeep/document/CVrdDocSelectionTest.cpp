/*
 * Tests the document's selection and what depends on it: select flags, copies for the caller,
 * hatchings, compound figures and embedded objects. The selection is a hash set of IDs kept apart
 * from the elements, so it also accepts an ID that names nothing. SetSelectDataID and
 * DelSelectDataID update the set and the flag together, and for a hatching they carry the flag on
 * to its frame and islands. The readers work from the set, and several accept only an exact number
 * of selected IDs. Moving a compound figure works from its member list instead and needs no
 * selection.
 */
#include "tests/plankeep/document/DocumentTestSupport.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "tests/figbase/elements/PictureTestSupport.h"

#include <string>
#include <vector>

namespace {

// Members are passed as IDs, so a test adds the elements first and builds the figure from what
// AddDrawData returned.
CCompFigure Group(std::initializer_list<UINT> members)
{
    CCompFigure figure;
    figure.SetCompFigure(QStringLiteral("g"), Ids(members), 1, 1, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
    return figure;
}

// A closed triangle outline from (x, 0).
CCompoundCurve Outline(double x)
{
    CDPointArray corners;
    corners.Add(CDPoint(x, 0));
    corners.Add(CDPoint(x + 4, 0));
    corners.Add(CDPoint(x + 4, 4));
    // Repeats the first corner, which closes the triangle.
    corners.Add(CDPoint(x, 0));
    CCompoundCurve outline;
    outline.SetCompoundCurve(CDCline(corners), 1);
    return outline;
}

enum class HatchKind { solid, lines };

// Hides the two hatching classes behind one call, so that a test can run unchanged for both. The
// island count is taken from the ID list, so the two cannot disagree.
UINT AddHatching(CVrdDoc& doc, HatchKind kind, UINT frame, std::initializer_list<UINT> islands)
{
    const CUIntArray islandIds = Ids(islands);
    const UINT islandCount = static_cast<UINT>(islandIds.GetSize());
    if (kind == HatchKind::solid) {
        CHatchPaint paint;
        paint.SetHatchingPaint(frame, islandCount, islandIds, 1, 1, 0);
        return doc.AddDrawData(paint);
    }
    return doc.AddDrawData(MakeLineHatching(frame, islands));
}

// Dereferences the lookup directly, so the ID must name a stored element.
int FlagOf(const CVrdDoc& doc, UINT id)
{
    return doc.GetDrawData(id)->IsDataSelect();
}

// The result of SelectDataIDArray is not needed here: with an empty selection the fresh array
// stays empty, and so does the vector.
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
    // Up to 17, ID n stands at position 11 * n mod 17, counted from 0: ID 2 gives 22 mod 17 = 5
    // and ID 1 gives 11. A different hash or table size would change this order, and
    // SelectTwoData's with it.
    const std::vector<UINT> expected{17, 14, 11, 8, 5, 2, 16, 13, 10, 7, 4, 1, 15, 12, 9, 6, 3};
    EXPECT_EQ(SelectedIds(doc), expected);
    EXPECT_EQ(doc.SelectDataNumber(), 17);
}

TEST_F(DocumentTest, SelectFlagFollowsTheSet)
{
    CVrdDoc doc;
    const UINT id = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    EXPECT_TRUE(doc.SetSelectDataID(id));
    // Selecting twice or deselecting twice returns FALSE the second time, so the result tells
    // whether the set changed.
    EXPECT_FALSE(doc.SetSelectDataID(id));
    EXPECT_EQ(doc.GetDrawData(id)->IsDataSelect(), 1);
    EXPECT_TRUE(doc.DelSelectDataID(id));
    EXPECT_FALSE(doc.DelSelectDataID(id));
    EXPECT_EQ(doc.GetDrawData(id)->IsDataSelect(), 0);
    // An ID that names nothing is still counted.
    EXPECT_TRUE(doc.SetSelectDataID(500));
    EXPECT_EQ(doc.SelectDataNumber(), 1);
    // Clears the selection. The second call finds nothing left to clear and returns FALSE.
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
    // The failed call left the entry in place, so the test still owns this element and must delete
    // it.
    delete earlier;
}

TEST_F(DocumentTest, SelectedDataHandsOutCopiesOfTheirOwnClass)
{
    CVrdDoc doc;
    const UINT line = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    const UINT circle = doc.AddDrawData(CDCircle(0, 0, 5, 1, 1, 1, 1, 0));
    doc.SetSelectDataID(line);
    doc.SetSelectDataID(circle);
    // Counts as selected, but there is no element to copy, so the map ends up with two entries and
    // not three.
    doc.SetSelectDataID(1000);
    CFigureDataPtrMap copies;
    copies[9] = new CDSline(MakeLine(1, 1, 2, 2));
    ASSERT_TRUE(doc.SelectedData(copies));
    ASSERT_EQ(copies.GetCount(), 2);
    EXPECT_NE(dynamic_cast<CDSline*>(*copies.PLookup(line)), nullptr);
    EXPECT_NE(dynamic_cast<CDCircle*>(*copies.PLookup(circle)), nullptr);
    // The copies belong to the caller, which has to delete them.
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
    // Now that a circle is stored the call gets further: it writes the selected ID and only then
    // fails, because that ID is a line. A caller must therefore not take a changed ID for success.
    EXPECT_FALSE(doc.SelectOneData(id, circle));
    EXPECT_EQ(id, line);
    CDSline one;
    id = 0;
    EXPECT_TRUE(doc.SelectOneData(id, one));
    EXPECT_EQ(id, line);
    EXPECT_DOUBLE_EQ(one.EndPtX(), 10.0);
    // The extra ID names nothing, yet it makes two selected IDs, and that alone is enough for a
    // refusal.
    doc.SetSelectDataID(999);
    EXPECT_FALSE(doc.SelectOneData(id, one));
}

TEST_F(DocumentTest, SelectTwoDataNeedsExactlyTwo)
{
    CVrdDoc doc;
    UINT first = 0;
    UINT second = 0;
    // The document is empty: SelectTwoData reads only the set and does not check that the IDs name
    // elements.
    doc.SetSelectDataID(2);
    EXPECT_FALSE(doc.SelectTwoData(first, second));
    doc.SetSelectDataID(1);
    ASSERT_TRUE(doc.SelectTwoData(first, second));
    EXPECT_EQ(first, 2u);   // bucket 5 before bucket 11
    EXPECT_EQ(second, 1u);
    doc.SetSelectDataID(3);
    first = second = 0;
    // With three selected the call fails and leaves both outputs as they were, here 0.
    EXPECT_FALSE(doc.SelectTwoData(first, second));
    EXPECT_EQ(first + second, 0u);
}

class HatchSelectionTest : public DocumentTest, public ::testing::WithParamInterface<HatchKind> {};

// The set holds only the hatching; its frame and islands share its flag.
TEST_P(HatchSelectionTest, SelectingAHatchingFlagsFrameAndIslands)
{
    CVrdDoc doc;
    const UINT frame = doc.AddDrawData(Outline(0));
    const UINT island1 = doc.AddDrawData(Outline(10));
    const UINT island2 = doc.AddDrawData(Outline(20));
    const UINT unrelated = doc.AddDrawData(Outline(30));
    const UINT hatching = AddHatching(doc, GetParam(), frame, {island1, island2});
    ASSERT_TRUE(doc.SetSelectDataID(hatching));
    EXPECT_EQ(SelectedIds(doc), std::vector<UINT>{hatching});
    for (UINT id : {hatching, frame, island1, island2}) {
        EXPECT_EQ(FlagOf(doc, id), 1) << id;
    }
    EXPECT_EQ(FlagOf(doc, unrelated), 0);
    // TRUE for a line hatching only; a solid one is selected just the same but does not count
    // here.
    EXPECT_EQ(doc.IsSelectedHatchValue(), GetParam() == HatchKind::lines ? TRUE : FALSE);
    ASSERT_TRUE(doc.DelSelectDataID(hatching));
    for (UINT id : {hatching, frame, island1, island2}) {
        EXPECT_EQ(FlagOf(doc, id), 0) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HatchSelectionTest, ::testing::Values(HatchKind::solid, HatchKind::lines),
                         [](const auto& info) {
                             return std::string(info.param == HatchKind::solid ? "solid" : "lines");
                         });

TEST_F(DocumentTest, SelectingACompoundFigureFlagsOnlyTheFigure)
{
    CVrdDoc doc;
    const UINT line = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    const UINT group = doc.AddDrawData(Group({line}));
    // Unlike a hatching, a compound figure does not pass its flag on to its members.
    ASSERT_TRUE(doc.SetSelectDataID(group));
    EXPECT_EQ(FlagOf(doc, group), 1);
    EXPECT_EQ(FlagOf(doc, line), 0);
}

TEST_F(DocumentTest, SelectedEmbeddedObjectsAreFlaggedAndHandedOutAsThemselves)
{
    CVrdDoc doc;
    const UINT line = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    const UINT ole = AddEmbeddedObject(doc);
    CJOleData* element = doc.OleData(0);
    CTypedPtrArray<CObArray, CJOleData*> selected;
    CJOleData stale;
    selected.Add(&stale);
    // Nothing is selected yet. The call fails but still empties the array, whereas SelectedData
    // leaves its map alone in that case.
    EXPECT_FALSE(doc.SelectedOelData(selected));
    EXPECT_TRUE(selected.IsEmpty());

    ASSERT_TRUE(doc.SetSelectDataID(ole));
    EXPECT_EQ(element->IsDataSelect(), 1);
    UINT id = 0;
    EXPECT_EQ(doc.SelectOneOleObj(id), element);
    EXPECT_EQ(id, ole);
    doc.SetSelectDataID(line);
    ASSERT_TRUE(doc.SelectedOelData(selected));
    ASSERT_EQ(selected.GetSize(), 1);
    EXPECT_EQ(selected.GetAt(0), element);
    // The same object is still selected, but the line makes it two IDs, so there is no single
    // object to return.
    EXPECT_EQ(doc.SelectOneOleObj(id), nullptr);
    // The element copies leave embedded objects out.
    CFigureDataPtrMap copies;
    ASSERT_TRUE(doc.SelectedData(copies));
    EXPECT_EQ(copies.GetCount(), 1);
    EXPECT_TRUE(copies.Contains(line));
    copies.ForEach([](UINT, CFigureData* copy) { delete copy; });

    ASSERT_TRUE(doc.DelSelectDataID(ole));
    EXPECT_EQ(element->IsDataSelect(), 0);
}

// Every member kind moved as a compound figure's member: by how much its
// rectangle's left edge moves.
TEST_F(DocumentTest, MovingACompoundFigureMovesEachMemberOnce)
{
    CVrdDoc doc;
    // Names the element to watch and the expected shift of its left edge. The figure moves by 5,
    // so 10 would mean that an element was moved twice.
    struct Expectation {
        const char* name;
        UINT id;
        double moved;
    };
    const UINT dot = doc.AddDrawData(CDotMarker(0, 0, 1, 0.0, 1.0, 1, 1, 0));
    const UINT line = doc.AddDrawData(MakeLine(0, 0, 10, 5));
    const UINT circle = doc.AddDrawData(CDCircle(0, 0, 5, 1, 1, 1, 1, 0));
    const UINT nestedLine = doc.AddDrawData(MakeLine(0, 0, 3, 3));
    // A group inside the group: its line is not listed in the outer figure and can only move
    // through the nested one.
    const UINT nested = doc.AddDrawData(Group({nestedLine}));
    const UINT solidFrame = doc.AddDrawData(Outline(0));
    const UINT solid = AddHatching(doc, HatchKind::solid, solidFrame, {});
    const UINT linesFrame = doc.AddDrawData(Outline(0));
    const UINT linesIsland = doc.AddDrawData(Outline(1));
    const UINT lines = AddHatching(doc, HatchKind::lines, linesFrame, {linesIsland});
    // A second hatching over the same frame must not move it again.
    const UINT sharing = AddHatching(doc, HatchKind::solid, linesFrame, {});
    const UINT bareOutline = doc.AddDrawData(Outline(0));
    const UINT picture = doc.AddDrawData(picturetest::MakePicture(10, 10, 24, 1000));
    ASSERT_NE(picture, 0u);
    const std::vector<Expectation> expectations{
        {"dot marker", dot, 5},       {"line listed twice", line, 5}, {"circle", circle, 5},
        {"nested member", nestedLine, 5}, {"solid frame", solidFrame, 5}, {"shared hatch frame", linesFrame, 5},
        {"hatch island", linesIsland, 5}, {"outline named directly", bareOutline, 0}, {"picture", picture, 0},
    };
    // The elements start at different places, the circle at -5 and the island at 1, so the test
    // compares shifts and not final positions.
    std::vector<double> before;
    for (const Expectation& e : expectations) {
        before.push_back(doc.GetDrawData(e.id)->GetCircumRect().Left());
    }
    doc.SetModifiedFlag(FALSE);
    // This figure is never added to the document; MoveCompoundData needs only its member list. The
    // line is listed twice, and the hatchings lines and sharing use one frame, so both ways of
    // reaching an element twice are covered.
    const CCompFigure figure = Group({dot, line, line, circle, nested, solid, lines, sharing, bareOutline, picture});
    doc.MoveCompoundData(figure, CDSize(5, 0));
    for (size_t i = 0; i < expectations.size(); ++i) {
        EXPECT_DOUBLE_EQ(doc.GetDrawData(expectations[i].id)->GetCircumRect().Left() - before[i],
                         expectations[i].moved)
            << expectations[i].name;
    }
    // The move changes elements but does not set the modified flag.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentTest, UndoBringsDissolvedGroupsBack)
{
    CVrdDoc doc;
    const UINT line = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    const UINT group = doc.AddDrawData(Group({line}));
    // Holds the same line but is not selected, so it shows that only the selected group is
    // dissolved.
    const UINT other = doc.AddDrawData(Group({line}));
    doc.SetSelectDataID(group);
    doc.CancelGroupData();
    EXPECT_FALSE(doc.DrawDataMap<CCompFigure>().Contains(group));
    EXPECT_TRUE(doc.DrawDataMap<CCompFigure>().Contains(other));
    EXPECT_TRUE(doc.DrawDataMap<CDSline>().Contains(line));
    // Nothing here calls SetUndoList, yet a single DataUndo brings the group back.
    doc.DataUndo();
    EXPECT_TRUE(doc.DrawDataMap<CCompFigure>().Contains(group));
}
