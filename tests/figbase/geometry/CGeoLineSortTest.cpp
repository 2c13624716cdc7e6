// Sorting and searching of rectangle and line lists.
#include "figures/geometry/CGeoLine.h"

#include "figures/elements/CDSline.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Only the left edge is chosen by the caller; each rectangle is 5 wide and 5 high, so the order of
// a sorted list depends on the lefts alone.
CArray<CDRect> RectsWithLefts(const std::vector<double>& lefts)
{
    CArray<CDRect> rects;
    for (double left : lefts) {
        rects.Add(CDRect(left, 0, left + 5, 5));
    }
    return rects;
}

// Numbers the entries by their starting position. Once a sort has moved these numbers along with
// the entries, indexes[i] tells where the entry now at i came from.
CArray<DWORD> Identity(qsizetype count)
{
    CArray<DWORD> indexes;
    for (qsizetype i = 0; i < count; ++i) {
        indexes.Add(static_cast<DWORD>(i));
    }
    return indexes;
}

// Edges 0, 10, ..., 90 on the chosen side.
CArray<CDRect> TenRects()
{
    CArray<CDRect> rects;
    for (int i = 0; i < 10; ++i) {
        // All four sides of a rectangle have the same value, so the searches by X and by Y can be
        // checked against the same numbers whichever edge they read.
        rects.Add(CDRect(10.0 * i, 10.0 * i, 10.0 * i, 10.0 * i));
    }
    return rects;
}

}  // namespace

TEST(CGeoLineSort, RectanglesSortByLeftWithTheirIndexesInStep)
{
    CGeoLine geo;
    // The left edge 1 occurs twice, at positions 1 and 3. The checks accept either order of the
    // two, so they don't require a stable sort.
    CArray<CDRect> rects = RectsWithLefts({5, 1, 4, 1, 3});
    CArray<DWORD> indexes = Identity(rects.GetSize());
    ASSERT_TRUE(geo.AscendingSortRect(indexes, rects, 0));
    const std::vector<double> expected = {1, 1, 3, 4, 5};
    const std::vector<double> original = {5, 1, 4, 1, 3};
    for (qsizetype i = 0; i < rects.GetSize(); ++i) {
        EXPECT_EQ(rects[i].Left(), expected[static_cast<size_t>(i)]);
        EXPECT_EQ(original[indexes[i]], rects[i].Left());   // the index still names its rectangle
    }

    CArray<CDRect> single = RectsWithLefts({7});
    CArray<DWORD> one = Identity(1);
    EXPECT_TRUE(geo.AscendingSortRect(one, single, 0));
    EXPECT_EQ(single[0].Left(), 7);
    CArray<CDRect> none;
    CArray<DWORD> noIndexes;
    // An empty list is reported as FALSE, while a list of one, with nothing to reorder, is a
    // success.
    EXPECT_FALSE(geo.AscendingSortRect(noIndexes, none, 0));
}

TEST(CGeoLineSort, SortingRandomListsGivesAscendingKeys)
{
    // Keys of whole millimetres with many repeats, every key of a line.
    std::mt19937 random(12345);
    // Only 101 values are possible, so repeated keys are frequent in the longer lists. The fixed
    // seed lets a failing round be run again with the same library.
    std::uniform_int_distribution<int> coordinate(-50, 50);
    CGeoLine geo;
    for (int round = 0; round < 40; ++round) {
        CArray<CDSline> lines;
        CArray<UINT> indexes;
        // The lists grow from 1 to 118 lines, so both the trivial size and deeper sorting are
        // reached.
        const int count = 1 + round * 3;
        for (int i = 0; i < count; ++i) {
            lines.Add(CDSline(CDPoint(coordinate(random), coordinate(random)),
                              CDPoint(coordinate(random), coordinate(random))));
            indexes.Add(static_cast<UINT>(i));
        }
        const CArray<CDSline> original = lines;
        // The rounds take the four keys in turn, ten rounds each: 0 is start x, 1 end x, 2 start y
        // and 3 end y, as the lambda below spells out.
        const int key = round % 4;
        ASSERT_TRUE(geo.AscendingSortLine(indexes, lines, key));
        const auto keyOf = [key](const CDSline& line) {
            return key == 0 ? line.StartPtX() : key == 1 ? line.EndPtX() : key == 2 ? line.StartPtY() : line.EndPtY();
        };
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                EXPECT_LE(keyOf(lines[i - 1]), keyOf(lines[i])) << "round " << round << " position " << i;
            }
            // Both ends are compared, not just the key. Lines with equal keys could otherwise have
            // their indexes mixed up without being noticed.
            EXPECT_TRUE(original[indexes[i]].StartPt() == lines[i].StartPt());
            EXPECT_TRUE(original[indexes[i]].EndPt() == lines[i].EndPt());
        }
    }
}

