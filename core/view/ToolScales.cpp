/*
 * Turns the stored layer and document scales into positive finite numbers before either ratio
 * divides by them, so neither division meets a zero or a NaN.
 */
#include "core/view/ToolScales.h"

#include "core/document/CVrdDoc.h"
#include "figures/codes/CDrawLayer.h"

#include <cmath>

double ToolScales::UsableScale(double scale)
{
    return std::isfinite(scale) && scale > 0.0 ? scale : CDrawLayer::kRepairedLayerScale;
}

double ToolScales::LayerScale(const CVrdDoc& doc, UINT layerCode)
{
    // Read in place: a copied record would already have turned a bad scale into 1.
    const CDrawLayer* layer = doc.LayerTable().PLookup(layerCode);
    return UsableScale(layer ? layer->LayerScale() : CDrawLayer().LayerScale());
}

double ToolScales::DocumentScale(const CVrdDoc& doc)
{
    return UsableScale(static_cast<double>(doc.DrawScale()));
}

double ToolScales::LayerToDocumentRatio(const CVrdDoc& doc, UINT layerCode)
{
    return DocumentScale(doc) / LayerScale(doc, layerCode);
}

double ToolScales::DocumentToLayerRatio(const CVrdDoc& doc, UINT layerCode)
{
    return LayerScale(doc, layerCode) / DocumentScale(doc);
}

UINT ToolScales::PaperDivisor(UINT scale, int windowScale)
{
    // The cast turns a negative window scale into a large unsigned number, and the product wraps
    // modulo 2^32: 65536 x 65536 gives 0 and so 1, while 0 x 10 gives 1 x 10 = 10.
    const UINT product = PaperScale(scale) * static_cast<UINT>(windowScale);
    return product == 0 ? 1 : product;
}
