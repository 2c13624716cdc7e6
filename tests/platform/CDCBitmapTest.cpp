// Bitmap transfers: device-independent bitmaps, blending and block copies.

#include "CDCTestSupport.h"
#include "platform/DibDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using cdctest::WhiteImage;

namespace {

// An 8-bit bitmap of 4 x 2 pixels whose rows are, from the top of the
// picture: palette 0 1 2 3, then 3 2 1 0.
struct PaletteBitmap {
    // The header followed directly by the four palette entries, 40 + 16 bytes, as a BITMAPINFO
    // lies in memory.
    std::vector<BYTE> info;
    std::vector<BYTE> bits;
    explicit PaletteBitmap(bool topDown)
    {
        BITMAPINFOHEADER header;
        header.biWidth = 4;
        // The sign of the height gives the row order: negative means that the top row is stored
        // first.
        header.biHeight = topDown ? -2 : 2;
        header.biBitCount = 8;
        header.biClrUsed = 4;
        info.resize(sizeof header + 4 * sizeof(RGBQUAD));
        std::memcpy(info.data(), &header, sizeof header);
        // An RGBQUAD holds blue, green, red and a reserved byte, so the entries are red, green,
        // blue and yellow.
        const RGBQUAD palette[4] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {0, 255, 255, 0}};
        std::memcpy(info.data() + sizeof header, palette, sizeof palette);
        const BYTE top[4] = {0, 1, 2, 3};
        const BYTE bottom[4] = {3, 2, 1, 0};
        // Both variants describe the same picture; only the order of the rows in memory differs.
        // At 8 bits a row is exactly 4 bytes, so it needs no padding.
        bits.assign(topDown ? top : bottom, (topDown ? top : bottom) + 4);
        bits.insert(bits.end(), topDown ? bottom : top, (topDown ? bottom : top) + 4);
    }
    // Points into the info vector, so it is valid only while this object lives and the vector is
    // not resized.
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

// The palette's colours in index order, 0 to 3, as the target image reports them.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kYellow = qRgb(255, 255, 0);

}  // namespace

TEST(CDCBitmap, PaletteBitmapIsDrawnInItsPaletteColours)
{
    for (bool topDown : {false, true}) {
        const PaletteBitmap dib(topDown);
        // Ten times the bitmap in each direction, so each source pixel covers a 10 x 10 block. The
        // checks below read the blocks near their centres, away from the edges.
        QImage image = WhiteImage(40, 20);
        CDC dc;
        dc.AttachImage(&image);
        // The result is the number of source rows, 2, and not the 20 rows drawn.
        EXPECT_EQ(dc.StretchDIBits(0, 0, 40, 20, 0, 0, 4, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY), 2);
        // Drawing goes through the context, so it is flushed before the image is examined.
        dc.Flush();
        // Not drawn upside down either way: the first picture row is on top.
        EXPECT_EQ(image.pixel(5, 5), kRed) << topDown;
        EXPECT_EQ(image.pixel(15, 5), kGreen) << topDown;
        EXPECT_EQ(image.pixel(25, 5), kBlue) << topDown;
        EXPECT_EQ(image.pixel(35, 5), kYellow) << topDown;
        EXPECT_EQ(image.pixel(5, 15), kYellow) << topDown;
        EXPECT_EQ(image.pixel(35, 15), kRed) << topDown;
    }
}

TEST(CDCBitmap, BottomUpSourceRowsCountFromTheLowerEdge)
{
    const PaletteBitmap bottomUp(false);
    const PaletteBitmap topDown(true);
    // Only one row high, so the target shows exactly which source row was picked.
    QImage fromBottomUp = WhiteImage(4, 1);
    QImage fromTopDown = WhiteImage(4, 1);
    CDC a, b;
    a.AttachImage(&fromBottomUp);
    b.AttachImage(&fromTopDown);
    // Source row 0 of a bottom-up bitmap is its lowest row; of a top-down one its top row.
    a.StretchDIBits(0, 0, 4, 1, 0, 0, 4, 1, bottomUp.bits.data(), bottomUp.Info(), DIB_RGB_COLORS, SRCCOPY);
    b.StretchDIBits(0, 0, 4, 1, 0, 0, 4, 1, topDown.bits.data(), topDown.Info(), DIB_RGB_COLORS, SRCCOPY);
    a.Flush();
    b.Flush();
    // The lowest row is 3 2 1 0 and begins with yellow; the top row is 0 1 2 3 and begins with
    // red.
    EXPECT_EQ(fromBottomUp.pixel(0, 0), kYellow);
    EXPECT_EQ(fromTopDown.pixel(0, 0), kRed);
}

