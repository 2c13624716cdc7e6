#include "platform/HeapTuning.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

// Set in the restarted process: a restart happens at most once, even where
// the loader drops GLIBC_TUNABLES (secure execution) and the check below
// could never see it.
const char* const kRestartMarker = "VRD_HEAP_RESTARTED";
// The GLIBC_TUNABLES the first process was given, when it had one.
const char* const kTunablesBefore = "VRD_HEAP_TUNABLES_BEFORE";

// In the restarted process: glibc read its tunables as the process started,
// so the environment goes back to the one we were given, and the programs
// we start (the downloader, the mail program) inherit neither the tunable
// nor our markers.
void RestoreEnvironment()
{
    if (const char* before = std::getenv(kTunablesBefore)) {
        const std::string value = before;
        setenv("GLIBC_TUNABLES", value.c_str(), 1);
    } else {
        unsetenv("GLIBC_TUNABLES");
    }
    unsetenv(kTunablesBefore);
    unsetenv(kRestartMarker);
}

bool MallocIsReplaced()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

}  // namespace

void HeapTuning::RestartWithHugePages(char** argv)
{
#if defined(__linux__) && defined(__GLIBC__)
    if (std::getenv(kRestartMarker)) {
        RestoreEnvironment();
        return;
    }
    if (MallocIsReplaced() || !argv || !argv[0]) {
        return;
    }
    const char* current = std::getenv("GLIBC_TUNABLES");
    std::string tunables = current ? current : "";
    // A hugetlb value the user set is kept as it is.
    if (tunables.find("glibc.malloc.hugetlb") != std::string::npos) {
        return;
    }
    if (!tunables.empty()) {
        tunables += ':';
    }
    tunables += kHugePageTunable;
    // The value given is kept aside for the restarted process to put back.
    if (current && setenv(kTunablesBefore, std::string(current).c_str(), 1) != 0) {
        return;
    }
    if (setenv("GLIBC_TUNABLES", tunables.c_str(), 1) != 0 || setenv(kRestartMarker, "1", 1) != 0) {
        RestoreEnvironment();
        return;
    }
    // /proc/self/exe is this very binary, whatever argv[0] or PATH say.
    execv("/proc/self/exe", argv);
    // The restart failed: go on as we are, with the environment as it was.
    RestoreEnvironment();
#else
    (void)argv;
#endif
}
