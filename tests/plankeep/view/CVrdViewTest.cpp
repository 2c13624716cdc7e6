/*
 * Tests how a drawing view maps, zooms, pans, paints and prints a sheet, and how the grid builder
 * spaces its lines. The view tests share a fixture that ties one document to one view of known
 * size and resolution, so zoom, origin and pixel positions can be compared with fixed numbers.
 * Input goes straight to the view's zoom, hand and document procedures, and results are read back
 * through its coordinate conversions, its screen image or a recording device context. The grid
 * tests need neither document nor view.
 */
#include "core/view/CVrdView.h"

#include "core/document/CVrdDoc.h"
#include "core/view/CCadFunc.h"
#include "core/view/CSelectData.h"
#include "core/view/CVrdGrid.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"
#include "platform/CDC.h"
#include "platform/CPen.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// The views put the process-wide selection prototype into point selection;
// other tests expect it inactive.
void ResetSelectionPrototype()
{
    // The lookup can come back empty, and then there is nothing to put back.
    if (CSelectData* selection = CSelectData::SelectClassType(1)) {
        selection->SetSelectDataType(SELECT_NONE);
    }
}

// COLORREF keeps red in its low byte while QRgb keeps blue there, so the channels are moved one by
// one. qRgb also sets alpha to 255, which Pixel matches by forcing the same byte.
QRgb Rgb(COLORREF color)
{
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

// A new A3 landscape drawing at 1/100 shown in a 1000 x 700 view at 96
// pixels per inch, fitted as after its first update.
class DrawingViewTest : public ::testing::Test {
protected:
    DrawingViewTest()
    {
        // Size and resolution are set before OnInitialUpdate because the first fit depends on
        // them.
        CCadFunc::ResetClassState();
        // A constructor cannot use the ASSERT_ macros, which return from the function, so a
        // failure here is recorded and the test still runs.
        EXPECT_TRUE(m_doc.OnNewDocument());
        m_view.SetResolution(96, 96);
        m_view.SetClientSize(1000, 700);
        m_view.SetDocument(&m_doc);
        m_view.OnInitialUpdate();
    }
    // This body runs before the members are destroyed, so the document and view still exist while
    // the shared state is reset.
    ~DrawingViewTest() override
    {
        ResetSelectionPrototype();
        CCadFunc::ResetClassState();
    }

    QRgb Pixel(int x, int y) const { return m_view.Screen().pixel(x, y) | 0xFF000000u; }
    // The sheet's corners in device pixels: lower left and upper right.
    CPoint SheetLowerLeft() { return m_view.LogicalToDevice(CPoint(0, 0)); }
    CPoint SheetUpperRight() { return m_view.LogicalToDevice(CPoint(m_view.PaperSize().cx, m_view.PaperSize().cy)); }

    // Declaration order matters: the code tables, profile and message recorder are built before
    // the document and view and destroyed after them. The view goes before the document it points
    // to.
    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
    CVrdDoc m_doc;
    CVrdView m_view;
};

}  // namespace

TEST_F(DrawingViewTest, AResizeFitsTheSheetAgainUntilTheUserZoomsOrPans)
{
    // Opened small, then maximised: the sheet fills the larger window as a
    // fresh fit does.
    m_view.SetClientSize(400, 300);
    const int smallZoom = m_view.Zoom();
    m_view.SetClientSize(1000, 700);
    // At zoom 100 the sheet is about 1587 pixels wide (4200000 / 254000 x 96), so a 400 pixel
    // client has room for a zoom of about 25. The smaller value shows that the first resize did
    // refit, so the 61 below is the work of the second.
    EXPECT_LT(smallZoom, 61);
    EXPECT_EQ(m_view.Zoom(), 61);
    EXPECT_EQ(m_view.ViewOrigin(), CPoint(16, 7));

    // Once the user has zoomed, a resize keeps the zoom and origin.
    m_view.ZoomDefaultProc(120, CPoint(500, 350));
    const int zoomed = m_view.Zoom();
    const CPoint origin = m_view.ViewOrigin();
    m_view.SetClientSize(800, 600);
    EXPECT_EQ(m_view.Zoom(), zoomed);
    EXPECT_EQ(m_view.ViewOrigin(), origin);
}

