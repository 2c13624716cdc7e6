#pragma once
// Fuzz entry of the parts-file reader: the bytes as a ".kpx" external-parts
// record, and a part that reads is written back to memory. Never throws for
// input the reader refuses.

#include <cstddef>
#include <cstdint>

void FuzzPartsFile(const uint8_t* data, size_t size);
