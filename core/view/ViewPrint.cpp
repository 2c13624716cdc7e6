/*
 * Prepares a printer from the default settings and hands it to the view's own printing path.
 */
#include "core/view/ViewPrint.h"

#include "core/document/PrinterInfo.h"
#include "core/view/CVrdView.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace ViewPrint {

namespace {

constexpr int kLandscape = 2;

}  // namespace

bool ApplyDefaultSettings(QPrinter& printer, const PrinterInfo* printers)
{
    PrinterPaperSettings settings;
    if (printers == nullptr || !printers->DefaultSettings(settings)) {
        return false;
    }
    QPageSize page;
    // A code other than 0 takes priority: for an unknown one id gives Custom, the page stays
    // invalid and the call fails without trying width and length. With code 0, 2100 by 2970
    // becomes 210 by 297 mm.
    if (settings.paperCode != 0) {
        const QPageSize::PageSizeId id = QPageSize::id(settings.paperCode);
        if (id != QPageSize::Custom) {
            page = QPageSize(id);
        }
    } else if (settings.paperWidth > 0 && settings.paperLength > 0) {
        page = QPageSize(QSizeF(settings.paperWidth / 10.0, settings.paperLength / 10.0), QPageSize::Millimeter);
    }
    if (!page.isValid()) {
        return false;
    }
    printer.setPageSize(page);
    printer.setPageOrientation(settings.orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return true;
}

bool PrintView(CVrdView& view, QPrinter& printer)
{
    return view.PrintTo(&printer) != FALSE;
}

}  // namespace ViewPrint
