#pragma once
// Paints the small preview of one layer that the layer dialog shows in each
// cell: the paper fitted into the preview at the layer's own scale, and the
// layer's elements on it in their own colours, whether the layer is shown
// or not. It draws copies of the elements and never writes to the
// document's layer records or elements, so painting leaves the drawing as
// it was. Stateless.

#include "platform/WinTypes.h"

#include <QImage>

class CDC;
class CVrdDoc;

class LayerPreviewPainter {
public:
    // Fills the image with the document's background colour, then paints
    // the paper (given in millimetres) and the elements of the layer
    // `code`. An image of a layer the table lacks, of an empty paper or of
    // a scale whose logical units leave the int range shows only the
    // background.
    static void Paint(CVrdDoc& doc, UINT code, const CSize& paperMm, QImage& image);

    // Sets the context to drawing millimetres at the scale: anisotropic,
    // the window scale times 25.4 times the scale logical units on one inch
    // of the device, the Y axis up. FALSE, the context unchanged, when the
    // extent leaves the int range.
    static BOOL PreparePictDC(CDC* dc, UINT scale);
    // Fits the paper rectangle into the preview rectangle (both logical):
    // the paper's centre on the preview's centre, zoomed so that the paper
    // less a pixel on each side fills the preview in its tighter direction.
    // FALSE, the mapping unchanged, for a paper or preview of no size.
    static BOOL SetOffsetPictOrg(CDC* dc, const CRect& preview, const CRect& paper);
};
