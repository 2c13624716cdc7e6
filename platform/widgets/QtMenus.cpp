/*
 * Builds Qt menus from MenuItem trees and sends a chosen command to the CommandLayer by its
 * numeric ID. Fill and AddSubMenu call each other, so submenus may nest to any depth. The ID is
 * also stored as the action's data, where UpdateItems finds it when a menu is about to open.
 */
#include "platform/widgets/QtMenus.h"

#include "platform/CommandLayer.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

QMenu* AddSubMenu(QWidget& owner, const MenuItem& item, CommandLayer& commands)
{
    // The owner is given as parent because addMenu does not take ownership of a menu passed to it.
    auto* menu = new QMenu(QString::fromUtf16(item.text), &owner);
    QtMenus::Fill(*menu, item.subItems, commands);
    return menu;
}

}  // namespace

namespace QtMenus {

void Fill(QMenu& menu, const std::vector<MenuItem>& items, CommandLayer& commands)
{
    for (const MenuItem& item : items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            menu.addSeparator();
            break;
        case MenuItem::Kind::SubMenu:
            menu.addMenu(AddSubMenu(menu, item, commands));
            break;
        case MenuItem::Kind::Command: {
            // The text keeps its "\t" part: QMenu shows what follows it as
            // the shortcut text without binding the key, which only the
            // drawing window's accelerators do.
            QAction* action = menu.addAction(QString::fromUtf16(item.text));
            action->setData(item.id);
            // With the command layer as context object, Qt drops the connection when that layer is
            // destroyed, so the captured reference is not used afterwards. The ID is captured by
            // value.
            QObject::connect(action, &QAction::triggered, &commands, [&commands, id = item.id] {
                commands.Execute(id);
            });
            break;
        }
        }
    }
    // Calling Fill twice on one menu would append the items again and add a second connection.
    QObject::connect(&menu, &QMenu::aboutToShow, &commands, [&menu, &commands] { UpdateItems(menu, commands); });
}

void FillMenuBar(QMenuBar& bar, UINT menuId, CommandLayer& commands)
{
    const std::vector<MenuItem>* items = MenuResources::Find(menuId);
    if (items == nullptr) {
        return;
    }
    for (const MenuItem& item : *items) {
        if (item.kind == MenuItem::Kind::SubMenu) {
            bar.addMenu(AddSubMenu(bar, item, commands));
        } else if (item.kind == MenuItem::Kind::Command) {
            QAction* action = bar.addAction(QString::fromUtf16(item.text));
            action->setData(item.id);
            QObject::connect(action, &QAction::triggered, &commands, [&commands, id = item.id] {
                commands.Execute(id);
            });
        }
    }
}

QMenu* CreatePopup(UINT menuId, int index, CommandLayer& commands, QWidget* parent)
{
    const std::vector<MenuItem>* items = MenuResources::Find(menuId);
    // The index counts every item of the top-level list, separators and commands included.
    if (items == nullptr || index < 0 || static_cast<size_t>(index) >= items->size()) {
        return nullptr;
    }
    const MenuItem& item = (*items)[static_cast<size_t>(index)];
    if (item.kind != MenuItem::Kind::SubMenu) {
        return nullptr;
    }
    // With a null parent, the caller must delete the returned menu.
    auto* menu = new QMenu(QString::fromUtf16(item.text), parent);
    Fill(*menu, item.subItems, commands);
    return menu;
}

void UpdateItems(QMenu& menu, CommandLayer& commands)
{
    for (QAction* action : menu.actions()) {
        // A submenu's entry is passed over here; its own items are updated when that submenu
        // opens.
        if (action->isSeparator() || action->menu() != nullptr || !action->data().isValid()) {
            continue;
        }
        ActionCmdUI cmdUI(*action);
        commands.Update(action->data().toUInt(), cmdUI);
    }
}

}  // namespace QtMenus
