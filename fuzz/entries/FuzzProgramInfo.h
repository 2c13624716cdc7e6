#pragma once
// Fuzz entry of the reader of the version information stamped into a
// program file: the bytes as an ELF file whose ".vrdinfo" section is looked
// up through its section headers. Never throws.

#include <cstddef>
#include <cstdint>

void FuzzProgramInfo(const uint8_t* data, size_t size);
