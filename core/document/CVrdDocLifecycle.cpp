#include "core/document/CVrdDoc.h"

#include "core/document/PrinterInfo.h"
#include "core/document/ScaleChooser.h"
#include "platform/Numbers.h"

#include <cmath>
#include <limits>

QString CVrdDoc::c_prtName;

namespace {

PrinterInfo* g_printers = nullptr;

}  // namespace

PrinterInfo* CVrdDoc::InstallPrinterInfo(PrinterInfo* printers)
{
    PrinterInfo* previous = g_printers;
    g_printers = printers;
    return previous;
}

PrinterInfo* CVrdDoc::InstalledPrinterInfo()
{
    return g_printers;
}

void CVrdDoc::InitializePrinterPaper()
{
    if (!c_prtName.isEmpty() || !g_printers) {
        return;
    }
    // Without a default printer the name stays empty, so that a document
    // made after one is installed still finds it.
    const QString name = g_printers->DefaultPrinterName();
    if (name.isEmpty()) {
        return;
    }
    c_prtName = name;
    SearchPrinterPaper(name, *g_printers);
}

void CVrdDoc::StartOpenMessage(ScaleChooser& chooser)
{
    ScaleRequest request;
    request.form = ScaleDialogForm::afterOpen;
    request.allLayers = TRUE;
    request.layerFrom = m_layerCode;
    request.layerTo = m_layerCode;
    request.proposedScale = m_drawScale;
    ScaleChoice choice;
    if (!chooser.ChooseScale(request, choice)) {
        return;
    }
    // The denominator is a whole number: an enlargement beyond 2 times
    // rounds to 0 and would collapse every element onto the origin.
    const double value = choice.scaleValue;
    if (!std::isfinite(value) || value < 0.5 || value >= static_cast<double>(std::numeric_limits<int>::max()) ||
        choice.scaleIndex > ScaleChooser::kLastScaleIndex) {
        return;
    }
    // A denominator below 1 (from a damaged file) cannot be divided out; the
    // elements are then taken as drawn at 1/1.
    if (m_drawScale > 0) {
        ResizeDocData(1.0 / m_drawScale);
    }
    m_scaleIndex = choice.scaleIndex;
    const int drawScale = Numbers::RoundHalfUp(value);
    if (drawScale != m_drawScale) {
        InitializeDrawPen();
    }
    m_drawScale = drawScale;
    ResizeDocData(m_drawScale);
    m_layers.ForEach([drawScale](UINT, CDrawLayer& layer) { layer.ChangeLayerScale(drawScale); });
    // The draw elements hold the old ratio of drawing scale to layer scale.
    InitDrawDataElements();
    UpdateAllViews(nullptr);
}
