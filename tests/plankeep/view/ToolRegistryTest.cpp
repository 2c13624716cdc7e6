// The prototypes that exist once the core library has loaded.
#include "core/draw_tools/CClineDraw.h"
#include "core/draw_tools/CDataDraw.h"
#include "core/draw_tools/CSlineDraw.h"
#include "core/edit_tools/CBasicEdit.h"
#include "core/edit_tools/CDataEdit.h"
#include "core/edit_tools/CDataInsert.h"
#include "core/edit_tools/CVrdPictInsert.h"
#include "core/view/CSelectData.h"
#include "core/view/ToolRegistry.h"
#include "core/view/ToolStandIn.h"
#include "tests/plankeep/view/TestToolView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads the types in list order, so one comparison with an expected vector checks both the content
// and the order of registration.
template <class Tool>
std::vector<int> Types(const ToolPrototypeList<Tool>& list)
{
    std::vector<int> types;
    for (qsizetype i = 0; i < list.GetCount(); ++i) {
        types.push_back(list.GetAt(i)->ClassType());
    }
    return types;
}

// Gives the position in load order, or -1 for a type that is not in the list.
int IndexOf(const std::vector<int>& types, int type)
{
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i] == type) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

TEST(ToolRegistryTest, EveryFamilyHoldsItsPrototypesInLoadOrder)
{
    // The sum is one selection tool, 51 drawing tools, 40 editing tools and 6 insert tools; the
    // checks below take each family in turn.
    EXPECT_EQ(ToolRegistry::PrototypeCount(), 1 + 51 + 40 + 6);
    const std::vector<int> draw = Types(CDataDraw::c_drawList);
    // Stops the test here on a wrong size, since back() and begin() + 9 below need the elements to
    // exist.
    ASSERT_EQ(draw.size(), 51u);
    // Type numbers are not positions: 52 loads before 44, 51 is absent, and 50 comes last.
    EXPECT_LT(IndexOf(draw, 52), IndexOf(draw, 44));
    EXPECT_EQ(IndexOf(draw, 51), -1);
    EXPECT_EQ(draw.back(), 50);
    // The line tools sit at their places among the stand-ins.
    EXPECT_EQ((std::vector<int>(draw.begin(), draw.begin() + 9)), (std::vector<int>{1, 2, 3, 4, 5, 8, 9, 6, 7}));
    EXPECT_NE(dynamic_cast<CSlineDraw*>(CDataDraw::SelectDrawType(4)), nullptr);
    EXPECT_NE(dynamic_cast<CClineDraw*>(CDataDraw::SelectDrawType(5)), nullptr);
    // Lookup by type and access by position must give the same object: type 4 sits at index 3 and
    // type 5 at index 4.
    EXPECT_EQ(CDataDraw::c_drawList.GetAt(3), CDataDraw::SelectDrawType(4));
    EXPECT_EQ(CDataDraw::c_drawList.GetAt(4), CDataDraw::SelectDrawType(5));
    EXPECT_EQ(CDataDraw::SelectDrawType(51), nullptr);
    EXPECT_EQ(CDataDraw::SelectDrawType(0), nullptr);

    EXPECT_EQ(CDataEdit::c_editList.GetCount(), 40);
    EXPECT_EQ(Types(CDataInsert::c_instList), (std::vector<int>{2, 3, 1, 4, 5, 6}));

    ASSERT_EQ(CSelectData::c_selList.GetCount(), 1);
    CSelectData* selection = CSelectData::SelectClassType(1);
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection, CSelectData::c_selList.GetAt(0));
    // This holds only if tests that used the shared prototype earlier in the process put it back
    // to no selection.
    EXPECT_EQ(selection->GetSelectDataType(), SELECT_NONE);
    EXPECT_EQ(CSelectData::SelectClassType(2), nullptr);
}

TEST(ToolRegistryTest, EveryTypeHasItsOwnPrototype)
{
    CDataDraw* circle = CDataDraw::SelectDrawType(10);
    CDataDraw* circleThree = CDataDraw::SelectDrawType(11);
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(circleThree, nullptr);
    EXPECT_NE(circle, circleThree);
    for (int type = 1; type <= 40; ++type) {
        // ASSERT rather than EXPECT, because the next line dereferences the result.
        ASSERT_NE(CDataEdit::SelectEditType(type), nullptr) << type;
        EXPECT_EQ(CDataEdit::SelectEditType(type)->ClassType(), type);
    }
    EXPECT_EQ(CDataEdit::SelectEditType(41), nullptr);
    // The parallel copy and move are built; their rows hold them.
    for (int type : {16, 19}) {
        EXPECT_NE(dynamic_cast<CBasicEdit*>(CDataEdit::SelectEditType(type)), nullptr) << type;
    }
}

// The bare editing prototypes do nothing; the stand-ins of tools still to
// come record what reaches them.
TEST(ToolRegistryTest, BareEditingToolsAreInertAndStandInsRecord)
{
    TestToolView view;
    for (int type = 1; type <= 11; ++type) {
        CDataEdit* tool = CDataEdit::SelectEditType(type);
        EXPECT_EQ(dynamic_cast<ToolStandIn<CDataEdit>*>(tool), nullptr) << type;
        EXPECT_FALSE(tool->IsEmptyDrawData()) << type;
        tool->OnLButtonDown(&view, 0, CDPoint(1, 1));
        // 0x1B is the Escape key; even that must not leave the tool marked as cancelled.
        tool->OnKeyDown(&view, 0x1B, 1, 0);
        EXPECT_FALSE(tool->IsKeyCancel()) << type;
    }
    // One view served all eleven tools, so zero here covers every click and key press in the loop.
    EXPECT_EQ(view.Repaints(), 0);
    EXPECT_EQ(view.DefaultCommands(), 0);

    // A stand-in of a type no tool carries, registered for this test only.
    ToolStandIn<CDataDraw> standIn(51);
    ASSERT_EQ(CDataDraw::SelectDrawType(51), &standIn);
    standIn.OnLButtonDown(&view, 0, CDPoint(1, 1));
    standIn.OnMouseMove(&view, 0, CDPoint(2, 1));
    standIn.OnRButtonDown(&view, 0, CDPoint(2, 1));
    // Three different events are sent so that the list shows their order as well as their kinds.
    EXPECT_EQ(standIn.ReceivedEvents(),
              (std::vector<ToolEvent>{ToolEvent::leftDown, ToolEvent::mouseMove, ToolEvent::rightDown}));
    // The editor's and the pasted picture share the picture-insert tool.
    EXPECT_NE(dynamic_cast<CVrdPictInsert*>(CDataInsert::SelectInsertType(1)), nullptr);
    EXPECT_NE(dynamic_cast<CVrdPictInsert*>(CDataInsert::SelectInsertType(4)), nullptr);
}
