#pragma once
// Fuzz entry of the paste reader: the bytes as clipboard content "Pondera
// Data" pasted into a drawing that holds a few elements (lines, a compound
// figure, an outline with its hatching, a text). Never throws for content
// the reader refuses.

#include <cstddef>
#include <cstdint>

void FuzzClipboard(const uint8_t* data, size_t size);
