/*
 * Runs the modal page dialog and copies its three result arrays to the caller. The inputs go in
 * before exec, because the dialog fills its list when first shown.
 */
#include "pdf/dialogs/DialogPageSelector.h"

#include "pdf/dialogs/CPdfPgSelector.h"

#include <QApplication>

int DialogPageSelector::SelectPages(const QString& pdfPath, const QStringList& sizeNames, std::vector<int>& chosen,
                                    std::vector<int>& layers, std::vector<int>& scales)
{
    if (sizeNames.isEmpty()) {
        return 0;
    }
    CPdfPgSelector dialog(QApplication::activeWindow());
    dialog.SetPdfPath(pdfPath);
    dialog.SetPageSizes(sizeNames);
    // On 0 the caller's arrays are left untouched.
    if (dialog.exec() != QDialog::Accepted) {
        return 0;
    }
    chosen = dialog.Chosen();
    layers = dialog.Layers();
    scales = dialog.Scales();
    return 1;
}
