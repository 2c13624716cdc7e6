#include "core/dialogs/widgets/ProgramDocumentDialogs.h"

#include "core/dialogs/CJCharInfoDlg.h"
#include "core/dialogs/widgets/CSetUpMeasure.h"
#include "core/dialogs/widgets/CSetUpOption.h"
#include "core/document/CVrdDoc.h"
#include "core/widgets/DocumentChoosers.h"

bool ProgramDocumentDialogs::ChoosePdfFile(QString& path)
{
    return ChoosePdfFileWithDialog(m_parent, path);
}

bool ProgramDocumentDialogs::ChoosePrinter(QString& printerName)
{
    printerName = CVrdDoc::c_prtName;
    return ChoosePrinterWithDialog(m_parent, printerName);
}

bool ProgramDocumentDialogs::EditTextStyle(TextStyleValues& values)
{
    CJCharInfoDlg dialog;
    dialog.SetValues(values);
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    values = dialog.Values();
    return true;
}

// The layer, scale, paper, grid and statistics dialogs.

bool ProgramDocumentDialogs::ChooseScale(const ScaleRequest&, ScaleChoice&)
{
    return false;
}

bool ProgramDocumentDialogs::EditLayers(CVrdDoc&, const CSize&, UINT&)
{
    return false;
}

bool ProgramDocumentDialogs::EditGrid(GridDialogValues&)
{
    return false;
}

bool ProgramDocumentDialogs::EditPaper(PaperDialogValues&)
{
    return false;
}

void ProgramDocumentDialogs::ShowDataStatistics(const DataStatistics&) {}

// The property sheets of the options and of the dimension style.

bool ProgramDocumentDialogs::EditOptions()
{
    CSetUpOption sheet(m_parent);
    return sheet.exec() == QDialog::Accepted;
}

bool ProgramDocumentDialogs::EditMeasureStyle()
{
    CSetUpMeasure sheet(m_parent, 0, m_fonts);
    return sheet.exec() == QDialog::Accepted;
}
