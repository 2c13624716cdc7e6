// The parallel copy and move as a user drives them through the view.
#include "core/edit_tools/CBasicEdit.h"
#include "tests/figbase/elements/PictureTestSupport.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

namespace edittest {

namespace {

const char16_t* const kCopyBase = u"[平行複写] 基準点を指示してください。";
const char16_t* const kCopyPlace = u"[平行複写] 配置位置を指示してください。";
const char16_t* const kMoveBase = u"[平行移動] 基準点を指示してください。";
const char16_t* const kMoveTarget = u"[平行移動] 移動先を指示してください。";
const char16_t* const kMoveSelect = u"[平行移動] 要素を選択してください。(選択終了：右クリック)";

class BasicEditTest : public EditToolTest {
protected:
    CBasicEdit* Tool() const { return dynamic_cast<CBasicEdit*>(m_view->CurrentTool()); }
    QString Text(const char16_t* text) const { return QString::fromUtf16(text); }

    // One parallel copy of the selection by (10, 0); the IDs it stored.
    std::vector<UINT> CopyOnce()
    {
        const UINT before = m_doc.GetDrawDataID() - 1;
        Run(kParallelCopyCommand);
        Script({{Act::click, {0, 0}}, {Act::click, {10, 0}}});
        return IdsAbove(before);
    }
    std::pair<UINT, UINT> Arrows(UINT id) const { return ArrowsOf(id); }
    UINT AddFill(UINT frame, UINT layer = 1)
    {
        CHatchPaint fill;
        fill.SetHatchingPaint(frame, 0, CUIntArray(), layer, 1, 0);
        return m_doc.AddDrawData(fill);
    }
    UINT AddOutline() { return m_doc.AddDrawData(MakeOutline(10)); }
};

}  // namespace

// Every click in the placing step stores one more copy, measured from the
// base point, with one undo step each; the source stays selected.
TEST_F(BasicEditTest, ParallelCopyPlacesOneCopyPerClick)
{
    const UINT source = AddLine({0, 0, 100, 0});
    Select({source});
    Run(kParallelCopyCommand);
    EXPECT_EQ(Prompt(), Text(kCopyBase));
    ASSERT_NE(Tool(), nullptr);
    Script({{Act::click, {0, 0}}});
    EXPECT_EQ(Prompt(), Text(kCopyPlace));
    EXPECT_EQ(Tool()->GetEditStep(), static_cast<EDITSTEP>(CBasicEdit::Step::place));
    EXPECT_TRUE(CCadFunc::c_bDatumOn);

    const qsizetype undoSteps = m_doc.UndoCount();
    Script({{Act::click, {10, 0}}, {Act::click, {20, 5}}, {Act::click, {30, 0}}});
    EXPECT_EQ(Prompt(), Text(kCopyPlace));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].first, source);
    EXPECT_TRUE(LineIs(lines[0].second, {0, 0, 100, 0}));
    EXPECT_TRUE(LineIs(lines[1].second, {10, 0, 110, 0}));
    EXPECT_TRUE(LineIs(lines[2].second, {20, 5, 120, 5}));
    EXPECT_TRUE(LineIs(lines[3].second, {30, 0, 130, 0}));
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 3);
    EXPECT_TRUE(Selected(source));
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_FALSE(Selected(lines[i].first)) << i;
    }
    EXPECT_EQ(m_doc.SelectDataNumber(), 1);

    // One undo takes the last copy only.
    Run(ViewCommandIds::kEditDrawUndo);
    EXPECT_EQ(Lines().size(), 3u);
}

