#pragma once
// Fuzz entry of the DXF reader: the bytes as a DXF file read by
// DxfModelReader into its model. Never throws; messages are recorded.

#include <cstddef>
#include <cstdint>

void FuzzDxf(const uint8_t* data, size_t size);
