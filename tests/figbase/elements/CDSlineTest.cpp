/*
 * Checks straight lines: their rectangle, record, normal order, editing, picking, mirroring,
 * comparison and joining into a polyline. A line has a direction, its start and end being kept
 * apart, and many expectations rest on that: comparison respects it, normalizing may reverse it,
 * and joining reorders the points so that the shared end comes in the middle.
 */
#include "figures/elements/CDSline.h"

#include "figures/elements/CDCline.h"
#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace {

// Prints the four actual sides on failure, since a bare true or false would not show which side is
// off.
void ExpectRect(const CDRect& actual, double left, double top, double right, double bottom)
{
    EXPECT_TRUE(actual.Equals(CDRect(left, top, right, bottom)))
        << actual.Left() << ", " << actual.Top() << ", " << actual.Right() << ", " << actual.Bottom();
}

}  // namespace

// Invariant: the rectangle is the bounding box, widened by 1 mm across an
// axis-parallel line so that it is never empty.
TEST(CDSlineRect, RectangleWidensAxisParallelLines)
{
    const struct {
        CDSline line;
        CDRect rect;
    } cases[] = {
        {CDSline(0, 0, 10, 0), CDRect(0, -1, 10, 1)},
        {CDSline(5, 0, 5, 10), CDRect(4, 0, 6, 10)},
        {CDSline(10, 10, 0, 0), CDRect(0, 0, 10, 10)},
        {CDSline(5, 10, 5, 0), CDRect(4, 0, 6, 10)},
    };
    for (const auto& c : cases) {
        ExpectRect(c.line.GetCircumRect(), c.rect.Left(), c.rect.Top(), c.rect.Right(), c.rect.Bottom());
    }
}

TEST(CDSlineRect, LineWithEqualEndsIsEmptyAndKeepsItsRectangle)
{
    // The rectangle stays at its initial zeros; it is neither moved to (3, 3) nor widened like
    // that of an axis-parallel line.
    const CDSline line(3, 3, 3, 3);
    ExpectRect(line.GetCircumRect(), 0, 0, 0, 0);
    EXPECT_TRUE(line.IsDataEmpty());
}

TEST(CDSlineRecord, RecordIs88BytesAndRoundTrips)
{
    CDSline line(CDPoint(0, 0), CDPoint(10, 0), 5, 3, 2, 4, 1);
    const QByteArray bytes = Store(line);

    ASSERT_EQ(bytes.size(), 88);
    // Past the 56-byte base come only the start and end coordinates, 4 x 8 = 32 bytes, which makes
    // 88.
    EXPECT_EQ(bytes.mid(56), F64(0) + F64(0) + F64(10) + F64(0));
    EXPECT_EQ(line.IsDataSelect(), 0);

    CDSline loaded;
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == line);
    ASSERT_EQ(loaded.LineElements().GetSize(), 2);
    EXPECT_EQ(loaded.LineElements()[1], CDPoint(10, 0));
}

TEST(CDSlineNormalize, SmallerXThenSmallerYComesFirst)
{
    // In the second case the x values differ by only 0.00005 and count as equal, so y decides: 0
    // comes before 5 and the ends are exchanged.
    const struct {
        CDSline line;
        BOOL swapped;
    } cases[] = {
        {CDSline(10, 0, 0, 0), TRUE},
        {CDSline(0, 5, 0.00005, 0), TRUE},
        {CDSline(0, 0, 10, 0), FALSE},
    };
    // Taken by value, because NormalizeSline changes the line and the table is const.
    for (auto c : cases) {
        const CDPoint oldStart = c.line.StartPt();
        EXPECT_EQ(c.line.NormalizeSline(), c.swapped);
        EXPECT_EQ(c.line.EndPt() == oldStart, c.swapped != 0);
    }
}

TEST(CDSlineEdit, MovingAnEndOntoTheOtherEndChangesNothing)
{
    // MoveStartPt returns the start as it was before the call, whether or not the move is
    // accepted. Both calls therefore return (0, 0), and only StartPt tells them apart.
    CDSline line(0, 0, 10, 0);
    EXPECT_EQ(line.MoveStartPt(CDPoint(10, 0)), CDPoint(0, 0));
    EXPECT_EQ(line.StartPt(), CDPoint(0, 0));
    EXPECT_EQ(line.MoveStartPt(CDPoint(2, 2)), CDPoint(0, 0));
    EXPECT_EQ(line.StartPt(), CDPoint(2, 2));
}

TEST(CDSlinePick, LineOnRectFindsCrossingAndInsideLines)
{
    // The first line crosses with both ends outside, the second has no crossing at all. The last
    // one reaches y = 10 at x = 0, so it only touches the corner (0, 10), and that counts as a
    // hit.
    const CDRect rect(0, 0, 10, 10);
    const struct {
        CDSline line;
        BOOL on;
    } cases[] = {
        {CDSline(-5, 5, 15, 5), TRUE},
        {CDSline(2, 2, 8, 8), TRUE},
        {CDSline(-5, -5, -1, 20), FALSE},
        {CDSline(-5, 0, 5, 20), TRUE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.line.LineOnRect(rect), c.on);
    }
}

TEST(CDSlineTransform, MirrorAboutTheXAxis)
{
    CDSline line(1, 2, 3, 4);
    line.ReversalPoint(CDPoint(0, 0), CDPoint(1, 0));
    EXPECT_EQ(line.StartPt(), CDPoint(1, -2));
    EXPECT_EQ(line.EndPt(), CDPoint(3, -4));
}

TEST(CDSlineCompare, EndsAreComparedInOrderNotCrosswise)
{
    EXPECT_FALSE(CDSline(0, 0, 10, 0) == CDSline(10, 0, 0, 0));
}

TEST(CDSlineConvert, TwoLinesJoinAtTheirSharedEnd)
{
    // In the second case the shared point is the start of both lines, so this line is walked
    // backwards: (10, 0), (0, 0), (0, 10). Without a shared end the polyline has no points.
    const CDSline line(0, 0, 10, 0);
    const struct {
        CDSline other;
        int count;
        CDPoint first;
    } cases[] = {
        {CDSline(10, 0, 10, 10), 3, CDPoint(0, 0)},
        {CDSline(0, 0, 0, 10), 3, CDPoint(10, 0)},
        {CDSline(20, 0, 30, 0), 0, CDPoint(0, 0)},
    };
    for (const auto& c : cases) {
        const CDCline polyline = line.ConvertCline(c.other);
        EXPECT_EQ(polyline.GetNumber(), c.count);
        EXPECT_EQ(polyline.StartPt(), c.first);
    }
}
