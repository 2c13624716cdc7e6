// Painting on an image: raster operations, pens, brushes and objects.

#include "CDCTestSupport.h"

#include <gtest/gtest.h>

using cdctest::InkBox;
using cdctest::InkCount;
using cdctest::WhiteImage;

namespace {

// A busy background so that every raster operation changes something.
QImage PatternImage()
{
    QImage image(120, 100, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The masks wrap each channel into 0 to 255, so x = 40 gives red 280 & 0xFF = 24.
            // Neighbouring pixels differ, which makes a misplaced or missing pixel show up in a
            // comparison.
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 11) & 0xFF, ((x + y) * 5) & 0xFF));
        }
    }
    return image;
}

}  // namespace

// Not-xor is its own inverse: a green of 200 under a pen value of 0 becomes 55, and the same
// operation turns 55 back into 200. This holds only if both passes touch exactly the same pixels
// with full, unblended colour.
TEST(CDCRaster, DrawingTwiceInNotXorModeRestoresEveryPixel)
{
    const std::vector<std::pair<const char*, std::function<void(CDC&)>>> figures = {
        {"one-pixel line", [](CDC& dc) { dc.MoveTo(5, 5); dc.LineTo(110, 83); }},
        {"polyline", [](CDC& dc) {
             const CPoint points[] = {{3, 90}, {40, 10}, {70, 80}, {115, 4}};
             dc.Polyline(points, 4);
         }},
        {"polygon", [](CDC& dc) {
             const CPoint points[] = {{10, 10}, {100, 20}, {60, 90}, {20, 60}};
             dc.Polygon(points, 4);
         }},
        {"rectangle", [](CDC& dc) { dc.Rectangle(7, 9, 77, 66); }},
        {"ellipse", [](CDC& dc) { dc.Ellipse(20, 15, 101, 88); }},
    };
    for (const auto& [name, draw] : figures) {
        const QImage original = PatternImage();
        // QImage copies on write, so painting on this one leaves the original intact for the
        // comparisons.
        QImage image = original;
        CDC dc;
        dc.AttachImage(&image);
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        CBrush brush(RGB(0, 128, 255));
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        dc.SetROP2(R2_NOTXORPEN);
        draw(dc);
        dc.Flush();
        // Without this check a figure that paints nothing would pass the restore test below.
        EXPECT_NE(image, original) << name << " drew nothing";
        draw(dc);
        dc.Flush();
        EXPECT_EQ(image, original) << name;
    }
}

TEST(CDCRaster, TextIsDrawnNormallyInNotXorMode)
{
    // Qt needs a GUI application object before fonts can be used.
    cdctest::EnsureGuiApplication();
    QImage xorImage = WhiteImage(80, 40);
    QImage copyImage = WhiteImage(80, 40);
    for (QImage* image : {&xorImage, &copyImage}) {
        CDC dc;
        dc.AttachImage(image);
        CFont font;
        font.CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH,
                        QStringLiteral("ＭＳ ゴシック"));
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetROP2(image == &xorImage ? R2_NOTXORPEN : R2_COPYPEN);
        dc.TextOut(4, 4, QStringLiteral("AB"));
        // The second draw is the actual probe: if the text obeyed not-xor, it would cancel the
        // first and leave the image without ink.
        dc.TextOut(4, 4, QStringLiteral("AB"));
    }
    // Two blank images would also be equal, so the ink has to be counted before they are compared.
    EXPECT_GT(InkCount(xorImage), 50);
    EXPECT_EQ(xorImage, copyImage);
}

