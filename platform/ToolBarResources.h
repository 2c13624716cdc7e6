#pragma once
// Tool-bar button lists by numeric resource ID, in place of tool-bar
// resources. Each library registers its lists while it loads (a
// Registration object at namespace scope, like StringTable::Registration)
// and withdraws them when it unloads. A list holds command IDs in button
// order; 0 is a separator. Used on the user-interface thread only.

#include "platform/WinTypes.h"

#include <initializer_list>
#include <vector>

class ToolBarResources {
public:
    // Adds the list for the object's lifetime; an ID registered twice keeps
    // the later list until that registration ends.
    class Registration {
    public:
        Registration(UINT resourceId, std::initializer_list<UINT> buttons);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        UINT m_resourceId;
        std::vector<UINT> m_buttons;
    };

    // The buttons of the list; null when no loaded library has it. Valid
    // until its registration ends.
    static const std::vector<UINT>* Find(UINT resourceId);
};
