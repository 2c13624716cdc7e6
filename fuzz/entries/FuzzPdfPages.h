#pragma once
// Fuzz entry of the PDF page import: catalog, encryption test, page tree,
// object streams, content streams and the resources of every page (fonts,
// images, forms) through the converter's own page manager.

#include <cstddef>
#include <cstdint>

void FuzzPdfPages(const uint8_t* data, size_t size);
