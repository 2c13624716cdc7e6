/*
 * Answers paper questions from Qt's printer list at each call, while the default settings live in
 * a member and are not passed on to Qt. DefaultSettings hands that member out as long as Qt knows
 * a default printer.
 */
#include "core/document/QtPrinterInfo.h"

#include <QPageSize>
#include <QPrinterInfo>

#include <cmath>

QString QtPrinterInfo::DefaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

bool QtPrinterInfo::Papers(const QString& printerName, std::vector<PrinterPaper>& papers) const
{
    const QPrinterInfo printer = QPrinterInfo::printerInfo(printerName);
    if (printer.isNull()) {
        return false;
    }
    // Cleared after the printer is found, so an unknown name leaves the caller's list alone.
    papers.clear();
    for (const QPageSize& page : printer.supportedPageSizes()) {
        const QSizeF sizeMm = page.size(QPageSize::Millimeter);
        PrinterPaper paper;
        paper.name = page.name().left(PrinterPaper::kMaxNameLength);
        paper.code = static_cast<UINT>(page.windowsId());
        // Rounds to tenths of a millimetre: 210 by 297 mm becomes 2100 by 2970.
        paper.sizeTenthsMm = CPoint(static_cast<LONG>(std::lround(sizeMm.width() * 10.0)),
                                    static_cast<LONG>(std::lround(sizeMm.height() * 10.0)));
        papers.push_back(paper);
    }
    return true;
}

bool QtPrinterInfo::DefaultSettings(PrinterPaperSettings& settings) const
{
    if (QPrinterInfo::defaultPrinter().isNull()) {
        return false;
    }
    settings = m_settings;
    return true;
}

void QtPrinterInfo::SetDefaultSettings(const PrinterPaperSettings& settings)
{
    m_settings = settings;
}