TEST(CDCBitmap, NegatedHeightShowsAPictureUprightUnderTheYUpMapping)
{
    // The picture element stores its bottom-up rows with the height negated
    // and draws at its plot point with a positive logical height.
    PaletteBitmap dib(false);
    // Only the sign changes, the bits stay bottom-up. Row 3 2 1 0 is therefore declared to be the
    // top one, and the mapping with y pointing up turns the picture over once more, which makes it
    // upright.
    reinterpret_cast<BITMAPINFOHEADER*>(dib.info.data())->biHeight = -2;
    QImage image = WhiteImage(100, 100);
    CDC dc;
    dc.AttachImage(&image);
    cdctest::SetYUpMapping(dc, 10000, 100);
    // At 100 logical units to a pixel, 4000 x 2000 covers 40 x 20 pixels. Drawn upwards from the
    // origin at the lower left, it fills the pixel rows 80 to 99.
    dc.StretchDIBits(0, 0, 4000, 2000, 0, 0, 4, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    dc.Flush();
    EXPECT_EQ(image.pixel(5, 85), kRed);      // upper row of the picture
    EXPECT_EQ(image.pixel(5, 95), kYellow);   // lower row
}

// Each case starts from a valid bitmap and spoils its header, so the refusal can be put down to
// that change.
TEST(CDCBitmap, BadBitmapsAreRefused)
{
    struct Case {
        const char* name;
        std::function<void(BITMAPINFOHEADER&)> spoil;
    };
    // The most negative height has no positive counterpart in 32 bits, so simply negating it would
    // overflow. 60000 x 60000 pixels at 8 bits are 3.6 billion bytes, beyond a signed 32-bit size.
    // 300 colours are more than the 256 that 8 bits can select.
    const std::vector<Case> cases = {
        {"zero width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        {"negative width", [](BITMAPINFOHEADER& h) { h.biWidth = -4; }},
        {"zero height", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }},
        {"most negative height", [](BITMAPINFOHEADER& h) { h.biHeight = INT32_MIN; }},
        {"huge", [](BITMAPINFOHEADER& h) { h.biWidth = 60000; h.biHeight = 60000; }},
        {"odd depth", [](BITMAPINFOHEADER& h) { h.biBitCount = 7; }},
        {"compressed", [](BITMAPINFOHEADER& h) { h.biCompression = 1; }},
        {"too many colours", [](BITMAPINFOHEADER& h) { h.biClrUsed = 300; }},
        {"short header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
    };
    for (const Case& c : cases) {
        PaletteBitmap dib(false);
        c.spoil(*reinterpret_cast<BITMAPINFOHEADER*>(dib.info.data()));
        QImage image = WhiteImage(8, 8);
        CDC dc;
        dc.AttachImage(&image);
        // This overload also takes the sizes of the pixel and header buffers, so what the header
        // claims can be compared with what is there.
        EXPECT_EQ(dc.StretchDIBits(0, 0, 8, 8, 0, 0, 4, 2, dib.bits.data(), dib.bits.size(), dib.Info(),
                                   dib.info.size(), DIB_RGB_COLORS, SRCCOPY),
                  GDI_ERROR)
            << c.name;
    }
}

TEST(CDCBitmap, RowsShorterThanTheHeaderSaysAreRefused)
{
    const PaletteBitmap dib(false);
    QImage image = WhiteImage(8, 8);
    CDC dc;
    dc.AttachImage(&image);
    // The bitmap needs 2 rows of 4 bytes; one byte is missing.
    EXPECT_EQ(dc.StretchDIBits(0, 0, 8, 8, 0, 0, 4, 2, dib.bits.data(), 7, dib.Info(), dib.info.size(),
                               DIB_RGB_COLORS, SRCCOPY),
              GDI_ERROR);
    // The pixels are complete this time, but 40 + 8 bytes hold the header and only two of the four
    // palette entries.
    EXPECT_EQ(dc.StretchDIBits(0, 0, 8, 8, 0, 0, 4, 2, dib.bits.data(), 8, dib.Info(), 40 + 8,
                               DIB_RGB_COLORS, SRCCOPY),
              GDI_ERROR);
}

TEST(CDCBitmap, TrueColourRowsArePaddedToFourBytes)
{
    // 3 x 1 pixels at 24 bits: 9 bytes of pixels and 3 of padding.
    BITMAPINFOHEADER header;
    header.biWidth = 3;
    header.biHeight = 1;
    header.biBitCount = 24;
    // The bytes of a pixel are in the order blue, green, red, so 0, 0, 255 is red. The last three
    // bytes are the padding.
    const BYTE bits[12] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};
    // A row of 72 bits is rounded up to the next multiple of 32, which is 96 bits or 12 bytes.
    EXPECT_EQ(DibDecoder::ImageBytes(header), 12);
    // A bare header is enough here, as 24-bit pixels carry their colours themselves and no palette
    // follows.
    const QImage image = DibDecoder::Decode(reinterpret_cast<const BITMAPINFO*>(&header), bits, sizeof header,
                                            sizeof bits, false, nullptr);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), kRed);
    EXPECT_EQ(image.pixel(1, 0), kGreen);
    EXPECT_EQ(image.pixel(2, 0), kBlue);
}

