/*
 * Draws a list of figures in one pen and one raster mode, and hands the device context back with
 * the pen and mode it came with.
 */
#include "core/draw_tools/PlainPenBand.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/CCadFunc.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CFigureData.h"
#include "platform/CDC.h"
#include "platform/CPen.h"

namespace PlainPenBand {

namespace {

constexpr UINT kPlainPenType = 1;
constexpr UINT kPlainPenWidth = 1;

}  // namespace

void Draw(ToolView* view, CDC* pDC, UINT layerCode, COLORREF color, std::initializer_list<CFigureData*> figures)
{
    // Every check that can fail stands before the first change to the context, so an early return
    // has nothing to restore.
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!pDC || !doc) {
        return;
    }
    CDrawLayer layer;
    if (!doc->SearchLayerData(layerCode, layer)) {
        return;
    }
    CPen* pen = doc->SelectDrawPen(0, 1, kPlainPenType, kPlainPenWidth, FALSE, color);
    if (!pen) {
        return;
    }
    // A negative scale is taken as 0 before the cast; cast directly, -1 would become 4294967295.
    const UINT windowScale = static_cast<UINT>(CCadFunc::c_nWndScale > 0 ? CCadFunc::c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    CPen* previousPen = pDC->SelectObject(pen);
    for (CFigureData* figure : figures) {
        if (figure->IsDataEmpty()) {
            continue;
        }
        figure->InitializeDrawElements(windowScale, layerScale, layer);
        figure->DrawShape(pDC, windowScale, layerScale, layerScale, 0, color, 0, 0);
    }
    // The context belongs to the caller, so its own pen and raster mode are put back.
    pDC->SelectObject(previousPen);
    pDC->SetROP2(previousRop);
}

}  // namespace PlainPenBand
