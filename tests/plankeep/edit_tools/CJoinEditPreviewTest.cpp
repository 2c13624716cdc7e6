// The side mark and the extension lines of the corner tools on the screen
// and on a recording context.
#include "core/dialogs/COneElement.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/edit_tools/CJoinEdit.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

#include <cmath>

namespace edittest {

namespace {

constexpr UINT kCornerRoundCommand = 42085;
constexpr UINT kCornerChamferLineCommand = 42086;

class JoinPreviewTest : public EditToolTest {
protected:
    CJoinEdit* Tool() const { return dynamic_cast<CJoinEdit*>(m_view->CurrentTool()); }
    void ZoomTo(int zoom)
    {
        m_view->SetZoom(zoom);
        m_view->Invalidate();
    }
    // Draws the side mark of two lines once, on the screen.
    void DrawMark(const CDSline& line1, const CDSline& line2, const CDPoint& mouse)
    {
        std::unique_ptr<CDC> dc = m_view->GetClientDC();
        m_view->OnPrepareDC(dc.get());
        Tool()->DrawJoinSide(m_view, dc.get(), line1, line2, mouse);
    }
    // The nearest and the farthest pixel that differ between two images,
    // as distances from a device point.
    static std::pair<double, double> ChangedReach(const QImage& a, const QImage& b, const CPoint& from)
    {
        double nearest = 1e9;
        double farthest = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    const double d = std::hypot(x - from.x, y - from.y);
                    nearest = std::min(nearest, d);
                    farthest = std::max(farthest, d);
                }
            }
        }
        return {nearest, farthest};
    }
    // The records of one repaint of the tool's figures.
    std::vector<DcRecord> RepaintRecords()
    {
        const std::unique_ptr<CDC> dc = PreparedRecorder();
        m_view->CurrentTool()->RedrawTmpData(m_view, dc.get());
        return dc->GetRecorder()->GetRecords();
    }

    ScriptedDialogAnswerer m_answers;
};

}  // namespace

// The mark is an arc 15 pixels from the corner at every zoom; drawn a
// second time it gives the screen back as it was.
TEST_F(JoinPreviewTest, SideMarkLiesFifteenPixelsFromTheCornerAndErasesItself)
{
    const CDSline horizontal(0, 4000, 8000, 4000, 1, 1, 1, 1, 0);
    const CDSline vertical(4000, 0, 4000, 8000, 1, 1, 1, 1, 0);
    m_doc.AddDrawData(horizontal);
    m_doc.AddDrawData(vertical);
    for (const int zoom : {100, 400}) {
        SCOPED_TRACE(zoom);
        ZoomTo(zoom);
        Run(kCornerRoundCommand);
        Script({{Act::click, {1000, 4000}}, {Act::click, {4000, 7000}}, {Act::move, {5000, 5000}}});
        ASSERT_EQ(Tool()->CurrentStep(), CJoinEdit::Step::side);
        const QImage marked = m_view->Screen().copy();
        DrawMark(horizontal, vertical, {5000, 5000});
        const QImage plain = m_view->Screen().copy();
        ASSERT_NE(plain, marked);
        const CPoint corner = ViewInputDriver(*m_view).DevicePoint({4000, 4000});
        const auto [nearest, farthest] = ChangedReach(plain, marked, corner);
        EXPECT_NEAR(farthest, 15.0, 1.5);
        EXPECT_GT(nearest, 12.0);
        DrawMark(horizontal, vertical, {5000, 5000});
        EXPECT_EQ(m_view->Screen(), marked);
        // The right button takes the second pick back.
        Script({{Act::rightClick, {5000, 5000}}});
        DeselectAll();
    }
}

// A repaint in the side step draws the mark where it was drawn last.
TEST_F(JoinPreviewTest, RepaintShowsTheMarkWhereItWasDrawnLast)
{
    AddLine({0, 0, 10, 10});
    AddLine({0, 10, 10, 0});
    ZoomTo(20000);
    Run(kCornerRoundCommand);
    Script({{Act::click, {2, 2}}, {Act::click, {2, 8}}});
    const QImage atPick = m_view->Screen().copy();
    Script({{Act::move, {8, 5}}, {Act::move, {5, 8}}});
    const QImage moved = m_view->Screen().copy();
    EXPECT_NE(moved, atPick);
    EXPECT_EQ(Tool()->DirectionPoint(), CDPoint(5, 8));
    m_view->Invalidate();
    EXPECT_EQ(m_view->Screen(), moved);
}

// Lines that meet at an end need no extension line: a repaint draws only
// the mark; an open corner gets one extension line to each line.
TEST_F(JoinPreviewTest, ExtensionLinesOnlyWhereTheLinesDoNotReachTheCorner)
{
    ZoomTo(20000);
    AddLine({0, 0, 10, 0});
    AddLine({10, 0, 10, 10});
    Run(kCornerChamferLineCommand);
    Script({{Act::click, {5, 0}}, {Act::click, {10, 5}}});
    ASSERT_EQ(Tool()->CurrentStep(), CJoinEdit::Step::segmentStart);
    std::vector<DcRecord> records = RepaintRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].rop2, R2_NOTXORPEN);
    EXPECT_EQ(records[0].pen.color, m_doc.RubberBandColor());

    Script({{Act::rightClick, {5, 5}}});
    DeselectAll();
    m_doc.EraseAllData();
    AddLine({0, 0, 8, 0});
    AddLine({10, 2, 10, 10});
    Run(kCornerChamferLineCommand);
    Script({{Act::click, {4, 0}}, {Act::click, {10, 6}}});
    ASSERT_EQ(Tool()->CurrentStep(), CJoinEdit::Step::segmentStart);
    records = RepaintRecords();
    ASSERT_EQ(records.size(), 3u);
    // From the corner (10, 0) to the nearer end of each line, 100 logical
    // units a millimetre, normalised from the left or lower end.
    EXPECT_EQ(records[0].points, (std::vector<CPoint>{CPoint(1000, 0), CPoint(1000, 200)}));
    EXPECT_EQ(records[1].points, (std::vector<CPoint>{CPoint(800, 0), CPoint(1000, 0)}));
    EXPECT_EQ(records[0].rop2, R2_COPYPEN);
    EXPECT_EQ(records[2].rop2, R2_NOTXORPEN);
}

}  // namespace edittest
