#pragma once
// Fits a drawing into a preview: the extent, a rectangle in logical units,
// is centred in the target rectangle (logical units too) and shown at the
// largest whole percentage, at most 300, that fills eight tenths of the
// target in both directions. Used by the parts registration's preview and
// the window colour page's sample sheet.

#include "platform/WinTypes.h"

class CDC;

// Changes the context's viewport and window origins and scales its window
// extents by 100 / zoom. An extent of no width and no height gives zoom 0,
// which leaves the extents as they were.
void SetPreviewMapping(CDC* pDC, const CRect& target, const CRect& extent);
