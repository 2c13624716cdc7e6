#pragma once
// Printing a drawing view: the printer takes the paper and orientation of
// the default printer settings, and the view's printing path draws only the
// document's elements, at the drawing scale, through a printing device
// context on the printer (or any other paint device).

class CVrdView;
class PrinterInfo;
class QPrinter;

namespace ViewPrint {

// Sets the printer's paper and orientation from the default settings: a
// paper code (the platform's paper-size number, 9 for A4), or code 0 with
// width and length in tenths of a millimetre; orientation 2 is landscape.
// False, and the printer left as it was, without printers or settings or
// for a paper neither a known code nor a positive size names.
bool ApplyDefaultSettings(QPrinter& printer, const PrinterInfo* printers);

// Prints the view's elements on one page of the printer; false when the
// view has no document or the printer cannot be painted on.
bool PrintView(CVrdView& view, QPrinter& printer);

}  // namespace ViewPrint
