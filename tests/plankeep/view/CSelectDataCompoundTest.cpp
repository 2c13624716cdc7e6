// Compound figures and hatchings under the selection tool: selected whole,
// through their members or outlines, and walked once however they nest.
#include "tests/plankeep/view/SelectToolTestSupport.h"

namespace {

CCompoundCurve SquareOutline(double left, double bottom, double size)
{
    CDPointArray corners;
    corners.Add(CDPoint(left, bottom));
    corners.Add(CDPoint(left + size, bottom));
    corners.Add(CDPoint(left + size, bottom + size));
    corners.Add(CDPoint(left, bottom + size));
    corners.Add(CDPoint(left, bottom));
    CCompoundCurve outline;
    outline.SetCompoundCurve(CDCline(corners), 1);
    return outline;
}

}  // namespace

class SelectCompoundTest : public SelectToolTest {
protected:
    SelectCompoundTest()
    {
        m_l1 = AddLine(1000, 1000, 3000, 1000);
        m_l2 = AddLine(1000, 2000, 3000, 2500);
        m_l3 = AddLine(6000, 6000, 7000, 6000);
        m_inner = AddFigure({m_l3});
        m_outer = AddFigure({m_l1, m_l2, m_inner});
    }
    std::vector<UINT> All() const { return {m_outer, m_l1, m_l2, m_inner, m_l3}; }

    UINT m_l1 = 0;
    UINT m_l2 = 0;
    UINT m_l3 = 0;
    UINT m_inner = 0;
    UINT m_outer = 0;
};

// Invariant: a figure is selected as a whole, its members and nested
// members with it, when any one member is hit, also by a window.
TEST_F(SelectCompoundTest, HitOnAnyMemberSelectsTheWholeFigure)
{
    struct Case {
        const char* name;
        SELECTDATA mode;
        CDPoint from;
        CDPoint to;
    };
    const Case cases[] = {
        {"pick on a direct member", SELECT_POINT, CDPoint(2000, 1000), CDPoint(2000, 1000)},
        {"pick on a nested member", SELECT_POINT, CDPoint(6500, 6000), CDPoint(6500, 6000)},
        {"window around one nested member", SELECT_WINDOW, CDPoint(5500, 6500), CDPoint(7500, 5500)},
    };
    for (const Case& c : cases) {
        Click(CDPoint(20000, 15000));
        ASSERT_EQ(Doc().SelectDataNumber(), 0) << c.name;
        StartMode(c.mode);
        if (c.mode == SELECT_WINDOW) {
            Click(c.from);
            Click(c.to);
        } else {
            Click(c.from);
        }
        for (UINT id : All()) {
            EXPECT_TRUE(Selected(id)) << c.name << " id " << id;
        }
        StartMode(SELECT_POINT);
    }
}

// A second pick on a member of the selected figure leaves figure and
// member deselected; a third selects the figure again.
TEST_F(SelectCompoundTest, RepeatedPicksOnAMemberToggleTheFigure)
{
    Click(CDPoint(2000, 1000));
    EXPECT_TRUE(Selected(m_outer));
    Click(CDPoint(2000, 1000));
    EXPECT_FALSE(Selected(m_outer));
    EXPECT_FALSE(Selected(m_l1));
    Click(CDPoint(2000, 1000));
    EXPECT_TRUE(Selected(m_outer));
    EXPECT_TRUE(Selected(m_l1));
}

// Selecting changes nothing of the drawing, though a figure's members are
// stored again with their select state; a modified drawing stays modified.
TEST_F(SelectCompoundTest, SelectingAFigureOrALineLeavesTheModifiedFlagAsItWas)
{
    const UINT loose = AddLine(1000, 9000, 3000, 9000);
    Doc().SetModifiedFlag(FALSE);
    Click(CDPoint(2000, 9000));
    EXPECT_TRUE(Selected(loose));
    EXPECT_FALSE(Doc().IsModified());
    Click(CDPoint(2000, 1000));
    EXPECT_TRUE(Selected(m_outer));
    EXPECT_FALSE(Doc().IsModified());
    Doc().SetModifiedFlag(TRUE);
    Click(CDPoint(2000, 9000));
    EXPECT_TRUE(Selected(loose));
    EXPECT_TRUE(Doc().IsModified());
}

