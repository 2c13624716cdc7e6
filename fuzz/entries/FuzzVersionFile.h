#pragma once
// Fuzz entry of the version-information file ("appZrInfo2.dat") that the
// update server offers: the bytes are parsed, and a file that reads is
// written back and must read back the same. Never throws.

#include <cstddef>
#include <cstdint>

void FuzzVersionFile(const uint8_t* data, size_t size);
