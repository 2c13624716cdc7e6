/*
 * Checks how a printer is set up and how a preview gets its pages. A table of cases feeds fixed
 * default settings to the set-up and compares the paper and orientation afterwards; a refused
 * setting must leave the printer as it was. The second test puts one line in a document, raises
 * the preview's paint request with a PDF printer and looks for a file with content.
 */
#include "core/view/ViewPrint.h"

#include "core/document/CVrdDoc.h"
#include "core/document/PrinterInfo.h"
#include "core/view/CCadFunc.h"
#include "core/view/CSelectData.h"
#include "core/view/CVrdView.h"
#include "core/widgets/ViewPrintDialogs.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CDSline.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <optional>

// A print starts from the paper and orientation of the default printer
// settings, and the preview's pages come from the view's printing path.

namespace {

// Supplies default settings chosen by the test instead of the machine's; an empty optional plays a
// printer without any.
class FixedPrinters : public PrinterInfo {
public:
    explicit FixedPrinters(std::optional<PrinterPaperSettings> settings) : m_settings(settings) {}
    // No paper list is offered, so the cases given by paper code must get their size without one.
    bool Papers(const QString&, std::vector<PrinterPaper>&) const override { return false; }
    bool DefaultSettings(PrinterPaperSettings& settings) const override
    {
        // Without settings the caller's structure stays untouched and the result is false.
        if (m_settings) {
            settings = *m_settings;
        }
        return m_settings.has_value();
    }
    void SetDefaultSettings(const PrinterPaperSettings& settings) override { m_settings = settings; }

private:
    std::optional<PrinterPaperSettings> m_settings;
};

// Orientation is 1 for portrait and 2 for landscape. Length and width are in tenths of a
// millimetre: 2100 and 1480 mean a sheet 210 mm long and 148 mm wide.
PrinterPaperSettings Settings(int orientation, int code, int length, int width)
{
    PrinterPaperSettings settings;
    settings.orientation = orientation;
    settings.paperCode = code;
    settings.paperLength = length;
    settings.paperWidth = width;
    return settings;
}

}  // namespace

TEST(ViewPrintTest, PrinterTakesThePaperAndOrientationOfTheDefaultSettings)
{
    struct Case {
        const char* name;
        std::optional<PrinterPaperSettings> settings;
        bool applied;
        QSizeF sizeMm;   // portrait width and height
        QPageLayout::Orientation orientation;
    };
    const Case cases[] = {
        {"A3 landscape by code", Settings(2, 8, 0, 0), true, QSizeF(297, 420), QPageLayout::Landscape},
        {"A4 portrait by code", Settings(1, 9, 0, 0), true, QSizeF(210, 297), QPageLayout::Portrait},
        {"own size", Settings(1, 0, 2100, 1480), true, QSizeF(148, 210), QPageLayout::Portrait},
        {"no size", Settings(2, 0, 0, 1480), false, {}, QPageLayout::Portrait},
        {"unknown code", Settings(2, 30000, 0, 0), false, {}, QPageLayout::Portrait},
        {"no settings", std::nullopt, false, {}, QPageLayout::Portrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPrinter printer;
        // The state a refused setting must leave alone. The "no size" case asks for landscape, so
        // portrait afterwards shows that the orientation was not taken over without the paper.
        printer.setPageSize(QPageSize(QPageSize::A5));
        printer.setPageOrientation(QPageLayout::Portrait);
        const FixedPrinters printers(c.settings);
        EXPECT_EQ(ViewPrint::ApplyDefaultSettings(printer, &printers), c.applied);
        // The page size is reported for portrait whatever the orientation, so A3 landscape still
        // reads 297 x 420.
        const QSizeF size = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
        EXPECT_EQ(printer.pageLayout().orientation(), c.orientation);
        if (c.applied) {
            EXPECT_NEAR(size.width(), c.sizeMm.width(), 0.5);
            EXPECT_NEAR(size.height(), c.sizeMm.height(), 0.5);
        } else {
            EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
        }
    }
    QPrinter printer;
    EXPECT_FALSE(ViewPrint::ApplyDefaultSettings(printer, nullptr));
}

// Invariant: the preview's page request prints the view's elements on the
// printer it is given.
TEST(ViewPrintTest, PreviewPagesComeFromTheViewsPrintingPath)
{
    CodeTablesGuard tables;
    Profile::MemoryProfile profile;
    MessageRecorder messages;
    CCadFunc::ResetClassState();
    {
        // The inner block ends the view and the document before the shared state is reset, while
        // the guards outside it still stand.
        CVrdDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.AddDrawData(CDSline(0, 0, 42000, 29700, 1, 2, 1, 1, 0));
        CVrdView view(&doc);
        view.SetResolution(96, 96);
        view.SetClientSize(800, 600);
        view.OnInitialUpdate();

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(path);
        // The dialog has this printer of its own, but the request carries the PDF printer; a file
        // at the path shows that the pages went to the one passed.
        QPrinter shown;
        const std::unique_ptr<QPrintPreviewDialog> preview = ViewPrintDialogs::MakePrintPreview(view, shown, nullptr);
        // Raising the signal directly runs the printing without showing the dialog.
        emit preview->paintRequested(&pdf);
        EXPECT_GT(QFileInfo(path).size(), 0);
    }
    if (CSelectData* selection = CSelectData::SelectClassType(1)) {
        selection->SetSelectDataType(SELECT_NONE);
    }
    CCadFunc::ResetClassState();
}
