#pragma once
// Assist figures of a rubber band that are drawn in the plain pen (pen type
// 1, pen width 1) in the band colour whatever the tool's own pen: the guide
// circles and construction lines of the polygon and arc tools. Drawn
// not-XOR at the size the tool's layer shows them, like the tool's own
// band figures, so drawing a figure twice erases it.

#include "platform/WinTypes.h"

#include <initializer_list>

class CDC;
class CFigureData;
class ToolView;

namespace PlainPenBand {

// Draws the figures that are not empty (an empty one could show as a dot
// that the erasing pass would not find); nothing when the context or the
// document is missing, the layer is not in the document's table or no pen
// can be made.
void Draw(ToolView* view, CDC* pDC, UINT layerCode, COLORREF color, std::initializer_list<CFigureData*> figures);

}  // namespace PlainPenBand
