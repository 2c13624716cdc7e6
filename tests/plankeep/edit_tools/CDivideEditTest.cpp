// The cut along a drawn line and the equal division as a user drives them.
#include "core/dialogs/COneElement.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/edit_tools/CDivideEdit.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

#include <cmath>

namespace edittest {

namespace {

constexpr UINT kCutCommand = 42091;
constexpr UINT kDivideCommand = 42092;
constexpr UINT kSourceStartArrow = 3;
constexpr UINT kSourceEndArrow = 5;

const char16_t* const kCutStart = u"[線切断：任意] 基準線の起点を指示してください。";
const char16_t* const kCutEnd = u"[線切断：任意] 基準線の終点を指示してください。";
const char16_t* const kDivideSelect = u"[線切断：等分割] 要素を選択してください。";
const char16_t* const kDivideConfirm =
    u"[線切断：等分割] 指定の分割数で分割しますがよろしいですか？(決定：クリック，キャンセル：右クリック)";

struct CutArcIs {
    double start;
    double sweep;
};

class DivideEditTest : public EditToolTest {
protected:
    CDivideEdit* DivideTool() const { return dynamic_cast<CDivideEdit*>(m_view->CurrentTool()); }
    QString Said(const char16_t* text) const { return QString::fromUtf16(text); }

