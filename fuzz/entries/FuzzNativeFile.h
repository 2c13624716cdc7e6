#pragma once
// Fuzz entry of the native drawing reader: the bytes as a ".vrd" file read
// into a new document from a memory buffer, and a drawing that reads is
// written back to memory. Never throws for input the reader refuses.

#include <cstddef>
#include <cstdint>

void FuzzNativeFile(const uint8_t* data, size_t size);
