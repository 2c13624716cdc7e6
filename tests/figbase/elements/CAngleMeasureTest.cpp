/*
 * Checks the angle dimension, a figure made of an arc, two extension lines, two arrows and a value
 * text. One dimension is filled in, stored, loaded into an empty one and compared, then the loaded
 * copy is rotated to show that it can be worked with.
 */
#include "figures/elements/CAngleMeasure.h"

#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

TEST(CAngleMeasureRecord, StoredDimensionLoadsEqual)
{
    CAngleMeasure measure;
    EXPECT_TRUE(measure.IsAngleMeasureEmpty());
    measure.SetAngleMeasure(CDArc(0, 0, 10, 0, 0, 90), TRUE, CDPoint(12, 0), CDSline(11, 0, 15, 0), FALSE,
                            CDPoint(0, 12), CDSline(0, 11, 0, 15), 6, 2, CDPoint(10, 0), 1.5, 6, 2, CDPoint(0, 10),
                            1.5, TRUE, CJChar(), 3, 4, 2, 1, 7, TRUE);
    EXPECT_FALSE(measure.IsAngleMeasureEmpty());
    EXPECT_EQ(measure.MeasureArc().FontCode(), 1u);
    // The font code 7 reaches the value text only; the arc gets font 1.
    EXPECT_EQ(measure.MeasureValue().FontCode(), 7u);
    EXPECT_EQ(measure.MeasureArc().IsDataSelect(), 0);
    const QByteArray bytes = Store(measure);
    CAngleMeasure loaded;
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == measure);
    loaded.RotatePoint(CDPoint(0, 0), 90);
    // A quarter turn about the origin takes the first arrow point from (10, 0) to (0, 10).
    EXPECT_EQ(loaded.ArrowPoint1(), CDPoint(0, 10));
}
