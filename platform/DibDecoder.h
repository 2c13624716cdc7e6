#pragma once
// Turns a device-independent bitmap (info header, colour table and pixel
// rows, bottom-up or top-down) into an image in display order, row 0 at the
// top. Headers come from files, so every size is checked against named
// limits and, when the caller knows it, the number of bytes supplied.

#include "platform/BitmapHeaders.h"

#include <QImage>
#include <QString>

#include <cstddef>

class DibDecoder {
public:
    // Pixel count and side length accepted; larger images are refused
    // rather than allocated.
    static constexpr long long kMaxPixels = 1LL << 27;
    static constexpr long long kMaxSide = 1LL << 16;
    static constexpr std::size_t kUnknownSize = static_cast<std::size_t>(-1);

    // Bytes of one stored row (padded to 4 bytes); -1 when out of limits.
    static long long RowBytes(long long width, int bitCount);
    // Bytes of all pixel rows the header describes; -1 when the header is bad.
    static long long ImageBytes(const BITMAPINFOHEADER& header);
    // Colour table entries that follow the header; -1 when the header is bad.
    static int ColorEntries(const BITMAPINFOHEADER& header);
    // Bytes from the start of the info block to the end of its colour table
    // (or bit masks); -1 when the header is bad.
    static long long InfoBytes(const BITMAPINFOHEADER& header);

    // Decodes into Format_RGB32 (opaque) or, with keepAlpha and 32 bits per
    // pixel, Format_ARGB32_Premultiplied. infoSize and bitsSize bound what may
    // be read; kUnknownSize trusts the header (the caller allocated by it).
    // A null image and *error are the result of a bad bitmap.
    static QImage Decode(const BITMAPINFO* info, const void* bits, std::size_t infoSize,
                         std::size_t bitsSize, bool keepAlpha, QString* error);
};
