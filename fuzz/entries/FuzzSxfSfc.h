#pragma once
// Fuzz entry: the bytes as an SXF file of the SFC form, read from memory.

#include <cstddef>
#include <cstdint>

void FuzzSxfSfc(const uint8_t* data, size_t size);
