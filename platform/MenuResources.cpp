/*
 * Keeps a table from menu ID to the item lists of the live registrations, which enter it on
 * construction and leave it on destruction. It holds pointers to the lists, not copies, and both
 * lookups read the last one under an ID.
 */
#include "platform/MenuResources.h"

#include <map>

namespace {

// Every registered menu by ID, the latest registration last. A function-
// local table is built on first use, whichever library registers first.
std::map<UINT, std::vector<const std::vector<MenuItem>*>>& Table()
{
    // A static registration's constructor finishes after this table's, so the table is destroyed
    // later and still exists for its destructor.
    static std::map<UINT, std::vector<const std::vector<MenuItem>*>> table;
    return table;
}

const MenuItem* FindCommand(const std::vector<MenuItem>& items, UINT commandId)
{
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Command && item.id == commandId) {
            return &item;
        }
        if (item.kind == MenuItem::Kind::SubMenu) {
            if (const MenuItem* found = FindCommand(item.subItems, commandId)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

MenuResources::Registration::Registration(UINT menuId, std::initializer_list<MenuItem> items)
    : m_menuId(menuId), m_items(items)
{
    Table()[m_menuId].push_back(&m_items);
}

MenuResources::Registration::~Registration()
{
    auto& table = Table();
    const auto found = table.find(m_menuId);
    if (found == table.end()) {
        return;
    }
    auto& menus = found->second;
    // Matches by address, so registrations may end in any order: with A then B, ending A leaves B
    // showing.
    std::erase(menus, &m_items);
    // CommandText calls back() unchecked, so no empty list may stay.
    if (menus.empty()) {
        table.erase(found);
    }
}

const std::vector<MenuItem>* MenuResources::Find(UINT menuId)
{
    const auto& table = Table();
    const auto found = table.find(menuId);
    return found == table.end() || found->second.empty() ? nullptr : found->second.back();
}

QString MenuResources::CommandText(UINT commandId)
{
    for (const auto& [menuId, menus] : Table()) {
        if (const MenuItem* item = FindCommand(*menus.back(), commandId)) {
            return QString::fromUtf16(item->text);
        }
    }
    return QString();
}
