// The circle tools as a user drives them through the view: by centre and
// point, by the ends of a diameter, through three points and of a preset
// radius typed in a dialog.
#include "core/draw_tools/CCircleDraw.h"

#include "core/dialogs/COneElement.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/view/ViewCommandIds.h"
#include "figures/elements/CDCircle.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

#include <limits>

namespace drawtest {

inline constexpr UINT kPresetRadiusCommand = 42050;
inline constexpr UINT kPresetDiameterCommand = 42052;
const char16_t* const kCircleToolEnded = u"[要素選択] 要素を選択してください。";
const char16_t* const kPresetCentre = u"[円：半径寸法] 中心点を指示してください。";

class CircleDrawTest : public DrawToolTest {
protected:
    // The presets live in the prototypes for the whole run: each test
    // leaves them as the library starts them.
    ~CircleDrawTest() override
    {
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) { dialog.SetOneElData(5000.0); });
        answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) { dialog.SetOneElData(10000.0); });
        m_commands.Execute(kPresetRadiusCommand);
        m_commands.Execute(kPresetDiameterCommand);
    }
    CCircleDraw* Tool() const { return dynamic_cast<CCircleDraw*>(m_view->CurrentTool()); }

    std::vector<CDCircle> Circles() const
    {
        std::vector<std::pair<UINT, CDCircle>> found;
        m_doc.DrawDataMap<CDCircle>().ForEach([&found](UINT id, const CDCircle& c) { found.emplace_back(id, c); });
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<CDCircle> circles;
        for (const auto& entry : found) {
            circles.push_back(entry.second);
        }
        return circles;
    }
};

// Each two- and three-point circle is stored on its last click in one undo
// step, without arrow entries; the tool then asks for its first point.
TEST_F(CircleDrawTest, PickedCirclesAreStoredOnTheLastClick)
{
    struct Case {
        UINT command;
        std::vector<Event> events;
        double cx, cy, radius;
    };
    const Case cases[] = {
        {42051,
         {{Input::click, {0, 0}, u"[円：半径任意] 終点を指示してください。"},
          {Input::click, {0, 0}, u"[円：半径任意] 終点を指示してください。"},
          {Input::click, {3, 4}, u"[円：半径任意] 中心点を指示してください。"}},
         0, 0, 5},
        {42053,
         {{Input::click, {0, 0}, u"[円：直径任意] 終点を指示してください。"},
          {Input::click, {10, 0}, u"[円：直径任意] 起点を指示してください。"}},
         5, 0, 5},
        {42054,
         {{Input::click, {1, 0}, u"[円：３点指示] ２点目を指示してください。"},
          {Input::click, {1, 0}, u"[円：３点指示] ２点目を指示してください。"},
          {Input::click, {0, 1}, u"[円：３点指示] ３点目を指示してください。"},
          {Input::click, {-1, 2}, u"[円：３点指示] ３点目を指示してください。"},
          {Input::click, {-1, 0}, u"[円：３点指示] １点目を指示してください。"}},
         0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        m_doc.EraseAllData();
        const qsizetype undoSteps = m_doc.UndoCount();
        Run(c.command);
        ASSERT_NE(Tool(), nullptr);
        Play(c.events);
        const std::vector<CDCircle> circles = Circles();
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_NEAR(circles[0].CenterPtX(), c.cx, 1e-9);
        EXPECT_NEAR(circles[0].CenterPtY(), c.cy, 1e-9);
        EXPECT_NEAR(circles[0].Radius(), c.radius, 1e-9);
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_TRUE(m_doc.ArrowCodes().IsEmpty());
        EXPECT_EQ(Tool()->GetDrawStep(), 0);
        EXPECT_FALSE(CCadFunc::c_bDatumOn);
    }
}

// The preset radius: the dialog offers it, every click then places a
// circle of it in an undo step of its own, and the next start offers the
// value accepted; Cancel ends the tool.
TEST_F(CircleDrawTest, PresetRadiusPlacesACircleAtEveryClickAndIsOfferedAgain)
{
    ScriptedDialogAnswerer answerer;
    QString promptAtDialog;
    answerer.Answer<COneElement>(IDOK, [&](COneElement& dialog) {
        promptAtDialog = Prompt();
        EXPECT_EQ(dialog.Title(), QStringLiteral("円：半径寸法"));
        EXPECT_EQ(dialog.DataTitle(), QStringLiteral("半径"));
        EXPECT_EQ(dialog.DataUnit(), QStringLiteral("mm"));
        EXPECT_EQ(dialog.OneElementData(), 5000.0);
        dialog.SetOneElData(12.5);
    });
    Run(kPresetRadiusCommand);
    EXPECT_EQ(promptAtDialog, QStringLiteral("[円：半径寸法] 半径を入力してください。"));
    EXPECT_EQ(Prompt(), QString::fromUtf16(kPresetCentre));
    const qsizetype undoSteps = m_doc.UndoCount();
    Play({{Input::move, {20, 20}, kPresetCentre},
          {Input::click, {0, 0}, kPresetCentre},
          {Input::click, {100, 0}, kPresetCentre}});
    const std::vector<CDCircle> circles = Circles();
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[1].CenterPtX(), 100.0);
    EXPECT_EQ(circles[0].Radius(), 12.5);
    EXPECT_EQ(circles[1].Radius(), 12.5);
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 2);

    answerer.Answer<COneElement>(IDCANCEL, [](COneElement& dialog) { EXPECT_EQ(dialog.OneElementData(), 12.5); });
    Run(kPresetRadiusCommand);
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_EQ(Prompt(), QString::fromUtf16(kCircleToolEnded));
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
}

