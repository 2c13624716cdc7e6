#pragma once
// Fuzz entry: the bytes as a font file image (a font or a collection) read
// by the font-file reader from memory, and the names picked from it.

#include <cstddef>
#include <cstdint>

void FuzzFontFile(const uint8_t* data, size_t size);
