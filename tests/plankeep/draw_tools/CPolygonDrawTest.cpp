// The regular polygon tools as a user drives them through the view: the
// polygon inscribed in a circle and the polygon on one side, each stored
// as its sides without arrows.
#include "core/draw_tools/CPolygonDraw.h"

#include "core/dialogs/COneElement.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"
#include "tests/plankeep/view/TestToolView.h"

namespace drawtest {

inline constexpr UINT kInscribedCommand = 42048;
inline constexpr UINT kOneSideCommand = 42049;
const char16_t* const kInscribedCentre = u"[多角形：円] 中心点を指示してください。";
const char16_t* const kInscribedVertex = u"[多角形：円] 頂点を指示してください。";
const char16_t* const kSideStart = u"[多角形：一辺] 多角形の一辺の起点を指示してください。";
const char16_t* const kSideEnd = u"[多角形：一辺] 多角形の一辺の終点を指示してください。";
const char16_t* const kSideVertex = u"[多角形：一辺] 頂点を指示してください。";

class PolygonDrawTest : public DrawToolTest {
protected:
    // The vertex counts live in the prototypes for the whole run: each test
    // leaves them as the library starts them.
    ~PolygonDrawTest() override
    {
        for (UINT command : {kInscribedCommand, kOneSideCommand}) {
            ScriptedDialogAnswerer answerer;
            answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) { dialog.SetOneElData(3.0); });
            m_commands.Execute(command);
        }
    }
    // Starts a polygon tool with the count typed into its dialog.
    void StartPolygon(UINT command, double count)
    {
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [count](COneElement& dialog) { dialog.SetOneElData(count); });
        Run(command);
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
    }
    // The stored sides in order, each checked for arrow code 14 at both ends.
    std::vector<CDSline> Sides() const
    {
        std::vector<CDSline> sides;
        for (const auto& [id, line] : Lines()) {
            EXPECT_EQ(ArrowsOf(id), std::make_pair(CPolygonDraw::kNoArrowCode, CPolygonDraw::kNoArrowCode));
            sides.push_back(line);
        }
        return sides;
    }
};

// The inscribed polygon: its first vertex at the picked point, the others
// counter-clockwise on the circle about the centre, in one undo step.
TEST_F(PolygonDrawTest, InscribedPolygonStartsAtThePickedVertex)
{
    ScriptedDialogAnswerer answerer;
    QString promptAtDialog;
    answerer.Answer<COneElement>(IDOK, [&](COneElement& dialog) {
        promptAtDialog = Prompt();
        EXPECT_EQ(dialog.Title(), QStringLiteral("多角形：円"));
        EXPECT_EQ(dialog.DataTitle(), QStringLiteral("角数"));
        EXPECT_EQ(dialog.DataUnit(), QStringLiteral("個"));
        EXPECT_EQ(dialog.OneElementData(), 3.0);
    });
    Run(kInscribedCommand);
    EXPECT_EQ(promptAtDialog, QStringLiteral("[多角形：円] 角数を入力してください。"));
    EXPECT_EQ(Prompt(), QString::fromUtf16(kInscribedCentre));
    const qsizetype undoSteps = m_doc.UndoCount();
    Play({{Input::click, {0, 0}, kInscribedVertex},
          {Input::click, {0, 0}, kInscribedVertex},
          {Input::move, {3, 4}, kInscribedVertex},
          {Input::click, {10, 0}, kInscribedCentre}});
    const std::vector<CDSline> sides = Sides();
    ASSERT_EQ(sides.size(), 3u);
    const double h = 5.0 * std::sqrt(3.0);
    EXPECT_TRUE(LineIs(sides[0], {10, 0, -5, h}));
    EXPECT_TRUE(LineIs(sides[1], {-5, h, -5, -h}));
    EXPECT_TRUE(LineIs(sides[2], {-5, -h, 10, 0}));
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    EXPECT_FALSE(CCadFunc::c_bDatumOn);
}

// Typed counts round halves up; counts below 3 and above 10000 (or not
// numbers) are refused with the range warning and the dialog again.
TEST_F(PolygonDrawTest, VertexCountRoundsAndIsBounded)
{
    struct Accepted {
        double typed;
        size_t sides;
    };
    for (const Accepted& c : {Accepted{4.5, 5}, Accepted{3.0, 3}}) {
        SCOPED_TRACE(c.typed);
        m_doc.EraseAllData();
        StartPolygon(kInscribedCommand, c.typed);
        Play({{Input::click, {0, 0}, kInscribedVertex}, {Input::click, {10, 0}, kInscribedCentre}});
        EXPECT_EQ(Sides().size(), c.sides);
    }
    struct Refused {
        double typed;
        const char* message;
    };
    const Refused refused[] = {
        {2.9, "角数 は 3 以上の 数値を入力してください。"},
        {20000.0, "角数 は 3 以上 10000 以下の 数値を入力してください。"},
        {std::numeric_limits<double>::infinity(), "角数 は 3 以上 10000 以下の 数値を入力してください。"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.typed);
        m_messages.Clear();
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [&c](COneElement& dialog) { dialog.SetOneElData(c.typed); });
        answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) {
            EXPECT_EQ(dialog.OneElementData(), 3.0);
            dialog.SetOneElData(10000.0);
        });
        Run(kOneSideCommand);
        EXPECT_EQ(m_messages.Texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(Prompt(), QString::fromUtf16(kSideStart));
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
        auto* tool = dynamic_cast<CPolygonDraw*>(m_view->CurrentTool());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->CornerNumber(), 10000u);
        StartPolygon(kOneSideCommand, 3.0);
    }
}

