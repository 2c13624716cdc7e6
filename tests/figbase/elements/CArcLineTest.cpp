// The rounded polyline: its generated shape, editing, transforms and record.
#include "figures/elements/CArcLine.h"

#include "platform/CException.h"
#include "tests/figbase/codes/ArchiveBytes.h"
#include "tests/figbase/geometry/GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The chain needs one radius for each inner vertex, so two fewer than its vertexes.
CArray<double> Radiuses(const std::vector<double>& values)
{
    CArray<double> radiuses;
    for (double value : values) {
        radiuses.Add(value);
    }
    return radiuses;
}

void ExpectPoint(const CDPoint& actual, double x, double y)
{
    EXPECT_NEAR(actual.X(), x, 1e-9) << "x of (" << actual.X() << ", " << actual.Y() << ")";
    EXPECT_NEAR(actual.Y(), y, 1e-9) << "y of (" << actual.X() << ", " << actual.Y() << ")";
}

// Elements are numbered along the chain: straight ones have the even keys 0, 2, 4 and the arcs
// between them the odd ones. A missing key fails the test and hands back a default line, so later
// checks may fail as well.
CDSline StraightElement(const CArcLine& arcLine, UINT key)
{
    CArcLineSlineMap slines;
    arcLine.GetSlineElement(slines);
    CDSline line;
    EXPECT_TRUE(slines.Lookup(key, line)) << "no straight element " << key;
    return line;
}

CDArc ArcElement(const CArcLine& arcLine, UINT key)
{
    CArcLineArcMap arcs;
    arcLine.GetArcElement(arcs);
    CDArc arc;
    EXPECT_TRUE(arcs.Lookup(key, arc)) << "no arc element " << key;
    return arc;
}

// The only inner vertex is the right angle at (100, 0), which keeps the expected values easy to
// work out.
CArcLine Corner(double radius)
{
    return CArcLine(Points({{0, 0}, {100, 0}, {100, 100}}), Radiuses({radius}));
}

}  // namespace

TEST(CArcLine, RoundedCornerOfThreeVertexes)
{
    const CArcLine arcLine = Corner(10);
    EXPECT_EQ(arcLine.GetElementNumber(), 3u);
    const CDSline first = StraightElement(arcLine, 0);
    ExpectPoint(first.StartPt(), 0, 0);
    // In a right angle the arc begins one radius before the vertex: 100 - 10 = 90. Its centre is
    // one radius from both sides, at (90, 10).
    ExpectPoint(first.EndPt(), 90, 0);
    const CDArc arc = ArcElement(arcLine, 1);
    ExpectPoint(arc.CenterPt(), 90, 10);
    EXPECT_NEAR(arc.Radius(), 10, 1e-9);
    EXPECT_NEAR(arc.SweepAngle(), 90, 1e-9);
    ExpectPoint(arc.StartPt(), 90, 0);
    ExpectPoint(arc.EndPt(), 100, 10);
    const CDSline second = StraightElement(arcLine, 2);
    ExpectPoint(second.StartPt(), 100, 10);
    ExpectPoint(second.EndPt(), 100, 100);
    // Length() adds the sides between vertexes, 100 + 100. Along the rounded path it would be 90 +
    // 15.7 + 90, about 195.7.
    EXPECT_DOUBLE_EQ(arcLine.Length(), 200.0);   // the rounding does not shorten it
}

TEST(CArcLine, RadiusZeroLeavesTheCornerSharpWithAnEmptyArc)
{
    const CArcLine arcLine = Corner(0);
    // The empty arc keeps its place under key 1, so the second straight element has key 2 whether
    // the corner is rounded or not.
    EXPECT_EQ(arcLine.GetElementNumber(), 3u);
    ExpectPoint(StraightElement(arcLine, 0).EndPt(), 100, 0);
    ExpectPoint(StraightElement(arcLine, 2).StartPt(), 100, 0);
    EXPECT_TRUE(ArcElement(arcLine, 1).IsArcEmpty());
}

TEST(CArcLine, LaterCornersAreLimitedByTheRoomLeft)
{
    // The middle side is 10 long. The first corner uses 5 of it, so the second is cut from 50 to
    // the 5 that remain, with its centre at (105, 5). Corners are served in order, and an earlier
    // one is not reduced for a later one.
    const CArcLine arcLine(Points({{0, 0}, {100, 0}, {100, 10}, {200, 10}}), Radiuses({5, 50}));
    EXPECT_EQ(arcLine.GetElementNumber(), 5u);
    EXPECT_NEAR(ArcElement(arcLine, 1).Radius(), 5, 1e-9);
    EXPECT_NEAR(ArcElement(arcLine, 3).Radius(), 5, 1e-4);
    ExpectPoint(ArcElement(arcLine, 3).CenterPt(), 105, 5);
}