    UINT AddArcAt(double start, double sweep, double radius = 10.0)
    {
        return m_doc.AddDrawData(CDArc(CDPoint(0, 0), radius, 0, start, sweep, 1, 1, 1, 1, 0));
    }
    void GiveArrows(UINT id)
    {
        m_doc.AddArrowCodeOfDrawData(id, kSourceStartArrow, CVrdDoc::kStartArrow);
        m_doc.AddArrowCodeOfDrawData(id, kSourceEndArrow, CVrdDoc::kEndArrow);
    }
    std::vector<std::pair<UINT, CDArc>> ArcsById() const
    {
        std::vector<std::pair<UINT, CDArc>> arcs;
        m_doc.DrawDataMap<CDArc>().ForEach([&arcs](UINT id, const CDArc& arc) { arcs.emplace_back(id, arc); });
        std::sort(arcs.begin(), arcs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return arcs;
    }
    static ::testing::AssertionResult IsArc(const CDArc& arc, CutArcIs expected)
    {
        if (std::fabs(arc.StartAngle() - expected.start) < 1e-6 && std::fabs(arc.SweepAngle() - expected.sweep) < 1e-6
            && arc.GetDirection() == 0 && arc.IsDataSelect() == 0) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "arc from " << arc.StartAngle() << " sweep " << arc.SweepAngle();
    }
    void Cut(const CDPoint& from, const CDPoint& to)
    {
        Run(kCutCommand);
        Script({{Act::click, from}, {Act::click, to}});
    }
    // Picks the element at the point and answers the count dialog with a value.
    void DivideAt(const CDPoint& point, double count)
    {
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [count](COneElement& dialog) { dialog.SetOneElData(count); });
        Run(kDivideCommand);
        Script({{Act::click, point}});
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
        EXPECT_EQ(Prompt(), Said(kDivideConfirm));
        Script({{Act::click, point}});
        EXPECT_EQ(Prompt(), Said(kDivideSelect));
    }
};

}  // namespace

// A line crossed once: the part from its start keeps ID and arrow entries,
// the other part has a new ID with both codes; the tool asks for a new
// cutting line and one undo step is recorded.
TEST_F(DivideEditTest, CutSplitsALineAndCopiesItsArrows)
{
    const UINT line = AddLine({0, 0, 10, 0});
    GiveArrows(line);
    const qsizetype undo = m_doc.UndoCount();
    Run(kCutCommand);
    EXPECT_EQ(Prompt(), Said(kCutStart));
    Script({{Act::click, {5, -5}}});
    EXPECT_EQ(Prompt(), Said(kCutEnd));
    Script({{Act::click, {5, 5}}});
    EXPECT_EQ(Prompt(), Said(kCutStart));
    EXPECT_EQ(m_doc.UndoCount(), undo + 1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, line);
    EXPECT_TRUE(LineIs(lines[0].second, {0, 0, 5, 0}));
    EXPECT_TRUE(LineIs(lines[1].second, {5, 0, 10, 0}));
    EXPECT_EQ(ArrowsOf(line), std::make_pair(kSourceStartArrow, kSourceEndArrow));
    EXPECT_EQ(ArrowsOf(lines[1].first), std::make_pair(kSourceStartArrow, kSourceEndArrow));

    // A cut exactly at an end leaves one piece under the ID.
    Script({{Act::click, {10, -5}}, {Act::click, {10, 5}}});
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_TRUE(LineIs(Lines()[1].second, {5, 0, 10, 0}));

    // The right button at the first step ends the tool.
    ASSERT_NE(DivideTool(), nullptr);
    Script({{Act::rightClick, {0, 20}}});
    EXPECT_EQ(DivideTool(), nullptr);
}

// Polyline pieces of two points become new lines; the first longer piece
// keeps the ID; a polyline left with no longer piece is deleted.
TEST_F(DivideEditTest, CutPolylinesIntoLinesAndARest)
{
    const UINT three = AddPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const UINT one = AddPolyline({{0, 30}, {10, 30}});
    GiveArrows(three);
    GiveArrows(one);
    const UINT before = m_doc.GetDrawDataID() - 1;
    Cut({5, -5}, {5, 5});
    Cut({5, 25}, {5, 35});

    CDCline rest;
    ASSERT_TRUE(m_doc.GetDrawData(three, rest));
    CDPointArray points;
    rest.LinePts(points);
    ASSERT_EQ(points.GetSize(), 4);
    EXPECT_EQ(points[0], CDPoint(5, 0));
    EXPECT_EQ(points[3], CDPoint(0, 10));
    CDCline gone;
    EXPECT_FALSE(m_doc.GetDrawData(one, gone));

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(LineIs(lines[0].second, {0, 0, 5, 0}));
    EXPECT_TRUE(LineIs(lines[1].second, {0, 30, 5, 30}));
    EXPECT_TRUE(LineIs(lines[2].second, {5, 30, 10, 30}));
    for (const auto& [id, piece] : lines) {
        EXPECT_GT(id, before);
        EXPECT_EQ(ArrowsOf(id), std::make_pair(kSourceStartArrow, kSourceEndArrow)) << id;
    }
}

// Circles become new arcs and disappear; a full arc that already starts at
// its one crossing stays; an arc crossed twice gives three pieces.
TEST_F(DivideEditTest, CutCirclesAndArcs)
{
    const struct {
        CDPoint from;
        CDPoint to;
        std::vector<CutArcIs> arcs;
    } cases[] = {
        {{-20, 0}, {20, 0}, {{0, 180}, {180, 180}}},
        {{0, 0}, {20, 0}, {{0, 360}}},
    };
    for (const auto& c : cases) {
        const UINT circle = AddCircle(0, 0, 10);
        const UINT before = m_doc.GetDrawDataID() - 1;
        Cut(c.from, c.to);
        CDCircle gone;
        EXPECT_FALSE(m_doc.GetDrawData(circle, gone));
        auto arcs = ArcsById();
        // The order of the new arcs is the calculator's; compare by angle.
        std::sort(arcs.begin(), arcs.end(),
                  [](const auto& a, const auto& b) { return a.second.StartAngle() < b.second.StartAngle(); });
        ASSERT_EQ(arcs.size(), c.arcs.size());
        for (size_t i = 0; i < arcs.size(); ++i) {
            EXPECT_GT(arcs[i].first, before);
            EXPECT_TRUE(IsArc(arcs[i].second, c.arcs[i])) << i;
            EXPECT_EQ(ArrowsOf(arcs[i].first), std::make_pair(0u, 0u));
            m_doc.DelDrawData(arcs[i].first);
        }
    }

    const UINT arc = AddArcAt(0, 300);
    GiveArrows(arc);
    const double a100 = 100.0 * M_PI / 180.0;
    const double a290 = 290.0 * M_PI / 180.0;
    const CDPoint p100(10 * std::cos(a100), 10 * std::sin(a100));
    const CDPoint p290(10 * std::cos(a290), 10 * std::sin(a290));
    // The straight line through both points, reaching beyond them.
    Cut(p100 + CDSize((p100.X() - p290.X()) * 0.5, (p100.Y() - p290.Y()) * 0.5),
        p290 + CDSize((p290.X() - p100.X()) * 0.5, (p290.Y() - p100.Y()) * 0.5));
    const auto arcs = ArcsById();
    ASSERT_EQ(arcs.size(), 3u);
    EXPECT_EQ(arcs[0].first, arc);
    EXPECT_TRUE(IsArc(arcs[0].second, {0, 100}));
    EXPECT_TRUE(IsArc(arcs[1].second, {100, 190}));
    EXPECT_TRUE(IsArc(arcs[2].second, {290, 10}));
    EXPECT_EQ(ArrowsOf(arcs[2].first), std::make_pair(kSourceStartArrow, kSourceEndArrow));

    // A cut that meets nothing still records its undo step.
    const qsizetype undo = m_doc.UndoCount();
    Cut({50, 50}, {60, 60});
    EXPECT_EQ(m_doc.UndoCount(), undo + 1);
    EXPECT_EQ(ArcsById().size(), 3u);
}

// A line on a locked layer is marked by the preview but not cut.
TEST_F(DivideEditTest, LockedLayerIsMarkedNotCut)
{
    CDrawLayer layer;
    ASSERT_TRUE(m_doc.SearchLayerData(2, layer));
    layer.ChangeLockState(TRUE);
    ASSERT_TRUE(m_doc.ChangeLayerData(2, layer));
    // Large enough to show on the screen at the drawing's scale.
    const UINT locked = AddLine({2000, 5000, 12000, 5000}, 2);

    // Preview pixels of a cutting line of the same length: across the
    // locked line (with its mark), and where nothing is.
    const auto previewPixels = [this](const CDPoint& from, const CDPoint& to) {
        Run(kCutCommand);
        Script({{Act::click, from}});
        CCadFunc::CrossCursorOff();
        const QImage before = m_view->Screen().copy();
        Script({{Act::move, to}});
        const QImage after = m_view->Screen().copy();
        Script({{Act::rightClick, to}});
        int changed = 0;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
            }
        }
        return changed;
    };
    const int crossing = previewPixels({7000, 0}, {7000, 10000});
    const int empty = previewPixels({20000, 0}, {20000, 10000});
    EXPECT_GT(empty, 0);
    EXPECT_GT(crossing, empty);

    Cut({7000, 0}, {7000, 10000});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, locked);
    EXPECT_TRUE(LineIs(lines[0].second, {2000, 5000, 12000, 5000}));
}

