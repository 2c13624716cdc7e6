/*
 * Checks a polyline from its construction through joining, closing, orienting and picking to its
 * record. Points() writes coordinates as pairs, and ExpectPoints() compares the resulting list in
 * order, since joining and orienting may reverse it. Points closer than the tolerance are merged
 * when a polyline is built, and whether it counts as closed decides what the area, orientation and
 * inside tests do. Record() assembles bytes by hand for cases where the stored counts do not fit
 * the points.
 */
#include "figures/elements/CDCline.h"

#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using namespace archive_bytes;

namespace {

CDPointArray Points(std::initializer_list<std::pair<double, double>> xy)
{
    CDPointArray points;
    for (const auto& [x, y] : xy) {
        points.Add(CDPoint(x, y));
    }
    return points;
}

// A wrong count leaves this helper at once, so the loop cannot index past the shorter list. The
// calling test carries on after it.
void ExpectPoints(const CDCline& polyline, std::initializer_list<std::pair<double, double>> xy)
{
    const CDPointArray expected = Points(xy);
    ASSERT_EQ(polyline.GetNumber(), expected.GetSize());
    for (qsizetype i = 0; i < expected.GetSize(); ++i) {
        EXPECT_EQ(polyline.Points()[i], expected[i]) << "point " << i;
    }
}

// The point count and the array's own count are written separately, which lets a test make them
// disagree.
QByteArray Record(qint32 number, std::initializer_list<std::pair<double, double>> xy)
{
    QByteArray bytes = U32(1) + U32(1) + U32(1) + U32(1) + U32(1) + U32(0) + F64(0) + F64(0) + F64(10) + F64(10);
    bytes += U32(static_cast<quint32>(number)) + Count16(static_cast<quint16>(xy.size()));
    for (const auto& [x, y] : xy) {
        bytes += F64(x) + F64(y);
    }
    return bytes;
}

}  // namespace

TEST(CDClineBuild, ConsecutiveDuplicatesAreDroppedAgainstTheirPredecessor)
{
    ExpectPoints(CDCline(Points({{0, 0}, {0, 0.00005}, {10, 0}})), {{0, 0}, {10, 0}});
    // Each point is measured against the one before it in the input, even if that one was dropped.
    // 0.00018 is just 0.00009 from its predecessor, so it goes too, although it is further than
    // that from the point kept. A single point is left, which counts as empty.
    const CDCline creeping(Points({{0, 0}, {0, 0.00009}, {0, 0.00018}}));
    EXPECT_EQ(creeping.GetNumber(), 1);
    EXPECT_TRUE(creeping.IsClineEmpty());
}

TEST(CDClineClose, ThreePointsWithEqualEndsAreOpenUntilClosed)
{
    // Four points with equal ends are closed, which OpenClose reports as 0. Without the last one
    // the ends are (0, 0) and (5, 5), and it reports 1.
    CDCline polyline(Points({{0, 0}, {10, 0}, {5, 5}, {0, 0}}));
    EXPECT_EQ(polyline.OpenClose(), 0);
    polyline.DelEndPoint();
    EXPECT_EQ(polyline.OpenClose(), 1);

    CDCline back;
    // Out to (10, 0) and back is three points with equal ends and still counts as open. Closing
    // appends the start once more, even though this repeats the last point, because four points
    // are needed to count as closed.
    back.ChangeLinePts(Points({{0, 0}, {10, 0}, {0, 0}}));
    EXPECT_EQ(back.OpenClose(), 1);
    EXPECT_TRUE(back.OpenClineToClose());
    ExpectPoints(back, {{0, 0}, {10, 0}, {0, 0}, {0, 0}});
    EXPECT_EQ(back.OpenClose(), 0);
}

