#pragma once
// The wait cursor shown while a converter works. The document has no
// window, so it only announces the busy stretch; the GUI installs a hook
// that shows and restores the cursor. Scopes nest: the hook hears one
// `true` on entry and one `false` on leaving each scope.

#include <functional>

namespace WaitCursor {

// Called with true when a busy stretch starts and false when it ends.
using Hook = std::function<void(bool busy)>;

// Installs the hook (empty: none); returns the one installed before.
Hook Install(Hook hook);

// Announces a busy stretch for its lifetime.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

}  // namespace WaitCursor
