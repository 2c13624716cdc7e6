/*
 * Checks whole ellipses: derived geometry, point tests, normal form, the sampled outline with its
 * picking and drawing, and the binary record. The outline is the common thread, since its 91
 * points on 4-degree steps are what the drawing test expects to find in the recorded polyline.
 * Drawing runs against a recording backend attached to the device context, after
 * InitializeDrawElements has prepared the scaled points. Expected values mostly come from the 5
 * and 3 ellipse, whose focal distance is a whole number.
 */
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDEllipse.h"
#include "figures/elements/CDEllipseArc.h"
#include "figures/elements/CDSline.h"
#include "platform/CDC.h"
#include "platform/RecordingBackend.h"
#include "../codes/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNear = 1e-9;

// Compares each coordinate with a tolerance given by the caller, because points that went through
// sine and cosine seldom match exactly.
void ExpectPoint(const CDPoint& actual, const CDPoint& expected, double tolerance)
{
    EXPECT_NEAR(actual.X(), expected.X(), tolerance);
    EXPECT_NEAR(actual.Y(), expected.Y(), tolerance);
}

}  // namespace

TEST(CDEllipseTest, FociLieOnTheMajorAxis)
{
    // The focal distance is the root of 25 - 9, so 4. The foci follow the longer radius: radii 3
    // and 5 unrotated put them on the Y axis, just as 5 and 3 turned by 90 degrees do. The focus
    // on the negative side comes first.
    const struct {
        double radiusX;
        double radiusY;
        double rotation;
        CDPoint f1;
        CDPoint f2;
    } cases[] = {
        {5, 3, 0, CDPoint(-4, 0), CDPoint(4, 0)},
        {5, 3, 90, CDPoint(0, -4), CDPoint(0, 4)},
        {3, 5, 0, CDPoint(0, -4), CDPoint(0, 4)},
    };
    for (const auto& c : cases) {
        const CDEllipse ellipse(0, 0, c.radiusX, c.radiusY, c.rotation);
        CDPoint f1;
        CDPoint f2;
        ASSERT_TRUE(ellipse.EllipsePt(f1, f2));
        ExpectPoint(f1, c.f1, 1e-9);
        ExpectPoint(f2, c.f2, 1e-9);
    }
}

// Invariant: the line elements are P(0), P(4), ..., P(360): 91 points, closed.
TEST(CDEllipseTest, LineElementsAreNinetyOnePointsEveryFourDegrees)
{
    const CDEllipse ellipse(1, 2, 5, 3, 30);
    const CDPointArray& points = ellipse.LineElements();
    ASSERT_EQ(points.GetSize(), 91);
    EXPECT_EQ(points[0], points[90]);
    // The indices sit where a quadrant begins or ends: 22 and 23 are 88 and 92 degrees, 45 is 180,
    // 67 and 68 are 268 and 272, and 1 and 89 are the neighbours of the closing point.
    for (int i : {1, 22, 23, 45, 67, 68, 89}) {
        ExpectPoint(points[i], ellipse.PtEllipse(4.0 * i), 1e-9);
    }
    const CDRect& extent = ellipse.GetCircumRect();
    EXPECT_LT(extent.Left(), extent.Right());
    EXPECT_LT(extent.Top(), extent.Bottom());
}

TEST(CDEllipseTest, PointTestsUseTheSumOfFocalDistances)
{
    const CDEllipse ellipse(0, 0, 5, 3, 0);
    // On the outline the two focal distances add up to 2 x 5 = 10: (5, 0) gives 9 + 1 and (0, 3)
    // gives 5 + 5. The centre gives 8 and is only inside; (5.1, 0) gives 10.2 and is outside. A
    // point on the outline also counts as inside.
    const struct {
        CDPoint point;
        BOOL on;
        BOOL in;
    } cases[] = {
        {CDPoint(5, 0), TRUE, TRUE},
        {CDPoint(0, 3), TRUE, TRUE},
        {CDPoint(0, 0), FALSE, TRUE},
        {CDPoint(5.1, 0), FALSE, FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ellipse.PtOnEllipse(c.point), c.on) << c.point.X() << ", " << c.point.Y();
        EXPECT_EQ(ellipse.PtInEllipse(c.point), c.in) << c.point.X() << ", " << c.point.Y();
    }
    EXPECT_NEAR(ellipse.TangentAngle(CDPoint(5, 0)), -90, kNear);
    EXPECT_NEAR(ellipse.TangentAngle(CDPoint(0, 3)), 0, kNear);
    // (1, 1) is not on the outline, and -1 reports that. It is also a possible angle, so callers
    // should test with PtOnEllipse first.
    EXPECT_EQ(ellipse.TangentAngle(CDPoint(1, 1)), -1);
}

TEST(CDEllipseTest, EmptyEllipseRefusesChangesAndConstructions)
{
    // A radius need not be zero to count as empty; 0.00005 is already too small. A refused change
    // leaves the old radius in place, so an empty ellipse cannot be revived through ChangeRadiusX.
    CDEllipse ellipse(0, 0, 0.00005, 3, 0);
    EXPECT_TRUE(ellipse.IsEllipseEmpty());
    EXPECT_FALSE(ellipse.ChangeRadiusX(5));
    EXPECT_EQ(ellipse.RadiusX(), 0.00005);
    CDCircle circle;
    EXPECT_FALSE(ellipse.CircumscribedCircle(circle));
    EXPECT_EQ(ellipse.EllipseProportion(), 0);
}