TEST(CDCRaster, RasterOperationsCombinePenAndScreen)
{
    struct Case {
        int rop;
        QRgb expected;   // pen red (255, 0, 0) over (10, 200, 30)
    };
    // Each channel is combined bit by bit. For not-xor, red is ~(255 ^ 10) = 10, green ~(0 ^ 200)
    // = 55 and blue ~(0 ^ 30) = 225; plain xor gives 245, 200 and 30. R2_NOT ignores the pen and
    // inverts the screen, R2_NOP leaves it alone.
    const Case cases[] = {
        {R2_COPYPEN, qRgb(255, 0, 0)},
        {R2_NOTXORPEN, qRgb(10, 55, 225)},
        {R2_XORPEN, qRgb(245, 200, 30)},
        {R2_NOTCOPYPEN, qRgb(0, 255, 255)},
        {R2_NOT, qRgb(245, 55, 225)},
        {R2_NOP, qRgb(10, 200, 30)},
    };
    for (const Case& c : cases) {
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(qRgb(10, 200, 30));
        CDC dc;
        dc.AttachImage(&image);
        CPen pen(PS_SOLID, 0, RGB(255, 0, 0));
        dc.SelectObject(&pen);
        dc.SetROP2(c.rop);
        dc.MoveTo(1, 5);
        dc.LineTo(8, 5);
        // The context is still attached when the pixel is read, so the drawing has to be flushed
        // first.
        dc.Flush();
        EXPECT_EQ(image.pixel(4, 5), c.expected) << "rop " << c.rop;
    }
}

TEST(CDCRaster, OnePixelLineLeavesOutItsLastPixel)
{
    QImage image = WhiteImage(20, 10);
    CDC dc;
    dc.AttachImage(&image);
    dc.MoveTo(2, 3);
    dc.LineTo(10, 3);
    dc.Flush();
    // The line covers x = 2 to 9, eight pixels; the end point 10 stays white, so that a line
    // continued from there does not paint the joint twice.
    EXPECT_EQ(InkBox(image), QRect(2, 3, 8, 1));
}

TEST(CDCRaster, GeometricPenWidthFollowsTheMappingWithRoundEnds)
{
    QImage image = WhiteImage(100, 60);
    CDC dc;
    dc.AttachImage(&image);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(10, 10);
    LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
    CPen pen;
    // No end style is given, and PS_ENDCAP_ROUND is zero, so round ends are the default.
    ASSERT_TRUE(pen.CreatePen(PS_GEOMETRIC | PS_SOLID, 100, &brush));
    dc.SelectObject(&pen);
    dc.MoveTo(200, 300);
    dc.LineTo(800, 300);
    dc.Flush();
    const QRect box = InkBox(image);
    // 100 logical units are 10 pixels; round ends reach 5 pixels past each end.
    EXPECT_NEAR(box.height(), 10, 1);
    // The line runs from pixel 20 to pixel 80, and half the pen width of 10 is added at each end.
    // The tolerance of 1 leaves room for rounding at the edge.
    EXPECT_NEAR(box.left(), 15, 1);
    EXPECT_NEAR(box.right(), 85, 1);
    // A round end leaves the corner pixels of its square white.
    EXPECT_EQ(image.pixel(box.left(), box.top()), qRgb(255, 255, 255));
}

