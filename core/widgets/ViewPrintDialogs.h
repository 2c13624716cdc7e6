#pragma once
// The print and print-preview dialogs of a drawing view. Both start from a
// printer with the paper and orientation of the default printer settings
// (the document's installed PrinterInfo) and draw the page through the
// view's printing path: the elements only, at the drawing scale.

#include <memory>

class CVrdView;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace ViewPrintDialogs {

// Asks for the printer in the print dialog and prints; false when the user
// cancels or nothing could be printed.
bool PrintWithDialog(CVrdView& view, QWidget* parent);
// Shows the preview of the page until the user closes it; its print button prints.
void ShowPrintPreview(CVrdView& view, QWidget* parent);
// A preview dialog on the printer whose pages the view draws.
std::unique_ptr<QPrintPreviewDialog> MakePrintPreview(CVrdView& view, QPrinter& printer, QWidget* parent);

}  // namespace ViewPrintDialogs
