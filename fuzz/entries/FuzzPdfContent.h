#pragma once
// Fuzz entry of the PDF content interpreter: the input is one page's content
// stream, drawn on an A4 page whose resources hold two forms that draw each
// other and themselves with the same bytes.

#include <cstddef>
#include <cstdint>

void FuzzPdfContent(const uint8_t* data, size_t size);
