/*
 * Validates a bitmap header, works out the byte sizes it implies, and expands the stored pixel
 * rows into a 32-bit QImage. HeaderIsSound is the gate: the size helpers answer -1 when it refuses
 * a header, and Decode runs it before using any field as a size or offset. Decode then compares
 * the computed sizes with what the caller supplied, builds a palette or channel masks, and
 * converts pixel by pixel. No state is kept between calls.
 */
#include "platform/DibDecoder.h"

#include <cstring>

namespace {

// Describes one colour channel as a contiguous run of bits: shift counts the zero bits below it
// and bits its length. Mask 0x03E0 gives shift 5 and bits 5. A zero mask leaves both at 0, which
// also keeps the first loop from searching for a bit that is not there.
struct ChannelMask {
    DWORD mask = 0;
    int shift = 0;
    int bits = 0;
    explicit ChannelMask(DWORD m) : mask(m)
    {
        if (m == 0) {
            return;
        }
        while (((m >> shift) & 1u) == 0) {
            ++shift;
        }
        while (shift + bits < 32 && ((m >> (shift + bits)) & 1u) != 0) {
            ++bits;
        }
    }
    int Expand(DWORD pixel) const
    {
        // An empty mask would make top 0 and the division below fail, so such a channel reads as
        // 0.
        if (bits == 0) {
            return 0;
        }
        const DWORD value = (pixel & mask) >> shift;
        const DWORD top = (1u << bits) - 1u;
        // Scales to 0..255, with top / 2 added to round to nearest. For five bits, value 16 gives
        // (4080 + 15) / 31 = 132, and 31 gives 255.
        return static_cast<int>((value * 255u + top / 2u) / top);
    }
};

DWORD ReadLe32(const BYTE* p)
{
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16)
         | (static_cast<DWORD>(p[3]) << 24);
}

// Returns false so that a check can report and leave in one statement. A null error is accepted,
// which lets the size helpers test a header silently.
bool Fail(QString* error, const char* reason)
{
    if (error != nullptr) {
        *error = QString::fromLatin1(reason);
    }
    return false;
}

bool HeaderIsSound(const BITMAPINFOHEADER& h, QString* error)
{
    if (h.biSize < 40 || h.biSize > 124) {
        return Fail(error, "bitmap header size out of range");
    }
    const long long width = h.biWidth;
    // Widened before negation, because the most negative 32-bit height has no positive counterpart
    // in 32 bits.
    const long long height = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
    // Both limits matter: 65536 x 65536 passes the side limit but not the pixel limit, while 16384
    // x 8192 is exactly 2^27 pixels and passes.
    if (width <= 0 || height <= 0 || width > DibDecoder::kMaxSide || height > DibDecoder::kMaxSide
        || width * height > DibDecoder::kMaxPixels) {
        return Fail(error, "bitmap size out of range");
    }
    if (h.biPlanes != 1) {
        return Fail(error, "bitmap plane count is not 1");
    }
    switch (h.biBitCount) {
    case 1: case 4: case 8: case 24:
        if (h.biCompression != BI_RGB) {
            return Fail(error, "unsupported bitmap compression");
        }
        break;
    case 16: case 32:
        if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) {
            return Fail(error, "unsupported bitmap compression");
        }
        break;
    default:
        return Fail(error, "unsupported bits per pixel");
    }
    // An indexed bitmap may not declare more colours than its indices can reach, such as 16 for 4
    // bits. Deeper formats may still carry a table, limited to 256 below.
    if (h.biBitCount <= 8 && h.biClrUsed > (1u << h.biBitCount)) {
        return Fail(error, "colour count larger than the bit depth allows");
    }
    if (h.biClrUsed > 256) {
        return Fail(error, "colour count out of range");
    }
    return true;
}

}  // namespace

long long DibDecoder::RowBytes(long long width, int bitCount)
{
    if (width <= 0 || width > kMaxSide || bitCount <= 0 || bitCount > 32) {
        return -1;
    }
    // Rounds the row's bits up to whole 32-bit units. Ten pixels of 24 bits are 240 bits, so (240
    // + 31) / 32 = 8 units, or 32 bytes for 30 bytes of pixels.
    return (width * bitCount + 31) / 32 * 4;
}

long long DibDecoder::ImageBytes(const BITMAPINFOHEADER& header)
{
    if (!HeaderIsSound(header, nullptr)) {
        return -1;
    }
    const long long height = header.biHeight < 0 ? -static_cast<long long>(header.biHeight) : header.biHeight;
    return RowBytes(header.biWidth, header.biBitCount) * height;
}

int DibDecoder::ColorEntries(const BITMAPINFOHEADER& header)
{
    if (!HeaderIsSound(header, nullptr)) {
        return -1;
    }
    // A count of 0 means a full table for indexed depths, for example 256 entries at 8 bits, and
    // no table for deeper ones.
    if (header.biClrUsed != 0) {
        return static_cast<int>(header.biClrUsed);
    }
    return header.biBitCount <= 8 ? (1 << header.biBitCount) : 0;
}

