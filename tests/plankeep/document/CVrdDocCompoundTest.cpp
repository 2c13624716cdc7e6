/*
 * Checks how a document treats elements that refer to other elements by ID: compound figures with
 * their members, and hatchings with the outlines that bound them. Adding returns the ID that later
 * elements name, so the outlines or members usually go in first. Moving, selecting and deleting
 * then have to carry over to the referenced elements, and references that run in a circle have to
 * come to an end.
 */
#include "tests/plankeep/document/DocumentTestSupport.h"

namespace {
// A document with a line hatching (frame outline and two islands) beside an
// unrelated outline.
struct HatchedDoc {
    // The members are initialised in this order: the outlines need the document, and the hatching
    // needs their IDs.
    CVrdDoc doc;
    UINT frame = doc.AddDrawData(MakeOutline(10));
    UINT island1 = doc.AddDrawData(MakeOutline(2));
    UINT island2 = doc.AddDrawData(MakeOutline(3));
    UINT other = doc.AddDrawData(MakeOutline(4));
    UINT hatching = doc.AddDrawData(MakeLineHatching(frame, {island1, island2}));
};

}  // namespace

TEST_F(DocumentTest, CompoundFigureNamesEndWithTheirId)
{
    CVrdDoc doc;
    // The next ID is set to 5, so the figures get 5 and 6. Blanks around the name are cut off
    // before the ID is appended: " door " becomes door_5.
    doc.SetDrawDataID(5);
    const UINT first = doc.AddDrawData(MakeFigure(QStringLiteral(" door "), {1}));
    const UINT second = doc.AddDrawData(MakeFigure(QStringLiteral(" door "), {1}));
    CCompFigure stored;
    ASSERT_TRUE(doc.GetDrawData(first, stored));
    EXPECT_EQ(stored.CompoundDataName(), QStringLiteral("door_5"));
    ASSERT_TRUE(doc.GetDrawData(second, stored));
    EXPECT_EQ(stored.CompoundDataName(), QStringLiteral("door_6"));
}

TEST_F(DocumentTest, CompoundRectangleFollowsNestedMembersOnce)
{
    CVrdDoc doc;
    const UINT a = doc.AddDrawData(MakeLine(0, 0, 10, 5));
    const UINT b = doc.AddDrawData(MakeLine(20, -3, 30, 0));
    const UINT inner = doc.AddDrawData(MakeFigure(QStringLiteral("in"), {a, b}));
    const UINT outer = doc.AddDrawData(MakeFigure(QStringLiteral("out"), {inner, inner}));
    EXPECT_EQ(doc.GetDrawData(outer)->GetCircumRect(), CDRect(0, -3, 30, 5));
    EXPECT_EQ(doc.CalcCompFigCircumRect(MakeFigure(QString(), {})), CDRect());
}

// A compound figure that names itself, directly or through another one,
// must not hang the rectangle or a move.
TEST_F(DocumentTest, SelfContainingCompoundFiguresEnd)
{
    CVrdDoc doc;
    const UINT line = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    // IDs 2 and 3: each names the other and itself.
    const UINT first = doc.AddDrawData(MakeFigure(QStringLiteral("a"), {line, 2, 3}));
    const UINT second = doc.AddDrawData(MakeFigure(QStringLiteral("b"), {2, 3}));
    // The figures name IDs 2 and 3 before these exist. If the document numbered them otherwise
    // there would be no circle to test, hence the assertions.
    ASSERT_EQ(first, 2u);
    ASSERT_EQ(second, 3u);
    CCompFigure loop;
    doc.GetDrawData(second, loop);
    EXPECT_EQ(doc.CalcCompFigCircumRect(loop), doc.GetDrawData(line)->GetCircumRect());

    doc.MoveCompoundData(loop, CDSize(1, 2));
    CDSline moved;
    doc.GetDrawData(line, moved);
    // The line is reached from 3 through 2, and moved once: a second visit would leave it at 2, 4.
    EXPECT_DOUBLE_EQ(moved.StartPtX(), 1.0);
    EXPECT_DOUBLE_EQ(moved.StartPtY(), 2.0);
}

