// Fitting an extent into a preview: the zoom in whole percent (at most
// 300), read back as the factor by which the window extents were scaled,
// and the centres of target and extent brought together.

#include "core/dialogs/PreviewMapping.h"
#include "platform/CDC.h"

#include <gtest/gtest.h>

namespace {

// A context whose anisotropic mapping is the identity, with window extents
// of 3000 so that a scaling by 100 / z shows in them.
void IdentityMapping(CDC& dc)
{
    dc.AttachRecorder();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(3000, 3000);
    dc.SetViewportExt(3000, 3000);
}

}  // namespace

TEST(PreviewMappingTest, ZoomFitsEightTenthsOfTheTargetAtMost300Percent)
{
    struct Case {
        CRect extent;
        int windowExtent;   // 3000 * 100 / z
    };
    // 2000 x 500: 1998 x 498 after the margin, fx 0.4004, fy 1.606, z 40.
    // 100 x 100: 98 x 98, fx = fy = 8.16, 816 capped to 300.
    for (const Case& c : {Case{CRect(0, 0, 2000, 500), 7500}, Case{CRect(0, 0, 100, 100), 1000}}) {
        CDC dc;
        IdentityMapping(dc);
        SetPreviewMapping(&dc, CRect(0, 0, 1000, 1000), c.extent);
        EXPECT_EQ(dc.GetWindowExt(), CSize(c.windowExtent, c.windowExtent)) << c.extent.Width();
    }
}

TEST(PreviewMappingTest, ZeroExtentKeepsTheWindowExtent)
{
    CDC dc;
    IdentityMapping(dc);
    SetPreviewMapping(&dc, CRect(0, 0, 1000, 1000), CRect(50, 50, 50, 50));
    EXPECT_EQ(dc.GetWindowExt(), CSize(3000, 3000));
}

// The extent's centre lands on the target's centre.
TEST(PreviewMappingTest, CentresMeet)
{
    CDC dc;
    IdentityMapping(dc);
    SetPreviewMapping(&dc, CRect(0, 0, 1000, 600), CRect(2000, 1000, 4000, 2000));
    CPoint centre(3000, 1500);
    dc.LPtoDP(&centre);
    EXPECT_EQ(centre, CPoint(500, 300));
}

// With y up (the previews' own mapping) the extent's device height is
// negative, so no margin is taken off: an extent of 1000 x 1000 units of
// 1/10000 inch at 100 dpi fills a target of 100 x 100 pixels at 80 %.
TEST(PreviewMappingTest, YUpMappingTakesNoMargin)
{
    CDC dc;
    dc.AttachRecorder();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(100, 100);
    dc.SetWindowExt(10000, -10000);
    CRect target(0, 0, 100, 100);
    dc.DPtoLP(&target);
    SetPreviewMapping(&dc, target, CRect(0, 0, 10000, 10000));
    EXPECT_EQ(dc.GetWindowExt(), CSize(12500, -12500));
}
