#pragma once
// What the document asks of the printers: the papers of a named printer and
// the default printer settings that later prints start from. The
// application supplies the Qt implementation (QtPrinterInfo); tests supply
// a fixed list, since build machines have no printers.

#include "core/document/PrinterPaper.h"

#include <vector>

class PrinterInfo {
public:
    virtual ~PrinterInfo() = default;

    // The system's default printer; empty when there is none.
    virtual QString DefaultPrinterName() const { return {}; }

    // The papers of the printer in its order; false when there is no such
    // printer (the list is then left alone).
    virtual bool Papers(const QString& printerName, std::vector<PrinterPaper>& papers) const = 0;
    // False when no printer is installed.
    virtual bool DefaultSettings(PrinterPaperSettings& settings) const = 0;
    virtual void SetDefaultSettings(const PrinterPaperSettings& settings) = 0;
};
