#pragma once
// The solid fill: the hatch region painted in the hatch's colour code (or
// the caller's pen colour). Its record is the CHatching record; set up
// through SetHatchingPaint its pen type, pen width and font stay 1.

#include "figures/elements/CHatching.h"

class CHatchPaint : public CHatching {
    VRD_DECLARE_SERIAL(CHatchPaint)
public:
    CHatchPaint() = default;
    CHatchPaint(const CHatchPaint& other) = default;
    // As SetHatchingPaint(other).
    CHatchPaint& operator=(const CHatchPaint& other);
    ~CHatchPaint() override = default;

    // SetHatchingFrame, then the colour through ChangeColorCode (a colour
    // outside 1..256 leaves colour 1).
    void SetHatchingPaint(UINT frameId, UINT islandNumber, const CUIntArray& islandIds, UINT layer, UINT color,
                          int select);
    // Frame, islands, layer, select state and colour of the other; its pen
    // type, pen width, font and rectangle are not taken over.
    void SetHatchingPaint(const CHatchPaint& other);
    void SetHatchingPaintEmpty() { SetHatchingFrameEmpty(); }
    BOOL IsHatchingPaintEmpty() const { return IsHatchingFrameEmpty(); }

    using CHatching::Equals;
    BOOL Equals(const CHatchPaint& other) const { return CHatching::Equals(other); }
    bool operator==(const CHatchPaint& other) const { return Equals(other) != 0; }
    bool operator!=(const CHatchPaint& other) const { return !Equals(other); }

    // Fills the region built by CreateHatchingFrame and consumes it; 0 and
    // the region kept when there is no frame, no pen or brush, or the
    // region is missing or empty. Uses the window scale, the layer scale
    // and the pen colour only.
    BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int tipMarkers,
                   COLORREF penColor, int fill, COLORREF fillColor) override;
};
