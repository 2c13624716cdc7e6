// The rubber bands of the fixed arc, ellipse and elliptic arc tools on the
// view's screen: construction lines, ellipses and arcs drawn not-XOR, so
// that moving them, stepping back and erasing them give the screen back
// pixel for pixel, and a repaint shows them once.
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"
#include "tests/plankeep/draw_tools/FixedShapeTestSupport.h"

#include <functional>

namespace drawtest {

namespace {

struct EllipseBandCase {
    const char* name;
    UINT command;
    // Answers the dialogs the case opens; none for the tools without one.
    std::function<void(ScriptedDialogAnswerer&)> dialogs;
    // The inputs that leave a band on the screen, and those that erase it.
    BandScript show;
    BandScript erase;
};

void AnswerBandFixedArc(ScriptedDialogAnswerer& answerer)
{
    answerer.Answer<CFixArcDL>(IDOK, [](CFixArcDL& dialog) {
        dialog.SpecifyFixedRad(1);
        dialog.SetFixedArcRadius(3000.0);
        dialog.SetFixedArcAngle(-120.0);
    });
}

void AnswerBandFixedEllipse(ScriptedDialogAnswerer& answerer, int fixedAngle, int times)
{
    for (int i = 0; i < times; ++i) {
        answerer.Answer<CFixEllipseDL>(IDOK, [fixedAngle](CFixEllipseDL& dialog) {
            dialog.SpecifyFixedRotAng(fixedAngle);
            dialog.SetFixedEllipseRadius(3000.0, 1500.0);
            dialog.SetFixedEllipseRotAngle(30.0);
        });
    }
}

// Millimetres of the drawing that the 1000 x 700 view shows.
const EllipseBandCase kEllipseBandCases[] = {
    {"angle arc", kAngleArcCommand, [](ScriptedDialogAnswerer& a) { a.Answer<COneElement>(IDOK); },
     {{Input::click, {8000, 6000}}, {Input::move, {11000, 6000}}, {Input::move, {9000, 9000}}},
     {{Input::rightDown, {9000, 9000}}}},
    {"fixed radius arc", kFixedArcCommand, AnswerBandFixedArc,
     {{Input::click, {8000, 6000}}, {Input::move, {9000, 9000}}, {Input::move, {6000, 8000}}},
     {{Input::rightDown, {6000, 8000}}}},
    {"axis ellipse", 42060, nullptr,
     {{Input::click, {8000, 6000}}, {Input::move, {11000, 6000}}, {Input::click, {11000, 6000}},
      {Input::move, {9000, 9000}}, {Input::move, {7000, 10000}}},
     {{Input::rightDown, {7000, 10000}}, {Input::move, {6000, 9000}}, {Input::rightDown, {6000, 9000}}}},
    {"inscribed ellipse", 42061, nullptr,
     {{Input::click, {5000, 5000}}, {Input::move, {9000, 8000}}, {Input::move, {12000, 9000}}},
     {{Input::rightDown, {12000, 9000}}}},
    {"fixed ellipse turned", kFixedEllipseCommand, [](ScriptedDialogAnswerer& a) { AnswerBandFixedEllipse(a, 1, 2); },
     {{Input::move, {8000, 6000}}, {Input::move, {9000, 7000}}},
     {{Input::rightDown, {9000, 7000}}}},
    {"fixed ellipse by the mouse", kFixedEllipseCommand,
     [](ScriptedDialogAnswerer& a) { AnswerBandFixedEllipse(a, 0, 2); },
     {{Input::move, {8000, 6000}}, {Input::click, {8000, 6000}}, {Input::move, {10000, 8000}},
      {Input::move, {9000, 9000}}},
     {{Input::rightDown, {9000, 9000}}, {Input::move, {7000, 7000}}, {Input::rightDown, {7000, 7000}}}},
    {"elliptic arc", 42063, nullptr,
     {{Input::click, {8000, 6000}}, {Input::move, {11000, 6000}}, {Input::click, {11000, 6000}},
      {Input::move, {9000, 8000}}, {Input::click, {9000, 8000}}, {Input::move, {12000, 9000}},
      {Input::click, {12000, 9000}}, {Input::move, {6000, 9000}}},
     {{Input::rightDown, {6000, 9000}}, {Input::move, {7000, 5000}}, {Input::rightDown, {7000, 5000}},
      {Input::move, {8000, 9000}}, {Input::rightDown, {8000, 9000}}, {Input::move, {9000, 5000}},
      {Input::rightDown, {9000, 5000}}}},
};

}  // namespace

class EllipseBandTest : public DrawToolTest {
protected:
    ~EllipseBandTest() override { RestoreFixedShapePresets(m_commands); }
};

TEST_F(EllipseBandTest, BandsMovedSteppedBackAndErasedLeaveTheScreenAndShowOnceAfterARepaint)
{
    for (const EllipseBandCase& c : kEllipseBandCases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogAnswerer answerer;
        if (c.dialogs) {
            c.dialogs(answerer);
        }
        Run(c.command);
        ASSERT_NE(m_view->CurrentTool(), nullptr);
        CCadFunc::CrossCursorOff();
        ExpectBandLeavesTheScreen(c.show, c.erase);
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
        m_view->InitializeMenuType();
    }
}

}  // namespace drawtest
