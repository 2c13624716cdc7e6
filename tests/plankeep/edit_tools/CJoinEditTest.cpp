// The fillet, chamfer and join tools as a user drives them through the view.
#include "core/dialogs/COneElement.h"
#include "core/dialogs/CTwoElement.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/edit_tools/CJoinEdit.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

#include <cmath>

namespace edittest {

namespace {

constexpr UINT kFilletCommand = 42085;
constexpr UINT kChamferLineCommand = 42086;
constexpr UINT kChamferValueCommand = 42087;
constexpr UINT kJoinCommand = 42088;
// A zoom at which a millimetre of the 1/100 drawing is about 7.5 pixels.
constexpr int kCloseZoom = 20000;

QString JoinText(const char16_t* text)
{
    return QString::fromUtf16(text);
}

::testing::AssertionResult JoinArcIs(const CDArc& arc, double x, double y, double radius, double start, double sweep)
{
    const bool same = std::fabs(arc.CenterPtX() - x) < 1e-4 && std::fabs(arc.CenterPtY() - y) < 1e-4
                      && std::fabs(arc.Radius() - radius) < 1e-4 && std::fabs(arc.StartAngle() - start) < 1e-4
                      && std::fabs(arc.SweepAngle() - sweep) < 1e-4;
    if (same) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "arc about (" << arc.CenterPtX() << ", " << arc.CenterPtY() << ") r "
                                         << arc.Radius() << " from " << arc.StartAngle() << " sweep "
                                         << arc.SweepAngle();
}

::testing::AssertionResult JoinPointsAre(const CDCline& polyline, std::initializer_list<CDPoint> expected)
{
    const CDPointArray& points = polyline.Points();
    bool same = points.GetSize() == static_cast<qsizetype>(expected.size());
    for (qsizetype i = 0; same && i < points.GetSize(); ++i) {
        const CDPoint& want = expected.begin()[i];
        same = std::fabs(points[i].X() - want.X()) < 1e-4 && std::fabs(points[i].Y() - want.Y()) < 1e-4;
    }
    if (same) {
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (qsizetype i = 0; i < points.GetSize(); ++i) {
        failure << "(" << points[i].X() << ", " << points[i].Y() << ") ";
    }
    return failure;
}

class JoinEditTest : public EditToolTest {
protected:
    JoinEditTest()
    {
        m_view->SetZoom(kCloseZoom);
        m_view->Invalidate();
    }
    ~JoinEditTest() override
    {
        EXPECT_TRUE(m_answers.Failures().isEmpty()) << m_answers.Failures().join(u'\n').toStdString();
    }

    CJoinEdit* Tool() const { return dynamic_cast<CJoinEdit*>(m_view->CurrentTool()); }
    std::vector<std::pair<UINT, CDArc>> Arcs() const
    {
        std::vector<std::pair<UINT, CDArc>> arcs;
        m_doc.DrawDataMap<CDArc>().ForEach([&arcs](UINT id, const CDArc& arc) { arcs.emplace_back(id, arc); });
        return arcs;
    }
    CDCline PolylineOf(UINT id) const
    {
        CDCline polyline;
        EXPECT_TRUE(m_doc.GetDrawData(id, polyline));
        return polyline;
    }
    CDSline LineOf(UINT id) const
    {
        CDSline line;
        EXPECT_TRUE(m_doc.GetDrawData(id, line));
        return line;
    }
    UINT AddArc(double x, double y, double radius, double start, double sweep)
    {
        return m_doc.AddDrawData(CDArc(x, y, radius, 0, start, sweep, 1, 1, 1, 1, 0));
    }
    // The radius dialog answered with a value; the value it offered is kept.
    void AnswerRadius(double value, double* offered = nullptr, QString* prompt = nullptr)
    {
        m_answers.Answer<COneElement>(IDOK, [=, this](COneElement& dialog) {
            if (offered) {
                *offered = dialog.OneElementData();
            }
            if (prompt) {
                *prompt = Prompt();
            }
            dialog.SetOneElData(value);
        });
    }
    void AnswerLengths(double length1, double length2)
    {
        m_answers.Answer<CTwoElement>(IDOK, [=](CTwoElement& dialog) {
            dialog.SetTwoElData1(length1);
            dialog.SetTwoElData2(length2);
        });
    }

    ScriptedDialogAnswerer m_answers;
};

}  // namespace

// The prompts of the picks, the side and the chamfer segment.
TEST_F(JoinEditTest, PromptsFollowThePicksTheSideAndTheSegment)
{
    AddLine({0, 0, 10, 10});
    AddLine({0, 10, 10, 0});
    Run(kFilletCommand);
    EXPECT_EQ(Prompt(), JoinText(u"[角丸め] １つ目の線データを選択してください。"));
    Script({{Act::click, {2, 2}}});
    EXPECT_EQ(Prompt(), JoinText(u"[角丸め] ２つ目の線データを選択してください。"));
    Script({{Act::click, {2, 8}}});
    EXPECT_EQ(Prompt(), JoinText(u"[角丸め] 方向を指示してください。"));
    EXPECT_EQ(Tool()->CurrentStep(), CJoinEdit::Step::side);
    QString atDialog;
    m_answers.Answer<COneElement>(IDCANCEL, [&](COneElement& dialog) {
        atDialog = Prompt();
        EXPECT_EQ(dialog.Title(), QStringLiteral("角丸めの半径"));
        EXPECT_EQ(dialog.DataTitle(), QStringLiteral("半径"));
        EXPECT_EQ(dialog.DataUnit(), QStringLiteral("mm"));
    });
    Script({{Act::click, {5, 2}}});
    EXPECT_EQ(atDialog, JoinText(u"[角丸め] 半径を入力してください。"));
    // A cancelled dialog leaves nothing selected and asks for the first element.
    EXPECT_EQ(Prompt(), JoinText(u"[角丸め] １つ目の線データを選択してください。"));
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_EQ(Tool()->CurrentStep(), CJoinEdit::Step::firstElement);

    m_doc.EraseAllData();
    AddLine({0, 0, 10, 0});
    AddLine({10, 0, 10, 10});
    Run(kChamferLineCommand);
    Script({{Act::click, {5, 0}}, {Act::click, {10, 5}}});
    EXPECT_EQ(Prompt(), JoinText(u"[面取り：線分] 面取り線分の起点を指示してください。"));
    EXPECT_TRUE(CCadFunc::c_bCrsCursor);
    Script({{Act::click, {6, 0}}});
    EXPECT_EQ(Prompt(), JoinText(u"[面取り：線分] 面取り線分の終点を指示してください。"));
    EXPECT_TRUE(CCadFunc::c_bDatumOn);
    // The segment cuts the corner: both lines end on it, the segment is added.
    Script({{Act::click, {10, 4}}});
    EXPECT_EQ(Prompt(), JoinText(u"[面取り：線分] １つ目の線データを選択してください。"));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(LineIs(lines[0].second, {0, 0, 6, 0}));
    EXPECT_TRUE(LineIs(lines[1].second, {10, 4, 10, 10}));
    EXPECT_FALSE(CCadFunc::c_bDatumOn);
    EXPECT_FALSE(CCadFunc::c_bCrsCursor);
}

// Two lines sharing an end are filleted at the second click; one undo
// step takes the edit back; the radius is offered again next time.
TEST_F(JoinEditTest, FilletOnASharedEndTrimsBothLinesAndAddsTheArc)
{
    const UINT first = AddLine({0, 0, 10, 0});
    const UINT second = AddLine({10, 0, 10, 10});
    Run(kFilletCommand);
    const qsizetype undoSteps = m_doc.UndoCount();
    QString atDialog;
    AnswerRadius(2, nullptr, &atDialog);
    Script({{Act::click, {5, 0}}, {Act::click, {10, 5}}});
    EXPECT_EQ(atDialog, JoinText(u"[角丸め] 半径を入力してください。"));
    EXPECT_TRUE(LineIs(LineOf(first), {0, 0, 8, 0}));
    EXPECT_TRUE(LineIs(LineOf(second), {10, 2, 10, 10}));
    const auto arcs = Arcs();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_GT(arcs[0].first, second);
    EXPECT_TRUE(JoinArcIs(arcs[0].second, 8, 2, 2, 270, 90));
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_EQ(Prompt(), JoinText(u"[角丸め] １つ目の線データを選択してください。"));

    Run(ViewCommandIds::kEditDrawUndo);
    EXPECT_TRUE(LineIs(LineOf(first), {0, 0, 10, 0}));
    EXPECT_TRUE(LineIs(LineOf(second), {10, 0, 10, 10}));
    EXPECT_TRUE(Arcs().empty());

    double offered = -1;
    Run(kFilletCommand);
    m_answers.Answer<COneElement>(IDCANCEL, [&](COneElement& dialog) { offered = dialog.OneElementData(); });
    Script({{Act::click, {5, 0}}, {Act::click, {10, 5}}});
    EXPECT_EQ(offered, 2.0);
}

// The largest radius of two parallel lines bounds the dialog; a radius
// that fits the dialog but no corner fails with its box and no change.
TEST_F(JoinEditTest, ParallelLinesWarnAboutTheRangeAndThenFailTheFillet)
{
    AddLine({0, 0, 10, 0});
    AddLine({0, 5, 10, 5});
    Run(kFilletCommand);
    const qsizetype undoSteps = m_doc.UndoCount();
    double first = -1;
    double again = -1;
    AnswerRadius(3, &first);
    AnswerRadius(2.5, &again);
    Script({{Act::click, {5, 0}}, {Act::click, {5, 5}}});
    EXPECT_EQ(again, first);
    ASSERT_EQ(m_messages.Requests().size(), 2);
    EXPECT_EQ(m_messages.Requests()[0].text,
              QStringLiteral("半径 は 0.0 ～ 2.500000 の範囲の 数値を入力してください。"));
    EXPECT_EQ(m_messages.Requests()[0].icon, Messages::Icon::Warning);
    EXPECT_EQ(m_messages.Requests()[1].text, QStringLiteral("丸め処理を行うことが出来ません"));
    EXPECT_EQ(m_messages.Requests()[1].icon, Messages::Icon::None);
    EXPECT_EQ(m_messages.Requests()[1].buttons, Messages::Buttons::Ok);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(LineIs(lines[0].second, {0, 0, 10, 0}));
    EXPECT_TRUE(LineIs(lines[1].second, {0, 5, 10, 5}));
    EXPECT_TRUE(Arcs().empty());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
}

// A line and a polyline wait for the side; each length goes with its own
// element; negative and zero lengths are refused.
TEST_F(JoinEditTest, ChamferByLengthsMeasuresEachLengthOnItsOwnElement)
{
    const UINT line = AddLine({0, 0, 10, 0});
    const UINT polyline = AddPolyline({{10, 0}, {10, 10}, {20, 10}});
    Run(kChamferValueCommand);
    Script({{Act::click, {5, 0}}, {Act::click, {10, 5}}});
    EXPECT_EQ(Prompt(), JoinText(u"[面取り：数値] 方向を指示してください。"));
    const qsizetype undoSteps = m_doc.UndoCount();
    m_answers.Answer<CTwoElement>(IDOK, [](CTwoElement& dialog) {
        EXPECT_EQ(dialog.Title(), QStringLiteral("面取りの長さ"));
        EXPECT_EQ(dialog.DataTitle1(), QStringLiteral("要素１長さ"));
        EXPECT_EQ(dialog.DataTitle2(), QStringLiteral("要素２長さ"));
        dialog.SetTwoElData1(-1);
        dialog.SetTwoElData2(3);
    });
    AnswerLengths(2, 3);
    Script({{Act::click, {9, 1}}});
    ASSERT_EQ(m_messages.Texts(), QStringList{QStringLiteral("要素１長さ は 0.0 ～ 10.000000 の範囲の 数値を入力してください。")});
    EXPECT_TRUE(LineIs(LineOf(line), {0, 0, 8, 0}));
    EXPECT_TRUE(JoinPointsAre(PolylineOf(polyline), {{10, 3}, {10, 10}, {20, 10}}));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(LineIs(lines[1].second, {8, 0, 10, 3}));
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);

