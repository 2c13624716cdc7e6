#pragma once
// Storage for the entry blocks of the containers. A block of 2 MiB or more
// is placed on 2 MiB boundaries and the kernel is asked to back it with huge
// pages: loading a drawing writes every entry of its maps once, and with 4 KiB
// pages the page faults of that first write took most of the load time of
// 100,000 circles on the build machine.

#include <cstddef>
#include <cstdint>
#include <new>

namespace BlockMemory {

// At least `bytes` bytes aligned for any entry type; throws std::bad_alloc.
void* Allocate(std::size_t bytes);
// Gives back a block from Allocate with the same size.
void Release(void* block, std::size_t bytes) noexcept;

// A standard allocator over Allocate and Release, for the large tables a
// container keeps beside its entries.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}  // NOLINT: rebinding is implicit by design
    T* allocate(std::size_t count)
    {
        if (count > SIZE_MAX / sizeof(T)) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(Allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { Release(block, count * sizeof(T)); }
    friend bool operator==(const Allocator&, const Allocator&) { return true; }
};

}  // namespace BlockMemory
