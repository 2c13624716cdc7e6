#include "figures/elements/CDCircle.h"

#include "figures/elements/CDArc.h"
#include "figures/elements/CDCline.h"
#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

// Invariant: a circle's line elements are 91 points every 4 degrees, the
// first and the last at 0 degrees.
TEST(CDCircleLineElements, FullCircleHas91Points)
{
    const CDCircle circle(0, 0, 10);
    const CDPointArray& points = circle.LineElements();
    ASSERT_EQ(points.GetSize(), 91);
    EXPECT_EQ(points[0], CDPoint(10, 0));
    EXPECT_EQ(points[90], CDPoint(10, 0));
    EXPECT_EQ(points[45], CDPoint(-10, 0));
    EXPECT_EQ(points[23], circle.PtCircumference(92));
    EXPECT_TRUE(circle.GetCircumRect().Equals(CDRect(-10, -10, 10, 10)));
}

TEST(CDCircleTests, PointOnAndInsideWithinTheTolerance)
{
    const CDCircle circle(0, 0, 10);
    const struct {
        CDPoint point;
        BOOL on;
        BOOL in;
    } cases[] = {
        {CDPoint(10.00005, 0), TRUE, TRUE},
        {CDPoint(10.0001, 0), FALSE, FALSE},
        {CDPoint(0, 0), FALSE, TRUE},
        {CDPoint(0, -10), TRUE, TRUE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(circle.PtOnCircle(c.point), c.on) << c.point.X();
        EXPECT_EQ(circle.PtInCircle(c.point), c.in) << c.point.X();
    }
}

TEST(CDCircleEmpty, RadiusBelowTheToleranceIsEmpty)
{
    const CDCircle circle(0, 0, 0.00005);
    CDPointArray quarters;
    quarters.Add(CDPoint(1, 1));
    EXPECT_FALSE(circle.QuarterPt(quarters));
    EXPECT_TRUE(quarters.IsEmpty());
    EXPECT_TRUE(circle.IsDataEmpty());
}

TEST(CDCircleTransform, ResizeKeepsACircleWithTheSmallerRatio)
{
    CDCircle circle(10, 0, 1);
    circle.Resize(CDPoint(0, 0), 2, 1);
    EXPECT_EQ(circle.CenterPt(), CDPoint(20, 0));
    EXPECT_DOUBLE_EQ(circle.Radius(), 1.0);
    EXPECT_TRUE(circle.GetCircumRect().Equals(CDRect(19, -1, 21, 1)));
}

TEST(CDCircleTransform, ChangeRadiusKeepsTheRectangle)
{
    CDCircle circle(0, 0, 10);
    EXPECT_TRUE(circle.ChangeRadius(5));
    EXPECT_EQ(circle.LineElements()[0], CDPoint(5, 0));
    EXPECT_TRUE(circle.GetCircumRect().Equals(CDRect(-10, -10, 10, 10)));
}

TEST(CDCircleTransform, MirrorMovesTheCentre)
{
    CDCircle circle(3, 4, 1);
    circle.ReversalPoint(CDPoint(0, 0), CDPoint(1, 1));
    EXPECT_EQ(circle.CenterPt(), CDPoint(4, 3));
}

TEST(CDCircleConvert, CircumferenceLineIsClosedAndNotSelected)
{
    const CDCircle circle(0, 0, 10, 1, 1, 1, 1, 1);
    CDCline polyline;
    EXPECT_TRUE(circle.GetCircumferenceLine(4, polyline));
    EXPECT_EQ(polyline.GetNumber(), 91);
    EXPECT_EQ(polyline.OpenClose(), 0);
    EXPECT_EQ(polyline.IsDataSelect(), 0);

    CDArc arc;
    EXPECT_TRUE(circle.CopyCircleToArc(arc));
    EXPECT_DOUBLE_EQ(arc.SweepAngle(), 360.0);
    EXPECT_EQ(arc.LineElements().GetSize(), 91);
}

TEST(CDCircleRecord, RecordIs80BytesAndRoundTrips)
{
    CDCircle circle(1, 2, 3, 4, 5, 6, 7, 0);
    const QByteArray bytes = Store(circle);
    ASSERT_EQ(bytes.size(), 80);
    EXPECT_EQ(bytes.mid(56), F64(1) + F64(2) + F64(3));
    CDCircle loaded;
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == circle);
    EXPECT_EQ(loaded.LineElements().GetSize(), 91);
}