    m_messages.Clear();
    Run(ViewCommandIds::kEditDrawUndo);
    Run(kChamferValueCommand);
    AnswerLengths(0, 3);
    Script({{Act::click, {5, 0}}, {Act::click, {10, 5}}, {Act::click, {9, 1}}});
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("面取り処理を行うことが出来ません")});
    EXPECT_TRUE(LineIs(LineOf(line), {0, 0, 10, 0}));
    EXPECT_EQ(Lines().size(), 1u);
}

// With one polyline picked the right button switches every corner tool to
// a chamfer segment; a segment across two corners chamfers both in place.
TEST_F(JoinEditTest, RightButtonAfterOnePolylineDrawsAChamferSegment)
{
    const struct {
        UINT command;
        const char16_t* prompt;
    } tools[] = {
        {kFilletCommand, u"[角丸め] 面取り線分の起点を指示してください。"},
        {kChamferLineCommand, u"[面取り：線分] 面取り線分の起点を指示してください。"},
        {kChamferValueCommand, u"[面取り：数値] 面取り線分の起点を指示してください。"},
        {kJoinCommand, u"[線合わせ] 面取り線分の起点を指示してください。"},
    };
    const UINT polyline = AddPolyline({{-10, 10}, {0, 10}, {0, 0}, {20, 0}, {20, 10}});
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.command);
        Run(tool.command);
        Script({{Act::click, {0, 5}}, {Act::rightClick, {5, 5}}});
        EXPECT_EQ(Prompt(), JoinText(tool.prompt));
        EXPECT_EQ(Tool()->CurrentStep(), CJoinEdit::Step::segmentStart);
        EXPECT_TRUE(CCadFunc::c_bCrsCursor);
        DeselectAll();
    }
    // The line tool left in the middle of a line draws only the band here.
    Run(drawtest::kSingleLineCommand);
    Script({{Act::click, {50, 50}}});
    Run(kChamferLineCommand);
    const qsizetype undoSteps = m_doc.UndoCount();
    Script({{Act::click, {0, 5}}, {Act::rightClick, {5, 5}}, {Act::click, {30, 30}}});
    EXPECT_EQ(Prompt(), JoinText(u"[面取り：線分] 面取り線分の終点を指示してください。"));
    // A segment that chamfers nothing keeps the tool waiting for its end.
    Script({{Act::click, {31, 30}}});
    EXPECT_EQ(Tool()->CurrentStep(), CJoinEdit::Step::segmentEnd);
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    // The right button takes the start back; a segment across both corners.
    Script({{Act::rightClick, {30, 30}}});
    EXPECT_EQ(Prompt(), JoinText(u"[面取り：線分] 面取り線分の起点を指示してください。"));
    Script({{Act::click, {-1, 2}}, {Act::click, {21, 2}}});
    EXPECT_EQ(Prompt(), JoinText(u"[面取り：線分] １つ目の線データを選択してください。"));
    EXPECT_TRUE(JoinPointsAre(PolylineOf(polyline), {{-10, 10}, {0, 10}, {0, 2}, {20, 2}, {20, 10}}));
    EXPECT_EQ(m_doc.DrawDataMap<CDCline>().GetCount(), 1);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
}

