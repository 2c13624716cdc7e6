// The stretch tools as a user drives them: to a datum line, and freely
// towards a point, with the preview's arrow heads.
#include "core/edit_tools/CElasticEdit.h"
#include "figures/elements/CLineMeasure.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

#include <cmath>
#include <numbers>

namespace edittest {

namespace {

inline constexpr UINT kStretchToDatumCommand = 42089;
inline constexpr UINT kStretchFreeCommand = 42090;

class ElasticEditTest : public EditToolTest {
protected:
    CElasticEdit* Tool() const { return dynamic_cast<CElasticEdit*>(m_view->CurrentTool()); }
    static QString Text(const char16_t* text) { return QString::fromUtf16(text); }
    CDSline LineOf(UINT id) const
    {
        CDSline line;
        EXPECT_TRUE(m_doc.GetDrawData(id, line));
        return line;
    }
    CLineMeasure MeasureOf(UINT id) const
    {
        CLineMeasure measure;
        EXPECT_TRUE(m_doc.GetDrawData(id, measure));
        return measure;
    }
    UINT AddArrowedLine(const Ends& ends, UINT startCode, UINT endCode)
    {
        const UINT id = AddLine(ends);
        m_doc.AddArrowCodeOfDrawData(id, startCode, CVrdDoc::kStartArrow);
        m_doc.AddArrowCodeOfDrawData(id, endCode, CVrdDoc::kEndArrow);
        return id;
    }
};

bool SamePoint(const CDPoint& a, const CDPoint& b)
{
    return std::fabs(a.X() - b.X()) < 1e-6 && std::fabs(a.Y() - b.Y()) < 1e-6;
}

}  // namespace

// The datum line stays for several elements: each picked line is
// extended to it in an undo step of its own. The right button then draws
// a new datum line from the same start point.
TEST_F(ElasticEditTest, StretchToDatumLineKeepsTheDatumForSeveralElements)
{
    Run(kStretchToDatumCommand);
    EXPECT_EQ(Prompt(), Text(u"[伸縮：基準線] 基準線の起点を指示してください。"));
    Script({{Act::click, {20, -5}}});
    EXPECT_EQ(Prompt(), Text(u"[伸縮：基準線] 基準線の終点を指示してください。"));
    Moves({20, -5}, {20, 15}, 3);
    Script({{Act::click, {20, 15}}});
    EXPECT_EQ(Prompt(), Text(u"[伸縮：基準線] 要素を選択してください。"));
    EXPECT_TRUE(LineIs(Tool()->DatumLine(), {20, -5, 20, 15}));
    // Each line is drawn just before it is picked and taken away after: a
    // pick among lines already shown or changed can name a neighbour (see
    // the selection tool's hit test).
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const double y = 5.0 * i;
        const UINT line = AddLine({0, y, 10, y});
        const qsizetype undoSteps = m_doc.UndoCount();
        Script({{Act::click, {9, y}}});
        EXPECT_TRUE(LineIs(LineOf(line), {0, y, 20, y}));
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_EQ(m_doc.SelectDataNumber(), 0);
        EXPECT_EQ(Prompt(), Text(u"[伸縮：基準線] 要素を選択してください。"));
        m_doc.DelDrawData(line);
    }

    Script({{Act::rightClick, {30, 30}}});
    EXPECT_EQ(Prompt(), Text(u"[伸縮：基準線] 基準線の終点を指示してください。"));
    Moves({30, 30}, {60, 40}, 2);
    // The line tool's rubber line runs from the kept start point.
    const std::unique_ptr<CDC> dc = PreparedRecorder();
    Tool()->RedrawTmpData(m_view, dc.get());
    const CPoint start = Tool()->RealSizeToScaleSize(CDPoint(20, -5));
    const CPoint mouse = Tool()->RealSizeToScaleSize(CDPoint(60, 40));
    bool found = false;
    for (const DcRecord& record : dc->GetRecorder()->GetRecords()) {
        const auto& points = record.points;
        found = found || (points.size() >= 2 && points.front() == start && points.back() == mouse);
    }
    EXPECT_TRUE(found);
    Script({{Act::click, {60, 40}}});
    EXPECT_TRUE(LineIs(Tool()->DatumLine(), {20, -5, 60, 40}));
    EXPECT_EQ(Lines().size(), 0u);
}

