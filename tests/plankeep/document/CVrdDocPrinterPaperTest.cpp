/*
 * Checks how a document matches its drawing sheet to the papers a printer offers.
 * SearchPrinterPaper copies the printer's list into the document, and SearchPrinterPaperName and
 * SearchPrinterPaperSize look through that copy by paper type or by measure, so the list has to be
 * loaded first. SetupPrinterPaperSize combines them with the sheet set on DrawingPaper and writes
 * orientation and paper to the printer's settings. FakePrinterInfo supplies the papers and records
 * what was written.
 */
#include "tests/plankeep/document/DocumentTestSupport.h"

#include "core/document/PrinterInfo.h"

namespace {

// A printer list fixed by the test; settings exist unless told otherwise.
class FakePrinterInfo : public PrinterInfo {
public:
    std::vector<PrinterPaper> papers;
    // Becomes the return value of DefaultSettings, which fills its output either way; the return
    // value alone says that there is no printer.
    bool hasPrinter = true;
    PrinterPaperSettings settings;
    // Counts the writes, so that an untouched printer can be told from one given the same values
    // again.
    int writes = 0;

    bool Papers(const QString& printerName, std::vector<PrinterPaper>& out) const override
    {
        // Any other name fails before the output is touched, like a printer that cannot be opened.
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

// Measures are tenths of a millimetre: 2100 x 2970 is a sheet of 210 x 297 mm.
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
    // Sheet orientation 0 becomes printer orientation 1, and 1 becomes 2. In the last row the
    // sheet of 500 x 300 mm is matched to a paper of 3000 x 5000, so its sides are swapped before
    // the search by size, which does not turn sheets itself.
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
        // Paper code 77 and the sizes of 1 are expected by no row, so a value that was not
        // overwritten shows as a failure.
        printers.settings = {1, 77, 1, 1};
        ASSERT_TRUE(doc.SearchPrinterPaper(QStringLiteral("fake"), printers));
        // A free sheet is given by its size in millimetres, the other types by type and
        // orientation.
        if (c.paperType == CDrawingPaper::kFreeSize) {
            doc.DrawingPaper().SetDrawingPaper(QStringLiteral("図面"), CSize(500, 300), c.paperType);
        } else {
            doc.DrawingPaper().SetDrawingPaper(QStringLiteral("図面"), c.paperType, c.orient);
        }
        EXPECT_TRUE(doc.SetupPrinterPaperSize(printers)) << c.what;
        EXPECT_EQ(printers.settings.orientation, c.expected.orientation) << c.what;
        EXPECT_EQ(printers.settings.paperCode, c.expected.paperCode) << c.what;
        // The two lengths are compared only where no paper code was found.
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
    // The printer is there, but the document has no sheet set yet, and that alone makes the setup
    // fail.
    EXPECT_FALSE(doc.SetupPrinterPaperSize(printers));
    doc.DrawingPaper().SetDrawingPaper(QStringLiteral("図面"), 4, 0);
    printers.hasPrinter = false;
    // With a sheet but no printer the answer is TRUE and nothing is written, so TRUE does not
    // prove that the settings changed.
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
    // A paper named A6 is on the list, yet type 6 still gives -1. Type 4 gives -1 for another
    // reason: no paper here fits it.
    EXPECT_EQ(doc.SearchPrinterPaperName(6), -1);
    EXPECT_EQ(doc.SearchPrinterPaperName(4), -1);
}

TEST_F(DocumentTest, PaperTypeFindsItsCodeFirstThenTheFirstNameHoldingIt)
{
    struct Case {
        const char* what;
        UINT paperType;
        std::vector<PrinterPaper> papers;
        int expected;
    };
    // A matching code beats a matching name wherever it stands: Tabloid with code 8 wins over A3
    // Extra listed before it. Without the code, the first paper whose name contains the type's
    // name counts, and the result is that paper's own code, 63 for A3 Extra.
    const Case cases[] = {
        {"A3 code before a name", 3, {Paper("A3 Extra", 63, 3220, 4450), Paper("Tabloid", 8, 2970, 4200)}, 8},
        {"A3 name without the code", 3, {Paper("Letter", 1, 2159, 2794), Paper("A3 Extra", 63, 3220, 4450)}, 63},
        {"A2 by code 66", 2, {Paper("ISO A2", 99, 4200, 5940), Paper("x", 66, 4200, 5940)}, 66},
        {"B4 by code 12", 14, {Paper("JIS B4", 257, 2570, 3640), Paper("B4 (JIS)", 12, 2570, 3640)}, 12},
        {"B5 by code 13", 15, {Paper("B5 (JIS)", 13, 1820, 2570)}, 13},
        {"A5 by code 11", 5, {Paper("A5", 11, 1480, 2100)}, 11},
        {"B1 by name", 11, {Paper("JIS B1", 300, 7280, 10300)}, 300},
        {"free sheet looks for B0", CDrawingPaper::kFreeSize, {Paper("B1", 1, 1, 1), Paper("B0", 2, 1, 1)}, 2},
        {"names are case-sensitive", 4, {Paper("a4", 70, 2100, 2970)}, -1},
        {"no paper at all", 4, {}, -1},
        {"type 6 is no paper", 6, {Paper("A6", 70, 1050, 1480)}, -1},
        {"type 16 is no paper", 16, {Paper("B6", 88, 1280, 1820)}, -1},
    };
    for (const Case& c : cases) {
        CVrdDoc doc;
        FakePrinterInfo printers;
        printers.papers = c.papers;
        ASSERT_TRUE(doc.SearchPrinterPaper(QStringLiteral("fake"), printers));
        EXPECT_EQ(doc.SearchPrinterPaperName(c.paperType), c.expected) << c.what;
    }
}

TEST_F(DocumentTest, PaperSizeMatchesOnlyBothSidesInTenthsOfAMillimetre)
{
    struct Case {
        CSize sheetMm;
        CSize expected;
    };
    // Millimetres are multiplied by 10 before comparing: 300 x 500 becomes 3000 x 5000. A size of
    // 0 x 0 means that nothing matched, as for the turned sheet.
    const Case cases[] = {
        {CSize(300, 500), CSize(3000, 5000)},
        {CSize(500, 300), CSize(0, 0)},
        {CSize(210, 297), CSize(2100, 2970)},
        {CSize(0, 0), CSize(0, 0)},
    };
    CVrdDoc doc;
    FakePrinterInfo printers;
    printers.papers = {Paper("Custom", 256, 3000, 5000), Paper("A4", 9, 2100, 2970)};
    ASSERT_TRUE(doc.SearchPrinterPaper(QStringLiteral("fake"), printers));
    for (const Case& c : cases) {
        EXPECT_EQ(doc.SearchPrinterPaperSize(c.sheetMm), c.expected) << c.sheetMm.cx << "x" << c.sheetMm.cy;
    }
}

TEST_F(DocumentTest, PrinterPaperListIsReplacedOnlyWhenThePrinterOpens)
{
    CVrdDoc doc;
    FakePrinterInfo printers;
    printers.papers = {Paper("A4", 9, 2100, 2970)};
    ASSERT_TRUE(doc.SearchPrinterPaper(QStringLiteral("fake"), printers));
    // A failed opening must keep the A4 loaded before, not leave an empty list.
    EXPECT_FALSE(doc.SearchPrinterPaper(QStringLiteral("gone"), printers));
    ASSERT_EQ(doc.PrinterPapers().size(), 1u);

    // The name of 80 characters is cut to kMaxNameLength. The count stays 1 because the new list
    // replaces the old one and is not appended.
    printers.papers = {PrinterPaper{QString(80, QLatin1Char('n')), 5, CPoint(1, 1)}};
    ASSERT_TRUE(doc.SearchPrinterPaper(QStringLiteral("fake"), printers));
    ASSERT_EQ(doc.PrinterPapers().size(), 1u);
    EXPECT_EQ(doc.PrinterPapers()[0].name.size(), PrinterPaper::kMaxNameLength);

    printers.papers.clear();
    // A printer that opens but offers no paper is a success, so here the old list does go.
    EXPECT_TRUE(doc.SearchPrinterPaper(QStringLiteral("fake"), printers));
    EXPECT_TRUE(doc.PrinterPapers().empty());
}
