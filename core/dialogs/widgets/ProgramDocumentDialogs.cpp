/*
 * Runs the dialogs a document asks for and carries their values in and out. The editing calls
 * follow one path: the caller's values go into a dialog made on the stack, the dialog runs
 * modally, and the results are copied back after an accept. A false answer means the user backed
 * out, and the copy back is then skipped. The PDF file and printer choices are passed on to shared
 * helper functions, and the two property sheets report just how they were closed, since no values
 * pass through those calls.
 */
#include "core/dialogs/widgets/ProgramDocumentDialogs.h"

#include "core/dialogs/CJCharInfoDlg.h"
#include "core/dialogs/widgets/CGridDlg.h"
#include "core/dialogs/widgets/CLayerViewDlg.h"
#include "core/dialogs/widgets/CPaperSlctDlg.h"
#include "core/dialogs/widgets/CScaleDlg.h"
#include "core/dialogs/widgets/CVrdDataInfoDlg.h"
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
    // The name passed in is replaced by the document's shared printer name before the dialog runs,
    // so the argument changes even when the choice is then cancelled.
    printerName = CVrdDoc::c_prtName;
    return ChoosePrinterWithDialog(m_parent, printerName);
}

bool ProgramDocumentDialogs::EditTextStyle(TextStyleValues& values)
{
    CJCharInfoDlg dialog;
    dialog.SetValues(values);
    // This dialog runs through DoModal and answers IDOK, unlike the Qt dialogs below, which are
    // compared with QDialog::Accepted.
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    values = dialog.Values();
    return true;
}

// The layer, scale, paper, grid and statistics dialogs.

bool ProgramDocumentDialogs::ChooseScale(const ScaleRequest& request, ScaleChoice& choice)
{
    CScaleDlg dialog(m_parent);
    const bool afterOpen = request.form == ScaleDialogForm::afterOpen;
    dialog.SetFixedScope(afterOpen ? TRUE : FALSE);
    // Scope 1 means all layers and 0 the range from first to last layer. After opening a file the
    // scope is 1 even if request.allLayers is false, and line by line the same code is read back
    // into choice.allLayers.
    dialog.SetScope(afterOpen || request.allLayers ? 1 : 0);
    dialog.SetFirstLayer(request.layerFrom);
    dialog.SetLastLayer(request.layerTo);
    dialog.SetCharProportional(request.textProportional);
    if (!afterOpen) {
        dialog.SetLayers(request.layers);
    }
    dialog.SetDrawScale(request.proposedScale);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    choice.textProportional = dialog.IsCharProportional();
    choice.scaleIndex = static_cast<UINT>(dialog.ScaleIndex());
    choice.scaleValue = dialog.DrawScale();
    choice.allLayers = dialog.Scope() == 1 ? TRUE : FALSE;
    choice.layerFrom = dialog.FirstLayer();
    choice.layerTo = dialog.LastLayer();
    return true;
}

bool ProgramDocumentDialogs::EditLayers(CVrdDoc& doc, const CSize& paperSize, UINT& currentLayer)
{
    CLayerViewDlg dialog(m_parent);
    dialog.SetPaperSize(paperSize);
    // The dialog works on the document itself through this pointer. Only currentLayer is held back
    // until the accept; nothing here restores the document after a cancel.
    dialog.SetDocument(&doc);
    dialog.SetCurrentLayer(currentLayer);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    currentLayer = dialog.CurrentLayer();
    return true;
}

bool ProgramDocumentDialogs::EditGrid(GridDialogValues& values)
{
    CGridDlg dialog(m_parent);
    // The BOOL fields count as set for any nonzero value, and come back as exactly TRUE or FALSE.
    dialog.m_bShowGrid = values.shown != 0;
    dialog.m_bXYLinked = values.linked != 0;
    dialog.m_dPitchX = values.pitchX;
    dialog.m_dPitchY = values.pitchY;
    dialog.m_nDivideX = values.divisionsX;
    dialog.m_nDivideY = values.divisionsY;
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    values.shown = dialog.m_bShowGrid ? TRUE : FALSE;
    values.linked = dialog.m_bXYLinked ? TRUE : FALSE;
    values.pitchX = dialog.m_dPitchX;
    values.pitchY = dialog.m_dPitchY;
    values.divisionsX = dialog.m_nDivideX;
    values.divisionsY = dialog.m_nDivideY;
    return true;
}

bool ProgramDocumentDialogs::EditPaper(PaperDialogValues& values)
{
    CPaperSlctDlg dialog(m_parent);
    dialog.SetPaperType(values.paperType);
    dialog.SetPaperOrient(values.orient);
    dialog.SetPaperFreeSizeX(values.width);
    dialog.SetPaperFreeSizeY(values.height);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    values.paperType = dialog.PaperType();
    values.orient = dialog.PaperOrient();
    values.width = dialog.PaperFreeSizeX();
    values.height = dialog.PaperFreeSizeY();
    return true;
}

void ProgramDocumentDialogs::ShowDataStatistics(const DataStatistics& counts)
{
    CVrdDataInfoDlg dialog(m_parent);
    // The counts go one way: the dialog shows them, and its result is ignored.
    dialog.SetCounts(counts);
    dialog.exec();
}

// The property sheets of the options and of the dimension style.

bool ProgramDocumentDialogs::EditOptions()
{
    CSetUpOption sheet(m_parent);
    return sheet.exec() == QDialog::Accepted;
}

bool ProgramDocumentDialogs::EditMeasureStyle()
{
    // The font source last given to SetFontSource is passed on here; no other dialog in this class
    // uses it.
    CSetUpMeasure sheet(m_parent, 0, m_fonts);
    return sheet.exec() == QDialog::Accepted;
}