TEST(CDCBitmap, AlphaBlendOfRedAtHalfOverWhiteIsPink)
{
    QImage screen = WhiteImage(20, 20);
    CDC dc;
    dc.AttachImage(&screen);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 10, 10));
    // The bitmap selected before is kept so that it can be put back at the end. That releases the
    // local bitmap before it is destroyed, which happens ahead of the memory context because it
    // was declared later.
    CBitmap* previous = memory.SelectObject(&bitmap);
    ASSERT_NE(previous, nullptr);
    const CRect all(0, 0, 10, 10);
    memory.FillSolidRect(&all, RGB(255, 0, 0));
    BLENDFUNCTION blend;
    // 128 of 255 is about one half. Red stays at 255, since both layers have it in full, while
    // green and blue keep 255 - 128 = 127 of the white. The tolerance of 2 allows for rounding.
    blend.SourceConstantAlpha = 128;
    ASSERT_TRUE(dc.AlphaBlend(0, 0, 20, 20, &memory, 0, 0, 10, 10, blend));
    dc.Flush();
    const QColor pixel = screen.pixelColor(10, 10);
    EXPECT_EQ(pixel.red(), 255);
    EXPECT_NEAR(pixel.green(), 127, 2);
    EXPECT_NEAR(pixel.blue(), 127, 2);
    // Starting at 5, a width of 10 would reach 15 in a bitmap only 10 pixels wide.
    EXPECT_FALSE(dc.AlphaBlend(0, 0, 20, 20, &memory, 5, 5, 10, 10, blend));   // source outside the bitmap
    memory.SelectObject(previous);
}

TEST(CDCBitmap, BitBltCopiesTheMemoryContextToTheTarget)
{
    QImage screen = WhiteImage(30, 30);
    CDC dc;
    dc.AttachImage(&screen);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 10, 10);
    memory.SelectObject(&bitmap);
    const CRect all(0, 0, 10, 10);
    memory.FillSolidRect(&all, RGB(0, 0, 255));
    ASSERT_TRUE(dc.BitBlt(5, 5, 10, 10, &memory, 0, 0, SRCCOPY));
    dc.Flush();
    // The box must match in position and size, so a copy that is shifted by a pixel or spills over
    // fails here.
    EXPECT_EQ(cdctest::InkBox(screen), QRect(5, 5, 10, 10));
    EXPECT_EQ(screen.pixel(6, 6), kBlue);
}

TEST(CDCBitmap, BitBltOfAPartCopiesThatPartPixelForPixel)
{
    // A source of distinct pixels, so that any shift or swapped row shows.
    struct Case {
        const char* name;
        // The third case starts at (15, 12) and asks for 20 x 20 pixels, of which only 8 x 5 lie
        // inside the 23 x 17 bitmap.
        QRect part;          // source pixels, may reach past the bitmap
        QPoint to;
    };
    const Case cases[] = {
        {"whole source", QRect(0, 0, 23, 17), QPoint(0, 0)},
        {"inner part", QRect(5, 3, 9, 7), QPoint(11, 2)},
        {"part past the lower right", QRect(15, 12, 20, 20), QPoint(1, 1)},
        {"one pixel", QRect(22, 16, 1, 1), QPoint(29, 29)},
    };
    for (const Case& c : cases) {
        QImage screen = WhiteImage(30, 30);
        CDC dc;
        dc.AttachImage(&screen);
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, 23, 17);
        // Gives access to the bitmap's own pixels: what is written here is what BitBlt copies
        // below.
        const std::shared_ptr<QImage> pixels = bitmap.GetImage();
        ASSERT_TRUE(pixels && pixels->size() == QSize(23, 17));
        for (int y = 0; y < 17; ++y) {
            for (int x = 0; x < 23; ++x) {
                // Red gives the column and green the row. The largest values, 22 * 11 = 242 and 16
                // * 15 = 240, still fit into a byte, so no two pixels are alike.
                pixels->setPixel(x, y, qRgb(x * 11, y * 15, (x * 7 + y * 3) % 256));
            }
        }
        memory.SelectObject(&bitmap);
        // Has to succeed even where the part reaches past the bitmap, a case in which AlphaBlend
        // refuses.
        ASSERT_TRUE(dc.BitBlt(c.to.x(), c.to.y(), c.part.width(), c.part.height(), &memory, c.part.x(),
                              c.part.y(), SRCCOPY))
            << c.name;
        dc.Flush();
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                // Goes back from a target pixel to its source. For the inner part, target (12, 3)
                // less (11, 2) plus (5, 3) gives source (6, 4).
                const QPoint from = QPoint(x, y) - c.to + c.part.topLeft();
                // A target pixel whose source would lie outside the bitmap counts as not copied
                // and must still be white.
                const bool copied = QRect(c.to, c.part.size()).contains(x, y) && from.x() < 23 && from.y() < 17;
                const QRgb expected = copied ? qRgb(from.x() * 11, from.y() * 15, (from.x() * 7 + from.y() * 3) % 256)
                                             : qRgb(255, 255, 255);
                // Stops at the first wrong pixel, which avoids up to 900 messages for one shifted
                // copy.
                ASSERT_EQ(screen.pixel(x, y), expected) << c.name << " at " << x << "," << y;
            }
        }
    }
}
