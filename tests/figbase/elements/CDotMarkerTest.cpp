/*
 * Checks a marker drawn at a plot point through building, storing, loading, changing and moving.
 * Store and Load turn a marker into archive bytes and back, so the record can be compared at known
 * offsets. The change operations return the old value whether or not they take the new one. The
 * rectangle around the marker is derived from the plot point, so the tests that move a marker look
 * at both.
 */
#include "figures/elements/CDotMarker.h"

#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace archive_bytes;

// Invariant: a marker with a shape code reaches 100 mm from its plot point
// each way, whatever its shape, angle and scale.
TEST(CDotMarkerRect, SquareOf100MillimetresAroundThePlotPoint)
{
    const CDotMarker marker(50, 20, 4, 30, 2);
    // The reach of 100 gives 50 - 100 = -50 and 20 - 100 = -80 on one side, 150 and 120 on the
    // other. Angle 30 and scale 2 do not enter.
    EXPECT_TRUE(marker.GetCircumRect().Equals(CDRect(-50, -80, 150, 120)));
    EXPECT_FALSE(marker.IsDataEmpty());

    // Code 0 means no shape: the rectangle stays at its default although a plot point was given.
    // Code 8 counts as no marker too.
    const CDotMarker none(50, 20, 0, 0, 1);
    EXPECT_TRUE(none.GetCircumRect().Equals(CDRect()));
    EXPECT_TRUE(none.IsDataEmpty());
    EXPECT_TRUE(CDotMarker(50, 20, 8, 0, 1).IsDotMarkerEmpty());
}

TEST(CDotMarkerRecord, NinetyTwoBytesKeptExactly)
{
    CDotMarker marker(CDPoint(1.5, -2), 6, 33.25, 2.5, 3, 4, 1);
    const QByteArray bytes = Store(marker);
    // The common element data takes 56 bytes, then come the point (16), the marker code (4), the
    // angle (8) and the scale (8).
    ASSERT_EQ(bytes.size(), 92);
    // Five 4-byte codes precede the select state, hence offset 20. The marker was built selected,
    // and storing clears that state in the object too.
    EXPECT_EQ(bytes.mid(20, 4), U32(0)) << "the select state is written as 0";
    EXPECT_EQ(bytes.mid(56), F64(1.5) + F64(-2) + U32(6) + F64(33.25) + F64(2.5));
    EXPECT_EQ(marker.IsDataSelect(), 0);

    CDotMarker loaded;
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == marker);
    EXPECT_EQ(loaded.LayerCode(), 3u);
    EXPECT_EQ(loaded.WidthCode(), 1u);
}

TEST(CDotMarkerRecord, DamagedRecordsRaiseTheArchiveError)
{
    CDotMarker marker(1, 2, 3, 0, 1);
    const QByteArray good = Store(marker);
    // The cuts fall before any data, one byte short of the common part, inside x, one byte short
    // of the marker code and one byte short of the scale.
    for (qsizetype cut : {0, 55, 60, 75, 91}) {
        CDotMarker loaded;
        EXPECT_THROW(Load(good.left(cut), loaded), CArchiveException) << cut;
    }
    // Bytes 64 to 71 hold y. An infinite y raises no error: it is read as 0, while x keeps its
    // value 1.
    QByteArray notFinite = good;
    notFinite.replace(64, 8, F64(INFINITY));
    CDotMarker loaded;
    Load(notFinite, loaded);
    EXPECT_EQ(loaded.PlotPt(), CDPoint(1, 0));
}

TEST(CDotMarkerChange, OnlyValuesInRangeAreStored)
{
    CDotMarker marker(0, 0, 4, 10, 1);
    const struct {
        double (CDotMarker::*change)(double);
        double (CDotMarker::*read)() const;
        double value;
        double after;
    } cases[] = {
        {&CDotMarker::ChangeRotAngle, &CDotMarker::RotAngle, 360, 10},
        {&CDotMarker::ChangeRotAngle, &CDotMarker::RotAngle, -1, 10},
        {&CDotMarker::ChangeRotAngle, &CDotMarker::RotAngle, 359.9, 359.9},
        {&CDotMarker::ChangeScale, &CDotMarker::Scale, 0, 1},
        {&CDotMarker::ChangeScale, &CDotMarker::Scale, -2, 1},
        {&CDotMarker::ChangeScale, &CDotMarker::Scale, 1e15, 1},
        {&CDotMarker::ChangeScale, &CDotMarker::Scale, std::nan(""), 1},
        {&CDotMarker::ChangeScale, &CDotMarker::Scale, 2.5, 2.5},
    };
    for (const auto& c : cases) {
        // A fresh copy per row keeps the starting values at angle 10 and scale 1, so no row
        // depends on an earlier one.
        CDotMarker changed = marker;
        const double before = (changed.*c.read)();
        EXPECT_EQ((changed.*c.change)(c.value), before) << c.value;
        EXPECT_EQ((changed.*c.read)(), c.after) << c.value;
    }
    EXPECT_EQ(marker.ChangeMarkerCode(8), 4u);
    EXPECT_EQ(marker.ChangeMarkerCode(0), 4u);
    EXPECT_EQ(marker.MarkerCode(), 4u);
}

