/*
 * Keeps one hook for the whole program in a function-local static, so it is constructed on first
 * use, and skips the call while it is empty.
 */
#include "core/document/WaitCursor.h"

namespace {

WaitCursor::Hook& InstalledHook()
{
    static WaitCursor::Hook hook;
    return hook;
}

}  // namespace

namespace WaitCursor {

Hook Install(Hook hook)
{
    Hook previous = std::move(InstalledHook());
    InstalledHook() = std::move(hook);
    return previous;
}

Scope::Scope()
{
    if (InstalledHook()) {
        InstalledHook()(true);
    }
}

Scope::~Scope()
{
    if (InstalledHook()) {
        InstalledHook()(false);
    }
}

}  // namespace WaitCursor