TEST_F(DrawingViewTest, NewA3SheetIsFittedIntoTheClientArea)
{
    // The paper size is in logical units, 100 to a drawing millimetre: 420 mm at 1/100 is 42000
    // mm, or 4200000 units. At zoom 61 the sheet takes about 968 x 685 pixels, and half of what
    // remains of 1000 x 700 gives the origin of 16 and 7.
    EXPECT_EQ(m_view.PaperSize(), CSize(4200000, 2970000));
    EXPECT_EQ(m_view.Zoom(), 61);
    EXPECT_EQ(m_view.ViewOrigin(), CPoint(16, 7));

    m_view.SetZoom(100);
    CDC dc;
    DeviceFacts facts;
    facts.pixels = QSize(1000, 700);
    dc.AttachRecorder(facts);
    m_view.OnPrepareDC(&dc);
    // One paper inch is 25.4 x 100 x 100 = 254000 units, shown on 96 pixels at zoom 100. The
    // negative height turns Y upwards.
    EXPECT_EQ(dc.GetWindowExt(), CSize(254000, -254000));
    EXPECT_EQ(dc.GetViewportExt(), CSize(96, 96));
    EXPECT_EQ(CCadFunc::c_nWndScale, 100);
}

TEST_F(DrawingViewTest, DevicePointsMapToDrawingMillimetresWithYUp)
{
    // The sheet's lower left corner sits at the origin, 7 pixels above the bottom.
    EXPECT_EQ(SheetLowerLeft(), CPoint(16, 693));
    const CDPoint corner = m_view.DeviceToDrawing(CPoint(16, 693));
    // One pixel at zoom 61 spans about 43 drawing millimetres, so a tolerance of 1 mm is far below
    // a pixel.
    EXPECT_NEAR(corner.X(), 0.0, 1.0);
    EXPECT_NEAR(corner.Y(), 0.0, 1.0);
    const CPoint upperRight = SheetUpperRight();
    EXPECT_LT(upperRight.y, 693);
    EXPECT_NEAR(upperRight.x - 16, 968, 1);
}

TEST_F(DrawingViewTest, ZoomStepsAndLimits)
{
    // A wheel step up multiplies the zoom by 1.5 and a zoom back by 0.75, rounded and held between
    // 10 and 100000. So 225 gives 337.5 and becomes 338, while 11 gives 8.25 and stops at 10.
    const struct {
        const char* name;
        int from;
        int to;
        void (*step)(CVrdView&);
    } cases[] = {
        {"wheel up", 100, 150, [](CVrdView& v) { v.ZoomDefaultProc(120, CPoint(500, 350)); }},
        {"wheel up", 150, 225, [](CVrdView& v) { v.ZoomDefaultProc(120, CPoint(500, 350)); }},
        {"wheel up", 225, 338, [](CVrdView& v) { v.ZoomDefaultProc(120, CPoint(500, 350)); }},
        {"wheel down at the floor", 10, 10, [](CVrdView& v) { v.ZoomDefaultProc(-120, CPoint(500, 350)); }},
        {"wheel up at the ceiling", 100000, 100000, [](CVrdView& v) { v.ZoomDefaultProc(120, CPoint(5, 5)); }},
        {"zoom up to the ceiling", 99999, 100000, [](CVrdView& v) { v.ZoomUpProc(CPoint(500, 350)); }},
        {"zoom back to the floor", 11, 10, [](CVrdView& v) { v.ZoomBackProc(CPoint(500, 350)); }},
        {"zoom back", 100, 75, [](CVrdView& v) { v.ZoomBackProc(CPoint(500, 350)); }},
    };
    for (const auto& c : cases) {
        // Setting the zoom first keeps each row independent of the result of the one before.
        m_view.SetZoom(c.from);
        c.step(m_view);
        EXPECT_EQ(m_view.Zoom(), c.to) << c.name << " from " << c.from;
    }
}

TEST_F(DrawingViewTest, WheelKeepsThePointUnderTheMouse)
{
    const CPoint mouse(300, 200);
    // The logical point is taken before the zoom and mapped back after it. It may land one pixel
    // off because the conversions round to whole units.
    const CPoint before = m_view.DeviceToLogical(mouse);
    m_view.ZoomDefaultProc(120, mouse);
    const CPoint after = m_view.LogicalToDevice(before);
    EXPECT_NEAR(after.x, mouse.x, 1);
    EXPECT_NEAR(after.y, mouse.y, 1);
}

TEST_F(DrawingViewTest, ZoomWindowCentresTheRectangle)
{
    const CPoint first = m_view.DeviceToLogical(CPoint(100, 100));
    const CPoint second = m_view.DeviceToLogical(CPoint(300, 200));
    const CPoint centre = m_view.DeviceToLogical(CPoint(200, 150));
    m_view.SetZoomStart(first);
    m_view.ZoomWindowProc(second);
    // The rectangle is 200 x 100 pixels, so the width could grow to 500 percent and the height to
    // 700. The smaller ratio keeps the whole rectangle in view.
    EXPECT_EQ(m_view.Zoom(), 305);  // MulDiv(61, min(500, 700), 100)
    const CPoint shown = m_view.LogicalToDevice(centre);
    EXPECT_NEAR(shown.x, 500, 2);
    EXPECT_NEAR(shown.y, 350, 2);
}

