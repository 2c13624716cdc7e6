#include "core/view/ToolRegistry.h"

#include "core/draw_tools/CDataDraw.h"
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

// Drawing types in list order up to the compound plot; the hatching tools
// (44 to 50) follow the insert tools.
constexpr int kDrawTypesFirst[] = {1,  2,  3,  4,  5,  8,  9,  6,  7,  10, 11, 12, 13, 14, 15,
                                   16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                                   31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 52};
constexpr int kDrawTypesLast[] = {44, 45, 46, 47, 48, 49, 50};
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
    for (int type : kDrawTypesFirst) {
        Build<ToolStandIn<CDataDraw>>(type);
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
    for (int type : kDrawTypesLast) {
        Build<ToolStandIn<CDataDraw>>(type);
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