// Arrow codes follow each copy by its full data ID; circles carry none.
TEST_F(BasicEditTest, CopiesCarryTheArrowCodesOfTheirOwnSource)
{
    const UINT line1 = AddLine({0, 50, 100, 50});
    m_doc.AddArrowCodeOfDrawData(line1, 7, CVrdDoc::kStartArrow);
    m_doc.AddArrowCodeOfDrawData(line1, 8, CVrdDoc::kEndArrow);
    ASSERT_EQ(line1, 1u);
    m_doc.SetDrawDataID(65537);
    const UINT far = AddLine({0, 0, 100, 0});
    ASSERT_EQ(far, 65537u);
    m_doc.AddArrowCodeOfDrawData(far, 3, CVrdDoc::kStartArrow);
    m_doc.AddArrowCodeOfDrawData(far, 5, CVrdDoc::kEndArrow);
    const UINT circle = AddCircle(50, 20, 5);
    Select({far, circle});

    const std::vector<UINT> copies = CopyOnce();
    ASSERT_EQ(copies.size(), 2u);
    const UINT lineCopy = m_doc.DrawDataMap<CDSline>().PLookup(copies[0]) ? copies[0] : copies[1];
    const UINT circleCopy = lineCopy == copies[0] ? copies[1] : copies[0];
    EXPECT_EQ(Arrows(lineCopy), std::make_pair(3u, 5u));
    EXPECT_EQ(Arrows(circleCopy), std::make_pair(0u, 0u));
    EXPECT_EQ(Arrows(line1), std::make_pair(7u, 8u));
}

// Groups, fills and hatchings refer to the copies of what was copied with
// them; a copy the document refuses is referred to by nothing.
TEST_F(BasicEditTest, CopiesReferToTheCopiesOfTheirMembersAndOutlines)
{
    {
        SCOPED_TRACE("group with two of its three members");
        const UINT a = AddLine({0, 0, 10, 0});
        const UINT b = AddLine({0, 5, 10, 5});
        const UINT c = AddLine({0, 9, 10, 9});
        const UINT group = AddGroup({a, b, c});
        Select({group, a, b});
        const std::vector<UINT> copies = CopyOnce();
        ASSERT_EQ(copies.size(), 3u);
        const UINT groupCopy = copies.back();
        ASSERT_NE(m_doc.DrawDataMap<CCompFigure>().PLookup(groupCopy), nullptr);
        // In the members' order: the copy of a (now at y 0) first.
        CDSline first;
        ASSERT_TRUE(m_doc.GetDrawData(copies[0], first));
        const bool inOrder = first.StartPtY() == 0.0;
        EXPECT_EQ(MembersOf(groupCopy), inOrder ? (std::vector<UINT>{copies[0], copies[1]})
                                                : (std::vector<UINT>{copies[1], copies[0]}));
        DeselectAll();
    }
    {
        SCOPED_TRACE("fill with and without its outline");
        const UINT outline = AddOutline();
        const UINT fill = AddFill(outline);
        Select({fill, outline});
        std::vector<UINT> copies = CopyOnce();
        ASSERT_EQ(copies.size(), 2u);
        CHatchPaint copied;
        ASSERT_TRUE(m_doc.GetDrawData(copies[1], copied));
        EXPECT_EQ(copied.GetFrameShapeID(), copies[0]);
        DeselectAll();
        Select({fill});
        copies = CopyOnce();
        ASSERT_EQ(copies.size(), 1u);
        ASSERT_TRUE(m_doc.GetDrawData(copies[0], copied));
        EXPECT_EQ(copied.GetFrameShapeID(), outline);
        DeselectAll();
    }
    {
        SCOPED_TRACE("copy on a missing layer");
        const UINT kept = AddLine({0, 0, 10, 0});
        const UINT lost = AddLine({0, 5, 10, 5}, 2);
        const UINT group = AddGroup({kept, lost});
        CDrawLayerMap layers;
        ASSERT_TRUE(m_doc.GetLayerTable(layers));
        layers.RemoveKey(2);
        m_doc.SetLayerTable(layers);
        Select({kept, lost, group});
        const std::vector<UINT> copies = CopyOnce();
        ASSERT_EQ(copies.size(), 2u);
        EXPECT_NE(m_doc.DrawDataMap<CDSline>().PLookup(copies[0]), nullptr);
        EXPECT_EQ(MembersOf(copies[1]), std::vector<UINT>{copies[0]});
    }
}

