// The rubber bands of the rectangle, circle and arc tools on the view's
// screen: drawn not-XOR, so that moving them and erasing them with the
// right button gives the screen back pixel for pixel, and a repaint shows
// them once.
#include "core/dialogs/COneElement.h"
#include "core/dialogs/CSizeRectDL.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

namespace drawtest {

namespace {

enum class BandDialog { none, size, value };

struct BandCase {
    const char* name;
    UINT command;
    BandDialog dialog;
    // The inputs that leave a band on the screen, and those that erase it.
    BandScript show;
    BandScript erase;
};

// Millimetres of the drawing that the 1000 x 700 view shows.
const BandCase kBandCases[] = {
    {"corner rectangle", 42046, BandDialog::none,
     {{Input::click, {5000, 5000}}, {Input::move, {9000, 8000}}, {Input::move, {12000, 9000}}},
     {{Input::rightDown, {12000, 9000}}}},
    {"size rectangle placing", 42047, BandDialog::size,
     {{Input::move, {5000, 5000}}, {Input::move, {8000, 6000}}},
     {{Input::rightDown, {8000, 6000}}}},
    {"size rectangle turning", 42047, BandDialog::size,
     {{Input::move, {5000, 5000}}, {Input::click, {8000, 6000}}, {Input::move, {12000, 9000}},
      {Input::move, {9000, 12000}}},
     {{Input::rightDown, {9000, 12000}}, {Input::move, {7000, 7000}}, {Input::rightDown, {7000, 7000}}}},
    {"preset radius", 42050, BandDialog::value,
     {{Input::move, {8000, 6000}}, {Input::move, {9000, 7000}}},
     {{Input::rightDown, {9000, 7000}}}},
    {"centre and point", 42051, BandDialog::none,
     {{Input::click, {8000, 6000}}, {Input::move, {10000, 7000}}, {Input::move, {11000, 8000}}},
     {{Input::rightDown, {11000, 8000}}}},
    {"preset diameter", 42052, BandDialog::value,
     {{Input::move, {8000, 6000}}, {Input::move, {9000, 7000}}},
     {{Input::rightDown, {9000, 7000}}}},
    {"diameter ends", 42053, BandDialog::none,
     {{Input::click, {8000, 6000}}, {Input::move, {10000, 7000}}, {Input::move, {11000, 8000}}},
     {{Input::rightDown, {11000, 8000}}}},
    {"three points", 42054, BandDialog::none,
     {{Input::click, {5000, 5000}}, {Input::move, {8000, 5000}}, {Input::click, {8000, 5000}},
      {Input::move, {9000, 9000}}, {Input::move, {7000, 10000}}},
     {{Input::rightDown, {7000, 10000}}, {Input::move, {6000, 9000}}, {Input::rightDown, {6000, 9000}}}},
    {"arc", 42055, BandDialog::none,
     {{Input::click, {8000, 6000}}, {Input::move, {11000, 6000}}, {Input::click, {11000, 6000}},
      {Input::move, {9000, 9000}}, {Input::move, {6000, 8000}}},
     {{Input::rightDown, {6000, 8000}}, {Input::move, {10000, 7000}}, {Input::rightDown, {10000, 7000}}}},
};

}  // namespace

using ShapeBandTest = DrawToolTest;

TEST_F(ShapeBandTest, BandsMovedAndErasedLeaveTheScreenAndShowOnceAfterARepaint)
{
    for (const BandCase& c : kBandCases) {
        SCOPED_TRACE(c.name);
        // The dialog tools keep the sizes they offer, so that the presets
        // stay as they were for other tests.
        ScriptedDialogAnswerer answerer;
        for (int i = 0; i < 2; ++i) {
            if (c.dialog == BandDialog::size) {
                answerer.Answer<CSizeRectDL>(IDOK);
            } else if (c.dialog == BandDialog::value) {
                answerer.Answer<COneElement>(IDOK);
            }
        }
        Run(c.command);
        ASSERT_NE(m_view->CurrentTool(), nullptr);
        CCadFunc::CrossCursorOff();
        ExpectBandLeavesTheScreen(c.show, c.erase);
        m_view->InitializeMenuType();
    }
}

}  // namespace drawtest
