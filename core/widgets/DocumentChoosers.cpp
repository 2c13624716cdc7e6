/*
 * Runs two modal choosers that answer through a bool and a reference argument. The argument is
 * written only after OK, so on cancel the caller's string keeps its value. Both dialogs live on
 * the stack and exec blocks until they close.
 */
#include "core/widgets/DocumentChoosers.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include <algorithm>

QString PdfFileFilter()
{
    return QStringLiteral("PDF Files (*.pdf)");
}

bool ChoosePdfFileWithDialog(QWidget* parent, QString& path)
{
    QFileDialog dialog(parent, QStringLiteral("インポートPDF"));
    dialog.setObjectName(QStringLiteral("importPdfDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(PdfFileFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    path = dialog.selectedFiles().constFirst();
    return true;
}

bool ChoosePrinterWithDialog(QWidget* parent, QString& printerName)
{
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.isEmpty()) {
        return false;
    }
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("printSetupDialog"));
    dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
    // The layout and widgets are made with new but belong to the dialog, which deletes them when
    // it goes out of scope.
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("プリンタ名(&N):"), &dialog);
    layout->addWidget(label);
    auto* printers = new QComboBox(&dialog);
    label->setBuddy(printers);
    printers->addItems(names);
    const QString current = printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : printerName;
    // indexOf gives -1 when the wanted name is not in the list, and max turns that into 0, the
    // first printer. The template argument is needed because the literal 0 is an int while indexOf
    // returns qsizetype.
    printers->setCurrentIndex(std::max<qsizetype>(0, names.indexOf(current)));
    layout->addWidget(printers);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    printerName = printers->currentText();
    return true;
}