long long DibDecoder::InfoBytes(const BITMAPINFOHEADER& header)
{
    const int entries = ColorEntries(header);
    if (entries < 0) {
        return -1;
    }
    // A plain 40-byte header keeps its three bit masks just behind it.
    const long long masks = (header.biCompression == BI_BITFIELDS && header.biSize == 40) ? 12 : 0;
    return static_cast<long long>(header.biSize) + masks + 4LL * entries;
}

QImage DibDecoder::Decode(const BITMAPINFO* info, const void* bits, std::size_t infoSize,
                          std::size_t bitsSize, bool keepAlpha, QString* error)
{
    if (info == nullptr || bits == nullptr) {
        Fail(error, "no bitmap");
        return {};
    }
    // Must come before the copy below, which reads a whole BITMAPINFOHEADER.
    if (infoSize != kUnknownSize && infoSize < sizeof(BITMAPINFOHEADER)) {
        Fail(error, "bitmap header cut short");
        return {};
    }
    BITMAPINFOHEADER header;
    // The header is plain data but has default member values, so the copy
    // goes through bytes.
    std::memcpy(static_cast<void*>(&header), info, sizeof header);
    if (!HeaderIsSound(header, error)) {
        return {};
    }
    // Neither size can be -1 here, since the header has just passed the same check; the casts to
    // unsigned below depend on that.
    const long long infoBytes = InfoBytes(header);
    const long long imageBytes = ImageBytes(header);
    if (infoSize != kUnknownSize && static_cast<unsigned long long>(infoBytes) > infoSize) {
        Fail(error, "bitmap colour table cut short");
        return {};
    }
    if (bitsSize != kUnknownSize && static_cast<unsigned long long>(imageBytes) > bitsSize) {
        Fail(error, "bitmap pixel rows cut short");
        return {};
    }
    const BYTE* infoBytesPtr = reinterpret_cast<const BYTE*>(info);
    // This offset has to follow the same mask rule as InfoBytes, or the size check above would
    // cover different bytes from those read.
    const BYTE* table = infoBytesPtr + header.biSize
                      + ((header.biCompression == BI_BITFIELDS && header.biSize == 40) ? 12 : 0);

    QRgb palette[256];
    for (QRgb& entry : palette) {
        entry = qRgb(0, 0, 0);   // indices beyond the table draw black
    }
    const int entries = ColorEntries(header);
    for (int i = 0; i < entries && i < 256; ++i) {
        const BYTE* quad = table + 4 * i;
        // Table entries are stored blue, green, red, followed by a fourth byte that is ignored.
        palette[i] = qRgb(quad[2], quad[1], quad[0]);
    }
    // Layouts for bitmaps without masks of their own: eight bits per channel at 32 bits, five at
    // 16.
    DWORD masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    if (header.biBitCount == 16) {
        masks[0] = 0x7C00u;
        masks[1] = 0x03E0u;
        masks[2] = 0x001Fu;
    }
    if (header.biCompression == BI_BITFIELDS) {
        // Behind a 40-byte header, or inside a larger one: offset 40 either way.
        const BYTE* maskBytes = infoBytesPtr + 40;
        for (int i = 0; i < 3; ++i) {
            masks[i] = ReadLe32(maskBytes + 4 * i);
        }
    }
    const ChannelMask red(masks[0]), green(masks[1]), blue(masks[2]);

    const int width = header.biWidth;
    const bool topDown = header.biHeight < 0;
    // The negation cannot overflow, as HeaderIsSound limited the height to kMaxSide.
    const int height = topDown ? -header.biHeight : header.biHeight;
    const long long rowBytes = RowBytes(width, header.biBitCount);
    const bool alpha = keepAlpha && header.biBitCount == 32;
    QImage image(width, height, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull()) {
        Fail(error, "no memory for the bitmap");
        return {};
    }
    const BYTE* rows = static_cast<const BYTE*>(bits);
    for (int y = 0; y < height; ++y) {
        // Bottom-up files store the last display row first: with height 3, y = 0 reads stored row
        // 2.
        const BYTE* src = rows + rowBytes * (topDown ? y : height - 1 - y);
        QRgb* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            switch (header.biBitCount) {
            // The leftmost pixel is in the highest bit: x = 10 reads byte 1 shifted right by 5.
            case 1: dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
            // The even pixel of each pair is in the high four bits, the odd one in the low four.
            case 4: dst[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F]; break;
            case 8: dst[x] = palette[src[x]]; break;
            case 16: {
                const DWORD pixel = static_cast<DWORD>(src[2 * x]) | (static_cast<DWORD>(src[2 * x + 1]) << 8);
                dst[x] = qRgb(red.Expand(pixel), green.Expand(pixel), blue.Expand(pixel));
                break;
            }
            case 24: dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
            default: {
                const DWORD pixel = ReadLe32(src + 4 * x);
                // The top byte counts as alpha only when the caller asked to keep it; otherwise
                // the pixel is opaque.
                const int a = alpha ? static_cast<int>(pixel >> 24) : 255;
                dst[x] = qRgba(red.Expand(pixel), green.Expand(pixel), blue.Expand(pixel), a);
                break;
            }
            }
        }
    }
    return image;
}
