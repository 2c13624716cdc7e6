/*
 * Checks a colour record made of two names and three components. The components are kept as the
 * full numbers given and are cut to bytes only when GetColor combines them. Equality looks at the
 * names alone, and single changes are refused while a name is empty.
 */
#include "figures/codes/CDrawColor.h"

#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

TEST(CDrawColorEquality, ColoursAreTheSameWhenBothNamesAgree)
{
    const CDrawColor red(QStringLiteral("red"), QStringLiteral("赤"), 255, 0, 0);
    EXPECT_TRUE(red == CDrawColor(QStringLiteral("red"), QStringLiteral("赤"), 1, 2, 3));
    EXPECT_TRUE(red != CDrawColor(QStringLiteral("red"), QStringLiteral("あか"), 255, 0, 0));
    EXPECT_TRUE(red != CDrawColor(QStringLiteral("Red"), QStringLiteral("赤"), 255, 0, 0));
}

TEST(CDrawColorValue, OnlyTheLowByteOfEachComponentReachesTheColour)
{
    struct Case {
        UINT red, green, blue;
        COLORREF expected;
    };
    // A COLORREF is laid out as 0x00BBGGRR. In the last case 0x1FF leaves FF for red, 0x100 leaves
    // 00 for green and 0x1AB leaves AB for blue, giving 0x00AB00FF.
    const Case cases[] = {
        {255, 128, 0, 0x000080FFu},
        {256, 1, 2, 0x00020100u},
        {0x1FF, 0x100, 0x1AB, 0x00AB00FFu},
    };
    for (const Case& c : cases) {
        const CDrawColor color(QStringLiteral("c"), QStringLiteral("色"), c.red, c.green, c.blue);
        EXPECT_EQ(color.GetColor(), c.expected);
        EXPECT_EQ(color.ColorRed(), c.red);
    }
}

TEST(CDrawColorChange, EmptyColourRefusesChanges)
{
    CDrawColor color;
    // False reports the empty second name, yet the components have been stored: red reads 9
    // straight afterwards.
    EXPECT_FALSE(color.SetDrawColor(QStringLiteral("red"), QString(), 9, 9, 9));
    EXPECT_EQ(color.ColorRed(), 9u);
    EXPECT_FALSE(color.RenameColor(QStringLiteral("blue")));
    EXPECT_FALSE(color.ChangeColorGreen(4));
    EXPECT_EQ(color.ColorGreen(), 9u);
    EXPECT_TRUE(color.RenameColorShow(QStringLiteral("赤")) == FALSE);

    CDrawColor named(QStringLiteral("red"), QStringLiteral("赤"), 0, 0, 0);
    EXPECT_FALSE(named.RenameColor(QString()));
    // Components are not limited to 255; 300 is accepted and kept.
    EXPECT_TRUE(named.ChangeColorBlue(300));
    EXPECT_EQ(named.ColorBlue(), 300u);
}

TEST(CDrawColorArchive, StoresNamesAndComponentsAndReadsThemBack)
{
    CDrawColor color(QStringLiteral("red"), QStringLiteral("赤"), 255, 0, 7);
    const QByteArray bytes = Store(color);
    EXPECT_EQ(bytes, Str(QStringLiteral("red")) + Str(QStringLiteral("赤")) + U32(255) + U32(0) + U32(7));
    CDrawColor loaded;
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == color);
    // Equality ignores the components, so they are compared through GetColor.
    EXPECT_EQ(loaded.GetColor(), color.GetColor());
    // Two bytes short, the record ends in the middle of the four-byte blue component.
    EXPECT_THROW(Load(bytes.left(bytes.size() - 2), loaded), CArchiveException);
}
