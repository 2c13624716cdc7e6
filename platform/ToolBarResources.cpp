/*
 * Keeps, for a resource ID, a stack of pointers to the button lists that live inside Registration
 * objects, and Find returns the top one.
 */
#include "platform/ToolBarResources.h"

#include <algorithm>
#include <map>

namespace {

// Every registered list by ID, the latest registration last.
std::map<UINT, std::vector<const std::vector<UINT>*>>& Table()
{
    // Built on first use, so a registration at namespace scope in another source file finds it
    // whatever the start-up order.
    static std::map<UINT, std::vector<const std::vector<UINT>*>> table;
    return table;
}

}  // namespace

ToolBarResources::Registration::Registration(UINT resourceId, std::initializer_list<UINT> buttons)
    : m_resourceId(resourceId), m_buttons(buttons)
{
    Table()[m_resourceId].push_back(&m_buttons);
}

ToolBarResources::Registration::~Registration()
{
    auto& table = Table();
    const auto found = table.find(m_resourceId);
    if (found == table.end()) {
        return;
    }
    auto& lists = found->second;
    // Matched by address, not content, so registrations may end in any order.
    lists.erase(std::remove(lists.begin(), lists.end(), &m_buttons), lists.end());
    if (lists.empty()) {
        table.erase(found);
    }
}

const std::vector<UINT>* ToolBarResources::Find(UINT resourceId)
{
    const auto& table = Table();
    const auto found = table.find(resourceId);
    return found == table.end() || found->second.empty() ? nullptr : found->second.back();
}