TEST(CArcLine, TwoVertexesMakeOneStraightElement)
{
    // Without an inner vertex the radius list is empty, and that is valid.
    const CArcLine arcLine(Points({{0, 0}, {30, 40}}), CArray<double>());
    EXPECT_EQ(arcLine.GetElementNumber(), 1u);
    CArcLineArcMap arcs;
    EXPECT_FALSE(arcLine.GetArcElement(arcs));
    EXPECT_DOUBLE_EQ(arcLine.Length(), 50.0);
}

TEST(CArcLine, AddingVertexesOneByOne)
{
    CArcLine arcLine;
    // The result is the index of the vertex. The radius belongs to the corner that the new point
    // creates at the vertex before it, so the 99 given with the first two points is dropped.
    EXPECT_EQ(arcLine.AddVertexPoint(CDPoint(0, 0), 99), 0);
    EXPECT_EQ(arcLine.AddVertexPoint(CDPoint(100, 0), 99), 1);
    // A point this close to the last one is not added: the index stays 1 and its radius is dropped
    // too.
    EXPECT_EQ(arcLine.AddVertexPoint(CDPoint(100, 0.00005), 99), 1);   // equal to the last
    EXPECT_EQ(arcLine.AddVertexPoint(CDPoint(100, 100), 10), 2);
    CArray<double> radiuses;
    ASSERT_TRUE(arcLine.GetRadiuses(radiuses));
    // Only the 10 given with the third distinct point was kept, for the corner at (100, 0).
    ASSERT_EQ(radiuses.GetSize(), 1);
    EXPECT_EQ(radiuses[0], 10);
    ExpectPoint(ArcElement(arcLine, 1).CenterPt(), 90, 10);
}

TEST(CArcLine, TransformsMoveTheVertexesButKeepTheRadiuses)
{
    CArcLine arcLine = Corner(10);
    // Resize() leaves this figure as it was, even with unequal factors; ModifySize() below is the
    // call that scales it.
    arcLine.Resize(CDPoint(0, 0), 2, 3);
    EXPECT_TRUE(arcLine == Corner(10));

    // The vertexes move away from the origin by the factor 2, but the arc is generated anew with
    // the same radius 10.
    arcLine.ModifySize(CDPoint(0, 0), 2);
    CDPoint vertex;
    ASSERT_TRUE(arcLine.GetVertexPoint(2, vertex));
    ExpectPoint(vertex, 200, 200);
    EXPECT_NEAR(ArcElement(arcLine, 1).Radius(), 10, 1e-9);

    CArcLine moved = Corner(10);
    const CDRect before = moved.GetCircumRect();
    moved += CDSize(5, 5);
    EXPECT_NEAR(moved.GetCircumRect().Left(), before.Left() + 5, 1e-9);
    EXPECT_NEAR(moved.GetCircumRect().Bottom(), before.Bottom() + 5, 1e-9);
    ExpectPoint(ArcElement(moved, 1).CenterPt(), 95, 15);
}

TEST(CArcLine, VerticalChainGetsAWideRectangle)
{
    // All vertexes share x = 50, so the plain bounds would have no width. The rectangle reaches
    // 100 to either side instead, from -50 to 150.
    const CArcLine arcLine(Points({{50, 0}, {50, 40}, {50, 80}}), Radiuses({5}));
    EXPECT_NEAR(arcLine.GetCircumRect().Left(), -50, 1e-9);
    EXPECT_NEAR(arcLine.GetCircumRect().Right(), 150, 1e-9);
}

TEST(CArcLine, SevenArgumentFormGivesFontOneAndTheSelectState)
{
    // The five numbers after the radiuses set the codes and the select state, with no font among
    // them. The layer 3, width 6 and state 1 are passed on to the generated elements.
    const CArcLine arcLine(Points({{0, 0}, {100, 0}, {100, 100}}), Radiuses({10}), 3, 4, 5, 6, 1);
    EXPECT_EQ(arcLine.FontCode(), 1u);
    EXPECT_EQ(arcLine.IsDataSelect(), 1);
    const CDArc arc = ArcElement(arcLine, 1);
    EXPECT_EQ(arc.LayerCode(), 3u);
    EXPECT_EQ(arc.IsDataSelect(), 1);
    EXPECT_EQ(StraightElement(arcLine, 2).WidthCode(), 6u);
}

