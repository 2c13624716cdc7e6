// The rectangle tools as a user drives them through the view: corners,
// the size dialog, placement and direction.
#include "core/draw_tools/CRectanDraw.h"

#include "core/dialogs/CSizeRectDL.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/view/ViewCommandIds.h"
#include "figures/codes/CDrawLayer.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

#include <limits>

namespace drawtest {

inline constexpr UINT kCornerRectangleCommand = 42046;
inline constexpr UINT kSizeRectangleCommand = 42047;
const char16_t* const kCornerStart = u"[矩形：任意] 起点を指示してください。";
const char16_t* const kCornerEnd = u"[矩形：任意] 終点を指示してください。";
const char16_t* const kSizeLength = u"[矩形：寸法] 長さを入力してください。";
const char16_t* const kSizePlace = u"[矩形：寸法] 配置位置を指示してください。";
const char16_t* const kSizeDirection = u"[矩形：寸法] 方向を指示してください。";

class RectanDrawTest : public DrawToolTest {
protected:
    // Size and base position live in the prototype for the whole run: each
    // test leaves them as the library starts them.
    ~RectanDrawTest() override
    {
        ScriptedDialogAnswerer answerer;
        answerer.Answer<CSizeRectDL>(IDOK, [](CSizeRectDL& dialog) {
            dialog.SetRectSizeX(10000.0);
            dialog.SetRectSizeY(5000.0);
            dialog.SetBasePosition(1);
        });
        m_commands.Execute(kSizeRectangleCommand);
    }
    CRectanDraw* Tool() const { return dynamic_cast<CRectanDraw*>(m_view->CurrentTool()); }

    void ExpectSides(const std::vector<Ends>& sides)
    {
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), sides.size());
        for (size_t i = 0; i < sides.size(); ++i) {
            EXPECT_TRUE(LineIs(lines[i].second, sides[i])) << "side " << i;
            EXPECT_EQ(ArrowsOf(lines[i].first), std::make_pair(CRectanDraw::kNoArrowCode, CRectanDraw::kNoArrowCode));
        }
    }
};

// The outline starts at the first corner and runs counter-clockwise; its
// four sides take no arrow at either end, whatever the drawing's arrows,
// and one undo takes all four away.
TEST_F(RectanDrawTest, CornerRectangleStoresFourSidesWithoutArrowsInOneUndoStep)
{
    struct Case {
        CDPoint first;
        CDPoint second;
        std::vector<Ends> sides;
    };
    const Case cases[] = {
        {{0, 0}, {30, 20}, {{0, 0, 30, 0}, {30, 0, 30, 20}, {30, 20, 0, 20}, {0, 20, 0, 0}}},
        {{0, 20}, {30, 0}, {{0, 20, 0, 0}, {0, 0, 30, 0}, {30, 0, 30, 20}, {30, 20, 0, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first.X() << ", " << c.first.Y());
        m_doc.EraseAllData();
        const qsizetype undoSteps = m_doc.UndoCount();
        Run(kCornerRectangleCommand);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kCornerStart));
        ASSERT_NE(Tool(), nullptr);
        Play({{Input::click, c.first, kCornerEnd}, {Input::click, c.second, kCornerStart}});
        ExpectSides(c.sides);
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_EQ(Tool()->GetDrawStep(), 0);
    }
    Run(ViewCommandIds::kEditDrawUndo);
    EXPECT_TRUE(Lines().empty());
}

// A second corner on, or within 0.0001 of, the horizontal or vertical
// through the first would give empty sides: it is ignored.
TEST_F(RectanDrawTest, CornerOnTheLineThroughTheFirstIsIgnored)
{
    Run(kCornerRectangleCommand);
    Play({{Input::click, {0, 0}, kCornerEnd},
          {Input::click, {30, 0}, kCornerEnd},
          {Input::click, {30, 0.00005}, kCornerEnd},
          {Input::click, {0.00005, 20}, kCornerEnd}});
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Tool()->GetDrawStep(), 5);
    EXPECT_FALSE(m_doc.IsModified());
}

