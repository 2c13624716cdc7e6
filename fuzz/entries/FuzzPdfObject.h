#pragma once
// Fuzz entry: the bytes as the text of one PDF object, parsed by the
// dictionary and the array (the breadth-first container parse) and by the
// scalar classes, then cloned, compared and deleted.

#include <cstddef>
#include <cstdint>

void FuzzPdfObject(const uint8_t* data, size_t size);