// The move writes the shifted block back under the same IDs, in each
// element's layer space; kinds without a working copy stay put.
TEST_F(BasicEditTest, ParallelMoveShiftsInLayerSpaceAndKeepsTheSelection)
{
    SetLayerScale(2, 50);
    const UINT half = AddLine({0, 0, 100, 0}, 2);
    const UINT picture = m_doc.AddDrawData(picturetest::MakePicture(4, 4, 24));
    CVrdPicture before;
    ASSERT_TRUE(m_doc.GetDrawData(picture, before));
    Select({half, picture});
    Run(kParallelMoveCommand);
    EXPECT_EQ(Prompt(), Text(kMoveBase));
    Script({{Act::click, {0, 0}}});
    EXPECT_EQ(Prompt(), Text(kMoveTarget));
    const qsizetype undoSteps = m_doc.UndoCount();
    Script({{Act::click, {10, 0}}});
    CDSline moved;
    ASSERT_TRUE(m_doc.GetDrawData(half, moved));
    EXPECT_TRUE(LineIs(moved, {5, 0, 105, 0}));
    EXPECT_TRUE(Selected(half));
    CVrdPicture after;
    ASSERT_TRUE(m_doc.GetDrawData(picture, after));
    EXPECT_EQ(after.GetCircumRect(), before.GetCircumRect());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);

    // A second click moves the block on by the travel since the last one.
    Script({{Act::click, {30, 0}}});
    ASSERT_TRUE(m_doc.GetDrawData(half, moved));
    EXPECT_TRUE(LineIs(moved, {15, 0, 115, 0}));
}

// The copies show from the tenth mouse move; the right button steps back.
TEST_F(BasicEditTest, PreviewWaitsTenMovesAndRightButtonStepsBack)
{
    const UINT source = AddLine({0, 0, 100, 0});
    Select({source});
    Run(kParallelMoveCommand);
    CCadFunc::CrossCursorOff();
    m_view->Invalidate();
    Script({{Act::move, {0, 0}}});
    const QImage plain = m_view->Screen().copy();
    Script({{Act::click, {0, 0}}});
    Moves({0, 0}, {0, 90}, 9);
    EXPECT_EQ(m_view->Screen(), plain);
    EXPECT_FALSE(Tool()->IsTmpShown());
    Moves({0, 90}, {0, 100}, 1);
    EXPECT_TRUE(Tool()->IsTmpShown());
    EXPECT_NE(m_view->Screen(), plain);
    Moves({0, 100}, {0, 150}, 5);
    EXPECT_NE(m_view->Screen(), plain);

    // Step 5: back to the base point, nothing moved, selection kept.
    Script({{Act::rightClick, {0, 0}}});
    EXPECT_EQ(Prompt(), Text(kMoveBase));
    EXPECT_EQ(m_view->Screen(), plain);
    EXPECT_TRUE(Selected(source));
    EXPECT_TRUE(LineIs(Lines()[0].second, {0, 0, 100, 0}));
    EXPECT_EQ(Tool()->GetEditStep(), 0);

    // Step 0: the selection goes.
    Script({{Act::rightClick, {0, 0}}});
    EXPECT_EQ(Prompt(), Text(kMoveSelect));
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_FALSE(CCadFunc::c_bDatumOn);

    // Selecting: a pick, the right button to end it, and with nothing
    // selected the right button ends the tool.
    Script({{Act::click, {50, 0}}});
    EXPECT_TRUE(Selected(source));
    Script({{Act::rightClick, {50, 0}}});
    EXPECT_EQ(Prompt(), Text(kMoveBase));
    Script({{Act::rightClick, {50, 0}}});
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    ASSERT_NE(Tool(), nullptr);
    Script({{Act::rightClick, {50, 0}}});
    EXPECT_EQ(Tool(), nullptr);
}

}  // namespace edittest
