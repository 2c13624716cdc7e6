// The interval line tool as a user drives it through the view: spacing,
// number and the way of giving the base in its dialog, then a picked or a
// drawn base and a side click that stores the lines or arcs.
#include "core/draw_tools/CIntervalDraw.h"

#include "core/dialogs/CIntervalDlg.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "figures/elements/CDArc.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

namespace drawtest {

inline constexpr UINT kIntervalCommand = 42105;
const char16_t* const kIntervalPick = u"[等間隔線] 線または円弧データを選択してください。";
const char16_t* const kIntervalSide = u"[等間隔線] 方向を指示してください。";
const char16_t* const kIntervalStart = u"[等間隔線] 起点を指示してください。";
const char16_t* const kIntervalEnd = u"[等間隔線] 終点を指示してください。";

class IntervalDrawTest : public DrawToolTest {
protected:
    // Spacing, number and method live in the prototype for the whole run:
    // each test leaves them as the library starts them.
    ~IntervalDrawTest() override
    {
        m_view->InitializeMenuType();
        ScriptedDialogAnswerer answerer;
        AnswerInterval(answerer, 1000.0, 5, 1);
        m_commands.Execute(kIntervalCommand);
    }
    static void AnswerInterval(ScriptedDialogAnswerer& answerer, double spacing, unsigned number, int pick)
    {
        answerer.Answer<CIntervalDlg>(IDOK, [spacing, number, pick](CIntervalDlg& dialog) {
            dialog.SetIntervalValue(spacing);
            dialog.SetIntervalNumber(number);
            dialog.SetSpecifyElement(pick);
        });
    }
    UINT AddBase(CFigureData&& base)
    {
        base.SetLineAttribute(m_doc.LayerCode(), 5, 1, 1, FALSE);
        UINT id = 0;
        if (auto* line = dynamic_cast<CDSline*>(&base)) {
            id = m_doc.AddDrawData(*line);
        } else if (auto* arc = dynamic_cast<CDArc*>(&base)) {
            id = m_doc.AddDrawData(*arc);
        }
        m_doc.SetModifiedFlag(FALSE);
        return id;
    }
    std::vector<double> ArcRadii() const
    {
        std::vector<std::pair<UINT, double>> found;
        m_doc.DrawDataMap<CDArc>().ForEach([&found](UINT id, const CDArc& arc) { found.emplace_back(id, arc.Radius()); });
        std::sort(found.begin(), found.end());
        std::vector<double> radii;
        for (const auto& entry : found) {
            radii.push_back(entry.second);
        }
        return radii;
    }
    static void ExpectNoFailures(const ScriptedDialogAnswerer& answerer)
    {
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
    }
};

// The dialog offers 1000, 5 and picking; a picked line and a side click give
// five lines of its length, 1000 to 5000 to the side, in one undo step.
TEST_F(IntervalDrawTest, PickedLineGivesTheLinesAtEverySpacing)
{
    const UINT baseId = AddBase(CDSline(0, 0, 10000, 0));
    ScriptedDialogAnswerer answerer;
    QString promptAtDialog;
    answerer.Answer<CIntervalDlg>(IDOK, [&](CIntervalDlg& dialog) {
        promptAtDialog = Prompt();
        EXPECT_EQ(dialog.GetIntervalValue(), 1000.0);
        EXPECT_EQ(dialog.GetIntervalNumber(), 5u);
        EXPECT_EQ(dialog.IsSpecifyElement(), 1);
        EXPECT_EQ(dialog.IsExFuncState(), 1);
        EXPECT_EQ(dialog.ExFuncString(), QStringLiteral("選択されたデータの属性で作図"));
    });
    Run(kIntervalCommand);
    EXPECT_EQ(promptAtDialog, QStringLiteral("[等間隔線] 等間隔線の条件を指定してください。"));
    EXPECT_EQ(Prompt(), QString::fromUtf16(kIntervalPick));
    const qsizetype undoSteps = m_doc.UndoCount();
    Play({{Input::click, {5000, 0}, kIntervalSide},
          {Input::move, {3000, -800}, kIntervalSide},
          {Input::click, {5000, 100}, kIntervalPick}});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].first, baseId);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(LineIs(lines[k].second, {0, 1000.0 * k, 10000, 1000.0 * k})) << k;
        EXPECT_EQ(lines[k].second.ColorCode(), 5u);
        EXPECT_EQ(ArrowsOf(lines[k].first), std::make_pair(kStartArrowCode, kEndArrowCode));
    }
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);

    // A right click at the side step opens the dialog again for the same base.
    Play({{Input::click, {5000, 0}, kIntervalSide}});
    promptAtDialog.clear();
    answerer.Answer<CIntervalDlg>(IDOK, [&](CIntervalDlg& dialog) {
        promptAtDialog = Prompt();
        dialog.SetIntervalNumber(2);
    });
    Play({{Input::rightClick, {5000, -100}, kIntervalSide}, {Input::click, {5000, -100}, kIntervalPick}});
    EXPECT_EQ(promptAtDialog, QStringLiteral("[等間隔線] 等間隔線の条件を指定してください。"));
    ASSERT_EQ(Lines().size(), 8u);
    EXPECT_TRUE(LineIs(Lines()[7].second, {0, -2000, 10000, -2000}));
    ExpectNoFailures(answerer);
}

