#pragma once
// Fuzz entry: the bytes read and converted into figure elements by the SXF
// converter, once as the SFC form and once as the P21 form.

#include <cstddef>
#include <cstdint>

void FuzzSxfImport(const uint8_t* data, size_t size);
