// The drawing of line hatchings takes its lines from the shared lattice.

#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CHatchValue.h"
#include "figures/elements/HatchLattice.h"
#include "tests/figbase/elements/HatchTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr UINT kFrame = 10;

class HatchLatticeDrawTest : public ::testing::Test {
protected:
    HatchLatticeDrawTest()
    {
        hatchtest::AddDrawCodes();
        hatchtest::AttachRecorder(m_dc);
        m_curves[kFrame] = hatchtest::Outline(hatchtest::Square(0, 0, 10));
    }

    // Returns the lines DrawShape records for one hatching inside the square stored under kFrame.
    // The base line is a unit step along x from the anchor, and spacing and angle are passed
    // beside it.
    std::vector<std::pair<CPoint, CPoint>> Draw(const CDPoint& anchor, double spacing, double angle)
    {
        CHatchValue hatch;
        hatch.SetHatchingFrame(kFrame, 0, CUIntArray(), 1, 0);
        hatch.AddHatchingLine(CDSline(anchor, anchor + CDSize(1, 0)), spacing, angle);
        EXPECT_TRUE(hatch.CreateHatchingFrame(&m_dc, hatchtest::kWndScale, 1.0, m_curves));
        // Drops whatever was recorded while the frame was built, so the returned list holds only
        // what DrawShape drew.
        m_dc.GetRecorder()->Clear();
        hatch.DrawShape(&m_dc, hatchtest::kWndScale, 100, 100, 0, 0, 0, 0);
        return hatchtest::Lines(*m_dc.GetRecorder());
    }

    CodeTablesGuard m_guard;
    CDC m_dc;
    CCompoundCurveMap m_curves;
};

}  // namespace

// Fault: a typed angle of 360 found no crossing with the box and drew nothing.
TEST_F(HatchLatticeDrawTest, AnglesOutsideOneTurnDrawLikeTheirReducedAngle)
{
    // Steps of 2.5 from y = 1 give lines at 1, 3.5, 6 and 8.5. Requiring four lines keeps the
    // comparisons below from passing on two empty lists.
    const auto reference = Draw(CDPoint(0, 1), 2.5, 0);
    ASSERT_EQ(reference.size(), 4u);
    EXPECT_EQ(Draw(CDPoint(0, 1), 2.5, 360), reference);
    EXPECT_EQ(Draw(CDPoint(0, 1), 2.5, -360), reference);
    EXPECT_EQ(Draw(CDPoint(0, 1), 2.5, 720 + 45), Draw(CDPoint(0, 1), 2.5, 45));
}

TEST(HatchLattice, MembersMeetingTheBoxInThroughThenPlusThenMinusOrder)
{
    HatchLattice lattice;
    ASSERT_TRUE(ComputeHatchLattice(CDPoint(0, 4), 3, 0, CDRect(0, 0, 20, 10), lattice));
    // Members at y = -2, 1, 4, 7, 10, 13: those from 1 to 10 meet the box.
    ASSERT_EQ(lattice.Count(), 4);
    std::vector<double> ys;
    for (qint64 position = 0; position < lattice.Count(); ++position) {
        const qint64 index = lattice.IndexInOrder(position);
        EXPECT_DOUBLE_EQ(lattice.MemberStart(index).X(), 0.0);
        EXPECT_DOUBLE_EQ(lattice.MemberEnd(index).X(), 20.0);
        ys.push_back(lattice.MemberStart(index).Y());
    }
    // 4 passes through the anchor, 7 and 10 follow on the plus side, and 1 on the minus side comes
    // last. The member at 10 lies on the box's edge and still counts.
    EXPECT_EQ(ys, (std::vector<double>{4, 7, 10, 1}));
}

TEST(HatchLattice, AnchorFarFromTheBoxStartsAtTheMemberReachedTowardsItsCentre)
{
    HatchLattice lattice;
    ASSERT_TRUE(ComputeHatchLattice(CDPoint(0, -1000), 2, 0, CDRect(0, 0, 20, 10), lattice));
    // Members lie at even y, so 0, 2, 4, 6, 8 and 10 meet the box, both edges included.
    EXPECT_EQ(lattice.Count(), 6);
    const double through = lattice.MemberStart(lattice.IndexInOrder(0)).Y();
    EXPECT_GE(through, 0.0);
    EXPECT_LE(through, 10.0);
    // The centre is at y = 5 and the nearest members are 4 and 6, so the tolerance accepts either
    // of them.
    EXPECT_NEAR(std::fabs(through - 5.0), 0.0, 2.0);
}

TEST(HatchLattice, UnusableFamiliesYieldNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double spacing;
        double angle;
    } cases[] = {{0, 0}, {-1, 0}, {nan, 0}, {inf, 30}, {1e-5, 0}, {1e-5, 45}, {1, nan}, {1, inf}};
    // Each refusal must also leave the count at 0. A spacing of 1e-5 is positive and finite, but
    // would put about a million lines across a height of 10.
    for (const auto& c : cases) {
        HatchLattice lattice;
        EXPECT_FALSE(ComputeHatchLattice(CDPoint(0, 0), c.spacing, c.angle, CDRect(0, 0, 20, 10), lattice))
            << c.spacing << " " << c.angle;
        EXPECT_EQ(lattice.Count(), 0);
    }
    HatchLattice lattice;
    // The anchor is finite, but neighbouring doubles near 1e300 are far wider apart than the box,
    // so no member could be placed in it.
    EXPECT_FALSE(ComputeHatchLattice(CDPoint(1e300, 0), 1, 30, CDRect(0, 0, 20, 10), lattice));
}
