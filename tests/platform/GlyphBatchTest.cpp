// Texts painted while lines are batched keep their glyphs in a batch that is
// blended later in bands on threads, while later texts are kept: the pixels
// are those of texts blended at once, in the order drawn among lines, fills
// and clip regions, and the masks kept stay alive however small the mask
// cache is.

#include "CDCTestSupport.h"
#include "platform/CRgn.h"
#include "platform/GlyphMaskCache.h"

#include <gtest/gtest.h>

#include <mutex>
#include <random>

namespace {

// Texts in two fonts and many colours at random places (some partly off
// the image), a clip region on and off every hundredth; among the first
// thousand, a line across every tenth and a fill every fiftieth; with
// crossings, after the first half of the texts, enough lines across the
// image for a line batch that draws on threads as it goes, and as many
// again after three quarters when asked.
QImage Paint(LineBatching batching, int texts, int crossings = 0, bool crossAgain = false)
{
    QImage image = cdctest::WhiteImage(300, 200);
    CDC dc;
    dc.AttachImage(&image);
    dc.SetLineBatching(batching);
    dc.SetBkMode(TRANSPARENT);
    CFont fonts[2];
    const LOGFONT level = cdctest::Font(-11, 0, QStringLiteral("ＭＳ ゴシック"));
    const LOGFONT turned = cdctest::Font(-13, 0, QStringLiteral("ＭＳ ゴシック"), 300);
    fonts[0].CreateFontIndirect(&level);
    fonts[1].CreateFontIndirect(&turned);
    CPen pen(PS_SOLID, 0, RGB(0, 120, 0));
    dc.SelectObject(&pen);
    CRgn clip;
    clip.CreateRectRgn(40, 30, 230, 150);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(-20, 300);
    std::uniform_int_distribution<int> y(-10, 210);
    for (int i = 0; i < texts; ++i) {
        dc.SelectObject(&fonts[random() % 2]);
        dc.SetTextColor(RGB((i * 53) % 256, (i * 97) % 200, 255 - (i * 31) % 256));
        const CPoint at(x(random), y(random));
        dc.TextOut(at.x, at.y, QStringLiteral("道路AB12"));
        if (i < 1000 && i % 10 == 9) {
            dc.MoveTo(at.x - 30, at.y + 4);
            dc.LineTo(at.x + 60, at.y - 2);
        }
        if (i < 1000 && i % 50 == 25) {
            const CRect box(at.x, at.y, at.x + 15, at.y + 8);
            dc.FillSolidRect(&box, RGB(250, 200, 0));
        }
        if (i % 100 == 99) {
            dc.SelectClipRgn(i % 200 == 99 ? &clip : nullptr);
        }
        if (i == texts / 2 || (crossAgain && i == texts * 3 / 4)) {
            dc.SelectClipRgn(nullptr);
            for (int k = 0; k < crossings; ++k) {
                dc.MoveTo(x(random), y(random));
                dc.LineTo(x(random), y(random));
            }
        }
    }
    dc.SetLineBatching(LineBatching::off);
    dc.Flush();
    return image;
}

}  // namespace

TEST(GlyphBatch, BatchedTextsPaintThePixelsOfTextsBlendedAtOnce)
{
    cdctest::EnsureGuiApplication();
    struct Case {
        const char* name;
        int texts;
        std::size_t capacity;      // of the shared mask cache; 0: as it is
        int crossings = 0;
        bool crossAgain = false;
    };
    const Case cases[] = {
        {"a few texts on the calling thread", 40, 0},
        {"glyphs in bands, blended while more are kept", 12000, 0},
        {"masks beyond the cache's capacity", 300, 4096},
        {"lines drawn on threads over glyphs still kept", 6000, 0, 20000},
        {"texts laid out while the lines before them are drawn", 6000, 0, 20000, true},
        {"masks beyond the cache's capacity while lines are drawn", 3000, 4096, 20000, true},
    };
    GlyphMaskCache& cache = GlyphMaskCache::Shared();
    std::size_t capacity = 0;
    {
        const std::lock_guard lock(cache.Lock());
        capacity = cache.Capacity();
    }
    for (const Case& c : cases) {
        if (c.capacity != 0) {
            const std::lock_guard lock(cache.Lock());
            cache.SetCapacity(c.capacity);
        }
        const QImage atOnce = Paint(LineBatching::off, c.texts, c.crossings, c.crossAgain);
        const QImage batched = Paint(LineBatching::threaded, c.texts, c.crossings, c.crossAgain);
        {
            const std::lock_guard lock(cache.Lock());
            cache.SetCapacity(capacity);
            EXPECT_FALSE(cache.OverCapacity()) << c.name;
        }
        EXPECT_GT(cdctest::InkCount(atOnce), 1000) << c.name;
        int differ = 0;
        for (int y = 0; y < atOnce.height(); ++y) {
            for (int x = 0; x < atOnce.width(); ++x) {
                differ += atOnce.pixel(x, y) != batched.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differ, 0) << c.name;
    }
}
