/*
 * Checks hatching by families of parallel lines, each given by a base line, a spacing and an
 * angle. To draw, a frame is set, families are added, CreateHatchingFrame builds the region and
 * DrawShape steps lines across it and uses the region up. The drawing tests read the recorded
 * lines; the others check the family lists, how angles and spacings follow a transformation, and
 * the stored record.
 */
#include "figures/elements/CHatchValue.h"

#include "figures/codes/CodeTablesGuard.h"
#include "tests/figbase/codes/ArchiveBytes.h"
#include "tests/figbase/elements/HatchTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace hatchtest;

namespace {

constexpr UINT kFrame = 10;

class CHatchValueDrawTest : public ::testing::Test {
protected:
    CHatchValueDrawTest()
    {
        AddDrawCodes();
        AttachRecorder(m_dc);
        m_curves[kFrame] = Outline(Square(0, 0, 10));
    }

    // One family through the 10 x 10 frame at the origin; the LineTo calls.
    std::vector<std::pair<CPoint, CPoint>> Draw(const CDPoint& anchor, double spacing, double angle)
    {
        CHatchValue hatch;
        hatch.SetHatchingFrame(kFrame, 0, CUIntArray(), 1, 0);
        // The base line is always laid along x and serves as the anchor; the direction of the
        // hatching comes from the angle passed separately.
        hatch.AddHatchingLine(CDSline(anchor, anchor + CDSize(1, 0)), spacing, angle);
        EXPECT_TRUE(hatch.CreateHatchingFrame(&m_dc, kWndScale, 1.0, m_curves));
        // Calls recorded while the region was built are dropped, so the lines returned come from
        // DrawShape alone.
        m_dc.GetRecorder()->Clear();
        m_drawn = hatch.DrawShape(&m_dc, kWndScale, 100, 100, 0, 0, 0, 0);
        return Lines(*m_dc.GetRecorder());
    }

    CodeTablesGuard m_guard;
    CDC m_dc;
    CCompoundCurveMap m_curves;
    BOOL m_drawn = FALSE;
};

// Builds a hatch without a device context. Every base line starts at the origin, so the families
// differ in spacing and angle only.
CHatchValue Families(std::initializer_list<std::pair<double, double>> spacingsAndAngles)
{
    CHatchValue hatch;
    hatch.SetHatchingFrame(kFrame, 0, CUIntArray(), 1, 0);
    for (const auto& [spacing, angle] : spacingsAndAngles) {
        hatch.AddHatchingLine(CDSline(0, 0, 1, 0), spacing, angle);
    }
    return hatch;
}

}  // namespace

TEST_F(CHatchValueDrawTest, HorizontalFamilyDrawsLinesOneSpacingApartAcrossTheArea)
{
    const auto lines = Draw(CDPoint(0, 1), 5, 0);
    EXPECT_TRUE(m_drawn);
    // From y = 1 in steps of 5 the lines fall at 1 and 6, which are 100 and 600 units. The
    // neighbours at -4 and 11 miss the area.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::make_pair(CPoint(0, 100), CPoint(1000, 100)));
    EXPECT_EQ(lines[1], std::make_pair(CPoint(0, 600), CPoint(1000, 600)));
}

TEST_F(CHatchValueDrawTest, SlantedFamilyStepsAlongXBySpacingOverSine)
{
    const auto lines = Draw(CDPoint(0, 0), 5, 45);
    ASSERT_EQ(lines.size(), 3u);
    // 5 / sin 45 is about 7.07, so the lines start 707 units apart along x. The line from -707
    // still enters the area before y reaches 10, while one from -1414 would get no further than x
    // = -4.14. That leaves three lines.
    const LONG step = std::lround(100 * 5 / std::sin(std::acos(-1.0) / 4));
    EXPECT_EQ(lines[0].first, CPoint(-step, 0));
    EXPECT_EQ(lines[1].first, CPoint(0, 0));
    EXPECT_EQ(lines[2].first, CPoint(step, 0));
    EXPECT_EQ(lines[1].second, CPoint(1000, 1000));
}

