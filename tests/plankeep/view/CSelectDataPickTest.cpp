// Picks and drags of the selection tool: which element a pick takes, what
// a drag selects by its direction, Ctrl, layers and filters.
#include "tests/plankeep/view/SelectToolTestSupport.h"

#include "tests/figbase/elements/PictureTestSupport.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

const CDPoint kEmptySpace(20000, 15000);

// The IDs of a store in its map order.
template <class T>
std::vector<UINT> MapOrder(const CVrdDoc& doc)
{
    std::vector<UINT> ids;
    doc.DrawDataMap<T>().ForEach([&ids](UINT id, const T&) { ids.push_back(id); });
    return ids;
}

}  // namespace

// Invariant: a pick without Ctrl selects at most one element, the first
// the passes meet: dot markers before lines, lines before texts, and
// within a store the first in map order.
TEST_F(SelectToolTest, PickTakesTheFirstElementInPassOrder)
{
    const UINT first = AddLine(1000, 1000, 5000, 1000);
    const UINT second = AddLine(1000, 1000, 5000, 1000);
    const UINT mapFirst = MapOrder<CDSline>(Doc()).front();
    const UINT mapSecond = mapFirst == first ? second : first;

    Click(CDPoint(3000, 1000));
    EXPECT_TRUE(Selected(mapFirst));
    EXPECT_FALSE(Selected(mapSecond));
    EXPECT_EQ(Doc().SelectDataNumber(), 1);

    const UINT dot = AddDot(CDPoint(3000, 1010));
    Click(CDPoint(3000, 1000));
    EXPECT_TRUE(Selected(dot));
    EXPECT_FALSE(Selected(first));
    EXPECT_FALSE(Selected(second));
}