// An arc is joined to a line, and two arcs to each other, at the crossing
// the side click shows; a line that misses the circle and two parallel
// lines change nothing.
TEST_F(JoinEditTest, JoinsMoveTheEndsToTheCrossing)
{
    const UINT arc = AddArc(0, 0, 10, 0, 45);
    const UINT line = AddLine({0, 5, 0, 20});
    Run(kJoinCommand);
    EXPECT_EQ(Prompt(), JoinText(u"[線合わせ] １つ目の線または円弧データを選択してください。"));
    const qsizetype undoSteps = m_doc.UndoCount();
    Script({{Act::click, {9.2388, 3.8268}}, {Act::click, {0, 15}}});
    EXPECT_EQ(Prompt(), JoinText(u"[線合わせ] 方向を指示してください。"));
    Script({{Act::click, {1, 9}}});
    CDArc joined;
    ASSERT_TRUE(m_doc.GetDrawData(arc, joined));
    EXPECT_TRUE(JoinArcIs(joined, 0, 0, 10, 0, 90));
    EXPECT_TRUE(LineIs(LineOf(line), {0, 5, 0, 10}));
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);

    m_doc.EraseAllData();
    AddArc(0, 0, 10, 0, 45);
    AddLine({20, 0, 20, 20});
    const qsizetype before = m_doc.UndoCount();
    Run(kJoinCommand);
    Script({{Act::click, {9.2388, 3.8268}}, {Act::click, {20, 15}}, {Act::click, {15, 5}}});
    EXPECT_EQ(m_doc.UndoCount(), before);
    EXPECT_TRUE(m_messages.Texts().isEmpty());

    // Two arcs: each end the side click shows moves to the crossing.
    m_doc.EraseAllData();
    const UINT arc1 = AddArc(0, 0, 10, 0, 30);
    const UINT arc2 = AddArc(15, 0, 10, 150, 60);
    Run(kJoinCommand);
    Script({{Act::click, {9.6593, 2.5882}}, {Act::click, {5, 0}}, {Act::click, {8, 4}}});
    const double crossing = std::atan2(std::sqrt(100.0 - 56.25), 7.5) * 180.0 / M_PI;
    ASSERT_TRUE(m_doc.GetDrawData(arc1, joined));
    EXPECT_TRUE(JoinArcIs(joined, 0, 0, 10, 0, crossing));
    ASSERT_TRUE(m_doc.GetDrawData(arc2, joined));
    EXPECT_TRUE(JoinArcIs(joined, 15, 0, 10, 180 - crossing, 30 + crossing));

    m_doc.EraseAllData();
    AddLine({0, 0, 10, 0});
    AddLine({0, 5, 10, 5});
    const qsizetype beforeParallel = m_doc.UndoCount();
    Run(kJoinCommand);
    Script({{Act::click, {5, 0}}, {Act::click, {5, 5}}});
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("端点合わせ処理を行うことが出来ません")});
    EXPECT_EQ(m_doc.UndoCount(), beforeParallel);
}

