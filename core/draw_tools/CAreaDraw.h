#pragma once
// Base of the drawing tools that give the area of a hatching (polygon,
// rectangle, circle and arc areas). The hatching area dialog hands the
// hatching tool only prototypes of this kind.

#include "core/draw_tools/CDataDraw.h"

class CAreaDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CAreaDraw)
public:
    // A tool that is not registered.
    CAreaDraw() = default;
    // A prototype, appended to c_drawList.
    explicit CAreaDraw(DRAWTYPE type) : CDataDraw(type) {}
};
