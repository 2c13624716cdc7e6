/*
 * Checks elliptical arcs from three sides: the sampled outline, the geometry that follows from
 * radii, rotation and direction, and the binary record. With direction 0 an outline is walked from
 * the start angle to the end angle, past 360 when the end is the smaller number, so the expected
 * counts and extents can be worked out from the angles. Direction 1 selects the rest of the turn.
 * Arcs with damaged angles are built as raw bytes by ArcRecord and go through the same loading as
 * stored ones.
 */
#include "figures/elements/CDArc.h"
#include "figures/elements/CDEllipseArc.h"
#include "../codes/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNear = 1e-9;

// The 116-byte record of an arc with centre (0, 0), radii 10 and 10 and the
// given angles.
QByteArray ArcRecord(double start, double end)
{
    using namespace archive_bytes;
    // The order of the fields is the file format. Six codes and four extent values make the
    // 56-byte base; centre, radii and rotation reach byte 96, the direction byte 100, and the
    // angles start at 100 and 108. A field moved or resized here would put the angles in the wrong
    // place.
    QByteArray bytes;
    for (quint32 code : {1u, 1u, 1u, 1u, 1u, 0u}) {
        bytes += U32(code);
    }
    for (double value : {-10.0, -10.0, 10.0, 10.0, 0.0, 0.0, 10.0, 10.0, 0.0}) {
        bytes += F64(value);
    }
    bytes += U32(0);
    bytes += F64(start);
    bytes += F64(end);
    return bytes;
}

}  // namespace

// Invariant: the exact start point, every multiple of 4 degrees after it up
// to the end, and the exact end point unless it lies on a step.
TEST(CDEllipseArcTest, LineElementsStepFourDegreesFromTheStart)
{
    // 0 to 90 gives 0, 4, ..., 88, which is 23 points, plus the end at 90, so 24. 10 to 20 gives
    // 10, 12, 16, 20: the end falls on a step and is not added twice. 300 to 60 covers 120 degrees
    // in 30 steps, so 31 points.
    const struct {
        double start;
        double end;
        qsizetype count;
    } cases[] = {{0, 90, 24}, {10, 20, 4}, {8, 20, 4}, {300, 60, 31}, {0, 360, 91}};
    for (const auto& c : cases) {
        const CDEllipseArc arc(0, 0, 10, 6, 0, 0, c.start, c.end);
        const CDPointArray& points = arc.LineElements();
        ASSERT_EQ(points.GetSize(), c.count) << c.start << " to " << c.end;
        EXPECT_EQ(points[0], arc.StartPt());
        EXPECT_EQ(points[c.count - 1], arc.EndPt());
    }
    // Tells 12 from 14, the point that steps counted from the start angle would give.
    const CDEllipseArc arc(0, 0, 10, 6, 0, 0, 10, 20);
    EXPECT_EQ(arc.LineElements()[1], arc.PtEllipse(12));
}

TEST(CDEllipseArcTest, NormalizingMakesRadiusXLargerAndTheDirectionZero)
{
    // The outline is read once before the change, so that one kept from the old radii would show
    // up in the comparison below. Going from direction 1 to 0 exchanges the two angles: 30 to 60
    // becomes 60 to 30.
    CDEllipseArc arc(0, 0, 3, 5, 0, 1, 30, 60);
    ASSERT_EQ(arc.LineElements()[0], arc.StartPt());
    arc.NormalizeEllipseArc();
    EXPECT_EQ(arc.RadiusX(), 5);
    EXPECT_EQ(arc.RadiusY(), 3);
    EXPECT_EQ(arc.RotAngle(), 90);
    EXPECT_EQ(arc.GetDirection(), 0);
    EXPECT_EQ(arc.StartAngle(), 60);
    EXPECT_EQ(arc.EndAngle(), 30);
    // The outline and the extent are those of the new record.
    const CDEllipseArc fresh(0, 0, 5, 3, 90, 0, 60, 30);
    EXPECT_EQ(arc.LineElements().GetSize(), fresh.LineElements().GetSize());
    EXPECT_EQ(arc.LineElements()[0], fresh.StartPt());
    EXPECT_TRUE(arc.GetCircumRect() == fresh.GetCircumRect());
}

TEST(CDEllipseArcTest, ArcThroughZeroHasTheExtentOfItsSamples)
{
    // The arc crosses angle 0, where x reaches 10, a value neither end has: both ends lie at x =
    // 10 cos 60 = 5 and y = -8.66 and 8.66.
    const CDEllipseArc arc(0, 0, 10, 10, 0, 0, 300, 60);
    const CDRect& extent = arc.GetCircumRect();
    EXPECT_NEAR(extent.Left(), 5, 1e-6);
    EXPECT_NEAR(extent.Right(), 10, 1e-6);
    EXPECT_NEAR(extent.Top(), -8.66, 0.01);
    EXPECT_NEAR(extent.Bottom(), 8.66, 0.1);
}