TEST(CDClineOrient, ClockwiseSquareIsReversedAndHasArea100)
{
    // With the y axis up this order is clockwise. The area is positive in either direction, and a
    // second normalising call succeeds without turning the points back.
    CDCline square(Points({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}));
    EXPECT_DOUBLE_EQ(square.AreaCloseCline(), 100.0);
    EXPECT_TRUE(square.NormalizeCloseCline());
    ExpectPoints(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_TRUE(square.NormalizeCloseCline());
    ExpectPoints(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_DOUBLE_EQ(square.AreaCloseCline(), 100.0);
}

TEST(CDClineCross, SelfCrossingCases)
{
    // In the second case segments 0 and 2 meet near (6.67, 0), but they are the first and last and
    // so are not compared. That exemption lets a closed square pass, whose first and last segments
    // share a corner. The third case adds a point, so segment 2 is no longer the last and the same
    // crossing is found.
    const struct {
        const char* name;
        CDPointArray points;
        BOOL crosses;
    } cases[] = {
        {"figure eight", Points({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}), TRUE},
        {"first and last segments are never compared", Points({{0, 0}, {10, 0}, {10, 10}, {5, -5}}), FALSE},
        {"segments 0 and 2", Points({{0, 0}, {10, 0}, {10, 10}, {5, -5}, {20, -5}}), TRUE},
        {"repeated vertex", Points({{0, 0}, {10, 0}, {10, 10}, {10, 0}, {20, 0}}), TRUE},
        {"closed square", Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CDCline(c.points).IsClineCross(), c.crosses) << c.name;
    }
    CDCline eight(cases[0].points);
    EXPECT_FALSE(eight.NormalizeCloseCline());
    EXPECT_FALSE(eight.PtInCloseCline(CDPoint(5, 2)));
}

TEST(CDClineRect, FlatPolylinesReach100MillimetresAcross)
{
    // A vertical line has no width, so its rectangle is widened by 100 to each side of x = 5,
    // giving -95 to 105. The height stays that of the points.
    const CDRect vertical = CDCline(Points({{5, 0}, {5, 10}})).GetCircumRect();
    EXPECT_TRUE(vertical.Equals(CDRect(-95, 0, 105, 10)));
    const CDRect backtrack = CDCline(Points({{0, 0}, {0, 10}, {0, 5}})).GetCircumRect();
    EXPECT_TRUE(backtrack.Equals(CDRect(-100, 0, 100, 5)));
}

TEST(CDClineJoin, AddSlineAttachesAtTheMatchingEnd)
{
    // The first line ends at the polyline's start, so its other end (20, 0) becomes the new start.
    // The second begins at the polyline's end and extends it there. The third touches neither end
    // and must leave the points as they were.
    const struct {
        CDSline line;
        BOOL joined;
        CDPoint first;
        CDPoint last;
    } cases[] = {
        {CDSline(20, 0, 0, 0), TRUE, CDPoint(20, 0), CDPoint(10, 0)},
        {CDSline(10, 0, 10, 5), TRUE, CDPoint(0, 0), CDPoint(10, 5)},
        {CDSline(3, 3, 4, 4), FALSE, CDPoint(0, 0), CDPoint(10, 0)},
    };
    for (const auto& c : cases) {
        CDCline polyline(Points({{0, 0}, {10, 0}}));
        EXPECT_EQ(polyline.AddSline(c.line), c.joined);
        EXPECT_EQ(polyline.StartPt(), c.first);
        EXPECT_EQ(polyline.EndPt(), c.last);
    }
}

TEST(CDClineJoin, AddClineReversesThisPolylineForSharedStarts)
{
    CDCline polyline(Points({{0, 0}, {10, 0}}));
    // Both polylines start at (0, 0), so this one is turned round to bring that point to its end.
    // The shared point appears once in the result.
    EXPECT_TRUE(polyline.AddCline(CDCline(Points({{0, 0}, {-5, 0}}))));
    ExpectPoints(polyline, {{10, 0}, {0, 0}, {-5, 0}});
}

TEST(CDClineJoin, ChangeSlinesChainsLinesOnAnEmptyPolyline)
{
    CDSlineArray lines;
    // Both lines start at (10, 0), so the first has to be read backwards for the two to form a
    // chain.
    lines.Add(CDSline(10, 0, 0, 0));
    lines.Add(CDSline(10, 0, 10, 10));
    CDCline polyline;
    EXPECT_TRUE(polyline.ChangeSlines(lines));
    ExpectPoints(polyline, {{0, 0}, {10, 0}, {10, 10}});
}

TEST(CDClinePoints, AddPointWithinTheToleranceOfTheLastAddsNothing)
{
    CDCline polyline;
    // The return value is the index of the last point, also when nothing was added: the third call
    // is 0.00005 away from (10, 0) and returns 1 again.
    EXPECT_EQ(polyline.AddPoint(CDPoint(0, 0)), 0);
    EXPECT_EQ(polyline.AddPoint(CDPoint(10, 0)), 1);
    EXPECT_EQ(polyline.AddPoint(CDPoint(10.00005, 0)), 1);
    EXPECT_EQ(polyline.GetNumber(), 2);
}

TEST(CDClinePick, PointTestsOnAndInside)
{
    const CDCline square(Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    EXPECT_TRUE(square.PtOnCline(CDPoint(10, 10)));
    // A point on an edge counts as inside. The same four corners without the closing point are
    // open, and then even the middle is refused.
    EXPECT_TRUE(square.PtInCloseCline(CDPoint(0, 5)));
    EXPECT_TRUE(square.PtInCloseCline(CDPoint(5, 5)));
    const CDCline open(Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_FALSE(open.PtInCloseCline(CDPoint(5, 5)));
}

TEST(CDClineSet, SettingPointsResetsTheCodes)
{
    CDCline polyline(Points({{0, 0}, {1, 1}}), 5, 2, 2, 2, 1);
    // Built with layer 5 and selected, so that the reset to layer 1 and unselected is visible.
    polyline.SetDCline(Points({{0, 0}, {2, 2}}));
    EXPECT_EQ(polyline.LayerCode(), 1u);
    EXPECT_EQ(polyline.IsDataSelect(), 0);
}

TEST(CDClineRecord, RoundTripKeepsPointsAndCounts)
{
    CDCline polyline(Points({{0, 0}, {10, 0}, {10, 10}}), 2, 3, 1, 1, 0);
    const QByteArray bytes = Store(polyline);
    // 56 bytes of codes and rectangle, 4 for the point count, 2 for the array's count and 16 for
    // each point.
    ASSERT_EQ(bytes.size(), 56 + 4 + 2 + 3 * 16);
    CDCline loaded;
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == polyline);
    EXPECT_EQ(loaded.LineElements().GetSize(), 3);
}

// Fault mended: a record whose point count disagrees with its array used to
// let the walking operations index past the array. The array is what was
// read, so the count is repaired to its size.
TEST(CDClineRecord, PointCountThatDisagreesWithTheArrayIsRepaired)
{
    const struct {
        const char* name;
        qint32 storedCount;
    } cases[] = {{"count too large", 50}, {"count too small", 1}, {"negative count", -7}};
    for (const auto& c : cases) {
        CDCline loaded;
        Load(Record(c.storedCount, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}), loaded);
        EXPECT_EQ(loaded.GetNumber(), 4) << c.name;
        EXPECT_FALSE(loaded.IsClineCross()) << c.name;
        // The length is that of the three segments between the four points read, about 34.14. A
        // walk led by the stored 50, 1 or -7 would give something else or leave the array.
        EXPECT_DOUBLE_EQ(loaded.TotalLength(), 10 + 10 + std::sqrt(200.0)) << c.name;
    }
}

TEST(CDClineRecord, ArrayCountBeyondTheBytesLeftIsRefused)
{
    QByteArray bytes = Record(3, {{0, 0}});
    // Offset 60 is just past the 56 leading bytes and the 4-byte point count, so this overwrites
    // the array's count alone. It now promises 4000 points, or 64000 bytes, where 16 remain.
    bytes.replace(60, 2, Count16(4000));
    CDCline loaded;
    EXPECT_THROW(Load(bytes, loaded), CArchiveException);
}
