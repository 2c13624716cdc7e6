// The glyph mask cache: masks by their whole key, within a capacity, the
// least recently used dropped first and the current use's and held ones never.

#include "platform/GlyphMaskCache.h"

#include <gtest/gtest.h>

namespace {

using Key = GlyphMaskCache::Key;

// Coverage holds one byte per pixel, width times height of them, all equal to value, so a test can
// tell from any byte whose mask it is reading.
GlyphMaskCache::Mask MaskOfSize(int width, int height, uchar value)
{
    GlyphMaskCache::Mask mask;
    mask.left = -1;
    mask.top = -height;
    mask.width = width;
    mask.height = height;
    mask.coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(height), value);
    return mask;
}

// Keys built here differ only in the glyph; the members not set keep the defaults of Key.
Key KeyOfGlyph(quint32 glyph)
{
    Key key;
    key.font = 1;
    key.glyph = glyph;
    key.angle = 30.0;
    key.scaleX = 1.0;
    key.scaleY = 1.0;
    return key;
}

// A lookup also counts as a use: it makes the mask recent again, so calling this changes what may
// be dropped next.
bool Kept(GlyphMaskCache& cache, const Key& key)
{
    GlyphMaskCache::MaskView view;
    return cache.Find(key, &view);
}

}  // namespace

TEST(GlyphMaskCache, EachPartOfTheKeyTellsMasksApart)
{
    GlyphMaskCache cache;
    const Key base = KeyOfGlyph(7);
    struct Case {
        const char* name;
        Key key;
    };
    // Every case starts as a copy of the base key and then has one member changed, so a hit can
    // only mean that this member is ignored.
    Case cases[] = {{"font", base}, {"glyph", base}, {"angle", base}, {"turned", base},
                    {"scale x", base}, {"scale y", base}, {"sub-pixel class", base}};
    cases[0].key.font = 2;
    cases[1].key.glyph = 8;
    // The next double after 30.0, so angles must be compared exactly and not within a tolerance.
    cases[2].key.angle = 30.000000000000004;
    cases[3].key.turned = true;
    cases[4].key.scaleX = 1.25;
    cases[5].key.scaleY = 0.5;
    cases[6].key.subPixel = 4;
    GlyphMaskCache::MaskView view;
    ASSERT_TRUE(cache.Insert(base, MaskOfSize(3, 2, 200), &view));
    for (const Case& c : cases) {
        // Looked up before its own insertion, when the base and the earlier variants are already
        // in the cache. The variants' masks are 4 by 4, so one stored over the base's 3 by 2 mask
        // would show below.
        EXPECT_FALSE(Kept(cache, c.key)) << c.name;
        ASSERT_TRUE(cache.Insert(c.key, MaskOfSize(4, 4, 9), &view)) << c.name;
    }
    ASSERT_TRUE(cache.Find(base, &view));
    EXPECT_EQ(view.width, 3);
    EXPECT_EQ(view.height, 2);
    EXPECT_EQ(view.top, -2);
    EXPECT_EQ(view.coverage[5], 200);
    EXPECT_EQ(cache.Count(), 8u);
}

TEST(GlyphMaskCache, BeyondTheCapacityTheLeastRecentlyUsedGoFirst)
{
    GlyphMaskCache cache;
    // What one 10 by 10 mask is charged: its 100 coverage bytes plus the fixed cost per mask.
    const std::size_t perMask = 100 + GlyphMaskCache::kBytesPerMask;
    cache.SetCapacity(perMask * 8);
    GlyphMaskCache::MaskView view;
    for (quint32 glyph = 1; glyph <= 8; ++glyph) {
        // A new use for each mask gives each its own age. Within a single use none of them could
        // be dropped.
        cache.NextUse();
        ASSERT_TRUE(cache.Insert(KeyOfGlyph(glyph), MaskOfSize(10, 10, 1), &view));
    }
    EXPECT_EQ(cache.Bytes(), perMask * 8);
    // Glyph 1, the oldest, is used again; the next mask makes room.
    cache.NextUse();
    ASSERT_TRUE(Kept(cache, KeyOfGlyph(1)));
    cache.NextUse();
    // The cache is exactly full with eight masks, so the ninth forces a drop. Glyph 1 was just
    // looked up, which leaves 2 and 3 as the oldest. Both must go although one would make room, so
    // dropping goes further than strictly needed, yet not as far as glyph 8.
    ASSERT_TRUE(cache.Insert(KeyOfGlyph(9), MaskOfSize(10, 10, 1), &view));
    EXPECT_LE(cache.Bytes(), cache.Capacity());
    EXPECT_TRUE(Kept(cache, KeyOfGlyph(1)));
    EXPECT_TRUE(Kept(cache, KeyOfGlyph(9)));
    EXPECT_FALSE(Kept(cache, KeyOfGlyph(2)));
    EXPECT_FALSE(Kept(cache, KeyOfGlyph(3)));
    EXPECT_TRUE(Kept(cache, KeyOfGlyph(8)));
}

