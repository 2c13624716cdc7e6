// The grouping command: one compound figure of the selection, in one undo
// step, the members left as they are.
#include "core/edit_tools/CFormGroup.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

namespace edittest {

namespace {

inline constexpr UINT kGroupCommand = 42099;

class FormGroupTest : public EditToolTest {
protected:
    CCompFigure GroupOf(UINT id) const
    {
        CCompFigure figure;
        EXPECT_TRUE(m_doc.GetDrawData(id, figure)) << id;
        return figure;
    }
};

}  // namespace

// The figure names the selected line, sits on layer 1 with every code 1
// whatever its member's layer, and takes its ID into its name; the line
// stays in the line map, and the command ends at once.
TEST_F(FormGroupTest, OneSelectedLineBecomesANamedGroupOfIt)
{
    const UINT line = m_doc.AddDrawData(CDSline(0, 0, 10, 0, 5, 2, 2, 2, 0));
    m_doc.SetDrawDataID(57);
    Select({line});
    const qsizetype undoSteps = m_doc.UndoCount();
    Run(kGroupCommand);
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_EQ(IdsAbove(line), (std::vector<UINT>{57}));
    const CCompFigure group = GroupOf(57);
    EXPECT_EQ(group.CompoundDataName(), QStringLiteral("CompoundData_57"));
    EXPECT_EQ(MembersOf(57), (std::vector<UINT>{line}));
    EXPECT_EQ(group.DataTypeFlag(), CCompoundData::kPlainGroup);
    EXPECT_EQ((std::vector<UINT>{group.LayerCode(), group.ColorCode(), group.TypeCode(), group.WidthCode(),
                                 group.FontCode()}),
              (std::vector<UINT>{1, 1, 1, 1, 1}));
    CDSline kept;
    ASSERT_TRUE(m_doc.GetDrawData(line, kept));
    EXPECT_TRUE(LineIs(kept, {0, 0, 10, 0}));
    EXPECT_EQ(kept.LayerCode(), 5u);
    EXPECT_TRUE(Selected(line));
}

// A selected group becomes a member of the new one; the members come in
// selection-set order; a second grouping gives another ID and name.
TEST_F(FormGroupTest, GroupsNestAndEachGroupingMakesItsOwnFigure)
{
    const UINT line = AddLine({0, 0, 10, 0});
    const UINT circle = AddCircle(20, 0, 5);
    const UINT inner = AddGroup({line});
    Select({circle, inner});
    Run(kGroupCommand);
    const std::vector<UINT> first = IdsAbove(inner);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(MembersOf(first[0]), (std::vector<UINT>{circle, inner}));

    Run(kGroupCommand);
    const std::vector<UINT> both = IdsAbove(inner);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(GroupOf(both[0]).CompoundDataName(), GroupOf(both[1]).CompoundDataName());
    EXPECT_EQ(GroupOf(both[1]).CompoundDataName(), QStringLiteral("CompoundData_%1").arg(both[1]));
}

// Without a selection the grouping changes nothing and takes no undo step;
// the command still ends.
TEST_F(FormGroupTest, NothingSelectedChangesNothing)
{
    AddLine({0, 0, 10, 0});
    m_doc.SetModifiedFlag(FALSE);
    const qsizetype undoSteps = m_doc.UndoCount();
    const UINT nextId = m_doc.GetDrawDataID();
    Run(kGroupCommand);
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    EXPECT_EQ(m_doc.GetDrawDataID(), nextId);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
}

}  // namespace edittest