// Arcs: inside the base arc only the arcs that keep a radius are stored,
// outside all of them.
TEST_F(IntervalDrawTest, ArcsInsideStopAtTheCentreAndOutsideAllAreStored)
{
    struct Case {
        CDPoint side;
        std::vector<double> radii;
    };
    const Case cases[] = {
        {{0, 10}, {25, 15, 5}},
        {{0, 40}, {25, 35, 45, 55, 65, 75}},
    };
    for (const Case& c : cases) {
        m_doc.EraseAllData();
        AddBase(CDArc(CDPoint(0, 0), 25.0, 0, 0.0, 180.0));
        ScriptedDialogAnswerer answerer;
        AnswerInterval(answerer, 10.0, 5, 1);
        Run(kIntervalCommand);
        Play({{Input::click, {0, 25}, kIntervalSide}, {Input::click, c.side, kIntervalPick}});
        const std::vector<double> radii = ArcRadii();
        ASSERT_EQ(radii.size(), c.radii.size());
        for (size_t i = 0; i < radii.size(); ++i) {
            EXPECT_NEAR(radii[i], c.radii[i], 1e-9) << i;
        }
        ExpectNoFailures(answerer);
    }
    // Arcs that all vanish store nothing and take no undo step.
    m_doc.EraseAllData();
    AddBase(CDArc(CDPoint(0, 0), 25.0, 0, 0.0, 180.0));
    ScriptedDialogAnswerer answerer;
    AnswerInterval(answerer, 30.0, 2, 1);
    Run(kIntervalCommand);
    const qsizetype undoSteps = m_doc.UndoCount();
    Play({{Input::click, {0, 25}, kIntervalSide}, {Input::click, {0, 10}, kIntervalPick}});
    EXPECT_EQ(ArcRadii().size(), 1u);
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.ArrowCodes().IsEmpty());
    ExpectNoFailures(answerer);
}

