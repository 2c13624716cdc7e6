/*
 * Gives an empty bitmap object its image from one of three sources: a black canvas, a decoded
 * device-independent bitmap or a copied QImage. Each creator refuses an object that is already
 * created and stores the image before calling MarkCreated, so a failed call leaves the object as
 * it was. The queries then read their sizes from that shared image.
 */
#include "platform/CBitmap.h"

#include "platform/DibDecoder.h"

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    // The product is formed in 64 bits because 65536 x 65536 would overflow an int. 16384 x 8192
    // is exactly the limit and passes.
    if (IsCreated() || width <= 0 || height <= 0
        || static_cast<long long>(width) * height > kMaxPixels) {
        return FALSE;
    }
    auto image = std::make_shared<QImage>(width, height, QImage::Format_RGB32);
    if (image->isNull()) {
        return FALSE;
    }
    image->fill(Qt::black);
    m_image = std::move(image);
    MarkCreated();
    return TRUE;
}

BOOL CBitmap::CreateFromDib(const BITMAPINFO* info, const void* bits, std::size_t infoSize, std::size_t bitsSize)
{
    if (IsCreated()) {
        return FALSE;
    }
    QImage decoded = DibDecoder::Decode(info, bits, infoSize, bitsSize, false, nullptr);
    if (decoded.isNull()) {
        return FALSE;
    }
    m_image = std::make_shared<QImage>(std::move(decoded));
    MarkCreated();
    return TRUE;
}

BOOL CBitmap::CreateFromImage(const QImage& image)
{
    if (IsCreated() || image.isNull()
        || static_cast<long long>(image.width()) * image.height() > kMaxPixels) {
        return FALSE;
    }
    // Transparency survives the conversion only when the source format has an alpha channel.
    const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32;
    m_image = std::make_shared<QImage>(image.convertToFormat(format));
    MarkCreated();
    return TRUE;
}

BOOL CBitmap::GetBitmap(BITMAP* bitmap) const
{
    if (!IsCreated() || bitmap == nullptr) {
        return FALSE;
    }
    bitmap->bmType = 0;
    bitmap->bmWidth = m_image->width();
    bitmap->bmHeight = m_image->height();
    bitmap->bmWidthBytes = static_cast<LONG>(m_image->bytesPerLine());
    bitmap->bmPlanes = 1;
    bitmap->bmBitsPixel = 32;
    return TRUE;
}

CSize CBitmap::GetBitmapDimension() const
{
    return m_image ? CSize(m_image->width(), m_image->height()) : CSize();
}
