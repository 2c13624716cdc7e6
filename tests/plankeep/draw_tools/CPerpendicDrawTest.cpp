// The perpendicular line tool as a user drives it: a datum line, circle
// or arc, then perpendiculars from clicked start points, one after the
// other.
#include "core/draw_tools/CPerpendicDraw.h"

#include "tests/plankeep/draw_tools/DatumToolTestSupport.h"

namespace drawtest {

inline constexpr UINT kPerpendicularCommand = 42110;
const char16_t* const kPerpendicularDatum = u"[垂線] 線または円弧データを選択してください。";
const char16_t* const kPerpendicularStart = u"[垂線] 起点を指示してください。";
const char16_t* const kPerpendicularEnd = u"[垂線] 終点を指示してください。";

using PerpendicDrawTest = DatumToolTest;

// Each datum kind gives the line from the start point to the pointer's
// foot on the perpendicular through it (radial for a circle, the whole
// circle for an arc), normalised with its arrow codes following its ends.
TEST_F(PerpendicDrawTest, PerpendicularToLineCircleAndArcIsStored)
{
    struct Case {
        const char* name;
        enum class Datum { line, circle, arc } datum;
        CDPoint pick, start, pointer;
        Ends line;
        bool reversed;
    };
    const Case cases[] = {
        {"line", Case::Datum::line, {50, 0}, {30, 20}, {50, -10}, {30, -10, 30, 20}, true},
        {"circle", Case::Datum::circle, {-10, 0}, {20, 0}, {5, 3}, {5, 0, 20, 0}, true},
        {"arc beside its gap", Case::Datum::arc, {0, 10}, {-20, 0}, {-5, 3}, {-20, 0, -5, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.EraseAllData();
        const UINT datum = c.datum == Case::Datum::line     ? AddLine({0, 0, 100, 0})
                           : c.datum == Case::Datum::circle ? AddCircle(0, 0, 10)
                                                            : AddArc(0, 0, 10, 0, 90);
        Settled();
        Run(kPerpendicularCommand);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kPerpendicularDatum));
        const qsizetype undoSteps = m_doc.UndoCount();
        Play({{Input::click, c.pick, kPerpendicularStart},
              {Input::click, c.start, kPerpendicularEnd},
              {Input::move, {0, 40}, kPerpendicularEnd},
              {Input::click, c.pointer, kPerpendicularStart}});
        const auto lines = LinesAbove(datum);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(LineIs(lines[0].second, c.line));
        EXPECT_EQ(ArrowsOf(lines[0].first), c.reversed ? std::make_pair(kEndArrowCode, kStartArrowCode)
                                                       : std::make_pair(kStartArrowCode, kEndArrowCode));
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_TRUE(m_doc.IsModified());
        m_view->InitializeMenuType();
    }
}

// A start point on the datum has no direction: nothing follows the
// pointer, and the click stores nothing, takes no undo step and leaves
// the drawing unmodified; the next start point works again.
TEST_F(PerpendicDrawTest, StartOnTheDatumStoresNothing)
{
    const UINT datum = AddLine({0, 0, 100, 0});
    Settled();
    Run(kPerpendicularCommand);
    const qsizetype undoSteps = m_doc.UndoCount();
    Play({{Input::click, {50, 0}, kPerpendicularStart},
          {Input::click, {60, 0}, kPerpendicularEnd},
          {Input::move, {70, 30}, kPerpendicularEnd},
          {Input::click, {70, 30}, kPerpendicularStart}});
    EXPECT_TRUE(LinesAbove(datum).empty());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.ArrowCodes().IsEmpty());
    Play({{Input::click, {60, 10}, kPerpendicularEnd}, {Input::click, {70, 30}, kPerpendicularStart}});
    ASSERT_EQ(LinesAbove(datum).size(), 1u);
    EXPECT_TRUE(LineIs(LinesAbove(datum)[0].second, {60, 10, 60, 30}));
    EXPECT_EQ(LinesAbove(datum)[0].first, datum + 1);
}

// A datum selected before the command skips the pick; the right button
// goes from the end point to the start point and from there to the pick.
TEST_F(PerpendicDrawTest, SelectedDatumSkipsThePickAndRightButtonGoesBack)
{
    const UINT datum = AddCircle(0, 0, 10);
    Settled();
    m_doc.SetSelectDataID(datum);
    Run(kPerpendicularCommand);
    EXPECT_EQ(Prompt(), QString::fromUtf16(kPerpendicularStart));
    Play({{Input::click, {20, 0}, kPerpendicularEnd},
          {Input::rightClick, {5, 3}, kPerpendicularStart},
          {Input::rightClick, {5, 3}, kPerpendicularDatum},
          {Input::click, {-10, 0}, kPerpendicularStart}});
    EXPECT_EQ(m_doc.SelectDataNumber(), 1);
    EXPECT_TRUE(LinesAbove(datum).empty());
}

}  // namespace drawtest
