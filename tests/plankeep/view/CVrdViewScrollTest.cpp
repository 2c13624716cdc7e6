#include "core/view/CVrdView.h"

#include "core/document/CVrdDoc.h"
#include "core/view/CCadFunc.h"
#include "core/view/CSelectData.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CJChar.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <QImage>

#include <random>
#include <utility>
#include <string>

// A pan shifts the kept screen image and paints only the strips it
// uncovers, each pixel for pixel as a whole repaint paints it, at the fit
// and zoomed in, in every direction; a kept image that no longer showed the
// view is painted whole.

namespace {

class ViewScrollTest : public ::testing::Test {
protected:
    ViewScrollTest()
    {
        CCadFunc::ResetClassState();
        CDrawCode& codes = *CDrawCode::c_pCode;
        codes.InitializeColorTable();
        codes.InitializePnTypTable();
        codes.InitializePnWdtTable();
        codes.InitializeFontsTable();
        CUIntArray charsets;
        charsets.Add(128);
        codes.AddFontsData(CDrawFont(QStringLiteral("ＭＳ ゴシック"), charsets, 128));
        EXPECT_TRUE(m_doc.OnNewDocument());
        m_doc.SetGridShowState(TRUE);
        std::mt19937 random(11);
        std::uniform_real_distribution<double> x(0.0, 42000.0);
        std::uniform_real_distribution<double> y(0.0, 29700.0);
        std::uniform_real_distribution<double> size(20.0, 3000.0);
        for (int i = 0; i < 3000; ++i) {
            const CDPoint at(x(random), y(random));
            const UINT color = 1 + random() % 8;
            switch (i % 4) {
            case 0: m_doc.AddDrawData(CDCircle(at, size(random) / 4.0, 1, color, 1, 1, 0)); break;
            case 1: m_doc.AddDrawData(CDArc(at, size(random) / 4.0, 0, 20.0, 250.0, 1, color, 1, 1, 0)); break;
            case 2:
                m_doc.AddDrawData(CJChar(QStringLiteral("道路 No.3"), at, 300.0, 300.0, 0.0, 1.0, 15.0, 0.0, 1, 0,
                                         FALSE, FALSE, FALSE, 1, color, 1, 0, 128, FALSE));
                break;
            default:
                m_doc.AddDrawData(CDSline(at.X(), at.Y(), at.X() + size(random), at.Y() + size(random) / 3.0, 1,
                                          color, 1, 1, 0));
                break;
            }
        }
        m_view.SetResolution(96, 96);
        m_view.SetClientSize(640, 480);
        m_view.SetDocument(&m_doc);
        m_view.OnInitialUpdate();
    }
    ~ViewScrollTest() override
    {
        if (CSelectData* selection = CSelectData::SelectClassType(1)) {
            selection->SetSelectDataType(SELECT_NONE);
        }
        CCadFunc::ResetClassState();
    }
    // After a pan by (dx, dy): the pixels kept are those of the image
    // before, moved, and the strips uncovered those of a whole repaint at
    // the new place. (Two whole repaints at origins a few hundred pixels
    // apart may differ in single pixels of lines that reach past the
    // window, which Qt cuts at the window's edge before stepping through
    // them: the kept pixels are the ones the user saw.) Ends on a whole
    // repaint, the image the next pan starts from.
    void ExpectMovedAndStripsRepainted(const QImage& before, int dx, int dy, const std::string& step)
    {
        SCOPED_TRACE(step);
        const QImage panned = m_view.Screen().copy();
        const CDRect viewRect = m_doc.GetViewRect();
        m_view.Paint();
        const QImage& whole = m_view.Screen();
        int keptWrong = 0;
        int stripWrong = 0;
        for (int y = 0; y < panned.height(); ++y) {
            for (int x = 0; x < panned.width(); ++x) {
                const int fromX = x - dx;
                const int fromY = y - dy;
                if (fromX >= 0 && fromX < panned.width() && fromY >= 0 && fromY < panned.height()) {
                    keptWrong += panned.pixel(x, y) != before.pixel(fromX, fromY) ? 1 : 0;
                } else {
                    stripWrong += panned.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(keptWrong, 0);
        EXPECT_EQ(stripWrong, 0);
        // The document's view rectangle is that of the whole window.
        EXPECT_EQ(m_doc.GetViewRect().Left(), viewRect.Left());
        EXPECT_EQ(m_doc.GetViewRect().Bottom(), viewRect.Bottom());
    }

    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
    CVrdDoc m_doc;
    CVrdView m_view;
};

}  // namespace

TEST_F(ViewScrollTest, PanKeepsTheImageMovedAndPaintsTheStripsAsAWholeRepaint)
{
    const std::pair<UINT, CPoint> keys[] = {{CVrdView::kKeyLeft, CPoint(100, 0)},
                                            {CVrdView::kKeyUp, CPoint(0, 100)},
                                            {CVrdView::kKeyRight, CPoint(-100, 0)},
                                            {CVrdView::kKeyDown, CPoint(0, -100)}};
    for (const int zoom : {0, 800}) {
        if (zoom != 0) {
            m_view.SetZoom(m_view.Zoom() * zoom / 100);
        }
        m_view.Paint();
        const std::string at = zoom == 0 ? "fit: " : "800 %: ";
        for (const auto& [key, move] : keys) {
            const QImage before = m_view.Screen().copy();
            const int repaints = m_view.Repaints();
            m_view.OnKeyDown(key, 1, 0);
            EXPECT_EQ(m_view.Repaints(), repaints + 1);
            ExpectMovedAndStripsRepainted(before, move.x, move.y, at + "key " + std::to_string(key));
        }
        // The hand: diagonally, by a few pixels and by most of the window.
        const CPoint moves[] = {CPoint(3, -2), CPoint(-250, 170), CPoint(600, 1), CPoint(-1, -470)};
        for (const CPoint& move : moves) {
            const QImage before = m_view.Screen().copy();
            m_view.SetHandLast(CPoint(320, 240));
            m_view.HandMoveProc(CPoint(320 + move.x, 240 + move.y));
            ExpectMovedAndStripsRepainted(before, move.x, move.y,
                                          at + "hand " + std::to_string(move.x) + "," + std::to_string(move.y));
        }
    }
}

TEST_F(ViewScrollTest, PanAfterTheViewMovedUnpaintedRepaintsWhole)
{
    // The origin moved without a paint: the kept image shows another place.
    m_view.SetViewOrigin(CPoint(m_view.ViewOrigin().x + 37, m_view.ViewOrigin().y));
    m_view.OnKeyDown(CVrdView::kKeyLeft, 1, 0);
    QImage panned = m_view.Screen().copy();
    m_view.Paint();
    EXPECT_TRUE(panned == m_view.Screen());
    // A pan of the whole window or more leaves nothing to keep.
    m_view.SetHandLast(CPoint(0, 0));
    m_view.HandMoveProc(CPoint(700, 0));
    panned = m_view.Screen().copy();
    m_view.Paint();
    EXPECT_TRUE(panned == m_view.Screen());
}
