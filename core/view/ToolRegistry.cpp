#include "core/view/ToolRegistry.h"

#include "core/draw_tools/CAreaArcDraw.h"
#include "core/draw_tools/CAreaCircleDraw.h"
#include "core/draw_tools/CAreaPolyDraw.h"
#include "core/draw_tools/CAreaRectDraw.h"
#include "core/draw_tools/CClineDraw.h"
#include "core/draw_tools/CDataDraw.h"
#include "core/draw_tools/CHatchDraw.h"
#include "core/draw_tools/CHatchPaintDraw.h"
#include "core/draw_tools/CHatchValueDraw.h"
#include "core/draw_tools/CSlineDraw.h"
#include "core/edit_tools/CDataEdit.h"
#include "core/edit_tools/CDataInsert.h"
#include "core/view/CSelectData.h"
#include "core/view/PictureInsertStandIn.h"
#include "core/view/ToolStandIn.h"

#include <memory>
#include <vector>

namespace {

// Every prototype in the order of construction.
constinit std::vector<std::unique_ptr<CCadFunc>> prototypes;

template <class Tool, class... Args>
void Build(Args... args)
{
    prototypes.push_back(std::make_unique<Tool>(args...));
}

// Builds the prototype of one drawing type.
using DrawMaker = void (*)(int type);
struct DrawRow {
    int type;
    DrawMaker make;
};

template <class Tool>
void MakeDrawTool(int type)
{
    Build<Tool>(type);
}

// A drawing type whose tool is not built yet.
constexpr DrawMaker kStandIn = &MakeDrawTool<ToolStandIn<CDataDraw>>;

// Drawing types in list order up to the compound plot; the hatching tools
// (44 to 50) follow the insert tools. A type's tool replaces the stand-in
// in its own row.
// One row a line, so that each tool's change stays in its own row.
constexpr DrawRow kDrawRowsFirst[] = {
    {1, kStandIn},
    {2, kStandIn},
    {3, kStandIn},
    {4, &MakeDrawTool<CSlineDraw>},
    {5, &MakeDrawTool<CClineDraw>},
    {8, kStandIn},
    {9, kStandIn},
    {6, kStandIn},
    {7, kStandIn},
    {10, kStandIn},
    {11, kStandIn},
    {12, kStandIn},
    {13, kStandIn},
    {14, kStandIn},
    {15, kStandIn},
    {16, kStandIn},
    {17, kStandIn},
    {18, kStandIn},
    {19, kStandIn},
    {20, kStandIn},
    {21, kStandIn},
    {22, kStandIn},
    {23, kStandIn},
    {24, kStandIn},
    {25, kStandIn},
    {26, kStandIn},
    {27, kStandIn},
    {28, kStandIn},
    {29, kStandIn},
    {30, kStandIn},
    {31, kStandIn},
    {32, kStandIn},
    {33, kStandIn},
    {34, kStandIn},
    {35, kStandIn},
    {36, kStandIn},
    {37, kStandIn},
    {38, kStandIn},
    {39, kStandIn},
    {40, kStandIn},
    {41, kStandIn},
    {42, kStandIn},
    {43, kStandIn},
    {52, kStandIn},
};
constexpr DrawRow kDrawRowsLast[] = {
    {44, &MakeDrawTool<CHatchDraw>},
    {45, &MakeDrawTool<CHatchPaintDraw>},
    {46, &MakeDrawTool<CHatchValueDraw>},
    {47, &MakeDrawTool<CAreaRectDraw>},
    {48, &MakeDrawTool<CAreaPolyDraw>},
    {49, &MakeDrawTool<CAreaCircleDraw>},
    {50, &MakeDrawTool<CAreaArcDraw>},
};
// Editing types after the eleven bare prototypes 1 to 11.
constexpr int kEditTypes[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                              31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 12, 13, 14, 15};
constexpr int kInsertTypes[] = {2, 3, 1, 4, 5, 6};
constexpr int kBareEditTypes = 11;
// The insert type that places a picture pasted from the clipboard.
constexpr int kClipboardPictureType = 4;

void LoadPrototypes()
{
    Build<CSelectData>(SELTYPE(1));
    for (const DrawRow& row : kDrawRowsFirst) {
        row.make(row.type);
    }
    for (int type = 1; type <= kBareEditTypes; ++type) {
        Build<CDataEdit>(EDITTYPE(type));
    }
    for (int type : kEditTypes) {
        Build<ToolStandIn<CDataEdit>>(type);
    }
    for (int type : kInsertTypes) {
        if (type == kClipboardPictureType) {
            Build<PictureInsertStandIn>(type);
        } else {
            Build<ToolStandIn<CDataInsert>>(type);
        }
    }
    for (const DrawRow& row : kDrawRowsLast) {
        row.make(row.type);
    }
}

void UnloadPrototypes()
{
    while (!prototypes.empty()) {
        prototypes.pop_back();
    }
}

// Runs while the library loads and unloads.
struct LibraryLoadStep {
    LibraryLoadStep() { LoadPrototypes(); }
    ~LibraryLoadStep() { UnloadPrototypes(); }
    LibraryLoadStep(const LibraryLoadStep&) = delete;
    LibraryLoadStep& operator=(const LibraryLoadStep&) = delete;
};
const LibraryLoadStep loadStep;

}  // namespace

int ToolRegistry::PrototypeCount()
{
    return static_cast<int>(prototypes.size());
}
