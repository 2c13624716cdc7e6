/*
 * Prints one drawing view or shows its preview. Both ways refuse a view without a document, make a
 * high-resolution printer on the stack and run it through PreparePrinter before a dialog or
 * chooser sees it, so the user starts from the prepared page. Both end in ViewPrint::PrintView,
 * the preview by way of the dialog's paint signal. The installed chooser is shared by the whole
 * process.
 */
#include "core/widgets/ViewPrintDialogs.h"

#include "core/document/CVrdDoc.h"
#include "core/view/CVrdView.h"
#include "core/view/ViewPrint.h"

#include <QDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>

namespace ViewPrintDialogs {

namespace {

PrinterChooser& InstalledChooser()
{
    static PrinterChooser chooser;
    return chooser;
}

bool AskWithPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

QString PreviewFailedText()
{
    return QStringLiteral("コマンドの実行に失敗しました。");
}

PrinterChooser InstallPrinterChooser(PrinterChooser chooser)
{
    // A moved-from std::function has an unspecified value, so the assignment on the next line must
    // follow before anyone calls the stored chooser.
    PrinterChooser previous = std::move(InstalledChooser());
    InstalledChooser() = std::move(chooser);
    return previous;
}

void PreparePrinter(QPrinter& printer, const CVrdDoc* document)
{
    if (!CVrdDoc::c_prtName.isEmpty()) {
        printer.setPrinterName(CVrdDoc::c_prtName);
    }
    // The page is the whole sheet of paper: the drawing's sheet is centred
    // on it, not on the part inside the margins.
    printer.setFullPage(true);
    if (ViewPrint::ApplyDefaultSettings(printer, CVrdDoc::InstalledPrinterInfo()) || document == nullptr) {
        return;
    }
    // Without printer settings (no printer at all) the page is the drawing's
    // sheet, so that the preview and a PDF show it whole.
    const CSize sheet = document->DrawingPaper().PaperSize();
    if (sheet.cx <= 0 || sheet.cy <= 0) {
        return;
    }
    // The page size is given upright, shorter side first, and the orientation carries the rest: a
    // 420 x 297 sheet becomes 297 x 420 with Landscape. A square sheet counts as Portrait.
    printer.setPageSize(QPageSize(QSizeF(std::min(sheet.cx, sheet.cy), std::max(sheet.cx, sheet.cy)),
                                  QPageSize::Millimeter));
    printer.setPageOrientation(sheet.cx > sheet.cy ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PrintWithDialog(CVrdView& view, QWidget* parent)
{
    if (view.GetDocument() == nullptr) {
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer, view.GetDocument());
    const PrinterChooser& chooser = InstalledChooser();
    const bool chosen = chooser ? chooser(printer, parent) : AskWithPrintDialog(printer, parent);
    if (!chosen) {
        return false;
    }
    return ViewPrint::PrintView(view, printer);
}

bool ShowPrintPreview(CVrdView& view, QWidget* parent)
{
    if (view.GetDocument() == nullptr) {
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer, view.GetDocument());
    // Declared after the printer and so destroyed before it; the dialog keeps a pointer to the
    // printer.
    const std::unique_ptr<QPrintPreviewDialog> dialog = MakePrintPreview(view, printer, parent);
    dialog->exec();
    return true;
}

std::unique_ptr<QPrintPreviewDialog> MakePrintPreview(CVrdView& view, QPrinter& printer, QWidget* parent)
{
    auto dialog = std::make_unique<QPrintPreviewDialog>(&printer, parent);
    dialog->setWindowTitle(QStringLiteral("印刷プレビュー"));
    // The signal comes whenever the preview needs its pages drawn again, and the lambda holds only
    // a reference, so the view must outlive the dialog.
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested,
                     [&view](QPrinter* page) { ViewPrint::PrintView(view, *page); });
    return dialog;
}

}  // namespace ViewPrintDialogs
