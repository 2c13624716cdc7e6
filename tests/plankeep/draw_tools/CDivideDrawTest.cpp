// The dividing line tool as a user drives it: two lines picked, the count
// typed in the dialog, the result shown on the screen, Space to swap the
// pairing and a click to store the lines in one undo step.
#include "core/draw_tools/CDivideDraw.h"

#include "core/dialogs/COneElement.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "tests/plankeep/draw_tools/DatumToolTestSupport.h"

#include <limits>

namespace drawtest {

inline constexpr UINT kDivideCommand = 42106;
const char16_t* const kDivideFirstLine = u"[等分割線] １つ目の線データを選択してください。";
const char16_t* const kDivideSecondLine = u"[等分割線] ２つ目の線データを選択してください。";
const char16_t* const kDivideMethod = u"[等分割線] 分割方法を選択してください。(確定：クリック，切り替え：Space)";

class DivideDrawTest : public DatumToolTest {
protected:
    DivideDrawTest()
    {
        m_line1 = AddLine({0, 0, 100, 0}, 1, 3);
        m_line2 = AddLine({0, 50, 100, 50});
        Settled();
    }
    // The count lives in the prototype for the whole run: each test
    // leaves it as the library starts it.
    ~DivideDrawTest() override
    {
        m_view->InitializeMenuType();
        m_doc.RefreshDataIDArray();
        SelectBothLines();
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) { dialog.SetOneElData(5.0); });
        m_commands.Execute(kDivideCommand);
    }
    void SelectBothLines()
    {
        m_doc.SetSelectDataID(m_line1);
        m_doc.SetSelectDataID(m_line2);
    }

    UINT m_line1 = 0;
    UINT m_line2 = 0;
};

// Picked lines lead to the dialog with the count kept; the result shows
// on the screen, Space (not held) swaps the pairing, and a click stores
// the lines in one undo step with each start arrow on line 1's side.
TEST_F(DivideDrawTest, PickedLinesAreDividedShownSwappedAndStoredInOneStep)
{
    ScriptedDialogAnswerer answerer;
    QString promptAtDialog;
    answerer.Answer<COneElement>(IDOK, [&](COneElement& dialog) {
        promptAtDialog = Prompt();
        EXPECT_EQ(dialog.Title(), QStringLiteral("等分割線"));
        EXPECT_EQ(dialog.DataTitle(), QStringLiteral("分割数"));
        EXPECT_EQ(dialog.DataUnit(), QStringLiteral("分割"));
        EXPECT_EQ(dialog.ExFuncString(), QStringLiteral("選択されたデータの属性で作図"));
        EXPECT_EQ(dialog.IsExFuncState(), 1);
        EXPECT_EQ(dialog.OneElementData(), 5.0);
    });
    Run(kDivideCommand);
    EXPECT_EQ(Prompt(), QString::fromUtf16(kDivideFirstLine));
    const QRgb background = PixelAt({70, 15});
    const qsizetype undoSteps = m_doc.UndoCount();
    Play({{Input::click, {50, 0}, kDivideSecondLine}, {Input::click, {50, 50}, kDivideMethod}});
    EXPECT_EQ(promptAtDialog, QStringLiteral("[等分割線] 分割数を入力してください。"));
    // Pens are as wide as the view's zoom makes them: the points lie well
    // inside one line, or in the middle of a gap between two.
    for (double y : {10.0, 20.0, 30.0, 40.0}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(DrawnAt({8, y}, background));
        EXPECT_TRUE(DrawnAt({92, y}, background));
    }
    for (double y : {15.0, 25.0, 35.0}) {
        EXPECT_FALSE(DrawnAt({70, y}, background));
    }
    EXPECT_TRUE(DrawnAt({10, 20}, background));
    EXPECT_TRUE(DrawnAt({90, 30}, background));
    EXPECT_FALSE(DrawnAt({110, 10}, background));

    Play({{Input::space, {0, 0}, kDivideMethod}, {Input::heldSpace, {0, 0}, kDivideMethod}});
    EXPECT_FALSE(DrawnAt({10, 20}, background));
    EXPECT_FALSE(DrawnAt({90, 30}, background));
    EXPECT_TRUE(DrawnAt({45, 10}, background));
    EXPECT_TRUE(DrawnAt({47, 30}, background));
    EXPECT_TRUE(LinesAbove(m_line2).empty());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);

    Play({{Input::click, {300, 300}, kDivideFirstLine}});
    const auto lines = LinesAbove(m_line2);
    ASSERT_EQ(lines.size(), 4u);
    const Ends expected[] = {{20, 10, 80, 10}, {40, 20, 60, 20}, {40, 30, 60, 30}, {20, 40, 80, 40}};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(LineIs(lines[i].second, expected[i]));
        const bool reversed = i >= 2;
        EXPECT_EQ(ArrowsOf(lines[i].first), reversed ? std::make_pair(kEndArrowCode, kStartArrowCode)
                                                     : std::make_pair(kStartArrowCode, kEndArrowCode));
    }
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_FALSE(CCadFunc::c_bCrsCursor);
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
}

