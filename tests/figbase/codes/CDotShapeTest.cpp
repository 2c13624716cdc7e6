/*
 * Checks a shape that holds either a list of segments or a circle, filed under two names. A test
 * fills it with SetDotShape, then reads it back through the DotShape overload for segments or for
 * a circle; the overload for the kind not held returns false. Emptiness and equality depend on the
 * names and not on the geometry.
 */
#include "figures/codes/CDotShape.h"

#include <gtest/gtest.h>

namespace {

CDotSlineArray TwoSegments()
{
    CDotSlineArray segments;
    segments.Add(CDSline(-1.0, 0.0, 1.0, 0.0));
    segments.Add(CDSline(0.0, -1.0, 0.0, 1.0));
    return segments;
}

}  // namespace

TEST(CDotShapeTest, CircleSetterRemovesEarlierSegments)
{
    CDotShape shape;
    shape.SetDotShape(QStringLiteral("plus"), QStringLiteral("プラス"), TwoSegments());
    CDotSlineArray segments;
    ASSERT_TRUE(shape.DotShape(segments));
    EXPECT_EQ(segments.GetSize(), 2);

    shape.SetDotShape(QStringLiteral("circle"), QStringLiteral("円"), CDCircle(0.0, 0.0, 1.25));
    CDotSlineArray untouched = TwoSegments();
    untouched.Add(CDSline(5.0, 5.0, 6.0, 6.0));
    // The array goes in with three entries and must come out with three: a refused read leaves the
    // caller's data alone.
    EXPECT_FALSE(shape.DotShape(untouched));
    EXPECT_EQ(untouched.GetSize(), 3);
    CDCircle circle;
    ASSERT_TRUE(shape.DotShape(circle));
    EXPECT_DOUBLE_EQ(circle.Radius(), 1.25);
}

TEST(CDotShapeTest, SegmentsReplaceTheCallersArray)
{
    CDotShape shape;
    shape.SetDotShape(QStringLiteral("plus"), QStringLiteral("プラス"), TwoSegments());
    CDotSlineArray segments;
    for (int i = 0; i < 5; ++i) {
        segments.Add(CDSline(0.0, 0.0, 9.0, 9.0));
    }
    ASSERT_TRUE(shape.DotShape(segments));
    // Five entries went in and two come out, so a successful read replaces the array instead of
    // appending to it.
    ASSERT_EQ(segments.GetSize(), 2);
    EXPECT_DOUBLE_EQ(segments[1].EndPtY(), 1.0);
    CDCircle circle;
    EXPECT_FALSE(shape.DotShape(circle));
}

TEST(CDotShapeTest, EmptinessAndEqualityGoByTheNames)
{
    CDotShape a;
    EXPECT_TRUE(a.IsDotShapeEmpty());
    a.SetDotShape(QStringLiteral("x"), QString(), TwoSegments());
    // Segments are present, but the second name is empty, and that alone makes the shape count as
    // empty.
    EXPECT_TRUE(a.IsDotShapeEmpty());
    a.SetDotShape(QStringLiteral("x"), QStringLiteral("クロス"), TwoSegments());
    CDotShape b;
    b.SetDotShape(QStringLiteral("x"), QStringLiteral("クロス"), CDCircle(0.0, 0.0, 3.0));
    // Segments on one side and a circle on the other still compare equal, because both names
    // agree.
    EXPECT_TRUE(a == b);
    b.SetDotShape(QStringLiteral("X"), QStringLiteral("クロス"), CDCircle(0.0, 0.0, 3.0));
    EXPECT_TRUE(a != b);
    a.SetDotShapeEmpty();
    EXPECT_TRUE(a.IsDotShapeEmpty());
}