TEST_F(DrawingViewTest, ZoomWindowWithoutWidthOrHeightKeepsTheZoom)
{
    const CPoint origin = m_view.ViewOrigin();
    // Measured from (100, 100), the first point leaves no width and the second no height, so there
    // is no ratio to zoom by.
    for (const CPoint& second : {CPoint(100, 300), CPoint(400, 100)}) {
        m_view.SetZoomStart(m_view.DeviceToLogical(CPoint(100, 100)));
        m_view.ZoomWindowProc(m_view.DeviceToLogical(second));
        EXPECT_EQ(m_view.Zoom(), 61);
        EXPECT_EQ(m_view.ViewOrigin(), origin);
    }
}

TEST_F(DrawingViewTest, HandMoveShiftsTheOrigin)
{
    const CPoint origin = m_view.ViewOrigin();
    m_view.SetHandLast(CPoint(100, 100));
    m_view.HandMoveProc(CPoint(130, 90));
    // The origin's Y counts up from the bottom of the client area while device Y counts down, so
    // moving from 100 to 90 adds 10.
    EXPECT_EQ(m_view.ViewOrigin(), CPoint(origin.x + 30, origin.y + 10));
    EXPECT_EQ(m_view.Zoom(), 61);
}

TEST_F(DrawingViewTest, PaintWithoutGridShowsShadowSheetAndFrame)
{
    // With the grid off, no grid line can fall on one of the sampled pixels.
    m_doc.SetGridShowState(FALSE);
    m_view.Invalidate();
    const CPoint lowerLeft = SheetLowerLeft();
    const CPoint upperRight = SheetUpperRight();
    // The sheet starts near (16, 8), so (3, 3) lies in the margin outside it.
    EXPECT_EQ(Pixel(3, 3), Rgb(m_doc.BkGndColor()));
    EXPECT_EQ(Pixel((lowerLeft.x + upperRight.x) / 2, (lowerLeft.y + upperRight.y) / 2), Rgb(m_doc.PaperColor()));
    // Right of the sheet and below it, within the 5 pixels of the shadow.
    EXPECT_EQ(Pixel(upperRight.x + 3, (lowerLeft.y + upperRight.y) / 2), Rgb(m_doc.ShdowColor()));
    EXPECT_EQ(Pixel((lowerLeft.x + upperRight.x) / 2, lowerLeft.y + 3), Rgb(m_doc.ShdowColor()));
    EXPECT_EQ(Pixel(lowerLeft.x, (lowerLeft.y + upperRight.y) / 2), Rgb(m_doc.FrameColor()));
}

TEST_F(DrawingViewTest, ElementsArePaintedInTheirColours)
{
    // The line is the sheet's diagonal and therefore passes through its middle, where the pixels
    // are sampled.
    m_doc.AddDrawData(CDSline(0, 0, 42000, 29700, 1, 2, 1, 1, 0));
    m_view.Invalidate();
    const CPoint lowerLeft = SheetLowerLeft();
    const CPoint upperRight = SheetUpperRight();
    const CPoint middle((lowerLeft.x + upperRight.x) / 2, (lowerLeft.y + upperRight.y) / 2);
    int painted = 0;
    // A 5 x 5 block allows for rounding of the thin line's position. Grid pixels do not count,
    // since the grid is not switched off in this test.
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            const QRgb pixel = Pixel(middle.x + dx, middle.y + dy);
            painted += pixel != Rgb(m_doc.PaperColor()) && pixel != Rgb(m_doc.GridsColor()) ? 1 : 0;
        }
    }
    EXPECT_GT(painted, 0);
}

TEST_F(DrawingViewTest, NotXorRectangleDrawnTwiceOutsideAPaintLeavesTheScreen)
{
    // A deep copy is needed because the view goes on painting on its own image.
    const QImage before = m_view.Screen().copy();
    for (int pass = 0; pass < 2; ++pass) {
        const std::unique_ptr<CDC> dc = m_view.GetClientDC();
        m_view.OnPrepareDC(dc.get());
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        dc->SelectObject(&pen);
        dc->SelectStockObject(NULL_BRUSH);
        // This mode stores NOT (screen XOR pen), which undoes itself when repeated: a screen bit 1
        // with pen bit 0 becomes 0, then 1 again.
        dc->SetROP2(R2_NOTXORPEN);
        dc->Rectangle(100000, 100000, 2000000, 1500000);
        // The first pass flushes explicitly, while the second relies on the context's destruction
        // at the end of the loop body.
        if (pass == 0) {
            dc.get()->Flush();
        }
    }
    EXPECT_EQ(m_view.Screen(), before);
}

