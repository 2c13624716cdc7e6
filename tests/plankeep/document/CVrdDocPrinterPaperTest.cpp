#include "tests/plankeep/document/DocumentTestSupport.h"

#include "core/document/PrinterInfo.h"

namespace {

// A printer list fixed by the test; settings exist unless told otherwise.
class FakePrinterInfo : public PrinterInfo {
public:
    std::vector<PrinterPaper> papers;
    bool hasPrinter = true;
    PrinterPaperSettings settings;
    int writes = 0;

    bool Papers(const QString& printerName, std::vector<PrinterPaper>& out) const override
    {
        if (printerName != QStringLiteral("fake")) {
            return false;
        }
        out = papers;
        return true;
    }
    bool DefaultSettings(PrinterPaperSettings& out) const override
    {
        out = settings;
        return hasPrinter;
    }
    void SetDefaultSettings(const PrinterPaperSettings& in) override
    {
        settings = in;
        ++writes;
    }
};

PrinterPaper Paper(const char* name, UINT code, LONG width, LONG height)
{
    return PrinterPaper{QString::fromLatin1(name), code, CPoint(width, height)};
}

}  // namespace

TEST_F(DocumentTest, PaperIsMatchedToThePrintersPapers)
{
    struct Case {
        const char* what;
        UINT paperType;
        UINT orient;
        std::vector<PrinterPaper> papers;
        PrinterPaperSettings expected;
    };
    const std::vector<PrinterPaper> office = {Paper("Letter", 1, 2159, 2794), Paper("A4", 9, 2100, 2970)};
    const Case cases[] = {
        {"A4 portrait by code", 4, 0, office, {1, 9, 0, 0}},
        {"A4 landscape by code", 4, 1, office, {2, 9, 0, 0}},
        {"A0 by the first name that holds it", 0, 0,
         {Paper("ISO A0 roll", 70, 8410, 11890), Paper("A0 sheet", 71, 8410, 11890)}, {1, 70, 0, 0}},
        {"free sheet without B0 nor its size", CDrawingPaper::kFreeSize, 1, office, {2, 0, 0, 0}},
        {"free sheet by size", CDrawingPaper::kFreeSize, 1, {Paper("Custom", 256, 3000, 5000)}, {2, 0, 5000, 3000}},
    };
    for (const Case& c : cases) {
        CVrdDoc doc;
        FakePrinterInfo printers;
        printers.papers = c.papers;
        printers.settings = {1, 77, 1, 1};
        ASSERT_TRUE(doc.SearchPrinterPaper(QStringLiteral("fake"), printers));
        if (c.paperType == CDrawingPaper::kFreeSize) {
            doc.DrawingPaper().SetDrawingPaper(QStringLiteral("図面"), CSize(500, 300), c.paperType);
        } else {
            doc.DrawingPaper().SetDrawingPaper(QStringLiteral("図面"), c.paperType, c.orient);
        }
        EXPECT_TRUE(doc.SetupPrinterPaperSize(printers)) << c.what;
        EXPECT_EQ(printers.settings.orientation, c.expected.orientation) << c.what;
        EXPECT_EQ(printers.settings.paperCode, c.expected.paperCode) << c.what;
        if (c.expected.paperCode == 0) {
            EXPECT_EQ(printers.settings.paperLength, c.expected.paperLength) << c.what;
            EXPECT_EQ(printers.settings.paperWidth, c.expected.paperWidth) << c.what;
        }
    }
}

TEST_F(DocumentTest, PrinterPaperSetupWithoutPrinterOrPaper)
{
    CVrdDoc doc;
    FakePrinterInfo printers;
    EXPECT_FALSE(doc.SetupPrinterPaperSize(printers));
    doc.DrawingPaper().SetDrawingPaper(QStringLiteral("図面"), 4, 0);
    printers.hasPrinter = false;
    EXPECT_TRUE(doc.SetupPrinterPaperSize(printers));
    EXPECT_EQ(printers.writes, 0);
    EXPECT_FALSE(doc.SearchPrinterPaper(QStringLiteral("missing"), printers));
}

TEST_F(DocumentTest, PaperTypesOutsideTheTableHaveNoPrinterCode)
{
    CVrdDoc doc;
    FakePrinterInfo printers;
    printers.papers = {Paper("A6", 70, 1050, 1480)};
    ASSERT_TRUE(doc.SearchPrinterPaper(QStringLiteral("fake"), printers));
    EXPECT_EQ(doc.SearchPrinterPaperName(6), -1);
    EXPECT_EQ(doc.SearchPrinterPaperName(4), -1);
}
