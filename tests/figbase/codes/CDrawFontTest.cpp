/*
 * Checks a font record that joins a face name to a map of the character sets it offers and to the
 * one chosen from it. Building a font picks the requested set, or a fallback when that is not
 * offered, whereas loading from an archive keeps the stored set as it is. Fonts are equal when
 * their faces are, so the tests read the set separately.
 */
#include "figures/codes/CDrawFont.h"

#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using namespace archive_bytes;

namespace {

CUIntArray Charsets(std::initializer_list<UINT> values)
{
    CUIntArray array;
    for (UINT value : values) {
        array.Add(value);
    }
    return array;
}

}  // namespace

TEST(CDrawFontCharset, RequestedSetOrTheBestOfferedFallback)
{
    struct Case {
        std::vector<UINT> offered;
        UINT requested;
        UINT chosen;
    };
    // An offered request is taken as it is. Otherwise the choice falls to 128, then 0, then 2, and
    // finally to 1 even though it is not offered: {0, 128} asked for 134 gives 128, while {77} and
    // the empty list give 1.
    const Case cases[] = {
        {{0, 128}, 134, 128}, {{0, 2}, 134, 0}, {{2}, 134, 2},   {{77}, 134, 1},
        {{0, 134}, 134, 134}, {{}, 128, 1},     {{2, 0}, 5, 0},
    };
    for (const Case& c : cases) {
        CUIntArray offered;
        for (UINT value : c.offered) {
            offered.Add(value);
        }
        const CDrawFont font(QStringLiteral("ＭＳ 明朝"), offered, c.requested);
        EXPECT_EQ(font.FontCharset(), c.chosen) << "requested " << c.requested;
    }
}

TEST(CDrawFontCharset, UnnamedSetsAreCalledOther)
{
    const CDrawFont font(QStringLiteral("F"), Charsets({77, 128, 77}), 128);
    CCharsetMap map;
    ASSERT_TRUE(font.FontCharsetMap(map));
    // 77 is listed twice but is one key in the map, so three values make two entries.
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_EQ(*map.PLookup(77), QStringLiteral("その他"));
    EXPECT_EQ(*map.PLookup(128), QStringLiteral("日本語"));
}

TEST(CDrawFontCharset, ChangeByDisplayName)
{
    CDrawFont font(QStringLiteral("F"), Charsets({0, 128}), 0);
    EXPECT_TRUE(font.ChangeCharset(QStringLiteral("日本語")));
    EXPECT_EQ(font.FontCharset(), 128u);
    // A name that is not in the font's map is refused and the earlier choice of 128 stays.
    EXPECT_FALSE(font.ChangeCharset(QStringLiteral("タイ語")));
    EXPECT_EQ(font.FontCharset(), 128u);
    // 134 is a known set, but this font does not offer it; being known is not enough.
    EXPECT_FALSE(font.ChangeCharset(134u));
    EXPECT_TRUE(font.ChangeCharset(0u));
    EXPECT_EQ(font.FontCharset(), 0u);
}

TEST(CDrawFontCharset, KnownCharacterSets)
{
    for (UINT known : {0u, 1u, 2u, 77u, 128u, 129u, 130u, 134u, 136u, 161u, 162u, 163u, 177u, 178u, 186u, 204u,
                       222u, 238u, 255u}) {
        EXPECT_TRUE(CDrawFont::CheckCharset(known)) << known;
    }
    for (UINT unknown : {3u, 76u, 127u, 256u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(CDrawFont::CheckCharset(unknown)) << unknown;
    }
}

TEST(CDrawFontSet, EmptyArrayChangesOnlyTheFace)
{
    CDrawFont font(QStringLiteral("A"), Charsets({0}), 0);
    // The call reports failure for the empty list but has already taken the new face. The old map
    // and set remain, so the font still does not count as empty.
    EXPECT_FALSE(font.SetDrawFont(QStringLiteral("B"), CUIntArray(), 128));
    EXPECT_EQ(font.FontFaceName(), QStringLiteral("B"));
    EXPECT_EQ(font.FontCharset(), 0u);
    EXPECT_FALSE(font.IsDrawFontEmpty());
}

TEST(CDrawFontEquality, FontsAreTheSameWhenTheFacesAgree)
{
    const CDrawFont font(QStringLiteral("F"), Charsets({0}), 0);
    EXPECT_TRUE(font == CDrawFont(QStringLiteral("F"), Charsets({128}), 128));
    EXPECT_TRUE(font != CDrawFont(QStringLiteral("f"), Charsets({0}), 0));
}

TEST(CDrawFontArchive, KeepsAStoredCharsetThatIsNotOffered)
{
    CDrawFont font(QStringLiteral("ＭＳ ゴシック"), Charsets({128}), 128);
    CDrawFont loaded;
    // The stored set 222 is missing from the one-entry map. It has to survive this load and a
    // further store and load.
    Load(Str(QStringLiteral("ＭＳ ゴシック")) + U32(222) + Count16(1) + U32(128) + Str(QStringLiteral("日本語")),
         loaded);
    EXPECT_EQ(loaded.FontCharset(), 222u);
    EXPECT_TRUE(loaded == font);
    CDrawFont again;
    Load(Store(loaded), again);
    EXPECT_EQ(again.FontCharset(), 222u);
    CCharsetMap map;
    ASSERT_TRUE(again.FontCharsetMap(map));
    EXPECT_EQ(*map.PLookup(128), QStringLiteral("日本語"));
}

TEST(CDrawFontArchive, MapCountBeyondTheBytesLeftIsRefused)
{
    CDrawFont loaded;
    // FFFF announces a 32-bit count, here 100,000,000, with no data behind it. The load must throw
    // instead of trying to read that many pairs.
    EXPECT_THROW(Load(Str(QStringLiteral("F")) + U32(0) + QByteArray("\xFF\xFF", 2) + U32(100000000), loaded),
                 CArchiveException);
}
