#pragma once
// Fuzz entry: the bytes as the text of a ToUnicode CMap, parsed into a
// CPdfCMap and looked up.

#include <cstddef>
#include <cstdint>

void FuzzPdfCMap(const uint8_t* data, size_t size);