// A pick near the start moves the start, wherever the target lies; the
// line is normalised and each arrow code stays at its physical end, by
// the full data ID.
TEST_F(ElasticEditTest, FreeStretchKeepsArrowsAtTheirPhysicalEnds)
{
    const UINT first = AddArrowedLine({0, 50, 10, 50}, 7, 8);
    ASSERT_EQ(first, 1u);
    for (UINT id : {2u, 65537u}) {
        SCOPED_TRACE(id);
        m_doc.SetDrawDataID(id);
        const UINT line = AddArrowedLine({0, 0, 10, 0}, 3, 5);
        ASSERT_EQ(line, id);
        Run(kStretchFreeCommand);
        EXPECT_EQ(Prompt(), Text(u"[伸縮：任意] 線または円弧データを選択してください。"));
        Script({{Act::click, {1, 0}}});
        EXPECT_EQ(Prompt(), Text(u"[伸縮：任意] 方向を指示してください。"));
        const qsizetype undoSteps = m_doc.UndoCount();
        Moves({1, 0}, {15, 3}, 4);
        Script({{Act::click, {15, 3}}});
        EXPECT_EQ(Prompt(), Text(u"[伸縮：任意] 線または円弧データを選択してください。"));
        EXPECT_TRUE(LineIs(LineOf(line), {10, 0, 15, 0}));
        EXPECT_EQ(ArrowsOf(line), std::make_pair(5u, 3u));
        EXPECT_EQ(ArrowsOf(first), std::make_pair(7u, 8u));
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_EQ(m_doc.SelectDataNumber(), 0);
        m_doc.DelDrawData(line);
    }
}

// The measure line of a linear dimension takes its assist lines' base
// points along; an assist line changes alone.
TEST_F(ElasticEditTest, FreeStretchOfALinearDimension)
{
    const UINT dimension = m_doc.AddDrawData(property_samples::MakeLineMeasure(0, 1, property_samples::MakeText(5, 1)));
    const CLineMeasure before = MeasureOf(dimension);
    Run(kStretchFreeCommand);
    Script({{Act::click, {9, 5}}});
    EXPECT_EQ(Prompt(), Text(u"[伸縮：任意] 方向を指示してください。"));
    EXPECT_EQ(Tool()->MeasureLine(), 1u);
    Script({{Act::click, {15, 8}}});
    CLineMeasure after = MeasureOf(dimension);
    EXPECT_TRUE(LineIs(after.MeasureLine(), {0, 5, 15, 5}));
    EXPECT_TRUE(SamePoint(after.AssistBasePt1(), before.AssistBasePt1()));
    EXPECT_TRUE(SamePoint(after.AssistBasePt2(), CDPoint(15, 0)));

    const CLineMeasure stretched = after;
    Script({{Act::click, {0, 1}}});
    EXPECT_EQ(Tool()->MeasureLine(), 2u);
    Script({{Act::click, {0, -4}}});
    after = MeasureOf(dimension);
    EXPECT_TRUE(LineIs(after.AssistLine1(), {0, -4, 0, 6}));
    EXPECT_TRUE(LineIs(after.MeasureLine(), {0, 5, 15, 5}));
    EXPECT_TRUE(LineIs(after.AssistLine2(), {stretched.AssistLine2().StartPtX(), stretched.AssistLine2().StartPtY(),
                                             stretched.AssistLine2().EndPtX(), stretched.AssistLine2().EndPtY()}));
    EXPECT_TRUE(SamePoint(after.AssistBasePt2(), stretched.AssistBasePt2()));
}

