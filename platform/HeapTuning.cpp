#include "platform/HeapTuning.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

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

void HeapTuning::TuneHeap()
{
#if defined(__linux__) && defined(__GLIBC__)
    if (MallocIsReplaced()) {
        return;
    }
    // Only advice to the allocator: where a value is refused, the default stays.
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
#endif
}
