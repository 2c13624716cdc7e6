#pragma once
// The memory rule every fuzz input keeps: the bytes held at once while it is
// read may not pass 64 times its size, plus a fixed allowance for what every
// input sets up whatever its bytes (the document, buffers, messages). The
// fuzz targets abort on an input that breaks it; the test replay of kept
// inputs checks it too. Bytes are counted through the address sanitizer's
// allocation hooks: a build without that sanitizer counts nothing.

#include <cstddef>

namespace FuzzMemoryRule {

constexpr size_t kBytesPerInputByte = 64;
constexpr size_t kFixedAllowance = size_t{8} << 20;

// The most an input of `size` bytes may hold at once.
constexpr size_t Limit(size_t size) { return kFixedAllowance + kBytesPerInputByte * size; }

// True when this build counts: installs the hooks at the first call.
bool Counts();

// Counts what is allocated and freed from here until Stop, which gives the
// most held at once. Blocks made before Start are not counted.
void Start();
size_t Stop();

}  // namespace FuzzMemoryRule