TEST(CDCRaster, UserDashesAreLogicalLengths)
{
    QImage image = WhiteImage(200, 20);
    CDC dc;
    dc.AttachImage(&image);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(10, 10);
    dc.SetViewportExt(1, 1);
    LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
    const DWORD dashes[] = {300, 100};   // 30 pixels on, 10 off
    CPen pen;
    // The pen is 20 logical units, or 2 pixels, wide; flat ends keep each dash at 30 pixels, where
    // round ones would lengthen it into the gaps.
    ASSERT_TRUE(pen.CreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 20, &brush, 2, dashes));
    dc.SelectObject(&pen);
    dc.MoveTo(0, 100);
    dc.LineTo(2000, 100);
    dc.Flush();
    // The pattern repeats every 40 pixels: ink from 0 and 40, gaps from 30 and 70. The samples lie
    // well inside these runs, away from their edges.
    EXPECT_NE(image.pixel(15, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(35, 10), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(55, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(75, 10), qRgb(255, 255, 255));
}

TEST(CDCRaster, BadExtendedPensAreRefused)
{
    LOGBRUSH solid{BS_SOLID, RGB(0, 0, 0), 0};
    const DWORD zeros[] = {0, 0};
    const DWORD one[] = {5};
    CPen wideCosmetic, noDashes, zeroDashes, tooMany, good;
    // A cosmetic pen may only be one unit wide.
    EXPECT_FALSE(wideCosmetic.CreatePen(PS_COSMETIC | PS_SOLID, 3, &solid));
    EXPECT_FALSE(noDashes.CreatePen(PS_GEOMETRIC | PS_USERSTYLE, 3, &solid, 0, nullptr));
    EXPECT_FALSE(zeroDashes.CreatePen(PS_GEOMETRIC | PS_USERSTYLE, 3, &solid, 2, zeros));
    // A user style holds at most 16 entries. The count alone must cause the refusal, since the
    // array passed has just one entry.
    EXPECT_FALSE(tooMany.CreatePen(PS_GEOMETRIC | PS_USERSTYLE, 3, &solid, 17, one));
    EXPECT_TRUE(good.CreatePen(PS_GEOMETRIC | PS_USERSTYLE, 3, &solid, 1, one));
    EXPECT_EQ(noDashes.GetSafeHandle(), nullptr);
}

TEST(CDCRaster, SelectObjectReturnsWhatItReplaces)
{
    CDC dc;
    dc.AttachRecorder();
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* original = dc.SelectObject(&red);
    // A context has a pen from the start, so there is always something to hand back and select
    // again later.
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(dc.SelectObject(&blue), &red);
    EXPECT_EQ(dc.SelectObject(original), &blue);
    CPen empty;
    // A pen that was never created cannot be selected: the call returns null and the pen selected
    // before stays current.
    EXPECT_EQ(dc.SelectObject(&empty), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), original);
    EXPECT_EQ(dc.SelectStockObject(NULL_BRUSH) != nullptr, true);
    EXPECT_EQ(dc.GetState().brush.lbStyle, BS_NULL);
}

TEST(CDCRaster, PenColourAndWidthCanBeReadBack)
{
    LOGBRUSH brush{BS_SOLID, RGB(1, 2, 3), 0};
    const DWORD dashes[] = {300, 100};
    CPen simple(PS_DASH, 0, RGB(10, 20, 30));
    CPen geometric;
    geometric.CreatePen(PS_GEOMETRIC | PS_USERSTYLE, 25, &brush, 2, dashes);
    LOGPEN logPen;
    ASSERT_TRUE(simple.GetLogPen(&logPen));
    EXPECT_EQ(logPen.lopnColor, RGB(10, 20, 30));
    EXPECT_EQ(logPen.lopnStyle, PS_DASH);
    ASSERT_TRUE(geometric.GetLogPen(&logPen));
    // An extended pen takes its colour from the LOGBRUSH, and its width comes back in the x member
    // alone.
    EXPECT_EQ(logPen.lopnColor, RGB(1, 2, 3));
    EXPECT_EQ(logPen.lopnWidth.x, 25);
    CPen empty;
    EXPECT_FALSE(empty.GetLogPen(&logPen));
}

TEST(CDCRaster, DeletingASelectedPenLeavesTheContextDrawing)
{
    QImage image = WhiteImage(20, 20);
    CDC dc;
    dc.AttachImage(&image);
    {
        CPen pen(PS_SOLID, 0, RGB(255, 0, 0));
        dc.SelectObject(&pen);
    }
    // The CPen has been destroyed while still selected, so this line comes out red only if the
    // context does not depend on that object.
    dc.MoveTo(0, 5);
    dc.LineTo(10, 5);
    dc.Flush();
    EXPECT_EQ(image.pixel(3, 5), qRgb(255, 0, 0));
}

