#pragma once
// The two choices of the document's file commands that need only Qt's own
// dialogs: the PDF file of an import and the printer of the print set-up.

#include <QString>

class QWidget;

// The file filter of the PDF import.
QString PdfFileFilter();   // "PDF Files (*.pdf)"

// The open dialog with the PDF filter; on OK the chosen file's path goes to
// `path` (true).
bool ChoosePdfFileWithDialog(QWidget* parent, QString& path);
// The printers Qt knows, the one named in `printerName` (else the default)
// preselected; on OK the chosen printer's name goes to `printerName` (true).
// False, with nothing shown, when there is no printer.
bool ChoosePrinterWithDialog(QWidget* parent, QString& printerName);
