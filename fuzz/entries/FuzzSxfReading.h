#pragma once
// Reads bytes as an SXF file of one form through the library's session and
// walks every table, assembly and feature it hands out, as a converter
// does. Shared by the two SXF fuzz entries; never throws, writes no file.

#include "sxf/io/SxfSession.h"

#include <cstddef>
#include <cstdint>

void FuzzSxfReading(SxfForm form, const uint8_t* data, size_t size);
