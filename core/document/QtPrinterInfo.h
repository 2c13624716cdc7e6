#pragma once
// The printers as Qt sees them: paper lists from QPrinterInfo with sizes
// from QPageSize, and default settings held for the application's prints.
// One instance belongs to the application and lives as long as it.

#include "core/document/PrinterInfo.h"

class QtPrinterInfo : public PrinterInfo {
public:
    QString DefaultPrinterName() const override;
    bool Papers(const QString& printerName, std::vector<PrinterPaper>& papers) const override;
    // False while Qt knows no default printer.
    bool DefaultSettings(PrinterPaperSettings& settings) const override;
    void SetDefaultSettings(const PrinterPaperSettings& settings) override;

private:
    PrinterPaperSettings m_settings;
};