TEST_F(DocumentTest, MovingACompoundFigureMovesHatchOutlines)
{
    HatchedDoc h;
    h.doc.MoveCompoundData(MakeFigure(QStringLiteral("g"), {h.hatching}), CDSize(5, 0));
    EXPECT_DOUBLE_EQ(h.doc.GetDrawData(h.frame)->GetCircumRect().Left(), 5.0);
    EXPECT_DOUBLE_EQ(h.doc.GetDrawData(h.island2)->GetCircumRect().Left(), 5.0);
    EXPECT_DOUBLE_EQ(h.doc.GetDrawData(h.other)->GetCircumRect().Left(), 0.0);
}

TEST_F(DocumentTest, DeletingALineHatchingDeletesItsOutlines)
{
    HatchedDoc h;
    EXPECT_FALSE(h.doc.DelDrawData(h.frame));
    EXPECT_TRUE(h.doc.DelDrawData(h.hatching));
    const ElementMap<CCompoundCurve>& outlines = h.doc.DrawDataMap<CCompoundCurve>();
    // Of four outlines only the unrelated one is left; the frame alone could not be deleted while
    // the hatching used it.
    EXPECT_EQ(outlines.GetCount(), 1);
    EXPECT_TRUE(outlines.Contains(h.other));
    EXPECT_TRUE(h.doc.DrawDataMap<CHatchValue>().IsEmpty());
}

TEST_F(DocumentTest, SelectingAHatchingFlagsItsOutlines)
{
    HatchedDoc h;
    ASSERT_TRUE(h.doc.SetSelectDataID(h.hatching));
    // Flagged outlines do not count as selected: the number is 1 although three outlines carry the
    // flag.
    EXPECT_EQ(h.doc.SelectDataNumber(), 1);
    for (UINT outline : {h.frame, h.island1, h.island2}) {
        EXPECT_EQ(h.doc.GetDrawData(outline)->IsDataSelect(), 1) << outline;
    }
    EXPECT_EQ(h.doc.GetDrawData(h.other)->IsDataSelect(), 0);
    EXPECT_TRUE(h.doc.IsSelectedHatchValue());
    ASSERT_TRUE(h.doc.DelSelectDataID(h.hatching));
    EXPECT_EQ(h.doc.GetDrawData(h.island1)->IsDataSelect(), 0);
}

TEST_F(DocumentTest, HatchingNamingItselfAsOutlineDoesNotHang)
{
    CVrdDoc doc;
    // ID 1 is the hatching itself.
    const UINT hatching = doc.AddDrawData(MakeLineHatching(1, {1}));
    ASSERT_EQ(hatching, 1u);
    EXPECT_TRUE(doc.SetSelectDataID(hatching));
    EXPECT_TRUE(doc.DelDrawData(hatching));
}

TEST_F(DocumentTest, DissolvingGroupsKeepsTheMembersSelected)
{
    CVrdDoc doc;
    const UINT line = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    const UINT figure = doc.AddDrawData(MakeFigure(QStringLiteral("g"), {line}));
    doc.SetSelectDataID(line);
    doc.SetSelectDataID(figure);
    EXPECT_TRUE(doc.IsSelectedCompData());
    UINT id = 0;
    CCompFigure selected;
    EXPECT_TRUE(doc.SelectOneData(id, selected));
    EXPECT_EQ(id, figure);

    // Cleared here so that the last check can only be met by CancelGroupData.
    doc.SetModifiedFlag(FALSE);
    doc.CancelGroupData();
    EXPECT_TRUE(doc.DrawDataMap<CCompFigure>().IsEmpty());
    EXPECT_TRUE(doc.IsDataSelected(line));
    EXPECT_FALSE(doc.IsDataSelected(figure));
    EXPECT_TRUE(doc.IsModified());
}
