/*
 * Paints a hatch as a solid area by clipping the device context to the hatch region and drawing
 * one rectangle over the clip box. The region has to be built before each drawing, because a
 * successful DrawShape uses it up.
 */
#include "figures/elements/CHatchPaint.h"

#include "figures/codes/CDrawObj.h"
#include "platform/CDC.h"

VRD_IMPLEMENT_SERIAL(CHatchPaint, CHatching, 1)

namespace {

// An empty region and a failed selection both count as no area.
bool HasArea(int kind) { return kind == SIMPLEREGION || kind == COMPLEXREGION; }

}  // namespace

CHatchPaint& CHatchPaint::operator=(const CHatchPaint& other)
{
    SetHatchingPaint(other);
    return *this;
}

void CHatchPaint::SetHatchingPaint(UINT frameId, UINT islandNumber, const CUIntArray& islandIds, UINT layer,
                                   UINT color, int select)
{
    // The frame is set first because it resets the colour; the other order would lose the new one.
    SetHatchingFrame(frameId, islandNumber, islandIds, layer, select);
    ChangeColorCode(color);
}

void CHatchPaint::SetHatchingPaint(const CHatchPaint& other)
{
    if (this == &other) {
        return;
    }
    CUIntArray islands;
    other.GetHollowOutShapeID(islands);
    SetHatchingFrame(other.GetFrameShapeID(), other.GetHollowOutShapeNumber(), islands, other.LayerCode(),
                     other.IsDataSelect());
    ChangeColorCode(other.ColorCode());
}

BOOL CHatchPaint::DrawShape(CDC* pDC, const UINT& wndScale, const UINT&, const UINT& layerScale, int, COLORREF penColor,
                            int, COLORREF)
{
    if (IsHatchingFrameEmpty() || pDC == nullptr) {
        return FALSE;
    }
    // Its destructor selects the previous pen and brush back on every path.
    CDrawObj drawObj(wndScale, layerScale);
    if (!drawObj.CreateDrawPen(pDC, this, 0, penColor) || !drawObj.CreateDrawBrush(pDC, this, 0, penColor)) {
        return FALSE;
    }
    CRgn* region = Region();
    if (region == nullptr || region->GetSafeHandle() == nullptr || !HasArea(pDC->SelectClipRgn(region))) {
        pDC->SelectClipRgn(nullptr);
        return FALSE;
    }
    // The clip box comes back in logical units, which Rectangle takes.
    CRect box;
    pDC->GetClipBox(&box);
    // The brush fills the region; the pen draws only the box outline's part
    // inside it.
    pDC->Rectangle(&box);
    pDC->SelectClipRgn(nullptr);
    // Reached only after painting, so the early returns leave the region for another attempt.
    EndDrawHatching();
    return TRUE;
}