TEST(CDEllipseArcTest, DirectionChoosesTheSideOfTheChord)
{
    CDEllipseArc arc(0, 0, 10, 10, 0, 0, 0, 90);
    EXPECT_TRUE(arc.PtOnEllipseArc(arc.PtEllipse(45)));
    EXPECT_FALSE(arc.PtOnEllipseArc(arc.PtEllipse(180)));
    arc.SetDEllipseArc(0, 0, 10, 10, 0, 1, 0, 90);
    EXPECT_FALSE(arc.PtOnEllipseArc(arc.PtEllipse(45)));
    EXPECT_TRUE(arc.PtOnEllipseArc(arc.PtEllipse(180)));
}

TEST(CDEllipseArcTest, MirroringNegatesAndExchangesTheAngles)
{
    // Mirroring about the X axis turns 90 into -90, stored as 270, and leaves 0 as it is. The
    // sense of travel flips too, so the old end becomes the new start.
    CDEllipseArc arc(0, 0, 10, 6, 0, 0, 0, 90);
    arc.ReversalPoint(CDPoint(0, 0), CDPoint(1, 0));
    EXPECT_NEAR(arc.RotAngle(), 0, kNear);
    EXPECT_NEAR(arc.StartAngle(), 270, kNear);
    EXPECT_NEAR(arc.EndAngle(), 0, kNear);
}

TEST(CDEllipseArcTest, InscribedArcFollowsTheRotationAndDirection)
{
    // The circle takes the smaller radius, 3, and starts at rotation plus start angle, 30 + 0.
    // Direction 1 gives the other part of the turn, 360 - 90 = 270. The last line covers an arc
    // whose angles are equal: its start angle cannot be changed.
    CDArc circular;
    ASSERT_TRUE(CDEllipseArc(0, 0, 5, 3, 30, 0, 0, 90).InscribedArc(circular));
    EXPECT_EQ(circular.Radius(), 3);
    EXPECT_EQ(circular.StartAngle(), 30);
    EXPECT_EQ(circular.SweepAngle(), 90);
    ASSERT_TRUE(CDEllipseArc(0, 0, 5, 3, 30, 1, 0, 90).InscribedArc(circular));
    EXPECT_EQ(circular.SweepAngle(), 270);
    EXPECT_FALSE(CDEllipseArc(0, 0, 5, 3, 0, 0, 45, 45).ChangeStartAngle(10));
}

TEST(CDEllipseArcTest, RecordIsOneHundredSixteenBytesAndRoundTrips)
{
    CDEllipseArc arc(1, 2, 5, 3, 30, 1, 10, 200, 2, 3, 1, 1, 0);
    const QByteArray bytes = archive_bytes::Store(arc);
    EXPECT_EQ(bytes.size(), 116);
    CDEllipseArc loaded;
    archive_bytes::Load(bytes, loaded);
    EXPECT_TRUE(loaded == arc);
    EXPECT_EQ(loaded.LineElements().GetSize(), arc.LineElements().GetSize());
}

// Fault mended: angles that load as not a number or far outside a turn
// used to give no line elements or a count of points (and a sampling walk)
// without bound. They are repaired: not finite to 0, others modulo 360.
TEST(CDEllipseArcTest, DamagedAnglesAreRepairedOnLoading)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // The huge negative start is -360 times 10^13 less 30, which a double holds exactly, so the
    // remainder is -30 and the repaired angle 330. The bound of 92 is the longest possible
    // outline: a full turn off the steps has 90 multiples of 4 plus both ends.
    const struct {
        const char* name;
        double start;
        double end;
        double repairedStart;
        double repairedEnd;
    } cases[] = {
        {"not a number", nan, 90, 0, 90},
        {"infinite end", 0, infinity, 0, 0},
        {"huge end", 10, 1e300 + 0.0, 10, std::fmod(1e300, 360.0)},
        {"huge negative start", -3600000000000030.0, 90, 330, 90},
        {"two turns", 720.5, 30, 0.5, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDEllipseArc loaded;
        archive_bytes::Load(ArcRecord(c.start, c.end), loaded);
        EXPECT_NEAR(loaded.StartAngle(), c.repairedStart, 1e-6);
        EXPECT_NEAR(loaded.EndAngle(), c.repairedEnd, 1e-6);
        EXPECT_LE(loaded.LineElements().GetSize(), 92);
    }
}

TEST(CDEllipseArcTest, AnglesSetFarOutsideATurnStayBounded)
{
    // Here the angle comes through the constructor and not from a record. Walked literally, 1e12
    // degrees would be 2.5e11 steps, both for the outline and for the picking call.
    const CDEllipseArc arc(0, 0, 10, 6, 0, 0, 0, 1e12);
    EXPECT_LE(arc.LineElements().GetSize(), 92);
    EXPECT_FALSE(arc.LineOnRect(CDRect(100, 100, 200, 200)));
}

TEST(CDEllipseArcTest, ShortRecordRaisesTheArchiveError)
{
    // 110 bytes end two bytes into the end angle, so the load fails on the last field after the
    // others have been read.
    CDEllipseArc loaded;
    EXPECT_ANY_THROW(archive_bytes::Load(ArcRecord(0, 90).left(110), loaded));
}
