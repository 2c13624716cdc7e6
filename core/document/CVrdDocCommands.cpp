/*
 * Handles the document's set-up, import and statistics commands through one DocumentDialogs object
 * shared by the whole process. Grid, paper and text style follow one pattern: current values go
 * into a value object, the dialog edits it, and the values are taken over only when the call
 * returns true. Without installed dialogs the command handlers do nothing. Where the drawing's
 * look may have changed, the handler ends with UpdateAllViews.
 */
#include "core/document/CVrdDoc.h"

#include "core/dialogs/StringStyleProfile.h"
#include "core/document/DocumentDialogs.h"
#include "core/document/PrinterInfo.h"
#include "core/document/WaitCursor.h"
#include "platform/Numbers.h"

namespace {

// Null until dialogs are installed, so a handler tests it before use. Replacing the pointer
// deletes nothing; the object's lifetime is up to whoever installs it.
DocumentDialogs* g_dialogs = nullptr;

// The paper type of a free size.
constexpr UINT kFreePaperType = 9;

}  // namespace

// Hands back the pointer installed before, so that a caller can replace the dialogs for a while
// and then restore them.
DocumentDialogs* CVrdDoc::InstallDocumentDialogs(DocumentDialogs* dialogs)
{
    DocumentDialogs* previous = g_dialogs;
    g_dialogs = dialogs;
    return previous;
}

DocumentDialogs* CVrdDoc::InstalledDocumentDialogs()
{
    return g_dialogs;
}

void CVrdDoc::OnFileImportPdf()
{
    QString path;
    if (!g_dialogs || !g_dialogs->ChoosePdfFile(path)) {
        return;
    }
    BOOL imported = FALSE;
    {
        // The block ends this scope before the views are updated, so the busy state covers only
        // the import.
        WaitCursor::Scope busy;
        imported = PdfOpenDocument(path);
    }
    if (imported) {
        UpdateAllViews(nullptr);
    }
}

void CVrdDoc::OnFilePrintSetup()
{
    QString printerName;
    if (!g_dialogs || !g_dialogs->ChoosePrinter(printerName)) {
        return;
    }
    // The name is kept even when no printer information is installed; only the paper search below
    // depends on that.
    c_prtName = printerName;
    if (PrinterInfo* printers = InstalledPrinterInfo()) {
        SearchPrinterPaper(printerName, *printers);
    }
}

void CVrdDoc::OnFileDataInfo()
{
    if (!g_dialogs) {
        return;
    }
    const ElementStores& stores = m_stores;
    // The fold adds the sizes of the maps named as template arguments: 3 entries in CDSline and 4
    // in CDCline give a row of 7.
    auto count = [&stores]<class... Kinds>() { return (stores.Map<Kinds>().GetCount() + ...); };
    DataStatistics counts{};
    auto row = [&counts](StatisticsRow which) -> qsizetype& { return counts[static_cast<size_t>(which)]; };
    row(StatisticsRow::dots) = count.operator()<CDotMarker>();
    row(StatisticsRow::linesAndPolylines) = count.operator()<CDSline, CDCline>();
    row(StatisticsRow::circlesAndArcs) = count.operator()<CDCircle, CDArc>();
    row(StatisticsRow::ellipsesAndEllipticArcs) = count.operator()<CDEllipse, CDEllipseArc>();
    row(StatisticsRow::splines) = count.operator()<CDSpline>();
    row(StatisticsRow::texts) = count.operator()<CJChar>();
    row(StatisticsRow::compoundFigures) = count.operator()<CCompFigure>();
    row(StatisticsRow::dimensionsAndLeaders) =
        count.operator()<CLineMeasure, CAngleMeasure, CRadiusMeasure, CDiametMeasure, CDrawerLine>();
    // The outlines of hatchings and the rounded polylines are not counted.
    row(StatisticsRow::hatchings) = count.operator()<CHatchPaint, CHatchValue>();
    row(StatisticsRow::picturesAndOle) = m_pictures.GetCount() + m_oleIds.GetSize();
    g_dialogs->ShowDataStatistics(counts);
}