// The one-side polygon lies on the side of the line where the mouse was
// last (a mouse on the line counts as the left side); the click that
// stores it may lie anywhere.
TEST_F(PolygonDrawTest, OneSidePolygonLiesOnTheMouseSide)
{
    struct Case {
        const char* name;
        std::vector<CDPoint> moves;
        double far;
    };
    const Case cases[] = {
        {"above", {{5, 8}}, 10},
        {"below", {{5, 8}, {5, -3}, {2, -9}}, -10},
        {"on the line", {{5, -3}, {7, 0}}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.EraseAllData();
        StartPolygon(kOneSideCommand, 4.0);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kSideStart));
        Play({{Input::click, {0, 0}, kSideEnd},
              {Input::move, {4, 4}, kSideEnd},
              {Input::click, {0, 0}, kSideEnd},
              {Input::click, {10, 0}, kSideVertex}});
        for (const CDPoint& move : c.moves) {
            Play({{Input::move, move, kSideVertex}});
        }
        const qsizetype undoSteps = m_doc.UndoCount();
        Play({{Input::click, {-50, 70}, kSideStart}});
        const std::vector<CDSline> sides = Sides();
        ASSERT_EQ(sides.size(), 4u);
        EXPECT_TRUE(LineIs(sides[0], {0, 0, 10, 0}));
        EXPECT_TRUE(LineIs(sides[1], {10, 0, 10, c.far}));
        EXPECT_TRUE(LineIs(sides[2], {10, c.far, 0, c.far}));
        EXPECT_TRUE(LineIs(sides[3], {0, c.far, 0, 0}));
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    }
}

// Right clicks never end the tools: in a step they abandon the figure (type
// 9 first goes back to the side's end), in the idle step they open the
// dialog, whose Cancel ends the tool.
TEST_F(PolygonDrawTest, RightClicksStepBackAndOnlyCancelEndsTheTool)
{
    StartPolygon(kOneSideCommand, 4.0);
    Play({{Input::click, {0, 0}, kSideEnd},
          {Input::click, {10, 0}, kSideVertex},
          {Input::rightClick, {20, 5}, kSideEnd},
          {Input::click, {0, 20}, kSideVertex},
          {Input::move, {-5, 10}, kSideVertex},
          {Input::click, {0, 0}, kSideStart}});
    std::vector<CDSline> sides = Sides();
    ASSERT_EQ(sides.size(), 4u);
    EXPECT_TRUE(LineIs(sides[1], {0, 20, -20, 20}));
    Play({{Input::click, {0, 0}, kSideEnd}, {Input::rightClick, {20, 5}, kSideStart}});
    StartPolygon(kInscribedCommand, 4.0);
    Play({{Input::click, {0, 0}, kInscribedVertex}, {Input::rightClick, {20, 5}, kInscribedCentre}});
    EXPECT_EQ(Lines().size(), 4u);
    ASSERT_NE(m_view->CurrentTool(), nullptr);

    ScriptedDialogAnswerer answerer;
    answerer.Answer<COneElement>(IDCANCEL, [this](COneElement& dialog) {
        EXPECT_EQ(Prompt(), QStringLiteral("[多角形：円] 角数を入力してください。"));
        EXPECT_EQ(dialog.OneElementData(), 4.0);
    });
    Play({{Input::rightClick, {0, 0}, u"[要素選択] 要素を選択してください。"}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
}

// Moves that keep the mouse on the same side of the fixed side draw
// nothing; a move across swaps the polygon (erasing the old, drawing the
// new).
TEST_F(PolygonDrawTest, MovesOnTheSameSideDrawNothing)
{
    TestToolView view(&m_doc);
    CPolygonDraw tool(9);
    {
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) { dialog.SetOneElData(4.0); });
        tool.InitializeFunc(&view);
        tool.StartDialog(&view);
    }
    tool.OnLButtonDown(&view, 0, CDPoint(0, 0));
    tool.OnLButtonDown(&view, 0, CDPoint(1000, 0));
    view.RecordClientDCs(true);
    tool.OnMouseMove(&view, 0, CDPoint(500, 800));
    tool.OnMouseMove(&view, 0, CDPoint(300, 0));
    EXPECT_TRUE(view.Records().empty());
    tool.OnMouseMove(&view, 0, CDPoint(300, -10));
    EXPECT_FALSE(view.Records().empty());
}

}  // namespace drawtest
