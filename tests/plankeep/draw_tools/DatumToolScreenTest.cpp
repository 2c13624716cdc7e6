// What the tools that start from picked elements share: a first pick of
// the wrong kind is refused, and their bands and shown results on the
// view's screen are drawn not-XOR, so that moving and erasing them gives
// the screen back and a repaint shows them once.
#include "core/dialogs/COneElement.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/draw_tools/CDataDraw.h"
#include "tests/plankeep/draw_tools/DatumToolTestSupport.h"

namespace drawtest {

// Points on the fixture's elements of every kind the tools pick.
struct DatumPickPoints {
    CDPoint line1 = {50, 0};
    CDPoint circle1 = {-50, 0};
    CDPoint polyline = {50, -30};
};

namespace {

struct DatumWrongPick {
    UINT command;
    CDPoint DatumPickPoints::*pick;
    const char16_t* prompt;
};

struct DatumScreenCase {
    const char* name;
    UINT command;
    // Dialogs answered OK (with the value they offer) and Cancel, in order.
    int dialogsOk;
    int dialogsCancel;
    // Inputs before the screen is kept, those that show a figure and those
    // that take it away again.
    BandScript setUp;
    BandScript show;
    BandScript erase;
};

}  // namespace

class DatumToolScreenTest : public DatumToolTest {
protected:
    DatumToolScreenTest()
    {
        AddLine({0, 0, 100, 0});
        AddLine({0, 50, 100, 50});
        AddCircle(-60, 0, 10);
        AddCircle(-20, 0, 10);
        AddPolyline({{0, -30}, {100, -30}, {100, -60}});
        Settled();
    }
    ~DatumToolScreenTest() override { m_view->InitializeMenuType(); }

    DatumPickPoints m_scene;
};

// A first pick of a kind the tool does not take cancels the selection and
// asks for the tool's element again.
TEST_F(DatumToolScreenTest, FirstPickOfTheWrongKindIsRefused)
{
    const DatumWrongPick cases[] = {
        {42106, &DatumPickPoints::circle1, u"[等分割線] １つ目の線データを選択してください。"},
        {42107, &DatumPickPoints::line1, u"[単円接線] 円データを選択してください。"},
        {42108, &DatumPickPoints::line1, u"[２円接線] １つ目の円データを選択してください。"},
        {42109, &DatumPickPoints::circle1, u"[角度線] 線データを選択してください。"},
        {42110, &DatumPickPoints::polyline, u"[垂線] 線または円弧データを選択してください。"},
    };
    for (const DatumWrongPick& c : cases) {
        SCOPED_TRACE(c.command);
        Run(c.command);
        Play({{Input::click, m_scene.*c.pick, c.prompt}});
        EXPECT_EQ(m_doc.SelectDataNumber(), 0);
        auto* tool = dynamic_cast<CDataDraw*>(m_view->CurrentTool());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->GetDrawStep(), 0);
        EXPECT_FALSE(CCadFunc::c_bCrsCursor);
    }
}

// The screen before a band or a shown result comes back once it is
// erased (the pointer back where it was, for the cross-hair); a repaint
// in between shows the figure once.
TEST_F(DatumToolScreenTest, BandsMovedAndErasedLeaveTheScreenAndShowOnceAfterARepaint)
{
    const DatumScreenCase cases[] = {
        {"dividing lines", 42106, 1, 1, {},
         {{Input::click, {50, 0}}, {Input::click, {50, 50}}, {Input::space, {}}},
         {{Input::rightDown, {50, 50}}}},
        {"point tangent", 42107, 0, 0,
         {{Input::click, {-50, 0}}, {Input::move, {20, 0}}},
         {{Input::click, {20, 0}}, {Input::move, {0, 30}}, {Input::move, {10, -30}}},
         {{Input::rightClick, {20, 0}}, {Input::move, {20, 0}}}},
        {"two circle tangent", 42108, 0, 0, {},
         {{Input::click, {-70, 0}}, {Input::click, {-10, 0}}, {Input::move, {-40, 30}}, {Input::move, {-40, -30}}},
         {{Input::rightClick, {-40, -30}}}},
        {"angle line", 42109, 1, 0,
         {{Input::click, {50, 0}}, {Input::click, {10, 10}}},
         {{Input::move, {60, 40}}, {Input::move, {30, 50}}},
         {{Input::rightClick, {10, 10}}, {Input::move, {10, 10}}}},
        {"perpendicular", 42110, 0, 0,
         {{Input::click, {50, 0}}, {Input::click, {30, 20}}},
         {{Input::move, {50, -10}}, {Input::move, {40, 40}}},
         {{Input::rightClick, {30, 20}}, {Input::move, {30, 20}}}},
    };
    for (const DatumScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogAnswerer answerer;
        for (int i = 0; i < c.dialogsOk; ++i) {
            answerer.Answer<COneElement>(IDOK);
        }
        for (int i = 0; i < c.dialogsCancel; ++i) {
            answerer.Answer<COneElement>(IDCANCEL);
        }
        Run(c.command);
        FeedBand(c.setUp, BandClicks::afterMove);
        ExpectBandLeavesTheScreen(c.show, c.erase, BandClicks::afterMove);

        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
        m_view->InitializeMenuType();
        CSelectData().CancelAllData(m_view);
    }
}

}  // namespace drawtest
