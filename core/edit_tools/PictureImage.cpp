#include "core/edit_tools/PictureImage.h"

#include "figures/elements/CVrdPicture.h"
#include "pdf/pages/PdfImageDecode.h"
#include "platform/CDC.h"

#include <QFile>
#include <QIODevice>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool SizeAllowed(long long width, long long height, long long maxPixels = CVrdPicture::kMaxPixels)
{
    return width > 0 && height > 0 && width <= CVrdPicture::kMaxSide && height <= CVrdPicture::kMaxSide
           && width * height <= maxPixels;
}

// Bits a pixel the picture keeps for the image.
int PictureBits(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return 1;
    case QImage::Format_Indexed8: return image.colorCount() <= 16 ? 4 : 8;
    default: return 32;
    }
}

// The image's colour table padded with black to the 2, 16 or 256 entries
// of the bit depth.
std::vector<RGBQUAD> ColorTable(const QImage& image, int bits)
{
    std::vector<RGBQUAD> table(static_cast<std::size_t>(1) << bits);
    const QList<QRgb> colors = image.colorTable();
    for (std::size_t i = 0; i < table.size() && i < static_cast<std::size_t>(colors.size()); ++i) {
        const QRgb color = colors.at(static_cast<qsizetype>(i));
        table[i].rgbBlue = static_cast<BYTE>(qBlue(color));
        table[i].rgbGreen = static_cast<BYTE>(qGreen(color));
        table[i].rgbRed = static_cast<BYTE>(qRed(color));
        table[i].rgbReserved = 0;
    }
    return table;
}

// Rows from the top, each padded to 32-bit words.
std::vector<BYTE> PixelRows(const QImage& image, int bits)
{
    const int width = image.width();
    const int height = image.height();
    const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    std::vector<BYTE> rows(rowBytes * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        BYTE* out = rows.data() + rowBytes * static_cast<std::size_t>(y);
        const uchar* line = image.constScanLine(y);
        switch (bits) {
        case 1:
            // Format_Mono keeps the leftmost pixel in the top bit, as bitmaps do.
            std::memcpy(out, line, (static_cast<std::size_t>(width) + 7) / 8);
            break;
        case 4:
            for (int x = 0; x < width; ++x) {
                const BYTE index = static_cast<BYTE>(line[x] & 0x0F);
                out[x / 2] = static_cast<BYTE>(out[x / 2] | (x % 2 == 0 ? index << 4 : index));
            }
            break;
        case 8: std::memcpy(out, line, static_cast<std::size_t>(width)); break;
        default: {
            const auto* pixels = reinterpret_cast<const QRgb*>(line);
            for (int x = 0; x < width; ++x) {
                out[x * 4] = static_cast<BYTE>(qBlue(pixels[x]));
                out[x * 4 + 1] = static_cast<BYTE>(qGreen(pixels[x]));
                out[x * 4 + 2] = static_cast<BYTE>(qRed(pixels[x]));
            }
            break;
        }
        }
    }
    return rows;
}

QImage Normalised(const QImage& image, int bits)
{
    switch (bits) {
    case 1: return image.convertToFormat(QImage::Format_Mono);
    case 4:
    case 8: return image;
    default: return image.convertToFormat(QImage::Format_RGB32);
    }
}

// False when the header says the pixel rows are stored uncompressed and the
// file ends before the last of them: the decoder would make the whole
// picture before it finds the rows missing. The header is read as the
// decoder reads it: the info header's fields when its size is one of the
// three it knows, else the core header's. A file too short to hold those
// fields holds no rows either; compressed rows are left to the decoder.
bool RowsWithinFile(QIODevice& device)
{
    constexpr int kCoreHeadBytes = 26;   // file header and the core header's fields used
    constexpr int kInfoHeadBytes = 34;   // file header and the info header's fields used
    const QByteArray head = device.peek(kInfoHeadBytes);
    if (device.isSequential()) {
        return true;
    }
    if (head.size() < 18) {
        return false;
    }
    const auto byte = [&head](int at) { return static_cast<quint32>(static_cast<unsigned char>(head.at(at))); };
    const auto word = [&byte](int at) { return byte(at) | byte(at + 1) << 8; };
    const auto dword = [&word](int at) { return word(at) | word(at + 2) << 16; };
    const long long offset = dword(10);
    const quint32 headerSize = dword(14);
    const bool infoHeader = headerSize == 40 || headerSize == 108 || headerSize == 124;
    if (head.size() < (infoHeader ? kInfoHeadBytes : kCoreHeadBytes)) {
        return false;
    }
    long long width = 0;
    long long height = 0;
    long long bits = 0;
    quint32 compression = 0;
    if (!infoHeader) {
        width = std::abs(static_cast<long long>(static_cast<qint16>(word(18))));
        height = std::abs(static_cast<long long>(static_cast<qint16>(word(20))));
        bits = word(24);
    } else {
        width = std::abs(static_cast<long long>(static_cast<qint32>(dword(18))));
        height = std::abs(static_cast<long long>(static_cast<qint32>(dword(22))));
        bits = word(28);
        compression = dword(30);
    }
    if (width > CVrdPicture::kMaxSide || height > CVrdPicture::kMaxSide || bits > 64) {
        return true;   // the size checks refuse it
    }
    constexpr quint32 kRgb = 0;
    constexpr quint32 kBitFields = 3;
    constexpr quint32 kAlphaBitFields = 6;
    if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) {
        return true;
    }
    const long long rowBytes = (width * bits + 31) / 32 * 4;
    return device.size() - device.pos() >= offset + rowBytes * height;
}

}  // namespace

namespace PictureImage {

QImage ReadBitmap(QIODevice& device, long long maxPixels)
{
    maxPixels = std::min<long long>(maxPixels, CVrdPicture::kMaxPixels);
    // Looked at before the reader moves through the header.
    const bool rowsWithinFile = RowsWithinFile(device);
    QImageReader reader(&device, "bmp");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid() || !SizeAllowed(size.width(), size.height(), maxPixels) || !rowsWithinFile) {
        return {};
    }
    // The decoder holds at most four bytes a pixel; the limit is in MiB.
    reader.setAllocationLimit(static_cast<int>(maxPixels * 4 / (1024 * 1024)) + 1);
    QImage image = reader.read();
    if (image.isNull() || !SizeAllowed(image.width(), image.height(), maxPixels)) {
        return {};
    }
    return image;
}

QImage ReadBitmapFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return ReadBitmap(file);
}

bool ToPicture(const QImage& image, CVrdPicture& picture)
{
    if (image.isNull() || !SizeAllowed(image.width(), image.height())) {
        return false;
    }
    const int bits = PictureBits(image);
    const QImage source = Normalised(image, bits);
    if (source.isNull()) {
        return false;
    }
    picture.ImageEmpty();
    picture.SetImageInfo(source.width(), source.height(), static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0);
    // The resolution is the desktop's, so the picture shows at the size the
    // screen showed the image.
    CDC desktop;
    desktop.AttachRecorder(PdfImageDecode::DesktopFacts());
    DWORD length = 0;
    BITMAPINFO* info = picture.CreateBmpInfo(length, &desktop, 0);
    if (info == nullptr) {
        return false;
    }
    picture.SetImageInfo(info);
    picture.DeleteBmpInfo(info);
    if (bits <= 8) {
        const std::vector<RGBQUAD> table = ColorTable(source, bits);
        picture.SetColorTable(table.data());
    }
    const std::vector<BYTE> rows = PixelRows(source, bits);
    picture.SetPixelData(rows.data());
    return true;
}

}  // namespace PictureImage
