#pragma once
// Fuzz entry: the bytes read as a DXF file and imported into a drawing
// content (never a document on disk); messages go to a recorder.

#include <cstddef>
#include <cstdint>

void FuzzDxfImport(const uint8_t* data, size_t size);
