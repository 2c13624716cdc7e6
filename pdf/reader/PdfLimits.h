#pragma once
// The limits of one PDF import. Every size a PDF file states is checked
// against these before anything is allocated or read: past a limit the
// object or stream fails the way an unreadable one does.

#include <QtGlobal>

namespace PdfLimits {

// An object's text, a line, a trailer or a stream dictionary: 16 MiB. Real
// files keep these under a few kilobytes; the limit only stops a file from
// making the reader gather its whole size as one object.
inline constexpr qsizetype kMaxObjectText = 16 * 1024 * 1024;

// The decoded data of one stream: 256 MiB. Flate reaches ratios above 1000:1
// on the repetitive data CAD programs write, so the output grows with the
// data instead of being sized from the input.
inline constexpr qsizetype kMaxDecodedStream = 256 * 1024 * 1024;

// An image's sides and pixel count: those of a picture the figure library
// saves and reads back (65,536 a side, 2^27 pixels), in 64 bits.
inline constexpr long long kMaxImageSide = 1LL << 16;
inline constexpr long long kMaxImagePixels = 1LL << 27;

// Bytes of one unfiltered predictor row: a side of the largest image at
// four 16-bit components.
inline constexpr long long kMaxPredictorRow = kMaxImageSide * 4 * 2;

// The objects of one object stream (/N and the pairs of its header).
inline constexpr long long kMaxObjectStreamObjects = 1 << 20;

// The decoded object streams one import keeps: 256 MiB in all. A stream
// past it is read for the object asked and not kept.
inline constexpr qsizetype kMaxKeptObjectStreams = 256 * 1024 * 1024;

// Forms drawn inside forms: deeper nesting is not read.
inline constexpr int kMaxFormNesting = 32;

// The form contents one page draws in all, counted once for every time a
// form is drawn: forms that draw other forms several times would otherwise
// multiply the work with every level.
inline constexpr qint64 kMaxFormBytesPerPage = qint64(1) << 30;

// The operands one content-stream operator gathers (numbers, names, strings
// and the elements of its arrays): past it, further operands are dropped and
// the operator does nothing. The longest real ones are text arrays of TJ.
inline constexpr qsizetype kMaxContentOperands = 1 << 16;

// Arrays and dictionaries opened inside one another among the operands.
inline constexpr int kMaxContentBracketDepth = 32;

// The points of one current path; path operators past it are passed over.
inline constexpr qsizetype kMaxPathPoints = 1 << 20;

// Graphics states saved by q and not yet restored; a q past it saves
// nothing and its Q restores nothing.
inline constexpr qsizetype kMaxSavedStates = 4096;

// A raw read of `wanted` bytes at `position` of a file of `fileSize` bytes:
// never longer than the bytes left. Negative values give 0.
inline qint64 BytesToRead(qint64 wanted, qint64 position, qint64 fileSize)
{
    if (wanted <= 0 || position < 0 || position >= fileSize) {
        return 0;
    }
    return qMin(wanted, fileSize - position);
}

}  // namespace PdfLimits