// Values out of range are refused with the warning and the dialog shows the
// previous value again; a number above 10000 is one of them.
TEST_F(IntervalDrawTest, ValuesOutOfRangeAreRefusedAndTheDialogShowsAgain)
{
    struct Case {
        double spacing;
        unsigned number;
        const char* message;
    };
    const Case cases[] = {
        {0.0, 3, "平行間隔 は 0.0 より大きな 数値を入力してください。"},
        {-5.0, 3, "平行間隔 は 0.0 より大きな 数値を入力してください。"},
        {5.0, 0, "本数 は 1 以上の 数値を入力してください。"},
        {5.0, 20000, "本数 は 1 以上 10000 以下の 数値を入力してください。"},
        {5.0, 4000000000u, "本数 は 1 以上 10000 以下の 数値を入力してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        m_messages.Clear();
        ScriptedDialogAnswerer answerer;
        AnswerInterval(answerer, c.spacing, c.number, 1);
        // Only the refused field shows its previous value again.
        answerer.Answer<CIntervalDlg>(IDCANCEL, [c](CIntervalDlg& dialog) {
            EXPECT_EQ(dialog.GetIntervalValue(), c.spacing > 0.0 ? c.spacing : 1000.0);
            EXPECT_EQ(dialog.GetIntervalNumber(), c.spacing > 0.0 ? 5u : c.number);
        });
        Run(kIntervalCommand);
        EXPECT_EQ(m_messages.Texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(m_view->CurrentTool(), nullptr);
        ExpectNoFailures(answerer);
    }
    // 10000 itself is taken.
    ScriptedDialogAnswerer answerer;
    AnswerInterval(answerer, 5.0, 10000, 1);
    Run(kIntervalCommand);
    EXPECT_EQ(Prompt(), QString::fromUtf16(kIntervalPick));
    ExpectNoFailures(answerer);
}

// A drawn base: start, end, side; the lines are stored but not the base,
// the start arrow at the end next to the first base click. The next start
// offers the values and the method chosen.
TEST_F(IntervalDrawTest, DrawnBaseIsNotStoredAndTheArrowsFollowItsFirstClick)
{
    ScriptedDialogAnswerer answerer;
    AnswerInterval(answerer, 2.0, 3, 0);
    Run(kIntervalCommand);
    EXPECT_EQ(Prompt(), QString::fromUtf16(kIntervalStart));
    const qsizetype undoSteps = m_doc.UndoCount();
    Play({{Input::click, {10, 0}, kIntervalEnd},
          {Input::click, {10, 0}, kIntervalEnd},
          {Input::move, {4, 3}, kIntervalEnd},
          {Input::click, {0, 0}, kIntervalSide},
          {Input::move, {3, -3}, kIntervalSide},
          {Input::click, {5, 3}, kIntervalStart}});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_TRUE(LineIs(lines[k].second, {0, 2.0 * (k + 1), 10, 2.0 * (k + 1)})) << k;
        EXPECT_EQ(ArrowsOf(lines[k].first), std::make_pair(kEndArrowCode, kStartArrowCode));
    }
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);

    // A right click at the side step returns to the end of the same base.
    Play({{Input::click, {0, 0}, kIntervalEnd},
          {Input::click, {0, 10}, kIntervalSide},
          {Input::rightClick, {4, 4}, kIntervalEnd},
          {Input::click, {0, 20}, kIntervalSide},
          {Input::click, {-5, 5}, kIntervalStart}});
    ASSERT_EQ(Lines().size(), 6u);
    EXPECT_TRUE(LineIs(Lines()[3].second, {-2, 0, -2, 20}));

    answerer.Answer<CIntervalDlg>(IDCANCEL, [](CIntervalDlg& dialog) {
        EXPECT_EQ(dialog.GetIntervalValue(), 2.0);
        EXPECT_EQ(dialog.GetIntervalNumber(), 3u);
        EXPECT_EQ(dialog.IsSpecifyElement(), 0);
    });
    Play({{Input::rightDown, {0, 0}, u"[要素選択] 要素を選択してください。"}});
    ExpectNoFailures(answerer);
}

// The bands of the base line and of the lines: moved, they show once after
// a repaint; erased step by step they leave the screen as it was.
TEST_F(IntervalDrawTest, BandsLeaveTheScreenAsItWas)
{
    ScriptedDialogAnswerer answerer;
    AnswerInterval(answerer, 600.0, 4, 0);
    Run(kIntervalCommand);
    CCadFunc::CrossCursorOff();
    m_view->Invalidate();
    const QImage before = m_view->Screen().copy();
    Play({{Input::click, {5000, 8000}, kIntervalEnd}});
    for (int i = 1; i <= 4; ++i) {
        Play({{Input::move, {5000.0 + 3000 * i, 8000.0 + 500 * i}, kIntervalEnd}});
    }
    const QImage baseBand = m_view->Screen().copy();
    EXPECT_NE(baseBand, before);
    m_view->Invalidate();
    EXPECT_EQ(m_view->Screen(), baseBand);
    Play({{Input::click, {17000, 10000}, kIntervalSide},
          {Input::move, {10000, 14000}, kIntervalSide},
          {Input::move, {12000, 3000}, kIntervalSide}});
    const QImage lines = m_view->Screen().copy();
    m_view->Invalidate();
    EXPECT_EQ(m_view->Screen(), lines);
    Play({{Input::rightDown, {12000, 3000}, kIntervalEnd}, {Input::rightDown, {12000, 3000}, kIntervalStart}});
    EXPECT_EQ(m_view->Screen(), before);
    ExpectNoFailures(answerer);
}

}  // namespace drawtest
