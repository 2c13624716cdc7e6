#pragma once
// How the read of an outside file ended, as its reader tells its caller.
// A reader that fails may have told the user already (with the format's own
// message, through Messages); the caller then shows nothing more. After a
// silent failure the caller shows the one message itself, so the user is
// told exactly once either way.

enum class ReadOutcome {
    read,             // read to its end
    failedShown,      // failed; the reader has shown its message
    failedSilently,   // failed; nothing was shown
};