// Fault: a family anchored far outside the visible area was stepped away
// from it for angles between 180 and 360 degrees and drew nothing.
TEST_F(CHatchValueDrawTest, FamilyAnchoredFarAwayFillsTheAreaAtEveryAngle)
{
    // The angles cover both axes in both directions and the slopes between them. The two anchors
    // lie on opposite sides of the area, so stepping has to work towards it from either side.
    for (double angle : {0.0, 30.0, 90.0, 135.0, 180.0, 200.0, 270.0, 300.0, 359.0}) {
        for (const CDPoint& anchor : {CDPoint(-5000, 3000), CDPoint(4000, -7000)}) {
            const auto lines = Draw(anchor, 1, angle);
            // A 10 x 10 area holds 10 to 15 lines 1 apart at any angle.
            EXPECT_GE(lines.size(), 10u) << angle;
            EXPECT_LE(lines.size(), 15u) << angle;
        }
    }
}

// Fault: a spacing of zero, below zero or not finite stepped without end.
TEST_F(CHatchValueDrawTest, UnusableSpacingDrawsNothingAndEnds)
{
    // The last spacing is positive and finite but would need about 10 / 1e-9 = 1e10 lines, so a
    // lower limit is needed besides the check for zero.
    for (double spacing : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(), 1e-9}) {
        EXPECT_TRUE(Draw(CDPoint(0, 1), spacing, 30).empty()) << spacing;
    }
    // An angle that is not a number gives no direction to step in, so it must draw nothing as
    // well.
    EXPECT_TRUE(Draw(CDPoint(0, 1), 5, std::numeric_limits<double>::quiet_NaN()).empty());
}

TEST_F(CHatchValueDrawTest, DrawingConsumesTheRegionAndNeedsOne)
{
    CHatchValue hatch = Families({{5, 0}});
    // Without a call to CreateHatchingFrame there is no region, and drawing reports FALSE.
    EXPECT_FALSE(hatch.DrawShape(&m_dc, kWndScale, 100, 100, 0, 0, 0, 0));
    ASSERT_TRUE(hatch.CreateHatchingFrame(&m_dc, kWndScale, 1.0, m_curves));
    EXPECT_TRUE(hatch.DrawShape(&m_dc, kWndScale, 100, 100, 0, 0, 0, 0));
    EXPECT_EQ(hatch.HatchingRegion(), nullptr);
    EXPECT_FALSE(m_dc.HasClipRegion());
}

TEST(CHatchValueFamilies, AtMostFourFamiliesAndIndexesFromOne)
{
    CHatchValue hatch = Families({{1, 0}, {2, 45}, {3, 90}, {4, 135}});
    // A fifth family is refused and the four present are kept, so the caller has to look at the
    // result.
    EXPECT_FALSE(hatch.AddHatchingLine(CDSline(0, 0, 1, 0), 5, 10));
    EXPECT_EQ(hatch.GetHatchingLineNumber(), 4u);

    CHatchValue two = Families({{1, 0}, {2, 45}});
    // Families are counted from 1, so 0 is refused and 1 removes the first. The family with
    // spacing 2 moves up, and index 2 is then out of range.
    EXPECT_FALSE(two.RemoveHatchingLine(0));
    EXPECT_TRUE(two.RemoveHatchingLine(1));
    EXPECT_EQ(two.GetHatchingLineNumber(), 1u);
    EXPECT_FALSE(two.ChangeHatchingLine(2, CDSline(0, 0, 1, 0), 1, 1));
    CHatchSpaceArray spaces;
    ASSERT_TRUE(two.GetHatchingSpaces(spaces));
    // The list handed out is indexed from 0, unlike the family numbers.
    EXPECT_EQ(spaces[0], 2.0);
}