// The count is the value rounded half up; values below 2 and above
// 10000 (or not numbers) are refused with the warning, and the dialog
// offers the previous count again. Lines selected before the command lead
// straight to the dialog.
TEST_F(DivideDrawTest, CountIsRoundedAndValuesOutOfRangeAreRefused)
{
    struct Case {
        double typed;
        const char16_t* warning;
        std::vector<double> heights;
    };
    const Case cases[] = {
        {2.4, nullptr, {25}},
        {2.5, nullptr, {50.0 / 3, 100.0 / 3}},
        {1.9, u"分割数 は 2 以上の 数値を入力してください。", {25}},
        {std::numeric_limits<double>::quiet_NaN(), u"分割数 は 2 以上の 数値を入力してください。", {25}},
        {20000, u"分割数 は 2 以上 10000 以下の 数値を入力してください。", {25}},
        {1e12, u"分割数 は 2 以上 10000 以下の 数値を入力してください。", {25}},
    };
    double count = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_messages.Clear();
        const UINT lastId = Lines().back().first;
        SelectBothLines();
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [&](COneElement& dialog) {
            EXPECT_EQ(dialog.OneElementData(), count);
            dialog.SetOneElData(c.typed);
        });
        if (c.warning) {
            answerer.Answer<COneElement>(IDOK, [&](COneElement& dialog) {
                EXPECT_EQ(dialog.OneElementData(), count);
                dialog.SetOneElData(2.0);
            });
        }
        Run(kDivideCommand);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kDivideMethod));
        EXPECT_EQ(m_messages.Texts(), c.warning ? QStringList{QString::fromUtf16(c.warning)} : QStringList{});
        Play({{Input::click, {300, 300}, kDivideFirstLine}});
        std::vector<double> heights;
        for (const auto& entry : LinesAbove(lastId)) {
            heights.push_back(entry.second.StartPtY());
        }
        // Which selected line is line 1 is the selection set's order.
        std::sort(heights.begin(), heights.end());
        ASSERT_EQ(heights.size(), c.heights.size());
        for (size_t i = 0; i < heights.size(); ++i) {
            EXPECT_NEAR(heights[i], c.heights[i], 1e-9);
        }
        count = static_cast<double>(c.heights.size() + 1);
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
    }
}

// The check box, offered from the profile and written back at OK: on, the
// lines take the codes of line 1 (the line picked first); off, the
// drawing's current ones.
TEST_F(DivideDrawTest, CheckBoxChoosesTheCodesOfLineOneOrTheCurrentOnes)
{
    m_doc.SetColorCode(7);
    for (int state : {1, 0}) {
        SCOPED_TRACE(state);
        Profile::WriteProfileInt(QStringLiteral("ExFunc"), QStringLiteral("SelectAttrDivide"), 1 - state);
        const UINT lastId = Lines().back().first;
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [state](COneElement& dialog) {
            EXPECT_EQ(dialog.IsExFuncState(), 1 - state);
            dialog.SetOneElExFuncState(state);
        });
        Run(kDivideCommand);
        Play({{Input::click, {50, 0}, kDivideSecondLine}, {Input::click, {50, 50}, kDivideMethod}});
        EXPECT_EQ(Profile::GetProfileInt(QStringLiteral("ExFunc"), QStringLiteral("SelectAttrDivide"), -1), state);
        Play({{Input::click, {300, 300}, kDivideFirstLine}});
        const auto lines = LinesAbove(lastId);
        ASSERT_EQ(lines.size(), 4u);
        for (const auto& entry : lines) {
            EXPECT_EQ(entry.second.ColorCode(), state == 1 ? 3u : 7u);
        }
    }

    // Off and on again in the dialog of one command (the right button
    // opens it again): line 1's codes come back.
    ScriptedDialogAnswerer answerer;
    answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) { dialog.SetOneElExFuncState(0); });
    answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) { dialog.SetOneElExFuncState(1); });
    const UINT lastId = Lines().back().first;
    Run(kDivideCommand);
    Play({{Input::click, {50, 0}, kDivideSecondLine},
          {Input::click, {50, 50}, kDivideMethod},
          {Input::rightClick, {300, 300}, kDivideMethod},
          {Input::click, {300, 300}, kDivideFirstLine}});
    const auto lines = LinesAbove(lastId);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].second.ColorCode(), 3u);
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
}

// Right buttons: at the second pick back to the first; with the result
// shown the dialog again, whose Cancel ends the tool and stores nothing.
TEST_F(DivideDrawTest, RightButtonGoesBackAndCancelEndsTheTool)
{
    ScriptedDialogAnswerer answerer;
    answerer.Answer<COneElement>(IDOK);
    answerer.Answer<COneElement>(IDCANCEL);
    Run(kDivideCommand);
    const qsizetype undoSteps = m_doc.UndoCount();
    Play({{Input::click, {50, 0}, kDivideSecondLine},
          {Input::click, {300, 300}, kDivideSecondLine},
          {Input::rightClick, {300, 300}, kDivideFirstLine},
          {Input::click, {50, 50}, kDivideSecondLine},
          {Input::click, {50, 0}, kDivideMethod},
          {Input::rightClick, {300, 300}, u"[要素選択] 要素を選択してください。"}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_TRUE(LinesAbove(m_line2).empty());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
}

}  // namespace drawtest
