#pragma once
// Menus by numeric resource ID, in place of menu resources. Each library
// registers its menus while it loads (a Registration object at namespace
// scope, like `StringTable::Registration`) and withdraws them when it
// unloads. A menu is a list of items: commands (ID and text), separators and
// sub-menus. A text may hold "&" before the mnemonic letter and "\t" before
// the shortcut text shown at the right. `platform/widgets/QtMenus.h` turns a
// menu into QMenus. Used on the user-interface thread only.

#include "platform/WinTypes.h"

#include <QString>

#include <initializer_list>
#include <vector>

struct MenuItem {
    enum class Kind { Command, Separator, SubMenu };

    // A command item.
    MenuItem(UINT commandId, const char16_t* itemText) : kind(Kind::Command), id(commandId), text(itemText) {}
    // A sub-menu.
    MenuItem(const char16_t* itemText, std::initializer_list<MenuItem> items)
        : kind(Kind::SubMenu), text(itemText), subItems(items)
    {
    }
    static MenuItem Separator() { return MenuItem(); }

    Kind kind;
    UINT id = 0;                    // command ID; 0 for a separator or a sub-menu
    const char16_t* text = nullptr;  // null for a separator
    std::vector<MenuItem> subItems;  // the items of a sub-menu

private:
    MenuItem() : kind(Kind::Separator) {}
};

class MenuResources {
public:
    // Adds the menu for the object's lifetime; a menu ID registered twice
    // keeps the later menu until that registration ends.
    class Registration {
    public:
        Registration(UINT menuId, std::initializer_list<MenuItem> items);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        UINT m_menuId;
        std::vector<MenuItem> m_items;
    };

    // The items of the menu; null when no loaded library has it. Valid until
    // its registration ends.
    static const std::vector<MenuItem>* Find(UINT menuId);
    // The text of the first item of any registered menu that sends the
    // command, searched depth first; empty when none does.
    static QString CommandText(UINT commandId);
};
