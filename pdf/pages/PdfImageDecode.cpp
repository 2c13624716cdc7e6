/*
 * Turns the raw bytes of PDF images into pictures with four bytes a pixel. The entry points for a
 * one-bit mask, 8-bit samples and a JPEG work alike: each refuses empty input and sizes outside
 * the limits, starts from a black pixel buffer, overwrites the pixels it has data for and hands
 * the buffer to FillPicture. Masks or samples that end early therefore leave black pixels instead
 * of failing. Undoing the PNG row filters is a separate step on the byte array, to be run before
 * filtered samples are passed on. Nothing is kept between calls.
 */
#include "pdf/pages/PdfImageDecode.h"

#include "figures/elements/CVrdPicture.h"
#include "pdf/reader/PdfLimits.h"
#include "platform/CDC.h"
#include "platform/GdiTypes.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kBytesPerPixel = 4;

// The picture takes a 32-bit header at the desktop's resolution and the
// pixel rows (top row first, four bytes a pixel).
void FillPicture(CVrdPicture& picture, int width, int height, const std::vector<BYTE>& pixels)
{
    // The header is made in two steps: the bare dimensions go in first because CreateBmpInfo is
    // called on the picture itself, and the header it returns, made against the desktop device, is
    // then set back.
    picture.SetImageInfo(width, height, 32, BI_RGB, 0, 0, 0, 0);
    CDC desktop;
    desktop.AttachRecorder(PdfImageDecode::DesktopFacts());
    DWORD length = 0;
    BITMAPINFO* info = picture.CreateBmpInfo(length, &desktop, 0);
    if (info == nullptr) {
        return;
    }
    picture.SetImageInfo(info);
    picture.SetPixelData(pixels.data());
    picture.DeleteBmpInfo(info);
}

std::vector<BYTE> BlackPixels(int width, int height)
{
    // Widening before the multiplication keeps the product out of int. The zeros also give every
    // pixel a fourth byte of 0.
    return std::vector<BYTE>(static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel, 0);
}

int Paeth(int left, int above, int upperLeft)
{
    // With left 10, above 20 and upperLeft 12 the estimate is 18, at distances 8, 2 and 6, so
    // above is returned. Ties go to left, then above, then upperLeft; PNG fixes this order, and
    // another one would corrupt the rows that follow.
    const int estimate = left + above - upperLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toUpperLeft = std::abs(estimate - upperLeft);
    if (toLeft <= toAbove && toLeft <= toUpperLeft) {
        return left;
    }
    return toAbove <= toUpperLeft ? above : upperLeft;
}

}  // namespace

