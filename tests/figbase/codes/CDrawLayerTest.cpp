/*
 * Checks a layer record of a name, show and lock flags and a scale, mostly through its archive
 * forms. The current layout has a marker, version 0x10001 and the scale; the old one starts with
 * the name and ends after the flags. A scale that cannot be used is handled differently on each
 * path: loading turns it into 100, copy construction into 1, and assignment keeps it.
 */
#include "figures/codes/CDrawLayer.h"

#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace archive_bytes;

namespace {

QByteArray CurrentLayout(const QString& name, quint32 show, quint32 lock, double layerScale)
{
    return Str(QStringLiteral("START LAYER DATA")) + U32(0x10001) + Str(name) + U32(show) + U32(lock) +
           F64(layerScale);
}

}  // namespace

TEST(CDrawLayerArchive, StoresMarkerVersionNameFlagsAndScale)
{
    CDrawLayer layer(QStringLiteral("レイヤ1"), 1, 0, 100.0);
    // A string starts with FF FE FF and its length in characters, then UTF-16 in little-endian
    // order: 0x10 means 16 characters in 32 bytes. The explicit sizes are needed because the
    // literals contain zero bytes. The last eight bytes are 100.0 as a double.
    const QByteArray expected = QByteArray("\xFF\xFE\xFF\x10", 4) +
                                QByteArray("S\0T\0A\0R\0T\0 \0L\0A\0Y\0E\0R\0 \0D\0A\0T\0A\0", 32) +
                                QByteArray("\x01\x00\x01\x00", 4) + QByteArray("\xFF\xFE\xFF\x04", 4) +
                                QByteArray("\xEC\x30\xA4\x30\xE4\x30\x31\x00", 8) + U32(1) + U32(0) +
                                QByteArray("\x00\x00\x00\x00\x00\x00\x59\x40", 8);
    EXPECT_EQ(Store(layer), expected);
}

TEST(CDrawLayerArchive, ReadsBackWhatItWrote)
{
    CDrawLayer layer(QStringLiteral("壁"), 0, 1, 250.0);
    CDrawLayer loaded;
    Load(Store(layer), loaded);
    EXPECT_TRUE(loaded == layer);
    EXPECT_EQ(loaded.Version(), 0x10001);
}

TEST(CDrawLayerArchive, OldLayoutHasNoScaleAndReadsAsVersionOne)
{
    CDrawLayer loaded;
    // With no marker in front, the first string is the name. The scale, which this layout lacks,
    // reads as 1.0.
    Load(Str(QStringLiteral("古い層")) + U32(0) + U32(1), loaded);
    EXPECT_EQ(loaded.LayerName(), QStringLiteral("古い層"));
    EXPECT_FALSE(loaded.IsLayerShow());
    EXPECT_TRUE(loaded.IsLayerLock());
    EXPECT_EQ(loaded.LayerScale(), 1.0);
    EXPECT_EQ(loaded.Version(), 1);
}

// Elements divide by the layer scale, so a file must not bring in one that
// cannot be divided by.
TEST(CDrawLayerArchive, UnusableScaleFromFileIsRepairedTo100)
{
    // NaN fails every ordered comparison and positive infinity is greater than zero, so a plain
    // test for "zero or less" would let both through.
    const double cases[] = {0.0, -0.0, -5.0, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double stored : cases) {
        CDrawLayer loaded;
        Load(CurrentLayout(QStringLiteral("L"), 1, 0, stored), loaded);
        EXPECT_EQ(loaded.LayerScale(), 100.0) << "stored scale " << stored;
    }
    CDrawLayer kept;
    Load(CurrentLayout(QStringLiteral("L"), 1, 0, 0.5), kept);
    // A small but positive, finite scale is usable and must not be altered.
    EXPECT_EQ(kept.LayerScale(), 0.5);
}

TEST(CDrawLayerArchive, ShortRecordRaisesArchiveException)
{
    const QByteArray whole = CurrentLayout(QStringLiteral("L"), 1, 0, 100.0);
    // The cuts fall inside the first string's header, right after the version (36 bytes of marker
    // plus 4), and one byte before the end of the scale.
    for (qsizetype cut : {qsizetype(3), qsizetype(40), whole.size() - 1}) {
        CDrawLayer loaded;
        EXPECT_THROW(Load(whole.left(cut), loaded), CArchiveException) << "cut at " << cut;
    }
}

TEST(CDrawLayerCopy, CopyRepairsNonPositiveScaleButAssignmentKeepsIt)
{
    struct Case {
        double scale;
        double copied;
    };
    const Case cases[] = {{0.0, 1.0}, {-3.0, 1.0}, {std::numeric_limits<double>::quiet_NaN(), 1.0}, {50.0, 50.0}};
    for (const Case& c : cases) {
        // The constructor keeps the scale as given, which the assignment check relies on: the odd
        // value has to be in the source first.
        const CDrawLayer source(QStringLiteral("L"), 1, 0, c.scale);
        const CDrawLayer copy(source);
        EXPECT_EQ(copy.LayerScale(), c.copied) << c.scale;
        CDrawLayer assigned;
        assigned = source;
        // NaN is not equal to itself, so EXPECT_EQ would fail even when the value was kept.
        if (std::isnan(c.scale)) {
            EXPECT_TRUE(std::isnan(assigned.LayerScale()));
        } else {
            EXPECT_EQ(assigned.LayerScale(), c.scale);
        }
    }
}

TEST(CDrawLayerEquality, ComparesNameFlagsAndExactScaleButNotVersion)
{
    const CDrawLayer base(QStringLiteral("L"), 1, 0, 100.0);
    CDrawLayer oldLayout;
    Load(Str(QStringLiteral("L")) + U32(1) + U32(0), oldLayout);
    // The old record came in with scale 1.0, so it must be set to 100 before the two can be equal.
    oldLayout.ChangeLayerScale(100.0);
    EXPECT_TRUE(oldLayout == base);
    EXPECT_TRUE(base != CDrawLayer(QStringLiteral("l"), 1, 0, 100.0));
    // Scales are compared exactly; a difference of 0.0000001 is enough.
    EXPECT_TRUE(base != CDrawLayer(QStringLiteral("L"), 1, 0, 100.0000001));
    EXPECT_TRUE(base != CDrawLayer(QStringLiteral("L"), 1, 1, 100.0));
}

TEST(CDrawLayerRename, NeedsBothNames)
{
    CDrawLayer unnamed;
    // A layer without a name cannot gain one by renaming, and a named one cannot lose its name
    // that way.
    EXPECT_FALSE(unnamed.RenameLayer(QStringLiteral("新")));
    EXPECT_TRUE(unnamed.IsDrawLayerEmpty());
    CDrawLayer named(QStringLiteral("旧"), 1, 0, 1.0);
    EXPECT_FALSE(named.RenameLayer(QString()));
    EXPECT_TRUE(named.RenameLayer(QStringLiteral("新")));
    EXPECT_EQ(named.LayerName(), QStringLiteral("新"));
}
