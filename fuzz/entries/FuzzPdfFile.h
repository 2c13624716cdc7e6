#pragma once
// Fuzz entry of the PDF file structure: header, linearization dictionary,
// cross-reference sections and object location through the import converter.

#include <cstddef>
#include <cstdint>

void FuzzPdfFile(const uint8_t* data, size_t size);