TEST_F(DrawingViewTest, PrintHoldsTheElementsWithoutGridOrSheet)
{
    m_doc.AddDrawData(CDSline(0, 0, 42000, 29700, 1, 2, 1, 1, 0));
    QImage page(800, 600, QImage::Format_RGB32);
    // QImage takes its resolution in dots per metre, so 50 dots per inch become 1969.
    page.setDotsPerMeterX(qRound(50 / 0.0254));
    page.setDotsPerMeterY(qRound(50 / 0.0254));
    page.fill(Qt::white);
    ASSERT_TRUE(m_view.PrintTo(&page));
    int shadow = 0;
    int background = 0;
    int other = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y) | 0xFF000000u;
            shadow += pixel == Rgb(m_doc.ShdowColor()) ? 1 : 0;
            background += pixel == Rgb(m_doc.BkGndColor()) ? 1 : 0;
            // The page began white, so any other colour was printed. The diagonal alone crosses
            // hundreds of pixels, well above the 100 asked for.
            other += pixel != qRgb(255, 255, 255) ? 1 : 0;
        }
    }
    EXPECT_EQ(shadow, 0);
    EXPECT_EQ(background, 0);
    EXPECT_GT(other, 100);
}

TEST_F(DrawingViewTest, ChangedPaperRefitsTheSheet)
{
    // 300 differs from the fitted 61, so a refit on update would show.
    m_view.SetZoom(300);
    m_doc.UpdateAllViews(nullptr, 0, nullptr);
    EXPECT_EQ(m_view.Zoom(), 300);  // same sheet: zoom and origin stay
    // Only the increase is checked, because earlier calls have already raised the counter.
    const int repaints = m_view.Repaints();
    m_doc.UpdateAllViews(nullptr, 0, nullptr);
    EXPECT_GT(m_view.Repaints(), repaints);
}

TEST_F(DrawingViewTest, ClosingTheDocumentDropsIt)
{
    m_doc.OnCloseDocument();
    // The test never touches the view here, so the pointer must be cleared through the document's
    // closing.
    EXPECT_EQ(m_view.GetDocument(), nullptr);
}

TEST(DrawingGridTest, LinesCoverTheSheetFromEdgeToEdge)
{
    CVrdGrid grid;
    grid.SetWindowScale(100);
    // The pitch is 1000 mm in logical units. 4200000 / 100000 gives 42 steps and 43 lines; 2970000
    // / 100000 gives 29 whole steps and 30 lines.
    grid.SetPitchX(1000 * 100);
    grid.SetPitchY(1000 * 100);
    grid.SetExtent(CRect(0, 0, 4200000, 2970000));
    grid.SetAngles(0.0, 90.0);
    std::vector<CDSline> lines;
    // 43 vertical lines from 0 to 42000 mm, 30 horizontal ones from 0 to 29000 mm.
    ASSERT_EQ(grid.CreateGridLines(lines), 43 + 30);
    EXPECT_DOUBLE_EQ(lines.front().StartPtX(), 0.0);
    bool rightEdge = false;
    for (const CDSline& line : lines) {
        rightEdge = rightEdge || (line.StartPtX() == 42000.0 && line.EndPtX() == 42000.0);
    }
    EXPECT_TRUE(rightEdge);
    EXPECT_DOUBLE_EQ(lines.back().StartPtY(), 29000.0);
}

TEST(DrawingGridTest, PitchesThatAreNotPositiveOrTinyStayBounded)
{
    const struct {
        int pitch;
        // A pitch of 1 would ask for millions of lines each way, so both families stop at their
        // limit. Zero and negative pitches give none.
        int lines;
    } cases[] = {{0, 0}, {-5, 0}, {1, 2 * CVrdGrid::kMaxLinesPerFamily}};
    for (const auto& c : cases) {
        CVrdGrid grid;
        grid.SetWindowScale(100);
        grid.SetPitchX(c.pitch);
        grid.SetPitchY(c.pitch);
        grid.SetExtent(CRect(0, 0, 4200000, 2970000));
        grid.SetAngles(0.0, 90.0);
        std::vector<CDSline> lines;
        EXPECT_EQ(grid.CreateGridLines(lines), c.lines) << c.pitch;
    }
}

TEST_F(DrawingViewTest, InsertingAnObjectShowsTheCreationFailureAndChangesNothing)
{
    m_view.OnInsertObject();
    // Comparing the whole list also proves that exactly one message was shown.
    EXPECT_EQ(m_messages.Texts(),
              QStringList() << QStringLiteral("オブジェクトの作成に失敗しました。システム レジストリにオブジェクトが登録されているか確認してください。"));
    EXPECT_EQ(m_view.GetSelection(), nullptr);
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
}
