/*
 * Builds one prototype object for each tool type while the library loads and destroys them when it
 * unloads. The static loadStep drives both: its constructor walks the tables of type numbers and
 * maker functions, and each maker ends in Build, which appends the new tool to the shared
 * prototypes vector. That vector owns the tools, and its order is the order of construction, so
 * the sequence of the loops and of the rows is significant. Because this runs during static
 * initialisation, a tool's constructor cannot count on dynamically initialised objects of other
 * source files being ready.
 */
#include "core/view/ToolRegistry.h"

#include "core/draw_tools/CAngleDotDraw.h"
#include "core/draw_tools/CAngleLineDraw.h"
#include "core/draw_tools/CAngleMeasureDraw.h"
#include "core/draw_tools/CArcDraw.h"
#include "core/draw_tools/CAreaArcDraw.h"
#include "core/draw_tools/CAreaCircleDraw.h"
#include "core/draw_tools/CAreaPolyDraw.h"
#include "core/draw_tools/CAreaRectDraw.h"
#include "core/draw_tools/CBSplineDraw.h"
#include "core/draw_tools/CCircleDraw.h"
#include "core/draw_tools/CClineDraw.h"
#include "core/draw_tools/CCompPlotDraw.h"
#include "core/draw_tools/CDataDraw.h"
#include "core/draw_tools/CDblLineDraw.h"
#include "core/draw_tools/CDiaCircleDraw.h"
#include "core/draw_tools/CDiametMeasureDraw.h"
#include "core/draw_tools/CDivideDraw.h"
#include "core/draw_tools/CDotMarkDraw.h"
#include "core/draw_tools/CDrawerLineDraw.h"
#include "core/draw_tools/CEllipseArcDraw.h"
#include "core/draw_tools/CEllipseDraw.h"
#include "core/draw_tools/CFixArcDraw.h"
#include "core/draw_tools/CFixEllipseDraw.h"
#include "core/draw_tools/CHatchDraw.h"
#include "core/draw_tools/CHatchPaintDraw.h"
#include "core/draw_tools/CHatchValueDraw.h"
#include "core/draw_tools/CIntervalDraw.h"
#include "core/draw_tools/CJCharDraw.h"
#include "core/draw_tools/CLineMeasureDraw.h"
#include "core/draw_tools/CMeasurement.h"
#include "core/draw_tools/CParallelDraw.h"
#include "core/draw_tools/CPerpendicDraw.h"
#include "core/draw_tools/CPolygonDraw.h"
#include "core/draw_tools/CRadiusMeasureDraw.h"
#include "core/draw_tools/CRectanDraw.h"
#include "core/draw_tools/CSlineDraw.h"
#include "core/draw_tools/CSplineDraw.h"
#include "core/draw_tools/CTangentDraw.h"
#include "core/draw_tools/CTreArcDraw.h"
#include "core/draw_tools/CTreCircleDraw.h"
#include "core/edit_tools/CAdjustSize.h"
#include "core/edit_tools/CBasicEdit.h"
#include "core/edit_tools/CChangeAttribute.h"
#include "core/edit_tools/CClipping.h"
#include "core/edit_tools/CCurveEdit.h"
#include "core/edit_tools/CDataEdit.h"
#include "core/edit_tools/CDataInsert.h"
#include "core/edit_tools/CVrdPictInsert.h"
#include "core/edit_tools/CDivideEdit.h"
#include "core/edit_tools/CElasticEdit.h"
#include "core/edit_tools/CEnvelope.h"
#include "core/edit_tools/CExtPartsInsert.h"
#include "core/edit_tools/CExtPartsRegister.h"
#include "core/edit_tools/CFormGroup.h"
#include "core/edit_tools/CHollowOut.h"
#include "core/edit_tools/CJCharEdit.h"
#include "core/edit_tools/CJCharMove.h"
#include "core/edit_tools/CJoinEdit.h"
#include "core/edit_tools/CModifySize.h"
#include "core/edit_tools/CReversal.h"
#include "core/edit_tools/CRotation.h"
#include "core/edit_tools/CTipMoveEdit.h"
#include "core/view/CSelectData.h"

#include <memory>
#include <vector>

