// The previews of the dimension tools on the view's screen: drawn not-XOR,
// so that moving and erasing them gives the screen back pixel for pixel,
// a repaint shows them once, and the final click draws none.
#include "figures/elements/CAngleMeasure.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CLineMeasure.h"
#include "tests/plankeep/draw_tools/MeasureToolTestSupport.h"

namespace drawtest {

struct MeasureBandCase {
    const char* name;
    UINT command;
    // The inputs before the picture without preview is taken (picks change
    // the colour of the lines they select), those that leave a preview on
    // the screen, and those that erase it.
    BandScript setup;
    BandScript show;
    BandScript erase;
};

class MeasureBandTest : public MeasureToolTest {
protected:
    MeasureBandTest()
    {
        // Two long crossing lines for the two-line angle, drawn before
        // every picture is taken.
        m_doc.AddDrawData(CDSline(2000, 3000, 18000, 3000, m_doc.LayerCode(), 1, 1, 1, 0));
        m_doc.AddDrawData(CDSline(4000, 1000, 4000, 14000, m_doc.LayerCode(), 1, 1, 1, 0));
        // A circle for the radius and diameter dimensions.
        m_doc.AddDrawData(CDCircle(CDPoint(10000, 8000), 2000, m_doc.LayerCode(), 1, 1, 1, 0));
        m_doc.SetModifiedFlag(FALSE);
    }
};

// Millimetres of the drawing that the 1000 x 700 view shows.
const MeasureBandCase kMeasureBandCases[] = {
    {"linear, second point", kLineMeasureCommand, {},
     {{Input::click, {5000, 6000}}, {Input::move, {9000, 7000}}, {Input::move, {12000, 6500}}},
     {{Input::rightDown, {12000, 6500}}}},
    {"linear, position", kLineMeasureCommand, {},
     {{Input::click, {5000, 6000}}, {Input::click, {15000, 6000}}, {Input::move, {10000, 9000}},
      {Input::move, {9000, 4000}}},
     {{Input::rightDown, {9000, 4000}}, {Input::rightDown, {9000, 4000}}}},
    {"angle, second point", kAngleMeasureCommand, {},
     {{Input::click, {8000, 6000}}, {Input::move, {11000, 7000}}, {Input::move, {12000, 9000}}},
     {{Input::click, {12000, 6000}}}},
    {"angle, position", kAngleMeasureCommand, {},
     {{Input::click, {8000, 6000}}, {Input::click, {12000, 6000}}, {Input::move, {9000, 9000}},
      {Input::move, {5000, 7000}}},
     {{Input::rightDown, {5000, 7000}}}},
    {"two lines, position", kTwoLineAngleCommand, {{Input::click, {10000, 3000}}, {Input::click, {4000, 9000}}},
     {{Input::move, {9000, 7000}}, {Input::move, {7000, 9000}}},
     {{Input::move, {4000, 9000}}}},
    {"radius, position", 42071, {{Input::click, {12000, 8000}}},
     {{Input::move, {15000, 9000}}, {Input::move, {6000, 5000}}},
     {{Input::move, {12000, 8000}}}},
    {"diameter, position", 42072, {{Input::click, {10000, 10000}}},
     {{Input::move, {15000, 9000}}, {Input::move, {6000, 5000}}},
     {{Input::move, {10000, 10000}}}},
    {"leader, end point", 42073, {{Input::click, {12000, 3100}}, {Input::click, {12000, 6000}}},
     {{Input::move, {16000, 6000}}, {Input::move, {9000, 7000}}},
     {{Input::move, {12000, 6000}}}},
};

TEST_F(MeasureBandTest, PreviewsMovedAndErasedLeaveTheScreenAndShowOnceAfterARepaint)
{
    for (const MeasureBandCase& c : kMeasureBandCases) {
        SCOPED_TRACE(c.name);
        Run(c.command);
        ASSERT_NE(m_view->CurrentTool(), nullptr);
        CCadFunc::CrossCursorOff();
        FeedBand(c.setup, BandClicks::afterMove);
        ExpectBandLeavesTheScreen(c.show, c.erase, BandClicks::afterMove);
        m_view->InitializeMenuType();
    }
}

// The final click stores the dimension and leaves no preview: the screen
// is the repainted drawing with the new dimension.
TEST_F(MeasureBandTest, FinalClickLeavesNoPreview)
{
    const MeasureBandCase finals[] = {
        {"linear", kLineMeasureCommand, {},
         {{Input::click, {5000, 6000}}, {Input::click, {15000, 6000}}, {Input::move, {10000, 9000}},
          {Input::click, {10000, 9500}}},
         {}},
        {"angle", kAngleMeasureCommand, {},
         {{Input::click, {8000, 6000}}, {Input::click, {12000, 6000}}, {Input::move, {9000, 9000}},
          {Input::click, {5000, 7000}}},
         {}},
        {"two lines", kTwoLineAngleCommand, {},
         {{Input::click, {10000, 3000}}, {Input::click, {4000, 9000}}, {Input::move, {9000, 7000}},
          {Input::click, {7000, 9000}}},
         {}},
    };
    for (const MeasureBandCase& c : finals) {
        SCOPED_TRACE(c.name);
        Run(c.command);
        CCadFunc::CrossCursorOff();
        FeedBand(c.show, BandClicks::afterMove);
        const QImage stored = m_view->Screen().copy();
        m_view->Invalidate();
        EXPECT_EQ(m_view->Screen(), stored);
        m_view->InitializeMenuType();
    }
    EXPECT_EQ(m_doc.DrawDataMap<CLineMeasure>().GetCount(), 1);
    EXPECT_EQ(m_doc.DrawDataMap<CAngleMeasure>().GetCount(), 2);
}

}  // namespace drawtest
