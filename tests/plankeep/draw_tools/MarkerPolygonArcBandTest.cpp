// The rubber bands of the marker, polygon and three-point and bulge arc
// tools on the view's screen: drawn not-XOR, so that moving them and
// erasing them with the right button gives the screen back pixel for pixel,
// and a repaint shows them once.
#include "core/dialogs/COneElement.h"
#include "core/dialogs/CProArcDL.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

namespace drawtest {

namespace {

// The dialog answer a tool's start needs: none, a count, or a bulge.
enum class FigureBandStart { plain, count, mouseBulge, fixedBulge };

struct FigureBandCase {
    const char* name;
    UINT command;
    FigureBandStart start;
    // The inputs that leave a band on the screen, and those that erase it.
    BandScript show;
    BandScript erase;
};

// Millimetres of the drawing that the 1000 x 700 view shows.
const FigureBandCase kFigureBandCases[] = {
    {"angle marker", 42042, FigureBandStart::plain,
     {{Input::click, {8000, 6000}}, {Input::move, {11000, 7000}}, {Input::move, {9000, 9000}}},
     {{Input::rightDown, {9000, 9000}}}},
    {"dividing markers", 42043, FigureBandStart::count,
     {{Input::click, {5000, 5000}}, {Input::move, {11000, 7000}}, {Input::move, {9000, 10000}}},
     {{Input::rightDown, {9000, 10000}}}},
    {"inscribed polygon", 42048, FigureBandStart::count,
     {{Input::click, {8000, 6000}}, {Input::move, {10000, 7000}}, {Input::move, {11000, 8000}}},
     {{Input::rightDown, {11000, 8000}}}},
    {"one-side polygon", 42049, FigureBandStart::count,
     {{Input::click, {6000, 6000}}, {Input::move, {9000, 6500}}, {Input::click, {9000, 6500}},
      {Input::move, {7000, 9000}}, {Input::move, {8000, 3000}}},
     {{Input::rightDown, {8000, 3000}}, {Input::move, {7000, 8000}}, {Input::rightDown, {7000, 8000}}}},
    {"three-point arc", 42056, FigureBandStart::plain,
     {{Input::click, {5000, 5000}}, {Input::move, {8000, 5000}}, {Input::click, {8000, 5000}},
      {Input::move, {9000, 9000}}, {Input::move, {6000, 10000}}},
     {{Input::rightDown, {6000, 10000}}, {Input::move, {6000, 9000}}, {Input::rightDown, {6000, 9000}}}},
    {"mouse bulge arc", 42058, FigureBandStart::mouseBulge,
     {{Input::click, {5000, 5000}}, {Input::move, {9000, 5000}}, {Input::click, {9000, 5000}},
      {Input::move, {7000, 8000}}, {Input::move, {6000, 3000}}},
     {{Input::rightDown, {6000, 3000}}, {Input::move, {6000, 9000}}, {Input::rightDown, {6000, 9000}}}},
    {"fixed bulge arc", 42058, FigureBandStart::fixedBulge,
     {{Input::click, {5000, 5000}}, {Input::move, {9000, 5000}}, {Input::click, {9000, 5000}},
      {Input::move, {7000, 8000}}, {Input::move, {6000, 3000}}},
     {{Input::rightDown, {6000, 3000}}, {Input::move, {6000, 9000}}, {Input::rightDown, {6000, 9000}}}},
};

}  // namespace

class MarkerPolygonArcBandTest : public DrawToolTest {
protected:
    // The counts and the bulge live in the prototypes for the whole run:
    // the test leaves them as the library starts them.
    ~MarkerPolygonArcBandTest() override
    {
        ScriptedDialogAnswerer answerer;
        for (double count : {1.0, 3.0, 3.0}) {
            answerer.Answer<COneElement>(IDOK, [count](COneElement& dialog) { dialog.SetOneElData(count); });
        }
        answerer.Answer<CProArcDL>(IDOK, [](CProArcDL& dialog) {
            dialog.SpecifyFixedPro(1);
            dialog.SetFixedProjection(1000.0);
        });
        answerer.Answer<CProArcDL>(IDOK, [](CProArcDL& dialog) { dialog.SpecifyFixedPro(0); });
        for (UINT command : {42043u, 42048u, 42049u, 42058u, 42058u}) {
            m_commands.Execute(command);
        }
    }
    void Answer(ScriptedDialogAnswerer& answerer, FigureBandStart start)
    {
        switch (start) {
        case FigureBandStart::plain:
            break;
        case FigureBandStart::count:
            answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) { dialog.SetOneElData(5.0); });
            break;
        case FigureBandStart::mouseBulge:
        case FigureBandStart::fixedBulge:
            answerer.Answer<CProArcDL>(IDOK, [start](CProArcDL& dialog) {
                dialog.SpecifyFixedPro(start == FigureBandStart::fixedBulge ? 1 : 0);
                dialog.SetFixedProjection(1000.0);
            });
            break;
        }
    }
};

TEST_F(MarkerPolygonArcBandTest, BandsMovedAndErasedLeaveTheScreenAndShowOnceAfterARepaint)
{
    for (const FigureBandCase& c : kFigureBandCases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogAnswerer answerer;
        Answer(answerer, c.start);
        Run(c.command);
        ASSERT_NE(m_view->CurrentTool(), nullptr);
        CCadFunc::CrossCursorOff();
        ExpectBandLeavesTheScreen(c.show, c.erase);
        m_view->InitializeMenuType();
    }
}

}  // namespace drawtest