// Polylines move the picked end of the nearest segment; arcs the picked
// end along their circle; a circle is refused.
TEST_F(ElasticEditTest, FreeStretchOfPolylinesAndArcs)
{
    const UINT polyline = AddPolyline({{0, 0}, {10, 0}, {10, 10}});
    Run(kStretchFreeCommand);
    Script({{Act::click, {10, 9}}, {Act::click, {12, 20}}});
    CDCline stretched;
    ASSERT_TRUE(m_doc.GetDrawData(polyline, stretched));
    ASSERT_EQ(stretched.GetNumber(), 3);
    EXPECT_TRUE(SamePoint(stretched.Points()[2], CDPoint(10, 20)));

    m_doc.DelDrawData(polyline);
    const UINT arc = m_doc.AddDrawData(CDArc(100, 0, 10, 0, 0, 90, 1, 1, 1, 1, 0));
    Script({{Act::click, {105, 8.660254}}});
    EXPECT_EQ(Prompt(), Text(u"[伸縮：任意] 方向を指示してください。"));
    Script({{Act::click, {90, 0}}});
    CDArc turned;
    ASSERT_TRUE(m_doc.GetDrawData(arc, turned));
    EXPECT_NEAR(turned.StartAngle(), 0.0, 1e-6);
    EXPECT_NEAR(turned.SweepAngle(), 180.0, 1e-6);

    AddCircle(200, 0, 10);
    Script({{Act::click, {210, 0}}});
    EXPECT_EQ(Prompt(), Text(u"[伸縮：任意] 線または円弧データを選択してください。"));
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_EQ(Tool()->GetEditStep(), 0);
    Script({{Act::rightClick, {0, 0}}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
}

// An arrow head is two strokes of 10 device pixels at +30 and -30 degrees
// off the element: opening along it at a start, against it at an end.
TEST_F(ElasticEditTest, PreviewArrowHeadsAreTenPixelsAtThirtyDegrees)
{
    Run(kStretchFreeCommand);
    for (double angle : {0.0, 45.0, 200.0}) {
        for (BOOL atStart : {TRUE, FALSE}) {
            SCOPED_TRACE(testing::Message() << angle << (atStart ? " start" : " end"));
            const std::unique_ptr<CDC> dc = PreparedRecorder();
            const CDPoint tip(100, 100);
            Tool()->DrawArrowMark(m_view, dc.get(), tip, angle, atStart);
            CPoint tipPixel = Tool()->RealSizeToScaleSize(tip);
            dc->LPtoDP(&tipPixel);
            std::vector<double> turns;
            for (const DcRecord& record : dc->GetRecorder()->GetRecords()) {
                if (record.points.size() < 2) {
                    continue;
                }
                CPoint from = record.points.front();
                CPoint to = record.points.back();
                dc->LPtoDP(&from);
                dc->LPtoDP(&to);
                // Drawn lines run normalised: the tip is either end.
                ASSERT_TRUE(from == tipPixel || to == tipPixel);
                const CPoint tail = from == tipPixel ? to : from;
                const double dx = tail.x - tipPixel.x;
                const double dy = tipPixel.y - tail.y;
                EXPECT_NEAR(std::hypot(dx, dy), 10.0, 1.0);
                const double opening = atStart ? angle : angle + 180.0;
                double turn = std::atan2(dy, dx) * 180.0 / std::numbers::pi - opening;
                turn = std::remainder(turn, 360.0);
                turns.push_back(turn);
            }
            ASSERT_EQ(turns.size(), 2u);
            std::sort(turns.begin(), turns.end());
            EXPECT_NEAR(turns[0], -30.0, 6.0);
            EXPECT_NEAR(turns[1], 30.0, 6.0);
        }
    }
}

}  // namespace edittest
