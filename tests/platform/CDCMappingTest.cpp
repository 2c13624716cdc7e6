// Mapping: logical to device and back with exact integer rounding.

#include "CDCTestSupport.h"
#include "platform/RecordingBackend.h"

#include <gtest/gtest.h>

using cdctest::SetYUpMapping;

// A pixel is 100 logical units here, so each device point becomes a multiple of 100 and nothing is
// lost on the way back.
TEST(CDCMapping, YUpAnisotropicRoundTripGivesBackEveryDevicePoint)
{
    CDC dc;
    dc.AttachRecorder();
    SetYUpMapping(dc, 10000, 100);
    for (int y = -20; y <= 120; ++y) {
        for (int x = -20; x <= 120; ++x) {
            CPoint point(x, y);
            dc.DPtoLP(&point);
            dc.LPtoDP(&point);
            ASSERT_EQ(point, CPoint(x, y)) << x << "," << y;
        }
    }
}

TEST(CDCMapping, YUpAnisotropicKeepsLogicalMultiplesOfTheDeviceStep)
{
    CDC dc;
    dc.AttachRecorder();
    SetYUpMapping(dc, 10000, 100);
    for (int y = -2000; y <= 12000; y += 100) {
        for (int x = -2000; x <= 12000; x += 700) {
            CPoint point(x, y);
            dc.LPtoDP(&point);
            // Both coordinates are multiples of 100, so these integer divisions are exact below
            // zero too: y = 12000 gives 100 - 120 = -20.
            EXPECT_EQ(point, CPoint(x / 100, 100 - y / 100));
            dc.DPtoLP(&point);
            ASSERT_EQ(point, CPoint(x, y));
        }
    }
}

TEST(CDCMapping, ConversionsRoundHalvesAwayFromZero)
{
    struct Case {
        int logical;
        int device;
    };
    // Window 100 on viewport 1 (a view zoomed out): 50 logical is half a pixel.
    const Case cases[] = {{49, 0}, {50, 1}, {149, 1}, {150, 2}, {-49, 0}, {-50, -1}, {-150, -2}};
    CDC dc;
    dc.AttachRecorder();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(1, 1);
    for (const Case& c : cases) {
        CPoint point(c.logical, 0);
        dc.LPtoDP(&point);
        EXPECT_EQ(point.x, c.device) << c.logical;
    }
}

TEST(CDCMapping, OriginsAndExtentsCombineAsTheViewsUseThem)
{
    // A3 sheet at scale 100 on a 96 dpi device at 61 % zoom.
    CDC dc;
    dc.AttachRecorder();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(96, 96);
    dc.SetWindowExt(254000, -254000);
    dc.SetViewportOrg(16, 700 - 7);
    // Growing the window extent while the viewport stays zooms out: 254000 * 100 / 61 = 416393.4,
    // kept as 416393. The call returns the extent it replaces.
    const CSize before = dc.ScaleWindowExt(100, 61, 100, 61);
    EXPECT_EQ(before, CSize(254000, -254000));
    EXPECT_EQ(dc.GetWindowExt(), CSize(416393, -416393));
    CPoint corner(4200000, 2970000);
    dc.LPtoDP(&corner);
    // 4200000 * 96 / 416393 = 968.3 and 2970000 * 96 / 416393 = 684.7 round to 968 and 685. The
    // negative window extent makes y run up, so 685 is subtracted from the origin.
    EXPECT_EQ(corner, CPoint(16 + 968, 693 - 685));
}

TEST(CDCMapping, TextModeIgnoresExtents)
{
    CDC dc;
    dc.AttachRecorder();
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(1, -1);
    // Only the extents are ignored in text mode; the window origin set below still counts, giving
    // 15 - 10 and 25 - 20.
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
    dc.SetWindowOrg(10, 20);
    CPoint point(15, 25);
    dc.LPtoDP(&point);
    EXPECT_EQ(point, CPoint(5, 5));
}

TEST(CDCMapping, IsotropicModeShrinksTheLargerViewportScale)
{
    CDC dc;
    dc.AttachRecorder();
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(200, -100);
    // The scales asked for are 200/1000 and 100/1000, so x drops to 100 while y keeps its size and
    // its sign.
    EXPECT_EQ(dc.GetViewportExt(), CSize(100, -100));
    CPoint point(1000, 1000);
    dc.LPtoDP(&point);
    EXPECT_EQ(point, CPoint(100, -100));
}

TEST(CDCMapping, ZeroExtentsAreRefusedAndLeaveTheMappingUsable)
{
    CDC dc;
    dc.AttachRecorder();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(10, 10);
    dc.SetWindowExt(0, 5);
    dc.ScaleWindowExt(1, 0, 1, 1);
    // The pair (0, 5) is refused whole, so the valid 5 is not taken over either, and a zero
    // divisor changes nothing.
    EXPECT_EQ(dc.GetWindowExt(), CSize(10, 10));
    CPoint point(INT32_MAX, INT32_MIN);
    dc.SetViewportExt(1000, 1000);
    dc.LPtoDP(&point);   // saturates instead of overflowing
    EXPECT_EQ(point, CPoint(INT32_MAX, INT32_MIN));
}

TEST(CDCMapping, SizesConvertAsMagnitudes)
{
    CDC dc;
    dc.AttachRecorder();
    SetYUpMapping(dc, 10000, 100);
    CSize size(500, 500);
    dc.LPtoDP(&size);
    // The y axis is flipped, so a signed conversion would give a height of -5.
    EXPECT_EQ(size, CSize(5, 5));
    dc.DPtoLP(&size);
    EXPECT_EQ(size, CSize(500, 500));
}