void CVrdDoc::OnSetupLayer()
{
    // The layer code is edited in a local copy and reaches the document through SetLayerCode only
    // after the dialog returns true, whereas the dialog receives the document itself for the layer
    // tables.
    UINT layer = m_layerCode;
    if (!g_dialogs || !g_dialogs->EditLayers(*this, m_paper.PaperSize(), layer)) {
        return;
    }
    // The drawing scale follows the new current layer; the layer-group pane
    // lists the edited tables again.
    SetLayerCode(layer);
    UpdateAllViews(nullptr, kHintLayerTables);
}

void CVrdDoc::OnSetupGrid()
{
    GridDialogValues values;
    values.shown = m_gridShow;
    values.linked = m_gridLinked;
    values.pitchX = m_gridPitchX;
    values.pitchY = m_gridPitchY;
    values.divisionsX = static_cast<int>(m_gridDivX);
    values.divisionsY = static_cast<int>(m_gridDivY);
    if (!g_dialogs || !g_dialogs->EditGrid(values)) {
        return;
    }
    m_gridShow = values.shown;
    m_gridLinked = values.linked;
    // The grid pitches are whole millimetres.
    m_gridPitchX = Numbers::RoundHalfUp(values.pitchX);
    // A pitch of 2.5 is stored as 3.
    m_gridPitchY = Numbers::RoundHalfUp(values.pitchY);
    // The dialog works with int while the members are UINT, so the divisions must come back as
    // zero or more: a negative value would wrap to a very large one.
    m_gridDivX = static_cast<UINT>(values.divisionsX);
    m_gridDivY = static_cast<UINT>(values.divisionsY);
    UpdateAllViews(nullptr);
}

void CVrdDoc::OnSetupPapersize()
{
    // SetDrawingPaper takes the drawing name along with the paper, so the present name is read
    // first and passed back unchanged.
    const QString drawingName = m_paper.DrawingName();
    PaperDialogValues values;
    values.paperType = m_paper.PaperType();
    values.orient = m_paper.PaperOrient();
    values.width = m_paper.PaperSize().cx;
    values.height = m_paper.PaperSize().cy;
    if (!g_dialogs || !g_dialogs->EditPaper(values)) {
        return;
    }
    // A free size of 210.5 by 297 is set as 211 by 297. For other types the width and height in
    // the values are ignored, and type and orientation alone are passed on.
    if (values.paperType == kFreePaperType) {
        // A free size is whole millimetres.
        m_paper.SetDrawingPaper(
            drawingName, CSize(Numbers::RoundHalfUp(values.width), Numbers::RoundHalfUp(values.height)),
            kFreePaperType);
    } else {
        m_paper.SetDrawingPaper(drawingName, values.paperType, values.orient);
    }
    if (PrinterInfo* printers = InstalledPrinterInfo()) {
        SetupPrinterPaperSize(*printers);
    }
    UpdateAllViews(nullptr);
}

void CVrdDoc::OnSetupCharacter()
{
    if (!g_dialogs) {
        return;
    }
    TextStyleValues values = StringStyleProfile::Read(StringStyleProfile::VerticalFace::asStored);
    if (!g_dialogs->EditTextStyle(values)) {
        return;
    }
    StringStyleProfile::Write(values);
    // The dialog may have added a font to the process-wide table.
    UpdateFontsTableGlobalToDoc();
}

void CVrdDoc::OnSetupOption()
{
    if (!g_dialogs || !g_dialogs->EditOptions()) {
        return;
    }
    // EditOptions returns no values, only whether to go on, so the settings are read again from
    // the profile before the views are updated.
    ReadOptionProfile();
    // The user pen types may have changed on their page.
    UpdatePnTypData2();
    UpdateAllViews(nullptr);
}

void CVrdDoc::OnSetupMeasure()
{
    // The sheet's pages write the profile; the tools read it when they start.
    if (g_dialogs) {
        g_dialogs->EditMeasureStyle();
    }
}
