// Reading the bitmap the image editor leaves: a complete bitmap decodes;
// one whose uncompressed rows pass the end of the file is refused before
// its picture is made, whatever size its header claims and whichever
// header layout the decoder reads it with.

#include "core/edit_tools/PictureImage.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// A 24-bit bitmap of the image, written by Qt.
QByteArray BitmapOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "BMP"));
    return bytes;
}

QImage Read(QByteArray bytes, long long maxPixels = CVrdPicture::kMaxPixels)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return PictureImage::ReadBitmap(buffer, maxPixels);
}

TEST(PictureImage, ReadsACompleteBitmap)
{
    const QImage image = Read(BitmapOf(30, 20));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(30, 20));
    EXPECT_EQ(image.pixelColor(29, 19), QColor(Qt::red));
    // A caller may allow fewer pixels than a picture holds, never more.
    EXPECT_FALSE(Read(BitmapOf(30, 20), 600).isNull());
    EXPECT_TRUE(Read(BitmapOf(30, 20), 599).isNull());
}

TEST(PictureImage, RefusesUncompressedRowsPastTheEnd)
{
    const QByteArray whole = BitmapOf(30, 20);
    EXPECT_TRUE(Read(whole.left(whole.size() - 1)).isNull());

    // A header claiming 8,000 x 4,000 pixels of 16 bits in 63 bytes.
    QByteArray claim = whole.left(63);
    const auto put = [&claim](int at, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            claim[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
        }
    };
    put(18, 8000, 4);
    put(22, 4000, 4);
    put(28, 16, 2);
    EXPECT_TRUE(Read(claim).isNull());
}

// A bitmap with the 12-byte core header: the file header, the header of
// headerSize (as the file states it) and rows of 24 bits, dataBytes of them.
QByteArray CoreBitmap(quint32 headerSize, int width, int height, int dataBytes)
{
    QByteArray bytes(26 + dataBytes, '\0');
    const auto put = [&bytes](int at, quint32 value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
        }
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<quint32>(bytes.size()), 4);
    put(10, 26, 4);
    put(14, headerSize, 4);
    put(18, static_cast<quint32>(width), 2);
    put(20, static_cast<quint32>(height), 2);
    put(22, 1, 2);
    put(24, 24, 2);
    return bytes;
}

TEST(PictureImage, ReadsTheCoreHeaderAsTheDecoderDoes)
{
    // 2 x 2 pixels, rows of 8 bytes.
    const QImage complete = Read(CoreBitmap(12, 2, 2, 16));
    ASSERT_FALSE(complete.isNull());
    EXPECT_EQ(complete.size(), QSize(2, 2));

    // The decoder reads any header size it does not know as a core header:
    // 4,000 x 4,000 pixels claimed in a few bytes are refused, as are files
    // that end inside the header.
    struct Case {
        quint32 headerSize;
        int dataBytes;
        int keep;
    };
    for (const Case c : {Case{12, 1, -1}, Case{0, 1, -1}, Case{64, 0, -1}, Case{0x300000, 8, -1},
                         Case{12, 0, 25}, Case{0, 0, 20}}) {
        QByteArray claim = CoreBitmap(c.headerSize, 4000, 4000, c.dataBytes);
        if (c.keep >= 0) {
            claim.truncate(c.keep);
        }
        EXPECT_TRUE(Read(claim).isNull()) << c.headerSize << " " << c.dataBytes << " " << c.keep;
    }
}

}  // namespace
