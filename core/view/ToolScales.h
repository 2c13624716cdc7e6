#pragma once
// The scales the tools divide by, made safe to divide by. A layer scale or
// scale denominator that is not a positive finite number (a damaged profile
// or file, a scale of 0) counts as CDrawLayer::kRepairedLayerScale, the value
// such a scale already loads as from a file; a layer scale of 0 handed to
// the "paper" conversions counts as 1. Stateless.

#include "platform/WinTypes.h"

class CVrdDoc;

class ToolScales {
public:
    // The scale itself, or kRepairedLayerScale when it cannot be divided by.
    static double UsableScale(double scale);
    // The stored scale of a layer of the document's table (a default
    // record's for a missing layer), made usable.
    static double LayerScale(const CVrdDoc& doc, UINT layerCode);
    // The document's scale denominator made usable.
    static double DocumentScale(const CVrdDoc& doc);
    // Document scale over layer scale: the factor that takes a figure from
    // its layer's scale into the document's current scale.
    static double LayerToDocumentRatio(const CVrdDoc& doc, UINT layerCode);
    // Layer scale over document scale, the inverse factor.
    static double DocumentToLayerRatio(const CVrdDoc& doc, UINT layerCode);

    // --- "Paper" conversions (sizes given at a layer's scale) ---
    static UINT PaperScale(UINT scale) { return scale == 0 ? 1 : scale; }
    // scale x window scale in unsigned 32-bit arithmetic, as the conversions
    // divide by it; a product of 0 (a window scale of 0, or a wrap) counts as 1.
    static UINT PaperDivisor(UINT scale, int windowScale);
};
