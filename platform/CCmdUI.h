#pragma once
// The state a command's update handler sets for its menu item or tool-bar
// button: the check mark and whether it is enabled. The GUI hands one per
// item it shows and applies the result; tests read it back.

#include "platform/WinTypes.h"

class CCmdUI {
public:
    virtual ~CCmdUI() = default;
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int check = 1) { m_check = check; }
    virtual void Enable(BOOL enabled = TRUE) { m_enabled = enabled; }
    int Check() const { return m_check; }
    BOOL IsEnabled() const { return m_enabled; }

private:
    int m_check = 0;
    BOOL m_enabled = TRUE;
};