namespace PdfImageDecode {

bool SizeAllowed(long long width, long long height)
{
    // The product is formed only after both sides have passed their own limits, since && stops at
    // the first failure.
    return width > 0 && height > 0 && width <= PdfLimits::kMaxImageSide && height <= PdfLimits::kMaxImageSide &&
           width * height <= PdfLimits::kMaxImagePixels;
}

DeviceFacts DesktopFacts()
{
    DeviceFacts facts;
    // The cast yields null when the program runs with a plain QCoreApplication, and then no screen
    // is asked for.
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const QScreen* screen = application != nullptr ? QGuiApplication::primaryScreen() : nullptr;
    if (screen != nullptr) {
        facts.dpiX = qRound(screen->logicalDotsPerInchX());
        facts.dpiY = qRound(screen->logicalDotsPerInchY());
        // Both values are replaced even if one alone is unusable, so the two never mix a real and
        // an assumed resolution.
        if (facts.dpiX <= 0 || facts.dpiY <= 0) {
            facts.dpiX = 96;
            facts.dpiY = 96;
        }
    }
    return facts;
}

bool DecodePredictor(QByteArray& data, long long columns, long long colours, long long bitsPerComponent)
{
    // The factors are bounded before they are multiplied; colours times bits can then be at most
    // 1024.
    if (data.isEmpty() || columns <= 0 || colours <= 0 || bitsPerComponent <= 0 ||
        columns > PdfLimits::kMaxPredictorRow || colours > 32 || bitsPerComponent > 32) {
        return false;
    }
    // Rounded up to whole bytes: 10 columns of one 1-bit colour need 17 / 8 = 2 bytes.
    const long long rowBytes = (columns * colours * bitsPerComponent + 7) / 8;
    if (rowBytes > PdfLimits::kMaxPredictorRow) {
        return false;
    }
    // The distance back to the matching byte of the pixel to the left. Pixels smaller than a byte
    // give 1, so they are predicted from the byte before.
    const long long pixelBytes = (colours * bitsPerComponent + 7) / 8;
    // Rounded up so that a cut-off last row still counts: with 4-byte rows, 11 bytes give (11 + 4)
    // / 5 = 3 rows, the third holding just its type byte.
    const long long rows = (static_cast<long long>(data.size()) + rowBytes) / (rowBytes + 1);
    // Never more than the data: each output row costs a type byte and a row.
    QByteArray output(static_cast<qsizetype>(rows * rowBytes), '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(data.constData());
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    const long long size = data.size();
    for (long long row = 0; row < rows; ++row) {
        const long long start = row * (rowBytes + 1);
        const int type = start < size ? in[start] : 0;
        unsigned char* current = out + row * rowBytes;
        const unsigned char* above = row > 0 ? current - rowBytes : nullptr;
        for (long long i = 0; i < rowBytes; ++i) {
            const long long at = start + 1 + i;
            const int x = at < size ? in[at] : 0;   // a short last row is padded with zeros
            // The neighbours come from the output, not the input, so rows must be rebuilt from the
            // top and bytes from the left. Neighbours outside the image count as 0.
            const int a = i >= pixelBytes ? current[i - pixelBytes] : 0;
            const int b = above != nullptr ? above[i] : 0;
            const int c = (above != nullptr && i >= pixelBytes) ? above[i - pixelBytes] : 0;
            int value = x;
            switch (type) {
            case 1: value = x + a; break;
            case 2: value = x + b; break;
            case 3: value = x + (a + b) / 2; break;
            case 4: value = x + Paeth(a, b, c); break;
            // Type 0 and unknown types leave the byte as it was read.
            default: break;
            }
            // Sums wrap at 256: 250 + 10 is stored as 4.
            current[i] = static_cast<unsigned char>(value & 0xFF);
        }
    }
    // Assigned last because the input pointer reads from data until the loop ends; a refused call
    // leaves data as it was.
    data = output;
    return true;
}

bool SetImageMask(const QByteArray& bits, int width, int height, CVrdPicture& picture)
{
    if (bits.isEmpty() || !SizeAllowed(width, height)) {
        return false;
    }
    std::vector<BYTE> pixels = BlackPixels(width, height);
    const long long rowBytes = (static_cast<long long>(width) + 7) / 8;
    const auto* in = reinterpret_cast<const unsigned char*>(bits.constData());
    for (long long row = 0; row < height; ++row) {
        // A row is drawn only when all its bytes are there, so a partly present last row stays
        // black as a whole.
        if ((row + 1) * rowBytes > bits.size()) {
            break;   // rows past the data stay black
        }
        for (long long column = 0; column < width; ++column) {
            const unsigned char byte = in[row * rowBytes + column / 8];
            // Column 10 is read from byte 1 of its row, shifted right by 7 - 2 = 5.
            if ((byte >> (7 - column % 8)) & 1) {
                BYTE* pixel = pixels.data() + (row * width + column) * kBytesPerPixel;
                pixel[0] = pixel[1] = pixel[2] = 255;
            }
        }
    }
    FillPicture(picture, width, height, pixels);
    return true;
}

bool SetImagePixels(const QByteArray& samples, int width, int height, int colours, const QString& colorSpace,
                    int highestIndex, const QByteArray& table, CVrdPicture& picture)
{
    if (samples.isEmpty() || colorSpace.isEmpty() || !SizeAllowed(width, height)) {
        return false;
    }
    const bool indexed = colorSpace == QLatin1String("/Indexed");
    // An indexed image is judged by its table alone; the colours argument counts only for direct
    // samples.
    if (indexed ? table.isEmpty() : (colours != 3 && colours != 4)) {
        return false;
    }
    std::vector<BYTE> pixels = BlackPixels(width, height);
    const auto* in = reinterpret_cast<const unsigned char*>(samples.constData());
    const auto* lookup = reinterpret_cast<const unsigned char*>(table.constData());
    const long long count = static_cast<long long>(width) * height;
    const long long size = samples.size();
    for (long long p = 0; p < count; ++p) {
        BYTE* pixel = pixels.data() + p * kBytesPerPixel;
        if (indexed) {
            if (p >= size) {
                break;
            }
            // Samples above the highest index use the last entry: sample 9 with highestIndex 3
            // reads table bytes 9 to 11. A negative highestIndex counts as 0.
            const long long index = std::min<long long>(in[p], std::max(highestIndex, 0));
            // An entry the table is too short for leaves its pixel black, and the loop goes on.
            if (3 * index + 2 < table.size()) {
                pixel[0] = lookup[3 * index + 2];
                pixel[1] = lookup[3 * index + 1];
                pixel[2] = lookup[3 * index];
            }
        } else if (colours == 3) {
            // An incomplete pixel at the end of the data is dropped, and the rest stays black.
            if (3 * p + 2 >= size) {
                break;
            }
            pixel[0] = in[3 * p + 2];
            pixel[1] = in[3 * p + 1];
            pixel[2] = in[3 * p];
        } else {
            if (4 * p + 3 >= size) {
                break;
            }
            pixel[0] = in[4 * p + 2];
            pixel[1] = in[4 * p + 1];
            pixel[2] = in[4 * p];
            // The fourth sample is kept in the byte that the other kinds of image leave at 0.
            pixel[3] = in[4 * p + 3];
        }
    }
    FillPicture(picture, width, height, pixels);
    return true;
}

bool DecodeJpeg(const QByteArray& jpeg, CVrdPicture& picture)
{
    if (jpeg.isEmpty()) {
        return false;
    }
    // QBuffer wants a byte array it could write to, so it gets a copy, which must outlive the
    // reader.
    QByteArray bytes = jpeg;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    const QSize size = reader.size();
    if (!size.isValid() || !SizeAllowed(size.width(), size.height())) {
        return false;
    }
    // The decoder may hold the image at four bytes a pixel; the limit is in MiB.
    reader.setAllocationLimit(static_cast<int>(PdfLimits::kMaxImagePixels * kBytesPerPixel / (1024 * 1024)) + 1);
    const QImage decoded = reader.read();
    // Checked again because the pixel buffer below is sized from the decoded image, not from the
    // size announced in the header.
    if (decoded.isNull() || !SizeAllowed(decoded.width(), decoded.height())) {
        return false;
    }
    // RGB32 makes each scan line an array of QRgb, which the cast below depends on.
    const QImage image = decoded.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    std::vector<BYTE> pixels = BlackPixels(width, height);
    for (int row = 0; row < height; ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        BYTE* out = pixels.data() + static_cast<size_t>(row) * width * kBytesPerPixel;
        for (int column = 0; column < width; ++column) {
            // Copied channel by channel so that the fourth byte stays 0; a QRgb of this format
            // carries 255 there.
            out[column * kBytesPerPixel] = static_cast<BYTE>(qBlue(line[column]));
            out[column * kBytesPerPixel + 1] = static_cast<BYTE>(qGreen(line[column]));
            out[column * kBytesPerPixel + 2] = static_cast<BYTE>(qRed(line[column]));
        }
    }
    FillPicture(picture, width, height, pixels);
    return true;
}

}  // namespace PdfImageDecode
