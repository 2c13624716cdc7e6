/*
 * Builds the tool bars from one table and swaps placeholder buttons for drop-down palettes from a
 * second one. CreateToolbarVrd has to run first, since customising, docking and resetting work on
 * the bars it has put into m_toolbars. Palettes are placed by placeholder command or by button
 * position, and both ways get their button from CreateMenuButton, which reads a registered menu.
 * The list holds guarded pointers, so bars that Qt deleted along with their frame turn null and
 * are passed over.
 */
#include "core/frame/CTbarVrd.h"

#include "core/frame/CVrdMenuButton.h"
#include "core/frame/FrameStrings.h"
#include "platform/MenuResources.h"
#include "platform/StringTable.h"

#include <QMainWindow>

VRD_IMPLEMENT_DYNCREATE(CTbarVrd, CObject)

namespace {

struct BarSetup {
    UINT resourceId;
    UINT windowId;
    UINT titleId;
    bool fixedSize;
};

// The bars that CreateToolbarVrd makes, in order.
const BarSetup kBars[] = {
    {CTbarVrd::kViewBar, 42127, FrameStrings::kTitleViewBar, false},
    {CTbarVrd::kEditBar, 42023, FrameStrings::kTitleEditBar, false},
    {CTbarVrd::kDrawBar, 42011, FrameStrings::kTitleDrawBar, false},
    {CTbarVrd::kDataEditBar, 42100, FrameStrings::kTitleDataEditBar, false},
    {CTbarVrd::kTextBar, 42183, FrameStrings::kTitleTextBar, false},
    {CTbarVrd::kSnapBar, 42128, FrameStrings::kTitleSnapBar, true},
};

// One palette and its place. The placeholder command serves ReplacePalettesByCommand and the
// position serves ResetByPosition, so both must describe the same button of the bar's list.
struct PaletteSetup {
    UINT bar;
    UINT placeholder;
    int position;  // in the button list, separators counted
    UINT menuId;
    UINT defaultCommand;
    UINT tearOffId;
};

// All eleven palettes of the drawing bar share one tear-off id.
const PaletteSetup kPalettes[] = {
    {CTbarVrd::kDrawBar, 42115, 0, 2021, 42041, 42114},
    {CTbarVrd::kDrawBar, 42116, 1, 2022, 42044, 42114},
    {CTbarVrd::kDrawBar, 42117, 2, 2054, 42107, 42114},
    {CTbarVrd::kDrawBar, 42118, 4, 2023, 42046, 42114},
    {CTbarVrd::kDrawBar, 42119, 5, 2024, 42051, 42114},
    {CTbarVrd::kDrawBar, 42120, 6, 2025, 42055, 42114},
    {CTbarVrd::kDrawBar, 42121, 8, 2026, 42060, 42114},
    {CTbarVrd::kDrawBar, 42122, 9, 2027, 42063, 42114},
    {CTbarVrd::kDrawBar, 42123, 10, 2028, 42064, 42114},
    {CTbarVrd::kDrawBar, 42124, 12, 2029, 42068, 42114},
    {CTbarVrd::kDrawBar, 42126, 13, 2030, 42073, 42114},
    {CTbarVrd::kEditBar, 42129, 14, 2070, 42033, 42132},
    {CTbarVrd::kEditBar, 42130, 15, 2071, 42036, 42133},
    {CTbarVrd::kEditBar, 42131, 16, 2072, 42039, 42134},
};

// Null means that the position keeps its plain button; on the drawing bar, for example, positions
// 3, 7 and 11 have no row.
const PaletteSetup* PaletteAt(UINT bar, int position)
{
    for (const PaletteSetup& palette : kPalettes) {
        if (palette.bar == bar && palette.position == position) {
            return &palette;
        }
    }
    return nullptr;
}

// The commands of a menu's items, 0 for separators; a sub-menu's items
// count where the sub-menu stands.
void CollectCommands(const std::vector<MenuItem>& items, std::vector<UINT>& commands)
{
    // Depth first, so the order on screen is kept: command 5, a sub-menu holding 6 and a
    // separator, then command 7 give 5, 6, 0, 7.
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::SubMenu) {
            CollectCommands(item.subItems, commands);
        } else {
            commands.push_back(item.kind == MenuItem::Kind::Command ? item.id : 0);
        }
    }
}

}  // namespace

CTbarVrd::CTbarVrd() = default;

CTbarVrd::CTbarVrd(CommandLayer* commands) : m_commands(commands) {}

CTbarVrd::~CTbarVrd()
{
    // A bar that went with its parent window reads as null here, and deleting null does nothing,
    // so no bar is deleted twice.
    for (const QPointer<CVrdToolBar>& bar : m_toolbars) {
        delete bar.data();
    }
    m_toolbars.clear();
}

std::vector<CVrdToolBar*> CTbarVrd::ToolBars() const
{
    // The result is a fresh list of the bars still alive, so callers need no null checks.
    std::vector<CVrdToolBar*> bars;
    for (const QPointer<CVrdToolBar>& bar : m_toolbars) {
        if (bar != nullptr) {
            bars.push_back(bar.data());
        }
    }
    return bars;
}

CVrdToolBar* CTbarVrd::FindToolBar(UINT resourceId) const
{
    for (CVrdToolBar* bar : ToolBars()) {
        if (bar->ResourceId() == resourceId) {
            return bar;
        }
    }
    return nullptr;
}

