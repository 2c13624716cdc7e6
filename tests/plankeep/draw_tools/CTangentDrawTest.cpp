// The tangent line tools as a user drives them: a circle and a start
// point, or two circles, then the tangent nearest the pointer stored by a
// click.
#include "core/draw_tools/CTangentDraw.h"

#include "tests/plankeep/draw_tools/DatumToolTestSupport.h"

namespace drawtest {

inline constexpr UINT kPointTangentCommand = 42107;
inline constexpr UINT kTwoCircleTangentCommand = 42108;
const char16_t* const kPointTangentCircle = u"[単円接線] 円データを選択してください。";
const char16_t* const kPointTangentStart = u"[単円接線] 起点を指示してください。";
const char16_t* const kPointTangentDirection = u"[単円接線] 方向を指示してください。";
const char16_t* const kTwoTangentFirst = u"[２円接線] １つ目の円データを選択してください。";
const char16_t* const kTwoTangentSecond = u"[２円接線] ２つ目の円データを選択してください。";
const char16_t* const kTwoTangentDirection = u"[２円接線] 方向を指示してください。";

using TangentDrawTest = DatumToolTest;

// From a start point outside the circle (one inside is ignored) the
// tangent touching nearer the pointer is stored, normalised, with its
// arrow codes exchanged; the tool then waits for the next circle.
TEST_F(TangentDrawTest, PointTangentTouchesNearerThePointerAndIsStoredNormalised)
{
    const UINT circle = AddCircle(0, 0, 10);
    Settled();
    Run(kPointTangentCommand);
    EXPECT_EQ(Prompt(), QString::fromUtf16(kPointTangentCircle));
    const qsizetype undoSteps = m_doc.UndoCount();
    Play({{Input::click, {10, 0}, kPointTangentStart},
          {Input::click, {5, 0}, kPointTangentStart},
          {Input::click, {20, 0}, kPointTangentDirection},
          {Input::move, {0, -100}, kPointTangentDirection},
          {Input::move, {0, 100}, kPointTangentDirection},
          {Input::click, {0, 100}, kPointTangentCircle}});
    const auto lines = LinesAbove(circle);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(LineIs(lines[0].second, {5, 8.660254, 20, 0}));
    EXPECT_EQ(ArrowsOf(lines[0].first), std::make_pair(kEndArrowCode, kStartArrowCode));
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
}

// Two circles give the common tangent nearest the pointer; circles that
// cross still have their outer tangents, and circles one inside the
// other have none: nothing follows the pointer and the click stores
// nothing, without an undo step or arrow entries.
TEST_F(TangentDrawTest, TwoCircleTangentIsTheCommonTangentNearestThePointer)
{
    struct Case {
        const char* name;
        double x1, r1, x2, r2;
        CDPoint pointer;
        bool stored;
        Ends line;
    };
    const Case cases[] = {
        {"apart", 0, 10, 50, 10, {25, 30}, true, {0, 10, 50, 10}},
        {"crossing", 0, 10, 15, 10, {7.5, 30}, true, {0, 10, 15, 10}},
        {"one inside the other", 0, 20, 5, 5, {7.5, 30}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.EraseAllData();
        AddCircle(c.x1, 0, c.r1);
        const UINT second = AddCircle(c.x2, 0, c.r2);
        Settled();
        Run(kTwoCircleTangentCommand);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kTwoTangentFirst));
        const qsizetype undoSteps = m_doc.UndoCount();
        Play({{Input::click, {c.x1 - c.r1, 0}, kTwoTangentSecond},
              {Input::click, {c.x2 + c.r2, 0}, kTwoTangentDirection},
              {Input::move, {c.pointer.X(), -c.pointer.Y()}, kTwoTangentDirection},
              {Input::move, c.pointer, kTwoTangentDirection}});
        auto* tool = dynamic_cast<CTangentDraw*>(m_view->CurrentTool());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->IsEmptyDrawData() != FALSE, !c.stored);
        Play({{Input::click, c.pointer, kTwoTangentFirst}});
        const auto lines = LinesAbove(second);
        ASSERT_EQ(lines.size(), c.stored ? 1u : 0u);
        if (c.stored) {
            EXPECT_TRUE(LineIs(lines[0].second, c.line));
            // The segment's own direction decides which end is which.
            const auto arrows = ArrowsOf(lines[0].first);
            EXPECT_EQ(std::minmax(arrows.first, arrows.second), std::minmax(kStartArrowCode, kEndArrowCode));
        }
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + (c.stored ? 1 : 0));
        EXPECT_EQ(m_doc.IsModified() != FALSE, c.stored);
        EXPECT_EQ(m_doc.ArrowCodes().IsEmpty(), !c.stored);
    }
}

// Circles selected before the command skip the picks; the right button
// goes back a step (type 32 keeps its circle) or to the picks.
TEST_F(TangentDrawTest, SelectedCirclesSkipThePicksAndRightButtonGoesBack)
{
    const UINT first = AddCircle(0, 0, 10);
    const UINT second = AddCircle(50, 0, 10);
    Settled();
    m_doc.SetSelectDataID(first);
    Run(kPointTangentCommand);
    EXPECT_EQ(Prompt(), QString::fromUtf16(kPointTangentStart));
    Play({{Input::click, {20, 0}, kPointTangentDirection},
          {Input::rightClick, {0, 50}, kPointTangentStart},
          {Input::click, {-20, 0}, kPointTangentDirection},
          {Input::click, {0, 50}, kPointTangentCircle}});
    ASSERT_EQ(LinesAbove(second).size(), 1u);
    EXPECT_TRUE(LineIs(LinesAbove(second)[0].second, {-20, 0, -5, 8.660254}));

    m_doc.SetSelectDataID(first);
    m_doc.SetSelectDataID(second);
    Run(kTwoCircleTangentCommand);
    EXPECT_EQ(Prompt(), QString::fromUtf16(kTwoTangentDirection));
    Play({{Input::move, {25, -30}, kTwoTangentDirection},
          {Input::rightClick, {25, -30}, kTwoTangentFirst},
          {Input::click, {60, 0}, kTwoTangentSecond},
          {Input::rightClick, {0, 0}, kTwoTangentFirst}});
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_EQ(LinesAbove(second).size(), 1u);
}

}  // namespace drawtest
