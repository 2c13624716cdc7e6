// Blending a glyph mask: a mask blended whole gives the pixels of its
// columns blended one by one, for every coverage over every kind of pixel,
// and nothing outside the area given changes.

#include "platform/GlyphBlend.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

// 256 columns, one per coverage, over rows of different backgrounds.
QImage Background()
{
    const QRgb rows[] = {0xffffffffu, 0xff000000u, 0xff8a6f5cu, 0xff01fe7fu, 0xfffe0180u, 0xff123456u};
    QImage image(260, 6, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, rows[y] ^ ((static_cast<quint32>(x) * 0x010307u) & 0x00ffffffu));
        }
    }
    return image;
}

GlyphPainter::Surface SurfaceOf(QImage& image)
{
    return GlyphPainter::Surface{image.bits(), image.bytesPerLine(), image.width(), image.height()};
}

}  // namespace

TEST(GlyphBlend, AWholeMaskBlendsAsItsColumnsOneByOne)
{
    std::vector<uchar> coverage(256 * 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 256; ++x) {
            coverage[static_cast<size_t>(y * 256 + x)] = static_cast<uchar>((x + 37 * y) % 256);
        }
    }
    const GlyphMaskCache::MaskView whole{0, 0, 256, 6, coverage.data()};
    for (const quint32 color : {0xff000000u, 0xffffffffu, 0xff148cd2u, 0xfffe01ffu}) {
        for (const int left : {0, 1, 3}) {
            QImage once = Background();
            QImage byColumn = once.copy();
            // The last columns stay out of the area.
            const QRect area(0, 0, left + 250, 6);
            GlyphBlend::BlendMask(SurfaceOf(once), area, left, 0, whole, color);
            for (int x = 0; x < 256; ++x) {
                std::vector<uchar> column(6);
                for (int y = 0; y < 6; ++y) {
                    column[static_cast<size_t>(y)] = coverage[static_cast<size_t>(y * 256 + x)];
                }
                const GlyphMaskCache::MaskView one{0, 0, 1, 6, column.data()};
                GlyphBlend::BlendMask(SurfaceOf(byColumn), area, left + x, 0, one, color);
            }
            EXPECT_EQ(once, byColumn) << std::hex << color << " at " << left;
            const QImage untouched = Background();
            for (int y = 0; y < 6; ++y) {
                for (int x = left + 250; x < 260; ++x) {
                    EXPECT_EQ(once.pixel(x, y), untouched.pixel(x, y));
                }
            }
        }
    }
}