int CTbarVrd::CreateToolbarVrd(QWidget* frame)
{
    for (const BarSetup& setup : kBars) {
        if (CreateToolbarProc(frame, setup.resourceId) != 0) {
            return -1;
        }
    }
    return 0;
}

int CTbarVrd::CreateToolbarProc(QWidget* frame, UINT resourceId)
{
    const BarSetup* setup = nullptr;
    for (const BarSetup& bar : kBars) {
        if (bar.resourceId == resourceId) {
            setup = &bar;
        }
    }
    if (setup == nullptr) {
        return -1;
    }
    // The unique pointer deletes the bar when loading fails, so a half-made bar does not stay
    // behind as a child of the frame.
    auto bar = std::make_unique<CVrdToolBar>(frame);
    bar->SetWindowId(setup->windowId);
    bar->SetCommandLayer(m_commands);
    if (!bar->LoadToolBar(resourceId)) {
        return -1;
    }
    bar->setWindowTitle(StringTable::Text(setup->titleId));
    if (setup->fixedSize) {
        bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // From here the bar has two possible ends, the frame's destructor or this object's; the
    // guarded pointer lets whichever comes second see that it has gone.
    m_toolbars.emplace_back(bar.release());
    return 0;
}

void CTbarVrd::InitCustomizeVrd(UINT command, const QString& text)
{
    for (CVrdToolBar* bar : ToolBars()) {
        bar->EnableCustomizeButton(command, text);
    }
}

void CTbarVrd::InitDockingVrd(QMainWindow* frame)
{
    for (CVrdToolBar* bar : ToolBars()) {
        bar->setAllowedAreas(Qt::AllToolBarAreas);
        // The bars share the top area and line up in creation order; the main window becomes their
        // parent.
        frame->addToolBar(Qt::TopToolBarArea, bar);
    }
}

int CTbarVrd::ToolbarReset(UINT resourceId, INT_PTR extra)
{
    (void)extra;
    // Only these two bars have rows in the palette table. Other ids, and a bar that is no longer
    // there, also give 0.
    if (resourceId == kDrawBar) {
        if (CVrdToolBar* bar = FindToolBar(kDrawBar)) {
            ResetButtonDraw(bar);
        }
    } else if (resourceId == kEditBar) {
        if (CVrdToolBar* bar = FindToolBar(kEditBar)) {
            ResetButtonEdit(bar);
        }
    }
    return 0;
}

void CTbarVrd::ResetAllToolbars()
{
    for (CVrdToolBar* bar : ToolBars()) {
        if (bar->CanBeRestored()) {
            bar->RestoreOriginalState();
        }
    }
}

void CTbarVrd::ResetButtonDraw(CVrdToolBar* bar)
{
    // Drawing and edit bars take the same path: the bar's own resource id picks the table rows.
    ResetByPosition(bar);
}

void CTbarVrd::ResetButtonEdit(CVrdToolBar* bar)
{
    ResetByPosition(bar);
}

void CTbarVrd::ResetByPosition(CVrdToolBar* bar)
{
    for (int position = 0; position < bar->GetCount(); ++position) {
        const UINT command = bar->GetItemID(position);
        // The command standing at the position now is the one replaced, whatever it is. On the
        // edit bar, position 14 gets the palette of menu 2070 with default command 42033.
        const PaletteSetup* palette = PaletteAt(bar->ResourceId(), position);
        if (command == 0 || palette == nullptr) {
            continue;
        }
        // The new button is passed by reference and is destroyed at the end of this block, so the
        // bar cannot keep a pointer to it.
        if (auto button = CreateMenuButton(bar->Commands(), palette->menuId, palette->defaultCommand,
                                           palette->tearOffId)) {
            bar->ReplaceButton(command, *button);
        }
    }
}

void CTbarVrd::ReplacePalettesByCommand(CVrdToolBar* bar)
{
    // Goes through the table and not the bar, so a placeholder is looked up by its command
    // wherever it stands. The command layer comes from the bar, as this method is static.
    for (const PaletteSetup& palette : kPalettes) {
        if (palette.bar != bar->ResourceId()) {
            continue;
        }
        if (auto button = CreateMenuButton(bar->Commands(), palette.menuId, palette.defaultCommand,
                                           palette.tearOffId)) {
            bar->ReplaceButton(palette.placeholder, *button);
        }
    }
}

std::unique_ptr<CVrdMenuButton> CTbarVrd::CreateMenuButton(CommandLayer* commands, UINT menuId,
                                                           UINT defaultCommand, UINT tearOffId)
{
    const std::vector<MenuItem>* menu = MenuResources::Find(menuId);
    if (menu == nullptr || menu->empty()) {
        return nullptr;
    }
    // The first top-level item's text is the popup's title; its items (the
    // menu's own items when it has no popup) are the palette's commands.
    const MenuItem& first = menu->front();
    const QString title = first.text != nullptr ? QString::fromUtf16(first.text) : QString();
    std::vector<UINT> items;
    // Both branches are references to registered lists, so nothing is copied. Only the first
    // top-level item counts when it is a sub-menu; items beside it are left out of the palette.
    CollectCommands(first.kind == MenuItem::Kind::SubMenu ? first.subItems : *menu, items);
    auto button = std::make_unique<CVrdMenuButton>();
    button->SetPalette(commands, defaultCommand, title, items, tearOffId);
    return button;
}
