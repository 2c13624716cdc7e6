#pragma once
// Fuzz entry of the PDF image decoders: PNG predictor rows, image masks,
// 8-bit samples with an Indexed table, and JPEG. The first bytes choose the
// image's width, height, colours and bits; the rest are the data.

#include <cstddef>
#include <cstdint>

void FuzzPdfImage(const uint8_t* data, size_t size);
