// Reading the bitmap the image editor leaves: a complete bitmap decodes;
// one whose uncompressed rows pass the end of the file is refused before
// its picture is made, whatever size its header claims.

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

QImage Read(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return PictureImage::ReadBitmap(buffer);
}

TEST(PictureImage, ReadsACompleteBitmap)
{
    const QImage image = Read(BitmapOf(30, 20));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(30, 20));
    EXPECT_EQ(image.pixelColor(29, 19), QColor(Qt::red));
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

}  // namespace
