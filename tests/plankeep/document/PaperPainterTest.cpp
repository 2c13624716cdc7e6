#include "tests/plankeep/document/StartupTablesTest.h"

#include "core/document/PaperPainter.h"

#include <algorithm>

namespace {

int DarkPixelsInRow(const QImage& image, int row)
{
    int dark = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, row)) < 128) {
            ++dark;
        }
    }
    return dark;
}

}  // namespace

TEST_F(StartupTablesTest, LineAcrossThePaperIsVisibleInThePaintedImage)
{
    CVrdDoc doc;
    doc.DrawingPaper().SetDrawingPaper(QStringLiteral("図面"), 4, 1);  // A4 landscape, 297 x 210
    // Drawing millimetres at scale 1/100: the paper is 29700 x 21000; the
    // line runs along the paper's middle height.
    ASSERT_NE(doc.AddDrawData(MakeLine(0, 10500, 29700, 10500)), 0u);
    const QImage image = PaperPainter::Paint(doc, 50);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 585);
    EXPECT_EQ(image.height(), 413);
    int bestRow = 0;
    for (int row = 0; row < image.height(); ++row) {
        if (DarkPixelsInRow(image, row) > DarkPixelsInRow(image, bestRow)) {
            bestRow = row;
        }
    }
    EXPECT_GT(DarkPixelsInRow(image, bestRow), image.width() * 9 / 10);
    EXPECT_NEAR(bestRow, image.height() / 2, 2);
    EXPECT_EQ(DarkPixelsInRow(image, image.height() / 4), 0);
}

// Fault: the sheet was always white, so on black paper the lines of colour
// 1, drawn white there, could not be seen.
TEST_F(StartupTablesTest, LineIsVisibleOnBlackPaper)
{
    Profile::WriteProfileInt(QStringLiteral("WindowColor"), QStringLiteral("Paper0"), 0);
    CVrdDoc doc;
    doc.DrawingPaper().SetDrawingPaper(QStringLiteral("図面"), 4, 1);
    ASSERT_NE(doc.AddDrawData(MakeLine(0, 10500, 29700, 10500)), 0u);
    const QImage image = PaperPainter::Paint(doc, 50);
    ASSERT_FALSE(image.isNull());
    EXPECT_LT(qGray(image.pixel(0, image.height() / 4)), 128);
    int brightest = 0;
    for (int row = 0; row < image.height(); ++row) {
        brightest = std::max(brightest, image.width() - DarkPixelsInRow(image, row));
    }
    EXPECT_GT(brightest, image.width() * 9 / 10);
}

TEST_F(StartupTablesTest, PaperImageIsRefusedForEmptyPaperOrBadResolution)
{
    CVrdDoc doc;
    EXPECT_TRUE(PaperPainter::Paint(doc).isNull());
    doc.DrawingPaper().SetDrawingPaper(QStringLiteral("図面"), 0, 1);
    EXPECT_TRUE(PaperPainter::Paint(doc, 0).isNull());
    EXPECT_TRUE(PaperPainter::Paint(doc, PaperPainter::kMaxDpi + 1).isNull());
    EXPECT_TRUE(PaperPainter::Paint(doc, PaperPainter::kMaxDpi).isNull());  // A0 at 1200 dpi: too many pixels
}
