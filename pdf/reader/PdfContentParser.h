#pragma once
// Parses the text between a container's brackets into a CPdfArray or
// CPdfDictionary, breadth-first: a work list of (text, container) entries,
// each nested container filled after its parent's text is done, no
// recursion. Nested texts point into the caller's bytes, which must stay
// valid until the parse returns.
//
// A token that cannot be classified stops the whole parse unless it ends at
// the text's last position; a value nested deeper than kMaxNesting levels
// stops it too. What was parsed before the stop stays.

#include "platform/WinTypes.h"

class CPdfObj;

namespace PdfContentParser {

// Nesting levels a parsed value may have, the outermost container counting
// as level 1. Deleting, cloning and comparing recurse once per level, and
// every level scans the text of all the levels inside it again, so the
// parse costs up to this many times the text's length: real files nest a
// few levels.
constexpr int kMaxNesting = 64;

// `length` counts the text plus its terminating position (the closing
// bracket's first byte). The container must be a CPdfArray or CPdfDictionary.
void Parse(const char* text, UINT length, CPdfObj* container);

}  // namespace PdfContentParser
