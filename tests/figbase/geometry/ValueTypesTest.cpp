/*
 * Fixes the comparison, rectangle and storage rules of the geometry value types. The storage tests
 * pass objects through Store and Load, which run Serialize against an in-memory archive, and
 * Doubles builds the byte sequences they are compared with or fed from. The remaining tests work
 * on the values directly and mostly probe both sides of the 0.0001 tolerance.
 */
#include "figures/geometry/CDPoint.h"
#include "figures/geometry/CDRect.h"
#include "figures/geometry/CDSize.h"
#include "figures/geometry/CTriDPoint.h"
#include "figures/geometry/CTriDSize.h"
#include "platform/CArchive.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

// Points and rectangles are plain values, sizes archive objects: each has
// its own Serialize.
template <class Value>
QByteArray Store(Value& object)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    object.Serialize(ar);
    ar.Close();
    return bytes;
}

// The bytes are taken by value because QBuffer needs a modifiable array, which also lets callers
// pass a temporary. If Serialize throws, the exception passes through to the test.
template <class Value>
void Load(Value& object, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    object.Serialize(ar);
    ar.Close();
}

// Copies each double's memory unchanged, so the expected records carry the byte order of the
// machine running the test.
QByteArray Doubles(std::initializer_list<double> values)
{
    QByteArray bytes;
    for (double v : values) {
        char raw[8];
        std::memcpy(raw, &v, 8);
        bytes.append(raw, 8);
    }
    return bytes;
}

}  // namespace

TEST(ValueTypes, PointsAreEqualOnlyWhenEveryDifferenceIsBelowTheTolerance)
{
    // The comparison is strict: 0.00009 off on both axes is equal, while a difference of 0.0001 on
    // one axis is already enough to differ.
    struct Case {
        CDPoint a, b;
        bool equal;
    } cases[] = {
        {CDPoint(1, 1), CDPoint(1.00009, 0.99991), true},
        {CDPoint(0, 0), CDPoint(0.0001, 0), false},
        {CDPoint(1, 1), CDPoint(1.0002, 1), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.b.X() << "," << c.b.Y();
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(ValueTypes, ThreeDimensionalPointsCompareZOnlyThroughTheirOwnEquality)
{
    const CTriDPoint a(1, 2, 3);
    const CTriDPoint b(1, 2, 4);
    // The casts choose the two-dimensional comparison, which does not see that Z is 3 in one point
    // and 4 in the other.
    EXPECT_TRUE(static_cast<const CDPoint&>(a).Equals(static_cast<const CDPoint&>(b)));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == CTriDPoint(1, 2, 3.00001));
    const CTriDSize s = CTriDPoint(5, 5, 5) - a;
    EXPECT_TRUE(s == CTriDSize(4, 3, 2));
}

TEST(ValueTypes, RectangleTestsFollowTheToleranceRules)
{
    EXPECT_TRUE(CDRect(0, 0, 10, 0.00005).IsDRectEmpty());
    // A right edge left of the left edge counts as empty too; the test does not normalize first.
    EXPECT_TRUE(CDRect(10, 0, 0, 10).IsDRectEmpty());
    EXPECT_FALSE(CDRect(0, 0, 10, 10).IsDRectEmpty());

    CDRect swapped(10, 5, 0, 0);
    swapped.NormalizeDRect();
    EXPECT_TRUE(swapped == CDRect(0, 0, 10, 5));
    // The edges are reversed by only 0.00005, less than the tolerance, so they are not swapped.
    // The left edge is compared as a plain double, since a tolerant comparison could hide a swap.
    CDRect nearlyFlat(0.00005, 0, 0, 1);
    nearlyFlat.NormalizeDRect();
    EXPECT_EQ(nearlyFlat.Left(), 0.00005);

    const CDRect square(0, 0, 10, 10);
    for (const CDPoint& p : {CDPoint(0, 0), CDPoint(10, 10), CDPoint(5, 10.000001)}) {
        EXPECT_TRUE(square.PtInDRect(p)) << p.X() << "," << p.Y();
    }
    EXPECT_FALSE(square.PtInDRect(CDPoint(5, 10.01)));
    // A rectangle without size accepts even a distant point, so TRUE from PtInDRect does not prove
    // that the rectangle has an area.
    EXPECT_TRUE(CDRect(3, 3, 3, 3).PtInDRect(CDPoint(100, -40)));
}

TEST(ValueTypes, UnionIgnoresEmptyOperandsAndPlusAssignIsNotInflation)
{
    CDRect target(1, 2, 3, 4);
    EXPECT_FALSE(target.UnionDRect(CDRect(), CDRect(5, 5, 5, 5)));
    EXPECT_TRUE(target == CDRect(1, 2, 3, 4));
    // With one empty operand the result is the other operand alone, not a box stretched to include
    // the empty one's position.
    EXPECT_TRUE(target.UnionDRect(CDRect(), CDRect(0, 0, 2, 2)));
    EXPECT_TRUE(target == CDRect(0, 0, 2, 2));
    EXPECT_TRUE(target.UnionDRect(CDRect(0, 0, 2, 2), CDRect(1, -1, 5, 1)));
    EXPECT_TRUE(target == CDRect(0, -1, 5, 2));

    // The operator adds edge by edge, which moves this square to (1, 1, 2, 2); inflation subtracts
    // from the first two edges and grows it.
    CDRect summed(0, 0, 1, 1);
    summed += CDRect(1, 1, 1, 1);
    EXPECT_TRUE(summed == CDRect(1, 1, 2, 2));
    CDRect inflated(0, 0, 1, 1);
    inflated.InflateDRect(CDRect(1, 1, 1, 1));
    EXPECT_TRUE(inflated == CDRect(-1, -1, 2, 2));
}

TEST(ValueTypes, RecordsAreRawDoublesAndOnlyPointsRepairNonFiniteValues)
{
    CDPoint point(1.5, -2.25);
    EXPECT_EQ(Store(point), Doubles({1.5, -2.25}));
    CTriDPoint tri(1, 2, 3);
    EXPECT_EQ(Store(tri), Doubles({1, 2, 3}));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QByteArray hostile = Doubles({nan, inf});
    // Starts from 7 so that the zeros below can only come from loading.
    CDPoint loadedPoint(7, 7);
    Load(loadedPoint, hostile);
    EXPECT_EQ(loadedPoint.X(), 0.0);
    EXPECT_EQ(loadedPoint.Y(), 0.0);
    CDSize loadedSize;
    Load(loadedSize, hostile);
    // NaN never compares equal, not even to itself, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(loadedSize.CX()));
    EXPECT_TRUE(std::isinf(loadedSize.CY()));
}

TEST(ValueTypes, ARecordCutShortRaisesTheArchiveException)
{
    CDRect rect;
    try {
        // A rectangle record is four doubles, 32 bytes, so reading the fourth one runs out of
        // data.
        Load(rect, Doubles({1, 2, 3}));
        FAIL() << "a 24-byte rectangle record loaded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}
