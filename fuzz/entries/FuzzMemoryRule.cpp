/*
 * Tracks the bytes held between Start and Stop, and their peak, through the sanitizer's allocation
 * hooks. Start clears both totals before it turns counting on, the hooks update them atomically
 * from whichever thread allocates or frees, and Stop turns counting off and returns the peak.
 * Without that sanitizer, Counts gives false and Stop gives zero.
 */
#include "fuzz/entries/FuzzMemoryRule.h"

#if defined(__SANITIZE_ADDRESS__)
#define VRD_FUZZ_COUNTS_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VRD_FUZZ_COUNTS_MEMORY 1
#endif
#endif

#if VRD_FUZZ_COUNTS_MEMORY
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// The sanitizer runtime has these whether or not the compiler ships their
// header (GCC does not).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}
#endif
#endif

#include <atomic>
#include <cstddef>

namespace FuzzMemoryRule {

#if VRD_FUZZ_COUNTS_MEMORY

namespace {

std::atomic<bool> g_counting{false};
std::atomic<size_t> g_held{0};
std::atomic<size_t> g_peak{0};

void OnMalloc(const volatile void*, size_t size)
{
    if (!g_counting.load(std::memory_order_relaxed)) {
        return;
    }
    const size_t held = g_held.fetch_add(size, std::memory_order_relaxed) + size;
    size_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (held > peak && !g_peak.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
    }
}

void OnFree(const volatile void* pointer)
{
    if (pointer == nullptr || !g_counting.load(std::memory_order_relaxed)) {
        return;
    }
    // Blocks made before the count began are not counted, so the count
    // stops at zero rather than wrapping.
    const size_t size = __sanitizer_get_allocated_size(const_cast<const void*>(pointer));
    size_t held = g_held.load(std::memory_order_relaxed);
    // With 100 bytes held, freeing an uncounted block of 300 leaves 0.
    while (!g_held.compare_exchange_weak(held, held > size ? held - size : 0, std::memory_order_relaxed)) {
    }
}

}  // namespace

bool Counts()
{
    // The static installs the hooks once; a second pair would count each block twice.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    return installed;
}

void Start()
{
    g_held.store(0);
    g_peak.store(0);
    g_counting.store(Counts());
}

size_t Stop()
{
    g_counting.store(false);
    return g_peak.load();
}

#else

bool Counts() { return false; }
void Start() {}
size_t Stop() { return 0; }

#endif

}  // namespace FuzzMemoryRule