TEST(GlyphMaskCache, MasksOfTheCurrentUseStayAndKeepTheirBytes)
{
    GlyphMaskCache cache;
    // Each 5 by 5 mask costs 25 bytes more than the fixed charge, so not even two fit, yet all six
    // must stay because they belong to one use.
    cache.SetCapacity(GlyphMaskCache::kBytesPerMask * 2);
    cache.NextUse();
    std::vector<GlyphMaskCache::MaskView> views(6);
    for (quint32 glyph = 1; glyph <= 6; ++glyph) {
        ASSERT_TRUE(cache.Insert(KeyOfGlyph(glyph), MaskOfSize(5, 5, static_cast<uchar>(glyph)), &views[glyph - 1]));
    }
    for (quint32 glyph = 1; glyph <= 6; ++glyph) {
        EXPECT_TRUE(Kept(cache, KeyOfGlyph(glyph))) << glyph;
        // Reads the last of the 25 bytes through the view from the insertion, which must stay
        // valid while later masks are added.
        EXPECT_EQ(views[glyph - 1].coverage[24], glyph);
    }
    // The next use may drop them.
    cache.NextUse();
    GlyphMaskCache::MaskView view;
    ASSERT_TRUE(cache.Insert(KeyOfGlyph(7), MaskOfSize(1, 1, 1), &view));
    EXPECT_LE(cache.Bytes(), cache.Capacity());
}

TEST(GlyphMaskCache, MasksPastTheLargestExtentAreNotKept)
{
    GlyphMaskCache cache;
    GlyphMaskCache::Mask wide;
    wide.width = GlyphMaskCache::kMaxExtent + 1;
    wide.height = 1;
    wide.coverage.assign(static_cast<size_t>(wide.width), 1);
    GlyphMaskCache::Mask far = MaskOfSize(1, 1, 1);
    // The offset has a limit as well as the size: this mask is a single pixel but lies one past
    // the largest extent to the left.
    far.left = -GlyphMaskCache::kMaxExtent - 1;
    GlyphMaskCache::Mask short_ = MaskOfSize(2, 2, 1);
    // Three bytes for a 2 by 2 mask: coverage that does not match the size is refused too.
    short_.coverage.pop_back();
    GlyphMaskCache::MaskView view;
    EXPECT_FALSE(cache.Insert(KeyOfGlyph(1), wide, &view));
    EXPECT_FALSE(cache.Insert(KeyOfGlyph(2), far, &view));
    EXPECT_FALSE(cache.Insert(KeyOfGlyph(3), short_, &view));
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(GlyphMaskCache, HeldMasksStayPastTheCapacityUntilReleased)
{
    GlyphMaskCache cache;
    cache.SetCapacity((100 + GlyphMaskCache::kBytesPerMask) * 4);
    GlyphMaskCache::MaskView view;
    cache.NextUse();
    ASSERT_TRUE(cache.Insert(KeyOfGlyph(1), MaskOfSize(10, 10, 1), &view));
    cache.NextUse();
    // Covers masks used from here on; the new use begun just before keeps glyph 1 out of it.
    const quint64 hold = cache.Hold();
    std::vector<GlyphMaskCache::MaskView> held(8);
    for (quint32 glyph = 2; glyph <= 9; ++glyph) {
        // With a new use each time, only the hold can keep the earlier masks: eight stay where
        // four fit.
        cache.NextUse();
        ASSERT_TRUE(cache.Insert(KeyOfGlyph(glyph), MaskOfSize(10, 10, static_cast<uchar>(glyph)), &held[glyph - 2]));
    }
    EXPECT_TRUE(cache.OverCapacity());
    for (quint32 glyph = 2; glyph <= 9; ++glyph) {
        EXPECT_TRUE(Kept(cache, KeyOfGlyph(glyph))) << glyph;
        EXPECT_EQ(held[glyph - 2].coverage[99], glyph);
    }
    // Glyph 1 came before the hold: it may go.
    EXPECT_FALSE(Kept(cache, KeyOfGlyph(1)));
    // Released, they go down to the capacity at once.
    cache.NextUse();
    // The lookups above made all eight masks part of the use then current, so a new use has to
    // begin before the release, or they would still be kept. The views in held must not be read
    // after this.
    cache.Release(hold);
    EXPECT_FALSE(cache.OverCapacity());
}