TEST(CDCRaster, NullBrushDrawsOnlyTheOutlineAndNullPenOnlyTheFill)
{
    QImage outlineOnly = WhiteImage(40, 40);
    QImage fillOnly = WhiteImage(40, 40);
    {
        CDC dc;
        dc.AttachImage(&outlineOnly);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(5, 5, 35, 35);
    }
    {
        CDC dc;
        dc.AttachImage(&fillOnly);
        dc.SelectStockObject(NULL_PEN);
        dc.SelectStockObject(BLACK_BRUSH);
        dc.Rectangle(5, 5, 35, 35);
    }
    // Right and bottom edges are exclusive, so the box is 30 by 30 pixels. Its one-pixel outline
    // has 4 * 29 = 116 of them, each corner counted once. Both contexts have ended by now, so no
    // Flush is needed before reading.
    EXPECT_EQ(InkCount(outlineOnly), 4 * 29);
    EXPECT_EQ(InkBox(outlineOnly), QRect(5, 5, 30, 30));
    EXPECT_EQ(InkCount(fillOnly), 30 * 30);
}

TEST(CDCRaster, HatchedBrushFollowsTheBrushOrigin)
{
    QImage first = WhiteImage(32, 32);
    QImage shifted = WhiteImage(32, 32);
    for (QImage* image : {&first, &shifted}) {
        CDC dc;
        dc.AttachImage(image);
        dc.SetBkMode(TRANSPARENT);
        CBrush hatch;
        hatch.CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 0));
        dc.SetBrushOrg(0, image == &first ? 0 : 3);
        const CRect all(0, 0, 32, 32);
        dc.FillRect(&all, &hatch);
    }
    EXPECT_GT(InkCount(first), 0);
    // Less than half the area inked shows separate lines rather than a solid fill; the transparent
    // mode keeps the gaps white.
    EXPECT_LT(InkCount(first), 32 * 32 / 2);
    EXPECT_NE(first, shifted);
    // Moving the origin down by 3 moves the pattern with it, so rows 0 to 28 of the first image
    // match rows 3 to 31 of the other.
    EXPECT_EQ(first.copy(0, 0, 32, 29), shifted.copy(0, 3, 32, 29));
}

TEST(CDCRaster, DeviceFactsDescribeTheSurface)
{
    QImage image = WhiteImage(300, 200);
    image.setDotsPerMeterX(11811);   // 300 dpi
    image.setDotsPerMeterY(11811);
    CDC dc;
    dc.AttachImage(&image);
    // 11811 dots per metre * 0.0254 = 299.9994, which has to be rounded to 300, not cut to 299.
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 300);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 200);
    // The width in millimetres: 300 pixels at 300 dpi are one inch, 25.4 mm, reported as 25.
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 25);
    EXPECT_FALSE(dc.IsPrinting());
    CDC printer;
    printer.AttachPaintDevice(&image, TRUE);
    EXPECT_TRUE(printer.IsPrinting());
    EXPECT_EQ(printer.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
}

TEST(CDCRaster, PolygonFillFollowsTheFillMode)
{
    // A pentagram: its middle is filled only under winding filling.
    const CPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    for (int mode : {ALTERNATE, WINDING}) {
        QImage image = WhiteImage(100, 100);
        CDC dc;
        dc.AttachImage(&image);
        dc.SelectStockObject(NULL_PEN);
        dc.SelectStockObject(BLACK_BRUSH);
        dc.SetPolyFillMode(mode);
        dc.Polygon(star, 5);
        dc.Flush();
        EXPECT_EQ(image.pixel(50, 10), qRgb(0, 0, 0)) << mode;
        // The outline goes round the middle twice. Winding fills any count other than zero,
        // alternate only odd counts, so the middle stays white there, while the tip at (50, 10) is
        // enclosed once and filled in both modes.
        EXPECT_EQ(image.pixel(50, 50), mode == WINDING ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << mode;
    }
}