TEST(CHatchValueTransforms, AnglesStayInOneTurnAndSpacingsPositive)
{
    // Resizing 45 degrees by (2, 1) turns the direction (1, 1) into (2, 1), which is 26.565
    // degrees. The spacing is multiplied by the area factor 2 and divided by the stretch along the
    // line, sqrt(5) / sqrt(2) = 1.5811, which gives 1.2649. A horizontal family is stretched by
    // the y factor alone. Rotating 10 by a million turns and -20 more ends at -10, which is 350.
    const struct {
        const char* name;
        double angle;
        std::function<void(CHatchValue&)> transform;
        double expectedAngle;
        double expectedSpacing;
    } cases[] = {
        {"rotate", 135, [](CHatchValue& h) { h.RotatePoint(CDPoint(3, 4), 90); }, 225, 1},
        {"rotate far", 10, [](CHatchValue& h) { h.RotatePoint(CDPoint(), -1e6 * 360 - 20); }, 350, 1},
        {"mirror", 30, [](CHatchValue& h) { h.ReversalPoint(CDPoint(0, 0), CDPoint(1, 0)); }, 330, 1},
        {"scale", 30, [](CHatchValue& h) { h.ModifySize(CDPoint(0, 0), 2); }, 30, 2},
        {"resize", 45, [](CHatchValue& h) { h.Resize(CDPoint(0, 0), 2, 1); }, 26.5650512, 1.2649111},
        {"resize horizontal", 0, [](CHatchValue& h) { h.Resize(CDPoint(0, 0), 2, 3); }, 0, 3},
        {"resize other half", 135, [](CHatchValue& h) { h.Resize(CDPoint(0, 0), 2, 1); }, 153.4349488, 1.2649111},
    };
    for (const auto& c : cases) {
        // Each row starts with a new family of spacing 1, so the expected spacing is also the
        // factor applied.
        CHatchValue hatch = Families({{1, c.angle}});
        c.transform(hatch);
        CHatchSpaceArray angles;
        CHatchSpaceArray spaces;
        hatch.GetHatchingAngles(angles);
        hatch.GetHatchingSpaces(spaces);
        EXPECT_NEAR(angles[0], c.expectedAngle, 1e-6) << c.name;
        EXPECT_NEAR(spaces[0], c.expectedSpacing, 1e-6) << c.name;
    }
}

TEST(CHatchValueCodes, CodesReachEveryBaseLine)
{
    CHatchValue hatch = Families({{1, 0}, {2, 90}});
    EXPECT_EQ(hatch.ChangeColorCode(7), 1u);
    // Layer 300 is out of range, so neither the hatch nor its base lines may take it, whereas
    // colour 7 reaches the second base line too.
    EXPECT_EQ(hatch.ChangeLayerCode(300), 1u);
    CDSlineArray lines;
    hatch.GetHatchingLines(lines);
    EXPECT_EQ(lines[1].ColorCode(), 7u);
    EXPECT_EQ(lines[1].LayerCode(), 1u);
}

TEST(CHatchValueRecord, RoundTripAndShortLists)
{
    using namespace archive_bytes;
    CHatchValue hatch = Families({{5, 30}, {2.5, 120}});
    // The hatch is moved before it is stored, so the base lines in the record no longer start at
    // the origin.
    hatch += CDSize(1, 1);
    const QByteArray bytes = Store(hatch);
    CHatchValue loaded;
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == hatch);

    // A record that states two families but carries one spacing still
    // draws and edits without reading past its lists.
    CHatchValue shortLists(kFrame, 0, CUIntArray(), 1, 2, CDSlineArray(), CHatchSpaceArray(), CHatchSpaceArray(), 0);
    // The lists are empty although the count is 2, so index 2 would pass a check against the count
    // alone. The lengths of the lists have to be respected too.
    EXPECT_FALSE(shortLists.ChangeHatchingLine(2, CDSline(0, 0, 1, 0), 1, 1));
    EXPECT_NO_THROW(shortLists.Resize(CDPoint(), 2, 2));
}