TEST(CDEllipseTest, AxesAndNormalForm)
{
    const CDEllipse tall(0, 0, 3, 5, 0);
    CDSline major;
    CDSline minor;
    ASSERT_TRUE(tall.MajorAxis(major));
    ASSERT_TRUE(tall.MinorAxis(minor));
    ExpectPoint(major.StartPt(), CDPoint(0, -5), 1e-9);
    ExpectPoint(major.EndPt(), CDPoint(0, 5), 1e-9);
    ExpectPoint(minor.StartPt(), CDPoint(-3, 0), 1e-9);
    ExpectPoint(minor.EndPt(), CDPoint(3, 0), 1e-9);

    // With equal radii a quarter turn changes nothing visible, so the rotation is reduced by
    // multiples of 90: 300 - 270 = 30.
    CDEllipse round(0, 0, 4, 4, 300);
    round.NormalizeEllipse();
    EXPECT_EQ(round.RotAngle(), 30);
    // The outline starts on the new X axis.
    CDEllipse upright(0, 0, 3, 5, 0);
    ExpectPoint(upright.LineElements()[0], CDPoint(3, 0), 1e-9);
    // The longer radius becomes the X radius, so the outline, which starts at angle 0 of that
    // axis, now begins at (0, 5) and must have been rebuilt.
    upright.NormalizeEllipse();
    ExpectPoint(upright.LineElements()[0], CDPoint(0, 5), 1e-9);
    // 300 + 100 = 400 is brought back into one turn as 40.
    CDEllipse turned(0, 0, 5, 3, 300);
    turned.RotatePoint(CDPoint(0, 0), 100);
    EXPECT_NEAR(turned.RotAngle(), 40, kNear);
}

TEST(CDEllipseTest, PickingSamplesTheOutline)
{
    // Only the outline is hit, not the area: the small rectangle around the centre is well inside
    // the ellipse and still misses, while the one around (50, 0) catches the end of the X axis.
    const CDEllipse ellipse(0, 0, 50, 30, 0);
    EXPECT_FALSE(ellipse.LineOnRect(CDRect(-1, -1, 1, 1)));
    EXPECT_TRUE(ellipse.LineOnRect(CDRect(45, -5, 55, 5)));
    EXPECT_TRUE(ellipse.LineInRect(CDRect(-60, -40, 60, 40)));
}

// The record is the 56-byte base, the centre, both radii and the rotation.
TEST(CDEllipseTest, RecordIsNinetySixBytesAndRoundTrips)
{
    CDEllipse ellipse(1, 2, 5, 3, 30, 4, 5, 1, 2, 0);
    const QByteArray bytes = archive_bytes::Store(ellipse);
    EXPECT_EQ(bytes.size(), 96);
    CDEllipse loaded;
    archive_bytes::Load(bytes, loaded);
    EXPECT_TRUE(loaded == ellipse);
    EXPECT_EQ(loaded.LineElements().GetSize(), 91);
}

TEST(CDEllipseTest, WholeEllipseBecomesAnArcFromZeroTo360)
{
    // The end stays 360 and is not reduced to 0, which would leave an arc without any sweep.
    const CDEllipse ellipse(0, 0, 5, 3, 0);
    CDEllipseArc arc;
    ASSERT_TRUE(ellipse.CopyEllipseToEllipseArc(arc));
    EXPECT_EQ(arc.StartAngle(), 0);
    EXPECT_EQ(arc.EndAngle(), 360);
    EXPECT_EQ(arc.LineElements().GetSize(), 91);
}

TEST(CDEllipseTest, SolidEllipseDrawsOnePolylineFromItsFirstPoint)
{
    // At these scales a drawing unit becomes 100 device units, so the outline's first point (5, 0)
    // is drawn at (500, 0). The recorded values repeat that point. A zero radius makes the last
    // ellipse empty, and DrawShape returns false for it.
    CDEllipse ellipse(0, 0, 5, 3, 0);
    ellipse.InitializeDrawElements(100, 100, CDrawLayer(QStringLiteral("L"), TRUE, FALSE, 100));
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    const UINT scale = 100;
    ASSERT_TRUE(ellipse.DrawShape(&dc, scale, scale, scale, 1, 0, 0, 0));
    // An ellipse has no ends: no markers even with the switch on.
    ASSERT_EQ(recorder->GetRecords().size(), 1u);
    const DcRecord& call = recorder->GetRecords()[0];
    EXPECT_EQ(call.name, QStringLiteral("PolylineTo"));
    ASSERT_EQ(call.points.size(), 91u);
    EXPECT_EQ(call.points[0], CPoint(500, 0));
    EXPECT_EQ(call.values, (std::vector<LONG>{500, 0}));
    EXPECT_FALSE(CDEllipse(0, 0, 0, 3, 0).DrawShape(&dc, scale, scale, scale, 0, 0, 0, 0));
}

// Radii and rotations are loaded as stored; values that are not finite
// must still leave every walk bounded and the device points defined.
TEST(CDEllipseTest, NotFiniteValuesLoadWithoutHarm)
{
    CDEllipse ellipse(0, 0, 5, 3, 0);
    QByteArray bytes = archive_bytes::Store(ellipse);
    // After the 56-byte base and the 16-byte centre, byte 72 holds the X radius and byte 88 the
    // rotation.
    bytes.replace(72, 8, archive_bytes::F64(std::numeric_limits<double>::quiet_NaN()));
    bytes.replace(88, 8, archive_bytes::F64(1e300));
    CDEllipse loaded;
    archive_bytes::Load(bytes, loaded);
    EXPECT_EQ(loaded.LineElements().GetSize(), 91);
    loaded.InitializeDrawElements(100, 100, CDrawLayer(QStringLiteral("L"), TRUE, FALSE, 100));
    EXPECT_FALSE(loaded.LineOnRect(CDRect(-1, -1, 1, 1)));
    CDPoint f1;
    CDPoint f2;
    // The result is left open on purpose; the call only has to return with such values.
    loaded.EllipsePt(f1, f2);
}