// Equal division of a line, a circle and an arc; the last piece of a line
// ends exactly at its end.
TEST_F(DivideEditTest, EqualDivisionOfLineCircleAndArc)
{
    const UINT line = AddLine({0, 0, 3, 0});
    GiveArrows(line);
    ScriptedDialogAnswerer answerer;
    answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) {
        EXPECT_EQ(dialog.OneElementData(), 1.0);
        dialog.SetOneElData(3.0);
    });
    Run(kDivideCommand);
    EXPECT_EQ(Prompt(), Said(kDivideSelect));
    const qsizetype undo = m_doc.UndoCount();
    Script({{Act::click, {1.5, 0}}});
    EXPECT_TRUE(answerer.Failures().isEmpty());
    EXPECT_EQ(Prompt(), Said(kDivideConfirm));
    Script({{Act::click, {1.5, 0}}});
    EXPECT_EQ(Prompt(), Said(kDivideSelect));
    EXPECT_EQ(m_doc.UndoCount(), undo + 1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, line);
    EXPECT_TRUE(LineIs(lines[0].second, {0, 0, 1, 0}));
    EXPECT_TRUE(LineIs(lines[1].second, {1, 0, 2, 0}));
    EXPECT_TRUE(LineIs(lines[2].second, {2, 0, 3, 0}));
    EXPECT_EQ(lines[2].second.EndPt(), CDPoint(3, 0));
    for (const auto& [id, piece] : lines) {
        EXPECT_EQ(ArrowsOf(id), std::make_pair(kSourceStartArrow, kSourceEndArrow)) << id;
        EXPECT_FALSE(Selected(id));
    }
    for (const auto& [id, piece] : lines) {
        m_doc.DelDrawData(id);
    }

    const UINT circle = AddCircle(0, 0, 10);
    DivideAt({10, 0}, 1);
    CDCircle gone;
    EXPECT_FALSE(m_doc.GetDrawData(circle, gone));
    auto arcs = ArcsById();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_TRUE(IsArc(arcs[0].second, {0, 360}));
    m_doc.DelDrawData(arcs[0].first);

    const UINT arc = AddArcAt(350, 20);
    DivideAt({10, 0}, 2);
    arcs = ArcsById();
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0].first, arc);
    EXPECT_TRUE(IsArc(arcs[0].second, {350, 10}));
    EXPECT_TRUE(IsArc(arcs[1].second, {0, 10}));
}

