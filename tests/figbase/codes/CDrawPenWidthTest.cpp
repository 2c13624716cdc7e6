/*
 * Checks the pen width record, a name with a width in a double. A record counts as empty when the
 * name is missing or the width is zero or negative, and that state decides both the return value
 * of the setter and whether later edits are allowed.
 */
#include "figures/codes/CDrawPenWidth.h"

#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <limits>

using namespace archive_bytes;

TEST(CDrawPenWidthEmpty, EmptyWhenUnnamedOrNotPositive)
{
    struct Case {
        const char* name;
        double width;
        bool empty;
    };
    // NaN is expected to count as filled, because it fails every ordered comparison: a test for
    // "not positive" written as !(width > 0) would change this result.
    const Case cases[] = {
        {"0.25mm", 0.25, false},
        {"", 0.25, true},
        {"0mm", 0.0, true},
        {"neg", -1.0, true},
        {"nan", std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        CDrawPenWidth width;
        EXPECT_EQ(width.SetDrawPenWidth(QString::fromLatin1(c.name), c.width), c.empty ? FALSE : TRUE) << c.name;
        EXPECT_EQ(width.IsDrawPenWidthEmpty(), c.empty ? TRUE : FALSE) << c.name;
    }
}

TEST(CDrawPenWidthChange, ZeroWidthRefusesButAValidRecordAcceptsZero)
{
    CDrawPenWidth zero(QStringLiteral("0mm"), 0.0);
    EXPECT_FALSE(zero.ChangePenWidth(0.5));
    EXPECT_EQ(zero.PenWidth(), 0.0);
    EXPECT_FALSE(zero.RenamePenWidth(QStringLiteral("x")));

    // The emptiness check looks at the state before the edit. A filled record therefore accepts
    // 0.0 and becomes empty by it, after which the refusals above apply.
    CDrawPenWidth valid(QStringLiteral("0.5mm"), 0.5);
    EXPECT_TRUE(valid.ChangePenWidth(0.0));
    EXPECT_TRUE(valid.IsDrawPenWidthEmpty());
}

TEST(CDrawPenWidthArchive, StoresNameAndWidth)
{
    CDrawPenWidth width(QStringLiteral("0.35mm"), 0.35);
    const QByteArray bytes = Store(width);
    EXPECT_EQ(bytes, Str(QStringLiteral("0.35mm")) + F64(0.35));
    CDrawPenWidth loaded;
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == width);
    EXPECT_EQ(loaded.PenWidth(), 0.35);
    // Equality goes by name: 9.0 against 0.35 still compares equal.
    EXPECT_TRUE(CDrawPenWidth(QStringLiteral("0.35mm"), 9.0) == width);
}
