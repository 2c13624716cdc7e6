/*
 * Checks a measure line with its two assist lines and two arrowheads. Most tests take the figure
 * from Horizontal(), whose lines cross at right angles in whole coordinates, change it and read
 * the result through the accessors. Store and Load carry a figure to bytes and back for the record
 * test.
 */
#include "figures/elements/CLineMeasure.h"

#include "figures/elements/MeasureDrawing.h"
#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace {

CLineMeasure Horizontal()
{
    CLineMeasure measure;
    // The measure line runs from (0, 0) to (10, 0); the assist lines stand at x = 0 and x = 10,
    // from y = -5 to 1. The expected coordinates in the tests below depend on these numbers.
    measure.SetLineMeasure(CDSline(0, 0, 10, 0), TRUE, CDPoint(0, -5), CDSline(0, -5, 0, 1), TRUE, CDPoint(10, -5),
                           CDSline(10, -5, 10, 1), 9, 1, CDPoint(0, 0), 1.0, 9, 1, CDPoint(10, 0), 1.0, TRUE,
                           CJChar());
    return measure;
}

}  // namespace

TEST(CLineMeasureRecord, DefaultRecordIs634BytesAndRoundTrips)
{
    CLineMeasure measure;
    const QByteArray bytes = Store(measure);
    EXPECT_EQ(bytes.size(), 634);
    // The target starts out different from a default figure, so equality afterwards must come from
    // the loaded bytes.
    CLineMeasure loaded = Horizontal();
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == CLineMeasure());
    EXPECT_THROW(Load(bytes.left(600), loaded), CArchiveException);
}

// Invariant: in/out code 1 points both arrowheads outward (1 back along the
// line, 2 forward), code 2 inward; the integral symbol and the dots are never
// turned.
TEST(CLineMeasureArrows, InOutCodeTurnsTheArrowheads)
{
    const struct {
        UINT inOut;
        double angle1;
        double angle2;
    } cases[] = {{1, 180, 0}, {2, 0, 180}};
    const double theta = 0.0;
    for (const auto& c : cases) {
        EXPECT_EQ(MeasureDrawing::ArrowAngle(theta, c.inOut, 1), c.angle1) << c.inOut;
        EXPECT_EQ(MeasureDrawing::ArrowAngle(theta, c.inOut, 2), c.angle2) << c.inOut;
    }
    EXPECT_TRUE(MeasureDrawing::IsDotArrow(7));
    EXPECT_TRUE(MeasureDrawing::IsIntegralArrow(8));
    EXPECT_FALSE(MeasureDrawing::IsDotArrow(9));
}

TEST(CLineMeasureTransforms, UnevenResizeScalesArrowheadsByTheSmallerRatio)
{
    // Swapping the ratios rules out a result taken from kx or ky alone.
    for (const auto& [kx, ky] : {std::pair{2.0, 3.0}, std::pair{3.0, 2.0}}) {
        CLineMeasure measure = Horizontal();
        measure.Resize(CDPoint(0, 0), kx, ky);
        EXPECT_EQ(measure.ArrowMagnification1(), 2.0);
        EXPECT_EQ(measure.ArrowMagnification2(), 2.0);
    }
    CLineMeasure scaled = Horizontal();
    scaled.ModifySize(CDPoint(0, 0), 2);
    EXPECT_EQ(scaled.ArrowMagnification1(), 2.0);
    EXPECT_EQ(scaled.ArrowPoint2(), CDPoint(20, 0));
}

TEST(CLineMeasureCodes, CodeOutOfRangeChangesNothing)
{
    CLineMeasure measure = Horizontal();
    const CLineMeasure before = measure;
    // The result is 1 here and for the accepted colour code below, so only the comparison with the
    // copy shows the refusal.
    EXPECT_EQ(measure.ChangeLayerCode(300), 1u);
    EXPECT_TRUE(measure == before);
    EXPECT_EQ(measure.ChangeColorCode(4), 1u);
    EXPECT_EQ(measure.MeasureLine().ColorCode(), 4u);
    EXPECT_EQ(measure.AssistLine2().ColorCode(), 4u);
}

TEST(CLineMeasureEditing, MovingAnAssistLineMovesTheLineEndItCrosses)
{
    for (BOOL keepBase : {TRUE, FALSE}) {
        CLineMeasure measure = Horizontal();
        ASSERT_TRUE(measure.MoveAssistLine1(CDSize(4, 0), keepBase));
        EXPECT_EQ(measure.MeasureLine().StartPt(), CDPoint(4, 0));
        EXPECT_EQ(measure.ArrowPoint1(), CDPoint(4, 0));
        EXPECT_EQ(measure.AssistBasePt1(), keepBase ? CDPoint(0, -5) : CDPoint(4, -5));
    }
    CLineMeasure parallel = Horizontal();
    // A line at y = 3 never meets y = 0, so there is no crossing to move the end to.
    parallel.ChangeAssistLine1(CDSline(0, 3, 10, 3));
    EXPECT_FALSE(parallel.MoveAssistLine1(CDSize(4, 0), TRUE));
}

TEST(CLineMeasureEditing, NearestLineWinsAndTiesAreRefused)
{
    const CLineMeasure measure = Horizontal();
    UINT which = 0;
    CDSline line;
    EXPECT_TRUE(measure.PtNearLine(CDPoint(5, 1), which, line));
    EXPECT_EQ(which, 1u);
    EXPECT_FALSE(measure.PtNearLine(CDPoint(1, 1), which, line));
}

TEST(CLineMeasureMoving, PlusReturnsAMovedCopy)
{
    const CLineMeasure measure = Horizontal();
    const CLineMeasure moved = measure + CDSize(5, 5);
    EXPECT_EQ(moved.MeasureLine().StartPt(), CDPoint(5, 5));
    EXPECT_EQ(moved.AssistBasePt2(), CDPoint(15, 0));
    EXPECT_EQ(measure.MeasureLine().StartPt(), CDPoint(0, 0));
}