// With the other filter off figures are never selected, and their selected
// line members leave the selection.
TEST_F(SelectCompoundTest, OtherFilterOffKeepsFiguresOut)
{
    Profile::WriteProfileInt(QStringLiteral("SelectElementType"), QStringLiteral("OtherSelect"), 0);
    Click(CDPoint(2000, 1000));
    EXPECT_FALSE(Selected(m_outer));
    EXPECT_FALSE(Selected(m_l1));
    EXPECT_EQ(Doc().SelectDataNumber(), 0);
}

// Invariant: figures that contain themselves, directly or through others,
// end every pass and release.
TEST_F(SelectCompoundTest, FiguresThatContainThemselvesEndEveryWalk)
{
    SetMembers(m_inner, {m_l3, m_outer, m_inner});
    SetMembers(m_outer, {m_l1, m_outer, m_l2, m_inner});
    Click(CDPoint(2000, 1000));
    for (UINT id : All()) {
        EXPECT_TRUE(Selected(id)) << id;
    }
    Click(CDPoint(6500, 6000), CCadFunc::kControlKey);
    Click(CDPoint(20000, 15000));
    EXPECT_EQ(Doc().SelectDataNumber(), 0);
    StartMode(SELECT_WINDOW);
    Click(CDPoint(500, 7000));
    Click(CDPoint(8000, 500));
    EXPECT_TRUE(Selected(m_outer));
    EXPECT_TRUE(m_tool.CancelAllData(&m_view));
    EXPECT_EQ(Doc().SelectDataNumber(), 0);
    EXPECT_TRUE(m_tool.SelectCompoundData(&m_view, CCadFunc::kControlKey, CDRect(900, 900, 3100, 1100)));
    EXPECT_TRUE(m_tool.CancelCompoundData(&m_view));
}

// A figure of collinear horizontal members has a rectangle without area;
// it is still selectable where it is shown.
TEST_F(SelectToolTest, FigureOfOneHorizontalLineIsSelectable)
{
    const UINT line = AddLine(1000, 1000, 5000, 1000);
    const UINT figure = AddFigure({line});
    Click(CDPoint(3000, 1000));
    EXPECT_TRUE(Selected(figure));
    EXPECT_TRUE(Selected(line));
}

class SelectHatchTest : public SelectToolTest {
protected:
    SelectHatchTest()
    {
        m_frame = Doc().AddDrawData(SquareOutline(2000, 2000, 4000));
        m_island = Doc().AddDrawData(SquareOutline(3000, 3000, 1000));
        CUIntArray islands;
        islands.Add(m_island);
        CHatchPaint fill;
        fill.SetHatchingPaint(m_frame, 1, islands, 1, 1, 0);
        m_hatch = Doc().AddDrawData(fill);
    }
    UINT m_frame = 0;
    UINT m_island = 0;
    UINT m_hatch = 0;
};

// A hatching is hit through its outlines only; selecting it lists its
// outlines, and a pick elsewhere removes them all.
TEST_F(SelectHatchTest, HatchingIsPickedThroughItsOutlines)
{
    ASSERT_NE(m_hatch, 0u);
    Click(CDPoint(1800, 4000));
    EXPECT_FALSE(Selected(m_hatch));
    Click(CDPoint(3000, 3500));
    EXPECT_TRUE(Selected(m_hatch));
    EXPECT_TRUE(Selected(m_frame));
    EXPECT_TRUE(Selected(m_island));
    Click(CDPoint(20000, 15000));
    EXPECT_EQ(Doc().SelectDataNumber(), 0);
    Click(CDPoint(6000, 4000));
    EXPECT_TRUE(Selected(m_hatch));
    Click(CDPoint(6000, 4000), CCadFunc::kControlKey);
    EXPECT_EQ(Doc().SelectDataNumber(), 0);
}

// A hatching inside a figure goes with the figure.
TEST_F(SelectHatchTest, HatchingMemberFollowsItsFigure)
{
    const UINT figure = AddFigure({m_hatch});
    Click(CDPoint(6000, 4000));
    EXPECT_TRUE(Selected(figure));
    EXPECT_TRUE(Selected(m_hatch));
    Click(CDPoint(20000, 15000));
    EXPECT_FALSE(Selected(figure));
    EXPECT_FALSE(Selected(m_hatch));
    const ElementMap<CCompoundCurve>& outlines = Doc().DrawDataMap<CCompoundCurve>();
    EXPECT_EQ(outlines.PLookup(m_frame)->IsDataSelect(), 0);
}
