#pragma once
// The print and print-preview dialogs of a drawing view. Both start from a
// printer with the paper and orientation of the default printer settings
// (the document's installed PrinterInfo) on the printer chosen in the print
// set-up, and draw the page through the view's printing path: the elements
// only, at the drawing scale.

#include <QString>

#include <functional>
#include <memory>

class CVrdDoc;
class CVrdView;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace ViewPrintDialogs {

// The framework's prompt shown when print preview cannot start.
inline constexpr unsigned kPreviewFailedPrompt = 61705;
QString PreviewFailedText();

// What the print command asks for its printer: the print dialog, unless
// another chooser is installed (a test prints into a PDF file). It gets the
// prepared printer and returns false for cancel.
using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;
// Installs a chooser (empty: the print dialog again); returns the one before.
PrinterChooser InstallPrinterChooser(PrinterChooser chooser);

// Asks for the printer and prints; false when the user cancels or nothing
// could be printed.
bool PrintWithDialog(CVrdView& view, QWidget* parent);
// Shows the preview of the page until the user closes it; its print button
// prints. False, with nothing shown, when the view has no document to
// preview.
bool ShowPrintPreview(CVrdView& view, QWidget* parent);
// A preview dialog on the printer whose pages the view draws.
std::unique_ptr<QPrintPreviewDialog> MakePrintPreview(CVrdView& view, QPrinter& printer, QWidget* parent);
// Gives the printer the printer named in the print set-up, when there is
// one, and the paper and orientation of the default settings; without
// settings those of the document's sheet.
void PreparePrinter(QPrinter& printer, const CVrdDoc* document);

}  // namespace ViewPrintDialogs