TEST(CGeoLineSort, SearchesFindTheRangeAroundACoordinate)
{
    CGeoLine geo;
    const CArray<CDRect> rects = TenRects();
    struct Case {
        double coordinate;
        int underX;
        int overX;
        int underY;
        int overY;
    };
    // For 45 the neighbours are the rectangles at 40 and 50, indexes 4 and 5. With nothing on one
    // side the result steps outside the list, to -1 or to 10, so callers must check it before
    // indexing. At exactly 40 both searches give 4, and 50.00005 is still taken as touching 50.
    const std::vector<Case> cases = {
        {45, 4, 5, 4, 5}, {-5, -1, 0, -1, 0}, {1000, 9, 10, 9, 10},
        // Rectangles that only touch the coordinate stay in the range.
        {40, 4, 4, 4, 4}, {0, 0, 0, 0, 0}, {90, 9, 9, 9, 9}, {50.00005, 5, 5, 5, 5}};
    for (const Case& c : cases) {
        const CDPoint point(c.coordinate, c.coordinate);
        EXPECT_EQ(geo.SearchRectUnderPointX(rects, point), c.underX) << c.coordinate;
        EXPECT_EQ(geo.SearchRectOverPointX(rects, point), c.overX) << c.coordinate;
        EXPECT_EQ(geo.SearchRectUnderPointY(rects, point), c.underY) << c.coordinate;
        EXPECT_EQ(geo.SearchRectOverPointY(rects, point), c.overY) << c.coordinate;
    }
    EXPECT_EQ(geo.SearchRectUnderPointX(CArray<CDRect>(), CDPoint(0, 0)), -1);
}

TEST(CGeoLineSort, LineSearchesStayInsideTheList)
{
    CGeoLine geo;
    CArray<CDSline> lines;
    for (int i = 0; i < 10; ++i) {
        lines.Add(CDSline(CDPoint(10.0 * i, 10.0 * i), CDPoint(10.0 * i, 10.0 * i + 1)));
    }
    // The line searches stop at the first and last index, unlike the rectangle searches: -5 gives
    // 0 instead of -1, and 1000 gives 9 in both directions. The result alone doesn't show that the
    // point lies beyond the list.
    EXPECT_EQ(geo.SearchLineUnderPointX(lines, CDPoint(-5, 0)), 0);
    EXPECT_EQ(geo.SearchLineUnderPointX(lines, CDPoint(45, 0)), 4);
    EXPECT_EQ(geo.SearchLineUnderPointX(lines, CDPoint(1000, 0)), 9);
    EXPECT_EQ(geo.SearchLineOverPointX(lines, CDPoint(45, 0)), 5);
    EXPECT_EQ(geo.SearchLineOverPointX(lines, CDPoint(1000, 0)), 9);
}

TEST(CGeoLineSort, NormalizingALineListInXOrYOrder)
{
    CGeoLine geo;
    CArray<CDSline> lines;
    lines.Add(CDSline(CDPoint(10, 0), CDPoint(0, 5)));
    lines.Add(CDSline(CDPoint(0, 10), CDPoint(5, 0)));
    lines.Add(CDSline(CDPoint(8, 3), CDPoint(2, 3)));
    // Each call reorders the ends in place, so both work on their own copy of the raw list.
    CArray<CDSline> byX = lines;
    geo.ChangeNormalizeSlineX(byX);
    // The line from (10, 0) to (0, 5) is turned round, because its end has the smaller x. The
    // second line already starts at x = 0 and stays.
    EXPECT_TRUE(byX[0].StartPt() == CDPoint(0, 5));
    EXPECT_TRUE(byX[1].StartPt() == CDPoint(0, 10));
    EXPECT_TRUE(byX[2].StartPt() == CDPoint(2, 3));
    CArray<CDSline> byY = lines;
    geo.ChangeNormalizeSlineY(byY);
    // By y the same line keeps its start, since 0 is below 5, and now the second one is turned
    // round to start at (5, 0).
    EXPECT_TRUE(byY[0].StartPt() == CDPoint(10, 0));
    EXPECT_TRUE(byY[1].StartPt() == CDPoint(5, 0));
    EXPECT_TRUE(byY[2].StartPt() == CDPoint(2, 3));   // equal y: smaller x first
}