namespace {

// Every prototype in the order of construction.
constinit std::vector<std::unique_ptr<CCadFunc>> prototypes;

// The arguments are taken by value and handed to the tool's constructor. The result is stored as a
// CCadFunc pointer, so each Tool must derive from CCadFunc and is later deleted through that base.
// An exception from a constructor would leave the static initialisation and end the program.
template <class Tool, class... Args>
void Build(Args... args)
{
    prototypes.push_back(std::make_unique<Tool>(args...));
}

// Builds the prototype of one drawing type.
using DrawMaker = void (*)(int type);
// A type number with the function that builds its tool. The number is passed back to the function,
// so one class can serve several types: rows 2 and 3 both build a CAngleDotDraw and differ only in
// the number its constructor gets.
struct DrawRow {
    int type;
    DrawMaker make;
};

// Each instantiation is a plain function with the same signature, so its address fits a constexpr
// table although the tool classes differ. For the row {10, CCircleDraw}, make(10) arrives here and
// builds a CCircleDraw with 10.
template <class Tool>
void MakeDrawTool(int type)
{
    Build<Tool>(type);
}

// Drawing types in list order up to the compound plot; the hatching tools
// (44 to 50) follow the insert tools. One row a line, so that each tool's
// change stays in its own row.
constexpr DrawRow kDrawRowsFirst[] = {
    {1, &MakeDrawTool<CDotMarkDraw>},
    {2, &MakeDrawTool<CAngleDotDraw>},
    {3, &MakeDrawTool<CAngleDotDraw>},
    {4, &MakeDrawTool<CSlineDraw>},
    {5, &MakeDrawTool<CClineDraw>},
    {8, &MakeDrawTool<CPolygonDraw>},
    {9, &MakeDrawTool<CPolygonDraw>},
    {6, &MakeDrawTool<CRectanDraw>},
    {7, &MakeDrawTool<CRectanDraw>},
    {10, &MakeDrawTool<CCircleDraw>},
    {11, &MakeDrawTool<CCircleDraw>},
    {12, &MakeDrawTool<CDiaCircleDraw>},
    {13, &MakeDrawTool<CDiaCircleDraw>},
    {14, &MakeDrawTool<CTreCircleDraw>},
    {15, &MakeDrawTool<CArcDraw>},
    {16, &MakeDrawTool<CTreArcDraw>},
    {17, &MakeDrawTool<CFixArcDraw>},
    {18, &MakeDrawTool<CTreArcDraw>},
    {19, &MakeDrawTool<CFixArcDraw>},
    {20, &MakeDrawTool<CEllipseDraw>},
    {21, &MakeDrawTool<CEllipseDraw>},
    {22, &MakeDrawTool<CFixEllipseDraw>},
    {23, &MakeDrawTool<CEllipseArcDraw>},
    {24, &MakeDrawTool<CSplineDraw>},
    {25, &MakeDrawTool<CBSplineDraw>},
    {26, &MakeDrawTool<CBSplineDraw>},
    {27, &MakeDrawTool<CJCharDraw>},
    {28, &MakeDrawTool<CParallelDraw>},
    {29, &MakeDrawTool<CDblLineDraw>},
    {30, &MakeDrawTool<CIntervalDraw>},
    {31, &MakeDrawTool<CDivideDraw>},
    {32, &MakeDrawTool<CTangentDraw>},
    {33, &MakeDrawTool<CTangentDraw>},
    {34, &MakeDrawTool<CAngleLineDraw>},
    {35, &MakeDrawTool<CPerpendicDraw>},
    {36, &MakeDrawTool<CLineMeasureDraw>},
    {37, &MakeDrawTool<CAngleMeasureDraw>},
    {38, &MakeDrawTool<CAngleMeasureDraw>},
    {39, &MakeDrawTool<CRadiusMeasureDraw>},
    {40, &MakeDrawTool<CDiametMeasureDraw>},
    {41, &MakeDrawTool<CDrawerLineDraw>},
    {42, &MakeDrawTool<CDrawerLineDraw>},
    {43, &MakeDrawTool<CMeasurement>},
    {52, &MakeDrawTool<CCompPlotDraw>},
};
// Kept apart from the first table only for its place in the construction order: these seven tools
// are the last ones built, after type 52, so the numbers do not rise through the drawing tools as
// a whole.
constexpr DrawRow kDrawRowsLast[] = {
    {44, &MakeDrawTool<CHatchDraw>},
    {45, &MakeDrawTool<CHatchPaintDraw>},
    {46, &MakeDrawTool<CHatchValueDraw>},
    {47, &MakeDrawTool<CAreaRectDraw>},
    {48, &MakeDrawTool<CAreaPolyDraw>},
    {49, &MakeDrawTool<CAreaCircleDraw>},
    {50, &MakeDrawTool<CAreaArcDraw>},
};
// Builds the prototype of one editing type.
using EditMaker = void (*)(int type);
struct EditRow {
    int type;
    EditMaker make;
};

// Converts the table's int to EDITTYPE here, so the rows can hold plain numbers and share one
// function type.
template <class Tool>
void MakeEditTool(int type)
{
    Build<Tool>(EDITTYPE(type));
}


// Editing types after the eleven bare prototypes 1 to 11, one row a line.
constexpr EditRow kEditRows[] = {
    {16, &MakeEditTool<CBasicEdit>},
    {17, &MakeEditTool<CRotation>},
    {18, &MakeEditTool<CReversal>},
    {19, &MakeEditTool<CBasicEdit>},
    {20, &MakeEditTool<CRotation>},
    {21, &MakeEditTool<CReversal>},
    {22, &MakeEditTool<CModifySize>},
    {23, &MakeEditTool<CModifySize>},
    {24, &MakeEditTool<CJoinEdit>},
    {25, &MakeEditTool<CJoinEdit>},
    {26, &MakeEditTool<CJoinEdit>},
    {27, &MakeEditTool<CJoinEdit>},
    {28, &MakeEditTool<CElasticEdit>},
    {29, &MakeEditTool<CElasticEdit>},
    {30, &MakeEditTool<CDivideEdit>},
    {31, &MakeEditTool<CDivideEdit>},
    {32, &MakeEditTool<CHollowOut>},
    {33, &MakeEditTool<CHollowOut>},
    {12, &MakeEditTool<CChangeAttribute>},
    {13, &MakeEditTool<CJCharEdit>},
    {14, &MakeEditTool<CJCharMove>},
    {15, &MakeEditTool<CJCharMove>},
    {34, &MakeEditTool<CClipping>},
    {35, &MakeEditTool<CClipping>},
    {36, &MakeEditTool<CClipping>},
    {37, &MakeEditTool<CEnvelope>},
    {38, &MakeEditTool<CFormGroup>},
    {39, &MakeEditTool<CCurveEdit>},
    {40, &MakeEditTool<CTipMoveEdit>},
};
// Must stay below the lowest type in kEditRows, which is 12. At 12 the loop would build a bare
// CDataEdit of that type ahead of CChangeAttribute, and a search that takes the first match, as
// ToolPrototypeList::Find does, would return the bare one.
constexpr int kBareEditTypes = 11;

// Builds the prototype of one insert type.
using InsertMaker = void (*)(int type);
struct InsertRow {
    int type;
    InsertMaker make;
};

// The same adaptation as for the editing tools, with INSTTYPE as the constructor's argument.
template <class Tool>
void MakeInsertTool(int type)
{
    Build<Tool>(INSTTYPE(type));
}


// Insert types in list order, one row a line.
constexpr InsertRow kInsertRows[] = {
    {2, &MakeInsertTool<CAdjustSize>},
    {3, &MakeInsertTool<CAdjustSize>},
    {1, &MakeInsertTool<CVrdPictInsert>},
    {4, &MakeInsertTool<CVrdPictInsert>},
    {5, &MakeInsertTool<CExtPartsInsert>},
    {6, &MakeInsertTool<CExtPartsRegister>},
};

// Fills the vector with 98 tools: the selection tool at index 0, drawing tools at 1 to 44, bare
// editing tools at 45 to 55, the other editing tools at 56 to 84, insert tools at 85 to 90 and the
// last drawing tools at 91 to 97. A new row shifts the tools after it.
void LoadPrototypes()
{
    Build<CSelectData>(SELTYPE(1));
    for (const DrawRow& row : kDrawRowsFirst) {
        row.make(row.type);
    }
    for (int type = 1; type <= kBareEditTypes; ++type) {
        Build<CDataEdit>(EDITTYPE(type));
    }
    for (const EditRow& row : kEditRows) {
        row.make(row.type);
    }
    for (const InsertRow& row : kInsertRows) {
        row.make(row.type);
    }
    for (const DrawRow& row : kDrawRowsLast) {
        row.make(row.type);
    }
}

void UnloadPrototypes()
{
    // Removes from the back so that the tools die in exact reverse of their construction, with the
    // selection tool last; clearing the vector in one call would not promise that order.
    while (!prototypes.empty()) {
        prototypes.pop_back();
    }
}

// Runs while the library loads and unloads.
struct LibraryLoadStep {
    LibraryLoadStep() { LoadPrototypes(); }
    ~LibraryLoadStep() { UnloadPrototypes(); }
    // A copy would empty the shared vector when it was destroyed, while the original still stood
    // for a loaded library.
    LibraryLoadStep(const LibraryLoadStep&) = delete;
    LibraryLoadStep& operator=(const LibraryLoadStep&) = delete;
};
// Being declared after the vector, it is destroyed before it, so the unloading still finds the
// vector alive.
const LibraryLoadStep loadStep;

}  // namespace

// Gives 98 once loading is complete. The vector is constant-initialised, so a call from another
// file's static initialisation is well defined too, but may then see 0.
int ToolRegistry::PrototypeCount()
{
    return static_cast<int>(prototypes.size());
}