TEST(CArcLine, IndexesOutsideTheListsAreRefused)
{
    CArcLine arcLine = Corner(10);
    // The odd starting value shows that a refused read does not write to the caller's point.
    CDPoint point(7, 7);
    EXPECT_FALSE(arcLine.GetVertexPoint(3, point));
    EXPECT_FALSE(arcLine.ChangeVertexPoint(-1, CDPoint(0, 0)));
    // Corner indexes count from 0 over the inner vertexes, so this chain has only corner 0.
    EXPECT_FALSE(arcLine.ChangeCornerRadius(1, 3));
    ExpectPoint(point, 7, 7);
    EXPECT_THROW(CArcLine(Points({{0, 0}, {10, 0}, {10, 10}}), CArray<double>()), CInvalidArgException);
}

TEST(CArcLine, RecordRoundTripKeepsTheGeneratedElementsExactly)
{
    // Radius 0 is included because its empty arc must survive the record too, not just a real one.
    for (double radius : {10.0, 0.0}) {
        CArcLine original = Corner(radius);
        const QByteArray bytes = archive_bytes::Store(original);
        CArcLine loaded;
        archive_bytes::Load(bytes, loaded);
        EXPECT_TRUE(loaded == original);
        EXPECT_EQ(loaded.GetElementNumber(), 3u);
        for (UINT key : {0u, 2u}) {
            EXPECT_TRUE(StraightElement(loaded, key) == StraightElement(original, key)) << key;
        }
        EXPECT_TRUE(ArcElement(loaded, 1) == ArcElement(original, 1));
        // Storing the loaded chain again must give the same bytes, which also catches differences
        // that the equality operators tolerate.
        EXPECT_EQ(archive_bytes::Store(loaded), bytes);
    }
}

TEST(CArcLine, StraightElementsAreWrittenInTheMapOrder)
{
    // 21 vertexes: 20 straight elements under the keys 0, 2, ..., 38, more
    // than the 17 buckets, so the map order is not the key order.
    std::vector<CDPoint> vertexes;
    std::vector<double> radiuses;
    for (int i = 0; i <= 20; ++i) {
        // The zigzag makes every inner vertex a real corner, at x = 0, 100, 200 and so on, with y
        // switching between 0 and 100.
        vertexes.emplace_back(100.0 * i, (i % 2) * 100.0);
        if (i >= 1 && i <= 19) {
            radiuses.push_back(5);
        }
    }
    CArcLine arcLine(Points(vertexes), Radiuses(radiuses));
    const QByteArray bytes = archive_bytes::Store(arcLine);

    // A map of the same key type, filled in ascending key order, serves as the reference. What is
    // compared is therefore the order in which the map walks its entries, not a list fixed by
    // hand.
    CMap<UINT, UINT, int, int> order;
    for (UINT key = 0; key <= 38; key += 2) {
        order[key] = 0;
    }
    std::vector<UINT> expected;
    order.ForEach([&expected](UINT key, int) { expected.push_back(key); });

    // Base record, element number, 21 points, 19 radiuses, then the map count.
    qsizetype offset = 56 + 4 + 2 + 21 * 16 + 2 + 19 * 8;
    // Checks the offset before it is used: 56 + 4 + 2 + 336 + 2 + 152 = 552 should be the low byte
    // of the 16-bit map count, 20.
    ASSERT_EQ(static_cast<unsigned char>(bytes[offset]), 20);
    offset += 2;
    std::vector<UINT> written;
    for (int i = 0; i < 20; ++i) {
        quint32 key = 0;
        // Copied bytewise because the offset need not be aligned for a 32-bit read.
        std::memcpy(&key, bytes.constData() + offset, 4);
        written.push_back(key);
        // Each entry is a 4-byte key followed by an 88-byte line record.
        offset += 4 + 88;
    }
    EXPECT_EQ(written, expected);
    // Guards the test itself: if the order were ascending, the comparison above could not tell map
    // order from key order.
    EXPECT_NE(written.front() + 2, written[1]);   // not simply ascending
}

TEST(CArcLine, RecordWithTooFewRadiusesIsRefused)
{
    CArcLine original = Corner(10);
    QByteArray bytes = archive_bytes::Store(original);
    // The radius count sits after the base record, the element number and
    // the three points; claim none and drop the one radius.
    const qsizetype radiusCount = 56 + 4 + 2 + 3 * 16;
    // Byte 110 is the low half of the 16-bit count, and the high half is already 0. Removing the 8
    // bytes of the radius as well keeps the rest of the record lined up, so what is wrong is the
    // count itself: three vertexes need one radius.
    bytes[radiusCount] = 0;
    bytes.remove(radiusCount + 2, 8);
    CArcLine loaded;
    // The constructor reports the same mismatch as CInvalidArgException; from a record it must
    // arrive as an archive error.
    EXPECT_THROW(archive_bytes::Load(bytes, loaded), CArchiveException);
}
