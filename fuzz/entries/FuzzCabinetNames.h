#pragma once
// Fuzz entry of the check of the file names in an update cabinet: the first
// byte chooses the encoding (odd: UTF-8), the rest is the stored name. A
// name that is accepted must stay inside its folder. Never throws.

#include <cstddef>
#include <cstdint>

void FuzzCabinetNames(const uint8_t* data, size_t size);
