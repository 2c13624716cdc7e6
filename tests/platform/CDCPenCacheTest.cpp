// Lines drawn one after another with pens that differ in colour, width,
// style or raster operation each draw with their own pen, however many
// pens take turns.

#include "CDCTestSupport.h"

#include <gtest/gtest.h>

using cdctest::WhiteImage;

TEST(CDCPenCache, EachLineDrawsWithThePenSelectedForIt)
{
    QImage image = WhiteImage(80, 60);
    CDC dc;
    dc.AttachImage(&image);
    // Forty rows, more pens than the backend keeps, drawn twice over so
    // that pens made earlier come back after others replaced them.
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < 40; ++row) {
            CPen pen(row % 3 == 0 ? PS_DASH : PS_SOLID, 0, RGB(row * 6, 255 - row * 6, (row * 37) % 256));
            CPen* previous = dc.SelectObject(&pen);
            dc.SetROP2(row % 5 == 4 && pass == 0 ? R2_NOP : R2_COPYPEN);
            dc.MoveTo(0, row);
            dc.LineTo(80, row);
            dc.SelectObject(previous);
        }
    }
    dc.Flush();
    for (int row = 0; row < 40; ++row) {
        const QRgb expected = qRgb(row * 6, 255 - row * 6, (row * 37) % 256);
        EXPECT_EQ(image.pixel(0, row), expected) << row;
        // The dashed pens leave gaps; the solid ones cover the whole row.
        if (row % 3 != 0) {
            EXPECT_EQ(image.pixel(79, row), expected) << row;
        }
    }
}