// Typed counts round to the nearest integer; below 1 and above the bound
// warn and show the previous count again; the count stays for the next use.
TEST_F(DivideEditTest, CountDialogRoundsAndWarns)
{
    const struct {
        double typed;
        UINT kept;
        const char16_t* warning;
    } cases[] = {
        {2.5, 3, nullptr},
        {2.4, 2, nullptr},
        {0.9, 2, u"分割数 は 1 以上の 数値を入力してください。"},
        {10001, 2, u"分割数 は 1 ～ 10000 の範囲の 数値を入力してください。"},
        {1e9, 2, u"分割数 は 1 ～ 10000 の範囲の 数値を入力してください。"},
    };
    AddLine({0, 0, 10, 0});
    Run(kDivideCommand);
    for (const auto& c : cases) {
        const UINT previous = DivideTool()->DivideNum();
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [&c](COneElement& dialog) { dialog.SetOneElData(c.typed); });
        if (c.warning) {
            // The dialog shows the previous count again; the user cancels.
            answerer.Answer<COneElement>(IDCANCEL, [previous](COneElement& dialog) {
                EXPECT_EQ(dialog.OneElementData(), double(previous));
            });
        }
        m_messages.Clear();
        Script({{Act::click, {5, 0}}});
        EXPECT_TRUE(answerer.Failures().isEmpty()) << c.typed;
        EXPECT_EQ(DivideTool()->DivideNum(), c.kept) << c.typed;
        if (c.warning) {
            EXPECT_EQ(m_messages.Texts(), QStringList{QString::fromUtf16(c.warning)});
            EXPECT_EQ(Prompt(), Said(kDivideSelect));
            EXPECT_EQ(m_doc.SelectDataNumber(), 0);
        } else {
            EXPECT_TRUE(m_messages.Texts().isEmpty());
            EXPECT_EQ(Prompt(), Said(kDivideConfirm));
            // The right button cancels the confirmation through the dialog.
            ScriptedDialogAnswerer again;
            again.Answer<COneElement>(IDCANCEL);
            Script({{Act::rightClick, {5, 0}}});
            EXPECT_EQ(Prompt(), Said(kDivideSelect));
        }
    }
    EXPECT_EQ(Lines().size(), 1u);
}

}  // namespace edittest
