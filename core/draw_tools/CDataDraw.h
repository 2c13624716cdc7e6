#pragma once
// Base of the drawing tools, the tools that create elements. A tool built
// with a type number is a prototype in the class-wide list c_drawList,
// where the view finds it by type.

#include "core/view/CCadFunc.h"
#include "core/view/ToolPrototypeList.h"

// Type number of a drawing command, 1 to 52 (51 has no tool).
using DRAWTYPE = int;

class CDataDraw : public CCadFunc {
    VRD_DECLARE_DYNCREATE(CDataDraw)
public:
    // --- Prototypes ---
    static ToolPrototypeList<CDataDraw> c_drawList;
    // The type of the drawing command started last; 0 for none.
    static DRAWTYPE c_drType;
    // The first prototype of the type from the head of c_drawList, or null.
    static CDataDraw* SelectDrawType(DRAWTYPE type);

    // A tool that is not registered.
    CDataDraw();
    // A prototype, appended to c_drawList.
    explicit CDataDraw(DRAWTYPE type);
    // Leaves c_drawList, so that the list never names a destroyed tool.
    ~CDataDraw() override;
    DRAWTYPE ClassType() const { return m_classType; }

private:
    DRAWTYPE m_classType = 0;
};
