// The angle line tool as a user drives it: a datum line, the angle typed
// in the dialog, then lines from clicked start points at that angle to
// the datum, one after the other.
#include "core/draw_tools/CAngleLineDraw.h"

#include "core/dialogs/COneElement.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "tests/plankeep/draw_tools/DatumToolTestSupport.h"

namespace drawtest {

inline constexpr UINT kAngleLineCommand = 42109;
const char16_t* const kAngleSelectLine = u"[角度線] 線データを選択してください。";
const char16_t* const kAngleStart = u"[角度線] 起点を指示してください。";
const char16_t* const kAngleEnd = u"[角度線] 終点を指示してください。";

class AngleLineDrawTest : public DatumToolTest {
protected:
    AngleLineDrawTest()
    {
        m_datum = AddLine({0, 0, 100, 0});
        Settled();
    }
    // The angle lives in the prototype for the whole run: each test
    // leaves it as the library starts it.
    ~AngleLineDrawTest() override
    {
        m_view->InitializeMenuType();
        m_doc.RefreshDataIDArray();
        m_doc.SetSelectDataID(m_datum);
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) { dialog.SetOneElData(0.0); });
        m_commands.Execute(kAngleLineCommand);
    }

    size_t ArrowEntryCount() const
    {
        size_t count = 0;
        m_doc.ArrowCodes().ForEach([&count](UINT, int, UINT) { ++count; });
        return count;
    }

    UINT m_datum = 0;
};

// The datum and the angle stay after each stored line; a line running
// against the normal direction is stored reversed with its arrow codes
// exchanged, and a click on the start point stores nothing.
TEST_F(AngleLineDrawTest, LinesAtTheAngleAreStoredOneAfterTheOther)
{
    ScriptedDialogAnswerer answerer;
    QString promptAtDialog;
    answerer.Answer<COneElement>(IDOK, [&](COneElement& dialog) {
        promptAtDialog = Prompt();
        EXPECT_EQ(dialog.Title(), QStringLiteral("角度線"));
        EXPECT_EQ(dialog.DataTitle(), QStringLiteral("角度"));
        EXPECT_EQ(dialog.DataUnit(), QStringLiteral("度"));
        EXPECT_TRUE(dialog.ExFuncString().isEmpty());
        EXPECT_EQ(dialog.OneElementData(), 0.0);
        dialog.SetOneElData(30.0);
    });
    Run(kAngleLineCommand);
    EXPECT_EQ(Prompt(), QString::fromUtf16(kAngleSelectLine));
    const qsizetype undoSteps = m_doc.UndoCount();
    Play({{Input::click, {50, 0}, kAngleStart},
          {Input::click, {10, 10}, kAngleEnd},
          {Input::move, {30, 60}, kAngleEnd},
          {Input::click, {60, 40}, kAngleStart},
          {Input::click, {10, 10}, kAngleEnd},
          {Input::click, {-40, 10}, kAngleStart}});
    EXPECT_EQ(promptAtDialog, QStringLiteral("[角度線] 角度を入力してください。"));
    auto lines = LinesAbove(m_datum);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(LineIs(lines[0].second, {10, 10, 60.490381, 39.150635}));
    EXPECT_EQ(ArrowsOf(lines[0].first), std::make_pair(kStartArrowCode, kEndArrowCode));
    EXPECT_TRUE(LineIs(lines[1].second, {-27.5, -11.650635, 10, 10}));
    EXPECT_EQ(ArrowsOf(lines[1].first), std::make_pair(kEndArrowCode, kStartArrowCode));
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 2);

    m_doc.SetModifiedFlag(FALSE);
    const size_t arrowEntries = ArrowEntryCount();
    Play({{Input::click, {20, 20}, kAngleEnd}, {Input::click, {20, 20}, kAngleStart}});
    EXPECT_EQ(LinesAbove(m_datum).size(), 2u);
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 2);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(ArrowEntryCount(), arrowEntries);
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
}

// -360 to 360 degrees are taken (360 gives lines parallel to the datum);
// beyond that the warning shows and the dialog offers the angle kept.
TEST_F(AngleLineDrawTest, AnglesFromMinusToPlus360AreTakenOthersRefused)
{
    struct Case {
        double typed;
        bool refused;
        Ends line;
    };
    const Case cases[] = {
        {90, false, {10, 10, 10, 40}},
        {360, false, {10, 10, 60, 10}},
        {-360, false, {10, 10, 60, 10}},
        {360.5, true, {10, 10, 60, 10}},
        {-361, true, {10, 10, 60, 10}},
    };
    double kept = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_messages.Clear();
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [&](COneElement& dialog) {
            EXPECT_EQ(dialog.OneElementData(), kept);
            dialog.SetOneElData(c.typed);
        });
        if (c.refused) {
            answerer.Answer<COneElement>(IDOK, [&](COneElement& dialog) { EXPECT_EQ(dialog.OneElementData(), kept); });
        }
        m_doc.RefreshDataIDArray();
        m_doc.SetSelectDataID(m_datum);
        Run(kAngleLineCommand);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kAngleStart));
        EXPECT_EQ(m_messages.Texts(),
                  c.refused ? QStringList{QStringLiteral("角度 は -360.0 ～ 360.0 の 数値を入力してください。")}
                            : QStringList{});
        const UINT lastId = Lines().back().first;
        Play({{Input::click, {10, 10}, kAngleEnd}, {Input::click, {60, 40}, kAngleStart}});
        const auto lines = LinesAbove(lastId);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(LineIs(lines[0].second, c.line));
        if (!c.refused) {
            kept = c.typed;
        }
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
        m_view->InitializeMenuType();
    }
}

// The right button: from the end point back to the start point, from the
// start point to the dialog, whose Cancel ends the tool.
TEST_F(AngleLineDrawTest, RightButtonGoesBackAndCancelEndsTheTool)
{
    ScriptedDialogAnswerer answerer;
    answerer.Answer<COneElement>(IDOK);
    answerer.Answer<COneElement>(IDCANCEL);
    Run(kAngleLineCommand);
    Play({{Input::click, {50, 0}, kAngleStart},
          {Input::click, {10, 10}, kAngleEnd},
          {Input::rightClick, {30, 30}, kAngleStart},
          {Input::rightClick, {30, 30}, u"[要素選択] 要素を選択してください。"}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_TRUE(LinesAbove(m_datum).empty());
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
}

}  // namespace drawtest