// The right button with nothing selected ends each tool in every step.
TEST_F(JoinEditTest, RightButtonWithNothingSelectedEndsTheTool)
{
    AddLine({0, 0, 10, 10});
    AddLine({0, 10, 10, 0});
    const struct {
        UINT command;
        std::vector<Input> reach;
    } cases[] = {
        {kFilletCommand, {}},
        {kFilletCommand, {{Act::click, {2, 2}}}},
        {kChamferValueCommand, {{Act::click, {2, 2}}, {Act::click, {2, 8}}}},
        {kJoinCommand, {{Act::click, {2, 2}}, {Act::click, {2, 8}}}},
        {kChamferLineCommand, {{Act::click, {2, 2}}, {Act::click, {2, 8}}, {Act::click, {5, 2}}}},
        {kChamferLineCommand,
         {{Act::click, {2, 2}}, {Act::click, {2, 8}}, {Act::click, {5, 2}}, {Act::click, {3, 1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        SCOPED_TRACE(c.reach.size());
        Run(c.command);
        for (const Input& input : c.reach) {
            Script({input});
        }
        DeselectAll();
        Script({{Act::rightClick, {40, 40}}});
        EXPECT_EQ(m_view->CurrentTool(), nullptr);
        EXPECT_EQ(Prompt(), JoinText(u"[要素選択] 要素を選択してください。"));
    }
}

// Mixed scales: the second line's layer is brought to the first one's for
// the computation and its result goes back to its own layer.
TEST_F(JoinEditTest, FilletAcrossLayersOfDifferentScalesMeetsWhereTheScreenShows)
{
    const auto filletImage = [this](UINT verticalLayer, const Ends& vertical) {
        m_doc.EraseAllData();
        const UINT first = AddLine({0, 0, 10, 0});
        const UINT second = AddLine(vertical, verticalLayer);
        m_view->Invalidate();
        Run(kFilletCommand);
        QString atDialog;
        AnswerRadius(2, nullptr, &atDialog);
        Script({{Act::click, {5, 0}}, {Act::click, {10, 5}}});
        EXPECT_EQ(atDialog, JoinText(u"[角丸め] 半径を入力してください。"));
        EXPECT_TRUE(LineIs(LineOf(first), {0, 0, 8, 0}));
        m_view->Invalidate();
        return std::make_pair(LineOf(second), m_view->Screen().copy());
    };
    const auto single = filletImage(1, {10, 0, 10, 10});
    SetLayerScale(2, 50);
    const auto mixed = filletImage(2, {5, 0, 5, 5});
    EXPECT_TRUE(LineIs(mixed.first, {5, 1, 5, 5}));
    EXPECT_TRUE(mixed.second == single.second);
}

// The side is asked for when the lines cross, one ends on the middle of the
// other or must be prolonged to it; not for lines joined end to end,
// parallel lines or a corner that each line reaches or points at.
TEST_F(JoinEditTest, SideIsAskedForWhereTheCornerLeavesItOpen)
{
    const struct {
        const char* name;
        Ends first;
        Ends second;
        bool asked;
    } cases[] = {
        {"crossing", {0, 0, 10, 10}, {0, 10, 10, 0}, true},
        {"ending on the middle", {0, 0, 10, 0}, {5, 0, 5, 5}, true},
        {"joined end to end", {0, 0, 10, 0}, {10, 0, 10, 10}, false},
        {"joined start to end", {10, 0, 0, 0}, {10, 10, 10, 0}, false},
        {"parallel", {0, 0, 10, 0}, {0, 5, 10, 5}, false},
        {"open corner", {0, 0, 8, 0}, {10, 2, 10, 10}, false},
        {"prolonged to the middle of the other", {0, 0, 10, 0}, {5, 2, 5, 10}, true},
        {"one reaches the corner, the other prolonged", {0, 0, 5, 0}, {5, 10, 5, 2}, false},
        {"the other reaches the corner", {5, 10, 5, 2}, {0, 0, 5, 0}, false},
    };
    Run(kFilletCommand);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CDSline first(c.first.x1, c.first.y1, c.first.x2, c.first.y2);
        const CDSline second(c.second.x1, c.second.y1, c.second.x2, c.second.y2);
        EXPECT_EQ(Tool()->IsDrawArcShape(first, second) != FALSE, c.asked);
    }
}

}  // namespace edittest
