#pragma once
// Storage for the entry blocks of the containers and for their indexes. A
// block of 2 MiB or more is placed on 2 MiB boundaries and the kernel is
// asked to back it with huge pages: loading a drawing writes every entry of
// its maps once, and with 4 KiB pages the page faults of that first write
// took most of the load time of 100,000 circles on the build machine; an
// index is reached in no order, where small pages miss the address cache.

#include <cstddef>
#include <new>

namespace BlockMemory {

// At least `bytes` bytes aligned for any entry type; throws std::bad_alloc.
void* Allocate(std::size_t bytes);
// Gives back a block from Allocate with the same size.
void Release(void* block, std::size_t bytes) noexcept;

// Allocate and Release as a standard allocator: a table of 2 MiB or more
// takes huge pages, a smaller one comes from the heap.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(Allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { Release(block, count * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept
    {
        return true;
    }
};

}  // namespace BlockMemory
