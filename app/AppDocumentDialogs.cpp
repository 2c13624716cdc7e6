/*
 * Hands the PDF and printer choices to the core library's dialog functions with the stored parent,
 * and answers the other questions at once with false, leaving their reference arguments as they
 * came in.
 */
#include "app/AppDocumentDialogs.h"

#include "core/document/CVrdDoc.h"
#include "core/widgets/DocumentChoosers.h"

bool AppDocumentDialogs::ChooseScale(const ScaleRequest&, ScaleChoice&)
{
    return false;
}

bool AppDocumentDialogs::ChoosePdfFile(QString& path)
{
    return ChoosePdfFileWithDialog(m_parent, path);
}

bool AppDocumentDialogs::ChoosePrinter(QString& printerName)
{
    // The dialog starts from CVrdDoc::c_prtName; what the caller passed in is overwritten, even
    // when the user cancels.
    printerName = CVrdDoc::c_prtName;
    return ChoosePrinterWithDialog(m_parent, printerName);
}

bool AppDocumentDialogs::EditLayers(CVrdDoc&, const CSize&, UINT&)
{
    return false;
}

bool AppDocumentDialogs::EditGrid(GridDialogValues&)
{
    return false;
}

bool AppDocumentDialogs::EditPaper(PaperDialogValues&)
{
    return false;
}

bool AppDocumentDialogs::EditTextStyle(TextStyleValues&)
{
    return false;
}

bool AppDocumentDialogs::EditOptions()
{
    return false;
}

bool AppDocumentDialogs::EditMeasureStyle()
{
    return false;
}

void AppDocumentDialogs::ShowDataStatistics(const DataStatistics&) {}
