#include "core/dialogs/widgets/ProgramDocumentDialogs.h"

#include "core/dialogs/CJCharInfoDlg.h"

bool ProgramDocumentDialogs::ChooseScale(const ScaleRequest&, ScaleChoice&)
{
    return false;
}

bool ProgramDocumentDialogs::ChoosePdfFile(QString&)
{
    return false;
}

bool ProgramDocumentDialogs::ChoosePrinter(QString&)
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

bool ProgramDocumentDialogs::EditOptions()
{
    return false;
}

bool ProgramDocumentDialogs::EditMeasureStyle()
{
    return false;
}

void ProgramDocumentDialogs::ShowDataStatistics(const DataStatistics&) {}
