/*
 * Checks the pen line type record: what it accepts, how it compares and how it survives an
 * archive. Store() and Load() turn a record into bytes and back, while Str, U32, Count16 and F64
 * build the same layout by hand, so damaged or odd input can be fed in directly. A record runs
 * name, shown name, segment count, pitch count, then the pitches as doubles.
 */
#include "figures/codes/CDrawPenType.h"

#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

using namespace archive_bytes;

namespace {

CPitchArray Pitches(std::initializer_list<double> values)
{
    CPitchArray array;
    for (double value : values) {
        array.Add(value);
    }
    return array;
}

}  // namespace

TEST(CDrawPenTypeSet, LineTypeWithoutPitchesIsStoredButIncomplete)
{
    // Both names are kept although the call reports failure. With no pitches the record stays
    // empty, and an empty record refuses later edits, even one that offers valid pitches.
    CDrawPenType penType;
    EXPECT_FALSE(penType.SetDrawPenType(QStringLiteral("dashed"), QStringLiteral("破線"), 2, CPitchArray()));
    EXPECT_EQ(penType.PenTypeName(), QStringLiteral("dashed"));
    EXPECT_TRUE(penType.IsDrawPenTypeEmpty());
    EXPECT_FALSE(penType.RenamePenType(QStringLiteral("dotted")));
    EXPECT_FALSE(penType.ChangePenPitch(2, Pitches({1.0, 1.0})));

    // A refused PenPitch() must leave the caller's array alone, so it starts with a recognisable
    // value.
    CPitchArray callers = Pitches({7.0});
    EXPECT_FALSE(penType.PenPitch(callers));
    ASSERT_EQ(callers.GetSize(), 1);
    EXPECT_EQ(callers[0], 7.0);
}

TEST(CDrawPenTypeEquality, LineTypesAreTheSameWhenBothNamesAgree)
{
    const CDrawPenType a(QStringLiteral("dashed"), QStringLiteral("破線"), 2, Pitches({3.0, 1.0}));
    // Segment count and pitches differ here, yet the records are equal; the next case changes only
    // the shown name and they are not.
    EXPECT_TRUE(a == CDrawPenType(QStringLiteral("dashed"), QStringLiteral("破線"), 1, Pitches({9.0})));
    EXPECT_TRUE(a != CDrawPenType(QStringLiteral("dashed"), QStringLiteral("点線"), 2, Pitches({3.0, 1.0})));
}

// The pen factory reads PenSegment() pitches; a larger count would read past
// the pattern, so it is clamped wherever it comes from.
TEST(CDrawPenTypeSegments, SegmentCountNeverExceedsThePitches)
{
    CDrawPenType built(QStringLiteral("a"), QStringLiteral("あ"), 5, Pitches({1.0, 2.0}));
    EXPECT_EQ(built.PenSegment(), 2u);
    EXPECT_TRUE(built.ChangePenPitch(9, Pitches({1.0, 2.0, 3.0})));
    EXPECT_EQ(built.PenSegment(), 3u);
    EXPECT_TRUE(built.ChangePenPitch(1, Pitches({1.0, 2.0, 3.0})));
    EXPECT_EQ(built.PenSegment(), 1u);

    CDrawPenType loaded;
    Load(Str(QStringLiteral("a")) + Str(QStringLiteral("あ")) + U32(0xFFFFFFFFu) + Count16(1) + F64(2.5), loaded);
    EXPECT_EQ(loaded.PenSegment(), 1u);
}

TEST(CDrawPenTypeArchive, PitchesReadBackBitForBit)
{
    // The values are chosen for the bytewise comparison below: -0.0 equals 0.0 under ==, so only
    // memcmp shows that the sign bit was kept.
    CDrawPenType penType(QStringLiteral("chain"), QStringLiteral("一点鎖線"), 4,
                         Pitches({0.1 + 0.2, 1e-300, 3.0, -0.0}));
    const QByteArray bytes = Store(penType);
    EXPECT_EQ(bytes.left(Str(QStringLiteral("chain")).size()), Str(QStringLiteral("chain")));
    CDrawPenType loaded;
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == penType);
    EXPECT_EQ(loaded.PenSegment(), 4u);
    CPitchArray written;
    CPitchArray read;
    ASSERT_TRUE(penType.PenPitch(written));
    ASSERT_TRUE(loaded.PenPitch(read));
    ASSERT_EQ(read.GetSize(), written.GetSize());
    EXPECT_EQ(std::memcmp(read.GetData(), written.GetData(), sizeof(double) * 4), 0);
}

TEST(CDrawPenTypeArchive, PitchCountBeyondTheBytesLeftIsRefused)
{
    CDrawPenType loaded;
    const QByteArray bytes = Str(QStringLiteral("a")) + Str(QStringLiteral("あ")) + U32(2) + Count16(500) + F64(1.0);
    // The count claims 500 pitches, 4000 bytes, but only one 8-byte value follows.
    EXPECT_THROW(Load(bytes, loaded), CArchiveException);
}
