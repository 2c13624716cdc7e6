#pragma once
// Shows the application's wait cursor for its lifetime (nothing without a
// GUI application, as in tests on the command line).

class WaitCursorScope {
public:
    WaitCursorScope();
    ~WaitCursorScope();
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    bool m_shown = false;
};