// A pick square covering several elements of a kind takes the one nearest
// the pick point, also when it comes second in store order (it used to
// take the first hit): the pick of the selection tool and the one-kind
// picks the drawing and editing tools make alike.
TEST_F(SelectToolTest, PickTakesTheNearestOfTheElementsItsSquareHits)
{
    enum class Kind { line, circle, arc };
    struct Case {
        const char* name;
        Kind kind;
        SELECTDATA mode;
    };
    const Case cases[] = {
        {"line, pick", Kind::line, SELECT_POINT},
        {"line, line pick", Kind::line, SELECT_SLINE},
        {"circle, pick", Kind::circle, SELECT_POINT},
        {"circle, circle pick", Kind::circle, SELECT_CIRCLE},
        {"arc, arc pick", Kind::arc, SELECT_ARC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc().EraseAllData();
        // Two elements 5 mm apart: one pick square (53 mm each way) covers both.
        const auto add = [&c, this](double offset) {
            switch (c.kind) {
            case Kind::line: return AddLine(1000, 1000 + offset, 5000, 1000 + offset);
            case Kind::circle:
                return Doc().AddDrawData(CDCircle(CDPoint(3000, 3000), 1000 + offset, 1, 1, 1, 1, 0));
            case Kind::arc: break;
            }
            return Doc().AddDrawData(CDArc(CDPoint(3000, 3000), 1000 + offset, 0, 0, 90, 1, 1, 1, 1, 0));
        };
        const UINT atZero = add(0);
        const UINT atFive = add(5);
        const std::vector<UINT> order = c.kind == Kind::line     ? MapOrder<CDSline>(Doc())
                                        : c.kind == Kind::circle ? MapOrder<CDCircle>(Doc())
                                                                 : MapOrder<CDArc>(Doc());
        ASSERT_EQ(order.size(), 2u);
        const UINT second = order[1];
        // 1 mm from the element second in store order, 4 mm from the first.
        const double offset = second == atFive ? 4.0 : 1.0;
        const double diagonal = (1000 + offset) / std::sqrt(2.0);
        const CDPoint pick
            = c.kind == Kind::line ? CDPoint(3000, 1000 + offset) : CDPoint(3000 + diagonal, 3000 + diagonal);
        StartMode(c.mode);
        Click(pick);
        EXPECT_TRUE(Selected(second));
        EXPECT_FALSE(Selected(second == atFive ? atZero : atFive));
        m_tool.CancelAllData(&m_view);
    }
}

TEST_F(SelectToolTest, LineWinsOverAnOverlappingText)
{
    const UINT text = AddText(QStringLiteral("ABC"), CDPoint(2900, 950), 300);
    const UINT line = AddLine(1000, 1000, 5000, 1000);
    Click(CDPoint(3000, 1000));
    EXPECT_TRUE(Selected(line));
    EXPECT_FALSE(Selected(text));
    EXPECT_EQ(Doc().SelectDataNumber(), 1);
}

// Invariant: without Ctrl a pick releases every element of the kinds that
// take part, also outside the visible area; with Ctrl, elements outside it
// keep their state and a selected element hit again is released.
TEST_F(SelectToolTest, CtrlDecidesWhatAPickReleases)
{
    const UINT visible = AddLine(1000, 1000, 5000, 1000);
    const UINT other = AddLine(1000, 8000, 5000, 8000);
    const UINT outside = AddLine(-9000, -9000, -8000, -9000);

    Doc().SetSelectDataID(outside);
    Doc().SetSelectDataID(other);
    Click(kEmptySpace);
    EXPECT_FALSE(Selected(outside));
    EXPECT_FALSE(Selected(other));
    EXPECT_EQ(Doc().SelectDataNumber(), 0);

    Doc().SetSelectDataID(outside);
    Doc().SetSelectDataID(other);
    Click(CDPoint(3000, 1000), CCadFunc::kControlKey);
    EXPECT_TRUE(Selected(visible));
    EXPECT_TRUE(Selected(other));
    EXPECT_TRUE(Selected(outside));

    Click(CDPoint(3000, 1000), CCadFunc::kControlKey);
    EXPECT_FALSE(Selected(visible));
    EXPECT_TRUE(Selected(other));
    EXPECT_TRUE(Selected(outside));
}

// A drag to the right is a window (wholly inside); to the left or straight
// down it is crossing (touching); mode 2 always crosses. The mode returns.
TEST_F(SelectToolTest, DragDirectionChoosesWindowOrCrossing)
{
    struct Case {
        const char* name;
        SELECTDATA mode;
        CDPoint from;
        CDPoint to;
        bool insideSelected;
        bool crossingSelected;
    };
    const Case cases[] = {
        {"mode 1 to the right", SELECT_POINT, CDPoint(500, 3000), CDPoint(6000, 500), true, false},
        {"mode 1 to the left", SELECT_POINT, CDPoint(6000, 3000), CDPoint(500, 500), true, true},
        {"mode 1 straight down", SELECT_POINT, CDPoint(3000, 3000), CDPoint(3000, 500), false, true},
        {"mode 2 to the right", SELECT_POINTCROSS, CDPoint(500, 3000), CDPoint(6000, 500), true, true},
    };
    for (const Case& c : cases) {
        NewDocument().SetPropertyPane(&m_pane);
        const CRect clip(0, 0, 2645833, 1852083);
        Doc().SetViewRect(&clip, 100);
        // Wholly inside every rectangle; the other crosses its right or
        // lower edge (and the vertical line x = 3000).
        const UINT inside = AddLine(1000, 1000, 2000, 1000);
        const UINT crossing = AddLine(2500, 1500, 9000, 1500);
        StartMode(c.mode);
        Drag(c.from, c.to);
        EXPECT_EQ(Selected(inside), c.insideSelected) << c.name;
        EXPECT_EQ(Selected(crossing), c.crossingSelected) << c.name;
        EXPECT_EQ(m_tool.GetSelectDataType(), c.mode) << c.name;
        EXPECT_FALSE(m_tool.IsButtonDown()) << c.name;
    }
}

TEST_F(SelectToolTest, ReleaseWithinTheToleranceOfThePressIsAPick)
{
    const UINT a = AddLine(1000, 1000, 5000, 1000);
    const UINT b = AddLine(1000, 1000, 5000, 1000);
    m_tool.OnLButtonDown(&m_view, 0, CDPoint(3000, 1000));
    m_tool.OnLButtonUp(&m_view, 0, CDPoint(3000.00005, 1000.00005));
    // A pick takes one of the two; a crossing rectangle would take both.
    EXPECT_EQ(Doc().SelectDataNumber(), 1);
    EXPECT_NE(Selected(a), Selected(b));
}

// Invariant: a pick rebuilds the property pane after nearly every click
// (a pass over a non-empty store counts), never in a kind's own mode.
TEST_F(SelectToolTest, PaneIsRebuiltByPicksButNotByKindPicks)
{
    const UINT text = AddText(QStringLiteral("ABC"), CDPoint(2900, 950), 300);
    AddLine(1000, 5000, 5000, 5000);
    Click(kEmptySpace);
    EXPECT_EQ(m_pane.updates, 1);
    EXPECT_EQ(m_pane.active, &Doc());

    StartMode(SELECT_JCHAR);
    m_pane.updates = 0;
    m_view.ClearScreen();
    m_tool.OnLButtonDown(&m_view, 0, CDPoint(3000, 1000));
    EXPECT_TRUE(Selected(text));
    EXPECT_EQ(m_pane.updates, 0);
    m_tool.OnMouseMove(&m_view, 0, CDPoint(9000, 9000));
    EXPECT_EQ(m_view.ChangedPixels(), 0);
}

// Hidden and locked layers are never selected, by a pick or a Ctrl pick.
TEST_F(SelectToolTest, HiddenAndLockedLayersAreNeverSelected)
{
    for (UINT layer : {kHiddenLayer, kLockedLayer}) {
        NewDocument();
        const CRect clip(0, 0, 2645833, 1852083);
        Doc().SetViewRect(&clip, 100);
        ChangeLayer(kHiddenLayer, [](CDrawLayer& l) { l.ChangeShowState(FALSE); });
        ChangeLayer(kLockedLayer, [](CDrawLayer& l) { l.ChangeLockState(TRUE); });
        const UINT line = AddLine(1000, 1000, 5000, 1000, layer);
        Click(CDPoint(3000, 1000));
        EXPECT_FALSE(Selected(line)) << layer;
        Click(CDPoint(3000, 1000), CCadFunc::kControlKey);
        EXPECT_FALSE(Selected(line)) << layer;
    }
}

// A line on a layer of scale 50 in a 1/100 drawing shows twice as large:
// it is hit where it is shown, and picking never moves it.
TEST_F(SelectToolTest, LayerScaleIsMatchedOnACopyOnly)
{
    const UINT line = AddLine(1000.1, 1000.3, 2000.7, 1000.3, kHalfScaleLayer);
    CDSline before;
    ASSERT_TRUE(Doc().GetDrawData(line, before));

    Click(CDPoint(1500, 1000.3));
    EXPECT_FALSE(Selected(line));
    Click(CDPoint(3000, 2000.6));
    EXPECT_TRUE(Selected(line));

    for (int i = 0; i < 1000; ++i) {
        Click(CDPoint(3000 + i % 7, 2000.6), i % 2 ? CCadFunc::kControlKey : 0);
    }
    CDSline after;
    ASSERT_TRUE(Doc().GetDrawData(line, after));
    const CDPoint points[] = {before.StartPt(), before.EndPt(), after.StartPt(),
                              after.EndPt()};
    EXPECT_EQ(std::memcmp(&points[0], &points[2], sizeof(CDPoint) * 2), 0);
}

// A layer scale of 0 (a damaged file) counts as the repaired scale: the
// pick works with finite numbers and the element stays as stored.
TEST_F(SelectToolTest, LayerScaleOfZeroLeavesTheElementFinite)
{
    ChangeLayer(kHalfScaleLayer, [](CDrawLayer& layer) { layer.ChangeLayerScale(0.0); });
    const UINT line = AddLine(1000, 1000, 5000, 1000, kHalfScaleLayer);
    Click(CDPoint(3000, 1000));
    EXPECT_TRUE(Selected(line));
    CDSline after;
    ASSERT_TRUE(Doc().GetDrawData(line, after));
    EXPECT_EQ(after.StartPt(), CDPoint(1000, 1000));
    EXPECT_EQ(after.EndPt(), CDPoint(5000, 1000));
}

// A layer missing from the table counts as shown, unlocked, scale 1.
TEST_F(SelectToolTest, MissingLayerCountsAsADefaultRecord)
{
    const UINT line = AddLine(10, 10, 50, 10, 7);
    CDrawLayerMap layers;
    Doc().GetLayerTable(layers);
    layers.RemoveKey(7);
    Doc().SetLayerTable(layers);
    // Scale 1 in a 1/100 drawing: shown 100 times as large.
    Click(CDPoint(3000, 1000));
    EXPECT_TRUE(Selected(line));
}

// With the text filter off texts keep their state; with the line filter
// off lines are neither selected nor released.
TEST_F(SelectToolTest, FiltersKeepTheirKindsAsTheyAre)
{
    const UINT text = AddText(QStringLiteral("ABC"), CDPoint(1000, 8000), 300);
    const UINT line = AddLine(1000, 1000, 5000, 1000);
    const UINT other = AddLine(1000, 4000, 5000, 4000);
    const QString section = QStringLiteral("SelectElementType");

    Profile::WriteProfileInt(section, QStringLiteral("StringSelect"), 0);
    Doc().SetSelectDataID(text);
    Click(CDPoint(3000, 1000));
    EXPECT_TRUE(Selected(text));
    EXPECT_TRUE(Selected(line));

    Profile::WriteProfileInt(section, QStringLiteral("StringSelect"), 1);
    Profile::WriteProfileInt(section, QStringLiteral("LineSelect"), 0);
    Click(CDPoint(3000, 4000));
    EXPECT_TRUE(Selected(line));
    EXPECT_FALSE(Selected(other));
    EXPECT_FALSE(Selected(text));
}

TEST_F(SelectToolTest, CancelAllDataReportsWhetherAnythingWasSelected)
{
    const UINT line = AddLine(1000, 1000, 5000, 1000);
    EXPECT_FALSE(m_tool.CancelAllData(&m_view));
    EXPECT_EQ(m_pane.updates, 0);

    Doc().SetSelectDataID(line);
    EXPECT_TRUE(m_tool.CancelAllData(&m_view));
    EXPECT_EQ(m_pane.updates, 1);
    EXPECT_FALSE(Selected(line));
    CDSline stored;
    Doc().GetDrawData(line, stored);
    EXPECT_EQ(stored.IsDataSelect(), 0);
}

// A pass over an empty store returns what its release returned: 0 with
// Ctrl; over a non-empty store 1, whatever changed.
TEST_F(SelectToolTest, PassResultFollowsTheStore)
{
    const CDRect nowhere(20000, 15000, 20010, 15010);
    EXPECT_FALSE(m_tool.SelectSlineData(&m_view, CCadFunc::kControlKey, nowhere));
    EXPECT_FALSE(m_tool.SelectHatchingData(&m_view, CCadFunc::kControlKey, nowhere));
    EXPECT_FALSE(m_tool.SelectCompoundData(&m_view, CCadFunc::kControlKey, nowhere));
    AddLine(1000, 1000, 5000, 1000);
    EXPECT_TRUE(m_tool.SelectSlineData(&m_view, CCadFunc::kControlKey, nowhere));
    EXPECT_TRUE(m_tool.SelectSlineData(&m_view, 0, nowhere));
}

TEST_F(SelectToolTest, LastSelectedDotMarkerIsTakenBack)
{
    const UINT a = AddDot(CDPoint(100, 100));
    const UINT b = AddDot(CDPoint(900, 100));
    const UINT line = AddLine(1000, 1000, 5000, 1000);
    EXPECT_FALSE(m_tool.CancelDotMarkerOneData(&m_view));
    Doc().SetSelectDataID(line);
    Doc().SetSelectDataID(a);
    Doc().SetSelectDataID(b);
    CUIntArray order;
    Doc().SelectDataIDArray(order);
    UINT lastDot = 0;
    for (qsizetype i = order.GetSize() - 1; i >= 0 && lastDot == 0; --i) {
        lastDot = order[i] == a || order[i] == b ? order[i] : 0;
    }
    EXPECT_TRUE(m_tool.CancelDotMarkerOneData(&m_view));
    EXPECT_FALSE(Selected(lastDot));
    EXPECT_TRUE(Selected(lastDot == a ? b : a));
    EXPECT_TRUE(Selected(line));
}

// Pictures keep paper units: a pick is divided by the scale denominator
// before it meets the picture, which is therefore hit where it is shown.
TEST_F(SelectToolTest, PictureIsPickedWhereItIsShown)
{
    CVrdPicture placed = picturetest::MakePicture(40, 40, 24, 1000);
    placed += CDSize(100, 100);
    const UINT picture = Doc().AddDrawData(placed);
    ASSERT_NE(picture, 0u);
    CDRect paper;
    ASSERT_TRUE((*Doc().PictureMap().PLookup(picture))->GetDrawRect(paper));
    const CDPoint shown(paper.CenterPoint().X() * TestToolView::kDrawScale,
                        paper.CenterPoint().Y() * TestToolView::kDrawScale);
    Click(paper.CenterPoint());
    EXPECT_FALSE(Selected(picture));
    Click(shown);
    EXPECT_TRUE(Selected(picture));
    Click(kEmptySpace);
    EXPECT_FALSE(Selected(picture));
    EXPECT_EQ((*Doc().PictureMap().PLookup(picture))->IsDataSelect(), 0);
}
