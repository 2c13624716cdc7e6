// The import of what DXF holds beyond plain geometry: MTEXT codes and
// embedded objects, mirrored texts, MINSERT grids, the layers of block
// members, leaders with their annotation and splines given by fit points.

#include "DxfImportSupport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace {

using namespace DxfTest;

template <class T>
std::vector<T> All(const CMap<UINT, UINT, T, const T&>& map)
{
    std::vector<T> all;
    map.ForEach([&all](UINT, const T& element) { all.push_back(element); });
    return all;
}

CJChar TextNamed(const CMap<UINT, UINT, CJChar, const CJChar&>& texts, const QString& value)
{
    CJChar found;
    texts.ForEach([&](UINT, const CJChar& text) {
        if (text.CharData() == value) {
            found = text;
        }
    });
    EXPECT_EQ(found.CharData(), value);
    return found;
}

// "^J" breaks the line and "^I" is a tab; the groups after 101 belong to an
// embedded object, not to the text; without a direction the rotation is
// group 50.
TEST_F(DrexaertTest, MTextCodesEmbeddedObjectAndRotation)
{
    const Imported imported(File({}, {},
                                 {{0, "MTEXT"}, {8, "0"},    {10, "5"},   {20, "6"},
                                  {30, "0"},    {40, "250"}, {50, "45"},  {71, "1"},
                                  {1, "A^JB^IC"}, {101, "Embedded Object"}, {70, "1"}, {10, "1"},
                                  {20, "0"},    {11, "1"},   {21, "0"},   {40, "9999"}}));
    ASSERT_EQ(imported.texts.GetCount(), 2);
    const CJChar first = TextNamed(imported.texts, QStringLiteral("A"));
    const CJChar second = TextNamed(imported.texts, QStringLiteral("B\tC"));
    EXPECT_NEAR(first.PtText().X(), 5.0, 1e-9);
    EXPECT_NEAR(first.PtText().Y(), 6.0, 1e-9);
    EXPECT_DOUBLE_EQ(first.Height(), 2.5);
    EXPECT_DOUBLE_EQ(first.RotAngle(), 45.0);
    EXPECT_DOUBLE_EQ(second.RotAngle(), 45.0);
}

// Generation flag 2 mirrors a TEXT in X (negative width), 4 turns it upside
// down (negative height); blanks at the ends of the value stay.
TEST_F(DrexaertTest, TextGenerationFlagsGiveMirroredTexts)
{
    const struct {
        const char* flags;
        double width, height;
    } cases[] = {{"0", 2.0, 2.5}, {"2", -2.0, 2.5}, {"4", 2.0, -2.5}, {"6", -2.0, -2.5}};
    for (const auto& c : cases) {
        const Imported imported(File({}, {},
                                     {{0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "2"}, {30, "0"}, {40, "250"},
                                      {1, " 文字\u3000"}, {41, "0.8"}, {71, c.flags}}));
        const CJChar& text = Imported::Only(imported.texts);
        EXPECT_DOUBLE_EQ(text.Width(), c.width) << c.flags;
        EXPECT_DOUBLE_EQ(text.Height(), c.height) << c.flags;
        EXPECT_EQ(text.CharData(), QStringLiteral(" 文字\u3000"));
    }
}

