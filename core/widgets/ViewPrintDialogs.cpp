#include "core/widgets/ViewPrintDialogs.h"

#include "core/document/CVrdDoc.h"
#include "core/view/CVrdView.h"
#include "core/view/ViewPrint.h"

#include <QDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace ViewPrintDialogs {

bool PrintWithDialog(CVrdView& view, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    ViewPrint::ApplyDefaultSettings(printer, CVrdDoc::InstalledPrinterInfo());
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    return ViewPrint::PrintView(view, printer);
}

void ShowPrintPreview(CVrdView& view, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    ViewPrint::ApplyDefaultSettings(printer, CVrdDoc::InstalledPrinterInfo());
    const std::unique_ptr<QPrintPreviewDialog> dialog = MakePrintPreview(view, printer, parent);
    dialog->exec();
}

std::unique_ptr<QPrintPreviewDialog> MakePrintPreview(CVrdView& view, QPrinter& printer, QWidget* parent)
{
    auto dialog = std::make_unique<QPrintPreviewDialog>(&printer, parent);
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested,
                     [&view](QPrinter* page) { ViewPrint::PrintView(view, *page); });
    return dialog;
}

}  // namespace ViewPrintDialogs
