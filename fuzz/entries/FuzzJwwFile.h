#pragma once
// Fuzz entry: the bytes read as a JWW file through the converter.

#include <cstddef>
#include <cstdint>

void FuzzJwwFile(const uint8_t* data, size_t size);
