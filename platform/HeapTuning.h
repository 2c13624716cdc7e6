#pragma once

// How the process's heap takes memory from the system. A drawing of a
// million elements touches about 400,000 fresh 4 KiB pages while it loads,
// and on a virtual machine each first touch is a trap into the host: the
// malloc time of a load is mostly those traps. glibc's malloc backs its
// heap with transparent huge pages (2 MiB) when the tunable
// "glibc.malloc.hugetlb=1" is set, which it reads only as the process
// starts; so the program's entry points start themselves once more with it.
namespace HeapTuning {

// Executes this program again (same arguments, same environment) with
// huge pages asked of malloc, unless they already are, this process is
// such a restart, or the build replaces malloc (sanitizers). Returns only
// when no restart took place; the process then simply goes on with the
// ordinary heap. In the restarted process it puts the environment back as
// the first process was given it, so that programs started from here
// inherit nothing of the restart. Call it first in main(), before any
// thread starts.
void RestartWithHugePages(char** argv);

// The tunable added to GLIBC_TUNABLES, after any the environment holds.
inline constexpr const char* kHugePageTunable = "glibc.malloc.hugetlb=1";

}  // namespace HeapTuning
