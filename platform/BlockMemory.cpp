#include "platform/BlockMemory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundedToHugePages(std::size_t bytes)
{
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

namespace BlockMemory {

void* Allocate(std::size_t bytes)
{
    if (bytes < kHugePage) {
        return ::operator new(bytes);
    }
    if (bytes > static_cast<std::size_t>(-1) - kHugePage) {
        throw std::bad_alloc();
    }
    const std::size_t rounded = RoundedToHugePages(bytes);
    void* block = std::aligned_alloc(kHugePage, rounded);
    if (!block) {
        throw std::bad_alloc();
    }
    // Only advice: where huge pages are not available the block works as it is.
    madvise(block, rounded, MADV_HUGEPAGE);
    return block;
}

void Release(void* block, std::size_t bytes) noexcept
{
    if (bytes < kHugePage) {
        ::operator delete(block);
        return;
    }
    std::free(block);
}

}  // namespace BlockMemory
