#pragma once
// Fuzz entry: the bytes as an SXF file of the P21 form, read from memory.

#include <cstddef>
#include <cstdint>

void FuzzSxfP21(const uint8_t* data, size_t size);