TEST(CDotMarkerChange, NewCodeLeavesTheRectangleUntilThePointChanges)
{
    CDotMarker marker(5, 5, 2, 0, 1);
    // Emptying sets the code to 0, which the next change returns as the old value. The new code
    // alone does not rebuild the rectangle, so the marker still counts as empty.
    marker.SetDotMarkerEmpty();
    EXPECT_EQ(marker.ChangeMarkerCode(1), 0u);
    EXPECT_EQ(marker.MarkerCode(), 1u);
    EXPECT_TRUE(marker.IsDataEmpty());
    marker.ChangePlotPt(CDPoint(0, 0));
    EXPECT_FALSE(marker.IsDataEmpty());
    EXPECT_TRUE(marker.GetCircumRect().Equals(CDRect(-100, -100, 100, 100)));
}

TEST(CDotMarkerTransform, AnglesAreBroughtBackOnce)
{
    // At most one full turn is added or taken off: 300 + 90 = 390 becomes 30 and 10 - 20 = -10
    // becomes 350, but 800 becomes 440 and stays above 360.
    const struct {
        double angle;
        double turn;
        double after;
    } cases[] = {{300, 90, 30}, {0, 800, 440}, {10, -20, 350}};
    for (const auto& c : cases) {
        CDotMarker marker(1, 0, 4, c.angle, 1);
        marker.RotatePoint(CDPoint(0, 0), c.turn);
        EXPECT_NEAR(marker.RotAngle(), c.after, 1e-9) << c.turn;
    }
    CDotMarker turned(1, 0, 4, 0, 1);
    turned.RotatePoint(CDPoint(0, 0), 90);
    EXPECT_EQ(turned.PlotPt(), CDPoint(0, 1));
    // The rectangle is rebuilt around the new point (0, 1), so y runs from 1 - 100 = -99 to 101.
    EXPECT_TRUE(turned.GetCircumRect().Equals(CDRect(-100, -99, 100, 101)));
}

TEST(CDotMarkerTransform, MirrorAndScaleMoveOnlyThePlotPoint)
{
    CDotMarker mirrored(3, 4, 4, 10, 1);
    mirrored.ReversalPoint(CDPoint(0, 0), CDPoint(1, 0));
    EXPECT_EQ(mirrored.PlotPt(), CDPoint(3, -4));
    EXPECT_NEAR(mirrored.RotAngle(), 190, 1e-9);

    CDotMarker unchanged = mirrored;
    // Two equal points give no mirror axis, so the call must leave point and angle as they were.
    unchanged.ReversalPoint(CDPoint(1, 1), CDPoint(1, 1));
    EXPECT_TRUE(unchanged == mirrored);

    CDotMarker scaled(1, 1, 4, 0, 1);
    scaled.ModifySize(CDPoint(0, 0), 2);
    EXPECT_EQ(scaled.PlotPt(), CDPoint(2, 2));
    EXPECT_EQ(scaled.Scale(), 1);
    // Resize starts from (2, 2), where ModifySize left the point: 2 * 2 = 4 and 2 * 3 = 6.
    scaled.Resize(CDPoint(0, 0), 2, 3);
    EXPECT_EQ(scaled.PlotPt(), CDPoint(4, 6));
}

TEST(CDotMarkerCompare, MovedCopiesAndPicking)
{
    const CDotMarker marker(1, 1, 5, 45, 2, 7, 8, 1);
    const CDotMarker moved = marker + CDSize(2, 3);
    EXPECT_EQ(moved.PlotPt(), CDPoint(3, 4));
    EXPECT_EQ(moved.ColorCode(), 8u);
    EXPECT_EQ(moved.IsDataSelect(), 1);
    EXPECT_TRUE((moved - CDSize(2, 3)) == marker);
    EXPECT_TRUE(moved != marker);

    // Both checks go by the plot point (1, 1). The marker's rectangle reaches from -99 to 101, so
    // it neither fits into the first rectangle nor misses the one from (2, 2) to (3, 3).
    EXPECT_TRUE(marker.LineInRect(CDRect(0, 0, 2, 2)));
    EXPECT_TRUE(marker.LineOnRect(CDRect(0, 0, 2, 2)));
    EXPECT_FALSE(marker.LineOnRect(CDRect(2, 2, 3, 3)));
}
