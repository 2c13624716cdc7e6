/*
 * Checks two dimension elements by their stored bytes and their transforms. Records go through
 * Store and Load, and the loaded element is compared with the one expected.
 */
#include "figures/elements/CDiametMeasure.h"
#include "figures/elements/CRadiusMeasure.h"

#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

TEST(CDiametMeasureRecord, DefaultRecordIs418BytesAndRoundTrips)
{
    CDiametMeasure measure;
    const QByteArray bytes = Store(measure);
    ASSERT_EQ(bytes.size(), 418);
    EXPECT_EQ(bytes.right(36), U32(1) + U32(0) + F64(1.0) + U32(1) + U32(0) + F64(1.0) + U32(0));
    CDiametMeasure loaded;
    // The target is filled with other values first, so equality with a default object shows that
    // loading overwrites them.
    loaded.SetDiametMeasure(CDSline(-5, 0, 5, 0), 6, 1, CDPoint(-5, 0), 2, 6, 1, CDPoint(5, 0), 2, TRUE, CJChar());
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == CDiametMeasure());
}

TEST(CircleMeasureTransforms, ArrowheadsScaleWithTheDimension)
{
    CRadiusMeasure radius;
    radius.SetRadiusMeasure(CDSline(0, 0, 5, 0), 6, 1, CDPoint(5, 0), 1.0, FALSE, CJChar(), 1, 1, 1, 1, 1, TRUE);
    EXPECT_TRUE(radius.IsDataSelect());
    EXPECT_FALSE(radius.MeasureLine().IsDataSelect());
    radius.Resize(CDPoint(), 0.5, 2);
    EXPECT_EQ(radius.ArrowMagnification(), 0.5);
    radius.ModifySize(CDPoint(), 3);
    // The factors multiply: 0.5 from Resize times 3 gives 1.5, and the arrow point moves by both
    // as well, 5 * 0.5 * 3 = 7.5.
    EXPECT_EQ(radius.ArrowMagnification(), 1.5);
    EXPECT_EQ(radius.ArrowPoint(), CDPoint(7.5, 0));
    EXPECT_TRUE(CRadiusMeasure().IsRadiusMeasureEmpty());

    const QByteArray bytes = Store(radius);
    CRadiusMeasure loaded;
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == radius);
}