// The size dialog shows the stored size and base position; the rectangle
// is placed with its base position on the point and turned to the
// direction; the tool then waits for the next placement of the same size.
TEST_F(RectanDrawTest, SizeRectangleIsPlacedByItsBasePositionAndTurnedToTheDirection)
{
    ScriptedDialogAnswerer answerer;
    QString promptAtDialog;
    answerer.Answer<CSizeRectDL>(IDOK, [&](CSizeRectDL& dialog) {
        promptAtDialog = Prompt();
        EXPECT_EQ(dialog.Title(), QStringLiteral("矩形：寸法"));
        EXPECT_EQ(dialog.RectSizeX(), 10000.0);
        EXPECT_EQ(dialog.RectSizeY(), 5000.0);
        EXPECT_EQ(dialog.BasePosition(), 1u);
        dialog.SetBasePosition(5);
    });
    Run(kSizeRectangleCommand);
    EXPECT_EQ(promptAtDialog, QString::fromUtf16(kSizeLength));
    EXPECT_EQ(Prompt(), QString::fromUtf16(kSizePlace));
    ASSERT_NE(Tool(), nullptr);
    const qsizetype undoSteps = m_doc.UndoCount();
    Play({{Input::move, {100, 100}, kSizePlace},
          {Input::click, {0, 0}, kSizeDirection},
          {Input::click, {0, 0.00005}, kSizeDirection},
          {Input::move, {3, 10}, kSizeDirection},
          {Input::click, {0, 10}, kSizePlace}});
    ExpectSides({{-2500, -5000, 2500, -5000},
                 {2500, -5000, 2500, 5000},
                 {2500, 5000, -2500, 5000},
                 {-2500, 5000, -2500, -5000}});
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    EXPECT_EQ(Tool()->GetDrawStep(), 4);
    EXPECT_EQ(Tool()->BasePosition(), 5u);
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
}

// A size of 0 or one that is not a number is refused with the warning and
// the dialog shows the stored size again; Cancel then ends the tool.
TEST_F(RectanDrawTest, SizeThatIsNotPositiveIsRefusedAndTheDialogShowsAgain)
{
    for (double width : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(width);
        m_messages.Clear();
        ScriptedDialogAnswerer answerer;
        answerer.Answer<CSizeRectDL>(IDOK, [width](CSizeRectDL& dialog) { dialog.SetRectSizeX(width); });
        answerer.Answer<CSizeRectDL>(IDCANCEL, [](CSizeRectDL& dialog) {
            EXPECT_EQ(dialog.RectSizeX(), 10000.0);
            EXPECT_EQ(dialog.RectSizeY(), 5000.0);
        });
        Run(kSizeRectangleCommand);
        EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("サイズ は 0.0 より大きな 数値を入力してください。")});
        EXPECT_EQ(m_view->CurrentTool(), nullptr);
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
    }
    auto* prototype = dynamic_cast<CRectanDraw*>(CDataDraw::SelectDrawType(7));
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->RectSize().CX(), 10000.0);
}

// A right press while turning puts the rectangle back on the mouse; one
// while placing opens the dialog again, whose Cancel ends the tool. A
// dialog that nobody answers counts as Cancel.
TEST_F(RectanDrawTest, RightPressesStepBackToTheDialogAndUnansweredDialogEndsTheTool)
{
    {
        ScriptedDialogAnswerer answerer;
        answerer.Answer<CSizeRectDL>(IDOK);
        answerer.Answer<CSizeRectDL>(IDCANCEL);
        Run(kSizeRectangleCommand);
        Play({{Input::click, {0, 0}, kSizeDirection},
              {Input::rightDown, {50, 50}, kSizePlace},
              {Input::rightUp, {50, 50}, kSizePlace}});
        EXPECT_EQ(Tool()->GetDrawStep(), 4);
        EXPECT_FALSE(CCadFunc::c_bDatumOn);
        Play({{Input::rightDown, {50, 50}, u"[要素選択] 要素を選択してください。"}});
        EXPECT_EQ(m_view->CurrentTool(), nullptr);
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
    }
    Run(kSizeRectangleCommand);
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_EQ(Prompt(), QStringLiteral("[要素選択] 要素を選択してください。"));
    EXPECT_TRUE(Lines().empty());
}

// On a missing current layer a rectangle stores nothing: no side, no arrow
// entry under any ID, no undo step.
TEST_F(RectanDrawTest, MissingLayerStoresNoRectangle)
{
    CDrawLayer absent;
    ASSERT_FALSE(m_doc.SearchLayerData(300, absent));
    m_doc.SetLayerCode(300);
    m_doc.SetModifiedFlag(FALSE);
    const qsizetype undoSteps = m_doc.UndoCount();
    Run(kCornerRectangleCommand);
    Play({{Input::click, {0, 0}, kCornerEnd}, {Input::click, {30, 20}, kCornerStart}});
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(m_doc.ArrowCodes().IsEmpty());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    EXPECT_FALSE(m_doc.IsModified());
}

}  // namespace drawtest
