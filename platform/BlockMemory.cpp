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
    const std::size_t whole = bytes / kHugePage * kHugePage;
    madvise(block, whole, MADV_HUGEPAGE);
    // The last huge page is only partly the block's: as one huge page its
    // first touch would make all of it resident (4.7 MiB over the five maps
    // of a million mixed elements), so it takes small pages (malloc's own
    // huge-page tunable advises every mapping of its own).
    if (whole < rounded) {
        madvise(static_cast<char*>(block) + whole, kHugePage, MADV_NOHUGEPAGE);
    }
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