// A radius of 0 or one that is not a number is refused with the warning
// and the dialog shows the preset again.
TEST_F(CircleDrawTest, RadiusThatIsNotPositiveIsRefusedAndTheDialogShowsAgain)
{
    for (double radius : {0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(radius);
        m_messages.Clear();
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [radius](COneElement& dialog) { dialog.SetOneElData(radius); });
        answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) {
            EXPECT_EQ(dialog.OneElementData(), 5000.0);
            dialog.SetOneElData(7.0);
        });
        Run(kPresetRadiusCommand);
        EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("半径 は 0.0 より大きな 数値を入力してください。")});
        EXPECT_EQ(Prompt(), QString::fromUtf16(kPresetCentre));
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
        Play({{Input::click, {0, 0}, kPresetCentre}});
        EXPECT_EQ(Circles().back().Radius(), 7.0);
        answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) { dialog.SetOneElData(5000.0); });
        Play({{Input::rightDown, {0, 0}, kPresetCentre}});
    }
}

// The preset diameter places circles of half of it; a dialog that nobody
// answers ends the tool as Cancel does.
TEST_F(CircleDrawTest, PresetDiameterPlacesHalfOfItAndUnansweredDialogEndsTheTool)
{
    {
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) {
            EXPECT_EQ(dialog.Title(), QStringLiteral("円：直径寸法"));
            EXPECT_EQ(dialog.DataTitle(), QStringLiteral("直径"));
            EXPECT_EQ(dialog.OneElementData(), 10000.0);
        });
        Run(kPresetDiameterCommand);
        Play({{Input::click, {0, 0}, u"[円：直径寸法] 中心点を指示してください。"}});
        ASSERT_EQ(Circles().size(), 1u);
        EXPECT_EQ(Circles()[0].Radius(), 5000.0);
    }
    for (UINT command : {42050u, 42052u}) {
        Run(command);
        EXPECT_EQ(m_view->CurrentTool(), nullptr);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kCircleToolEnded));
    }
}

// A right click at the third point keeps the first and asks for the second
// again; the datum goes back to the first point.
TEST_F(CircleDrawTest, RightClickAtTheThirdPointAsksForTheSecondAgain)
{
    Run(42054);
    Play({{Input::click, {1, 0}, u"[円：３点指示] ２点目を指示してください。"},
          {Input::click, {0, 1}, u"[円：３点指示] ３点目を指示してください。"},
          {Input::rightClick, {5, 5}, u"[円：３点指示] ２点目を指示してください。"},
          {Input::click, {0, 1}, u"[円：３点指示] ３点目を指示してください。"},
          {Input::click, {-1, 0}, u"[円：３点指示] １点目を指示してください。"}});
    ASSERT_EQ(Circles().size(), 1u);
    EXPECT_NEAR(Circles()[0].Radius(), 1.0, 1e-9);
}

}  // namespace drawtest
