#pragma once
// The Flate decoder of every PDF stream: zlib's streaming inflate, with an
// output that grows with the data up to a limit instead of a buffer sized
// from the input.

#include "pdf/reader/PdfLimits.h"

#include <QByteArray>

namespace PdfInflate {

enum class Result {
    Complete,    // the zlib stream ended; output holds all of it
    Truncated,   // the input ended before the zlib stream did; output holds what it gave
    TooLarge,    // the output would pass the limit; output is empty
    Corrupt,     // zlib refused the data; output is empty
};

// Inflates a zlib stream (RFC 1950, the form of PDF's FlateDecode). Bytes
// after the end of the zlib stream are ignored.
Result Inflate(const char* data, qsizetype size, QByteArray& output,
               qsizetype limit = PdfLimits::kMaxDecodedStream);

}  // namespace PdfInflate
