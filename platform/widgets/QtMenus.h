#pragma once
// Turns registered menus (platform/MenuResources.h) into QMenus. Each item
// becomes a QAction of its own that carries the command ID in its data and
// runs it through the command layer; the update handlers of a menu's items
// run just before the menu shows, so its enabled states and check marks are
// current.

#include "platform/MenuResources.h"

class CommandLayer;
class QMenu;
class QMenuBar;
class QWidget;

namespace QtMenus {

// Appends the items to the menu.
void Fill(QMenu& menu, const std::vector<MenuItem>& items, CommandLayer& commands);
// One top-level menu per sub-menu of the registered menu; nothing when the
// menu is not registered.
void FillMenuBar(QMenuBar& bar, UINT menuId, CommandLayer& commands);
// The sub-menu at `index` of the registered menu (a context menu), owned by
// `parent`; null when there is no such menu or sub-menu.
QMenu* CreatePopup(UINT menuId, int index, CommandLayer& commands, QWidget* parent);
// Runs the update handler of every command item of the menu (not of its
// sub-menus, which update when they show).
void UpdateItems(QMenu& menu, CommandLayer& commands);

}  // namespace QtMenus
