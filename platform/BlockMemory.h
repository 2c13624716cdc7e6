#pragma once
// Storage for the entry blocks of the containers. A block of 2 MiB or more
// is placed on 2 MiB boundaries and the kernel is asked to back it with huge
// pages: loading a drawing writes every entry of its maps once, and with 4 KiB
// pages the page faults of that first write took most of the load time of
// 100,000 circles on the build machine.

#include <cstddef>

namespace BlockMemory {

// At least `bytes` bytes aligned for any entry type; throws std::bad_alloc.
void* Allocate(std::size_t bytes);
// Gives back a block from Allocate with the same size.
void Release(void* block, std::size_t bytes) noexcept;

}  // namespace BlockMemory
