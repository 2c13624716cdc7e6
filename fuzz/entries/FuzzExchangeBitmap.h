#pragma once
// Fuzz entry of the bitmap the image editor leaves for the picture insert:
// the whole input is the file, read and turned into a picture.

#include <cstddef>
#include <cstdint>

void FuzzExchangeBitmap(const uint8_t* data, size_t size);