// A MINSERT places its block once per cell, the spacings running along the
// turned axes; all cells make one compound figure.
TEST_F(DrexaertTest, MInsertExpandsItsRowsAndColumns)
{
    const Groups circle = {{0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {40, "1"}};
    Groups minsert = Insert("C", 100, 100, 1.0, 90.0);
    minsert.insert(minsert.end(), {{70, "3"}, {71, "2"}, {44, "10"}, {45, "20"}});
    const Imported imported(File({}, Block("C", 0, 0, circle), minsert));
    ASSERT_EQ(imported.circles.GetCount(), 6);
    std::set<std::pair<long, long>> centres;
    for (const CDCircle& c : All(imported.circles)) {
        centres.insert({std::lround(c.CenterPt().X()), std::lround(c.CenterPt().Y())});
    }
    const std::set<std::pair<long, long>> expected = {{100, 100}, {100, 110}, {100, 120},
                                                      {80, 100},  {80, 110},  {80, 120}};
    EXPECT_EQ(centres, expected);
    CUIntArray members;
    Imported::Only(imported.figures).ElementDataID(members);
    EXPECT_EQ(members.GetSize(), 6);
    EXPECT_TRUE(m_messages.Texts().isEmpty());

    // A grid past the expansion limit stops there with one message, also
    // when its block is empty.
    Groups huge = Insert("C", 0, 0);
    huge.insert(huge.end(), {{70, "30000"}, {71, "30000"}, {44, "1"}, {45, "1"}});
    Groups hugeEmpty = Insert("E", 0, 0);
    hugeEmpty.insert(hugeEmpty.end(), {{70, "30000"}, {71, "30000"}});
    const Imported limited(File({}, Join({Block("C", 0, 0, circle), Block("E", 0, 0, {})}), Join({hugeEmpty, huge})),
                           10);
    EXPECT_LE(limited.circles.GetCount(), 10);
    EXPECT_EQ(m_messages.Texts().size(), 1);
}

// Nested grids are expanded cell by cell in the order of a queue: every
// cell of the outer grid (its own line) first, then the inner grids each
// outer cell placed, in that order, so the IDs follow.
TEST_F(DrexaertTest, NestedGridsNumberTheirElementsCellByCell)
{
    const Groups circle = {{0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {40, "1"}};
    Groups inner = Insert("B", 0, 0);
    inner.insert(inner.end(), {{70, "2"}, {71, "1"}, {44, "1"}, {45, "0"}});
    Groups outer = Insert("A", 0, 0);
    outer.insert(outer.end(), {{70, "2"}, {71, "1"}, {44, "10"}, {45, "0"}});
    const Imported imported(
        File({}, Join({Block("B", 0, 0, circle), Block("A", 0, 0, Join({LineGroups(0, 0, 0, 5), inner}))}), outer));
    std::map<UINT, long> lineX;
    imported.lines.ForEach([&](UINT id, const CDSline& line) { lineX[id] = std::lround(line.StartPt().X()); });
    std::map<UINT, long> circleX;
    imported.circles.ForEach([&](UINT id, const CDCircle& c) { circleX[id] = std::lround(c.CenterPt().X()); });
    const std::map<UINT, long> expectedLines = {{1, 0}, {2, 10}};
    const std::map<UINT, long> expectedCircles = {{3, 0}, {4, 1}, {5, 10}, {6, 11}};
    EXPECT_EQ(lineX, expectedLines);
    EXPECT_EQ(circleX, expectedCircles);
    EXPECT_EQ(imported.figures.GetCount(), 1);
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

// Members on layer "0" take the layer of the INSERT that places them (the
// nearest one), the others keep their own.
TEST_F(DrexaertTest, BlockMembersKeepTheirLayersButLayerZero)
{
    const Groups layers = Layers({{0, "LAYER"}, {2, "A"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"},
                                  {0, "LAYER"}, {2, "B"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"},
                                  {0, "LAYER"}, {2, "N"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"}});
    Groups onB = LineGroups(0, 1, 10, 1);
    onB[1] = {8, "B"};
    Groups nested = Insert("IN", 0, 0);
    nested[1] = {8, "N"};
    Groups outer = Insert("OUT", 0, 0);
    outer[1] = {8, "A"};
    const Imported imported(File(layers,
                                 Join({Block("IN", 0, 0, LineGroups(0, 2, 10, 2)),
                                       Block("OUT", 0, 0, Join({LineGroups(0, 0, 10, 0), onB, nested}))}),
                                 outer));
    ASSERT_EQ(imported.lines.GetCount(), 3);
    for (const CDSline& line : All(imported.lines)) {
        const char* expected = line.StartPt().Y() == 0.0 ? "A" : (line.StartPt().Y() == 1.0 ? "B" : "N");
        EXPECT_EQ(imported.layers.PLookup(line.LayerCode())->LayerName(), QLatin1String(expected))
            << line.StartPt().Y();
    }
}

// A leader keeps the MTEXT its group 340 names as its text, whichever of
// the two comes first; that MTEXT is no text of its own.
TEST_F(DrexaertTest, LeaderTakesItsAnnotationAsItsText)
{
    const Groups leader = {{0, "LEADER"}, {5, "20"}, {8, "0"},   {3, "STANDARD"}, {73, "0"}, {76, "2"},
                           {10, "0"},     {20, "0"}, {30, "0"},  {10, "10"},      {20, "5"}, {30, "0"},
                           {340, "21"}};
    const Groups mtext = {{0, "MTEXT"}, {5, "21"}, {8, "0"}, {10, "10"}, {20, "5"}, {30, "0"},
                          {40, "250"},  {71, "1"}, {1, "注記"}};
    for (const Groups& entities : {Join({leader, mtext}), Join({mtext, leader})}) {
        const Imported imported(File({}, {}, entities));
        EXPECT_EQ(imported.texts.GetCount(), 0);
        const CDrawerLine& read = Imported::Only(imported.leaders);
        EXPECT_EQ(read.DrawerValue().CharData(), QStringLiteral("注記"));
        EXPECT_TRUE(read.IsDrawerValue());
        EXPECT_EQ(read.DrawerLine().GetNumber(), 2);
    }
}

// A spline given by fit points only becomes a free curve through them; one
// given by control points is not taken.
TEST_F(DrexaertTest, SplineOfFitPointsRunsThroughThem)
{
    const Groups fit = {{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {74, "3"},
                        {11, "0"},     {21, "0"}, {31, "0"}, {11, "10"}, {21, "10"},
                        {31, "0"},     {11, "20"}, {21, "0"}, {31, "0"}};
    const Groups control = {{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {72, "8"}, {73, "4"},
                            {40, "0"}, {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"}, {40, "1"},
                            {10, "0"}, {20, "0"}, {30, "0"}, {10, "1"}, {20, "1"}, {30, "0"},
                            {10, "2"}, {20, "1"}, {30, "0"}, {10, "3"}, {20, "0"}, {30, "0"}};
    const Imported imported(File({}, {}, Join({fit, control})));
    CDPointArray points;
    ASSERT_TRUE(Imported::Only(imported.splines).LinePts(points));
    ASSERT_EQ(points.GetSize(), 7);
    const CDPoint through[] = {CDPoint(0, 0), CDPoint(10, 10), CDPoint(20, 0)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(points[i * 3].X(), through[i].X(), 1e-9);
        EXPECT_NEAR(points[i * 3].Y(), through[i].Y(), 1e-9);
    }
    // The middle point is passed horizontally, its neighbours' chord.
    EXPECT_NEAR(points[2].Y(), 10.0, 1e-9);
    EXPECT_NEAR(points[4].Y(), 10.0, 1e-9);
}

}  // namespace