// Steps and angles reach the approximation unchecked from setters: none may
// divide by zero, overflow an index or allocate without bound.
TEST(CDCircleApproximation, UnusableStepsLeaveTheOutputUntouched)
{
    const CDCircle circle(0, 0, 10);
    for (double step : {0.0, -4.0, std::nan(""), 1e-12}) {
        CDPointArray points;
        points.Add(CDPoint(7, 7));
        EXPECT_TRUE(circle.GetCircumferencePoint(step, &points));
        ASSERT_EQ(points.GetSize(), 1) << step;
        EXPECT_EQ(points[0], CDPoint(7, 7));
    }
}

TEST(CDCirclePick, RectangleSidesMustMeetTheCircumference)
{
    const CDCircle circle(0, 0, 10);
    const struct {
        CDRect rect;
        BOOL on;
    } cases[] = {
        {CDRect(-20, -20, 20, 20), TRUE},   // wholly inside the rectangle
        {CDRect(5, -2, 15, 2), TRUE},       // the right side crosses the circle
        {CDRect(-2, -2, 2, 2), FALSE},      // inside the circle, touching nothing
        {CDRect(20, 20, 30, 30), FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(circle.LineOnRect(c.rect), c.on) << c.rect.Left();
    }
}

namespace {

// Both ways to a circle's or an arc's device points: the kind's own, which
// painting takes, and the general one, each millimetre point rounded on its
// own.
template <class Figure>
struct DevicePointsProbe : Figure {
    using Figure::Figure;
    std::vector<CPoint> Own(UINT wndScale, double factor) const
    {
        std::vector<CPoint> points;
        this->WriteDevicePoints(wndScale, factor, points);
        return points;
    }
    std::vector<CPoint> General(UINT wndScale, double factor) const
    {
        std::vector<CPoint> points;
        this->CFigureData::WriteDevicePoints(wndScale, factor, points);
        return points;
    }
};

}  // namespace

// Invariant: painting's device points of circles and arcs are the rounded
// millimetre points, point for point, whether or not all coordinates of a
// circle lie in the range rounded the short way.
TEST(CDCircleDevicePoints, OwnWayGivesTheRoundedMillimetrePoints)
{
    const double nan = std::nan("");
    const struct {
        double x, y, radius;
    } circles[] = {
        {0, 0, 10},
        {12345.678, -987.654, 3.21},
        {-0.5, 0.5, 0.25},             // coordinates on the half, rounded up
        {21000, 14850, 1e-9},
        {2.1e6, 0, 5e4},               // part of the turn past the LONG range
        {0, -2.2e6, 10},               // all of it past
        {1, 1, -7.5},                  // negative radius, as a file may give
        {1, 1, nan},
    };
    const struct {
        UINT wndScale;
        double factor;
    } scales[] = {{1000, 1.0}, {1000, 0.01}, {3, 1.0 / 3.0}};
    const struct {
        double start, sweep;
    } arcs[] = {{0, 360}, {0, 90}, {30, 200}, {358, 10}, {-45, 90}, {90, 720}, {1.5, 0.75}};
    for (const auto& c : circles) {
        for (const auto& s : scales) {
            const DevicePointsProbe<CDCircle> circle(c.x, c.y, c.radius);
            EXPECT_EQ(circle.Own(s.wndScale, s.factor), circle.General(s.wndScale, s.factor))
                << c.x << " " << c.y << " " << c.radius << " " << s.wndScale;
            for (const auto& a : arcs) {
                const DevicePointsProbe<CDArc> arc(c.x, c.y, c.radius, 1, a.start, a.sweep);
                EXPECT_EQ(arc.Own(s.wndScale, s.factor), arc.General(s.wndScale, s.factor))
                    << c.x << " " << c.y << " " << c.radius << " " << a.start << " " << a.sweep;
            }
        }
    }
}
