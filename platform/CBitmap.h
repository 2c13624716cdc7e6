#pragma once
// A bitmap: a 32-bit image that a memory device context draws into once it
// is selected there, or that is made from a device-independent bitmap. The
// pixels are shared with the context that has it selected, so the context
// stays valid even if the bitmap object goes first.

#include "platform/BitmapHeaders.h"
#include "platform/CGdiObject.h"

#include <QImage>

#include <memory>

class CDC;

class CBitmap : public CGdiObject {
public:
    // Limits on a bitmap made here; larger requests fail instead of allocating.
    static constexpr long long kMaxPixels = 1LL << 27;

    // A black bitmap of the given size in pixels; FALSE for a size that is
    // not positive or beyond the limits, or when the bitmap exists.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // A bitmap holding a device-independent bitmap's pixels (header, colour
    // table and rows as StretchDIBits takes them); infoSize and bitsSize
    // bound what is read when known.
    BOOL CreateFromDib(const BITMAPINFO* info, const void* bits,
                       std::size_t infoSize = static_cast<std::size_t>(-1),
                       std::size_t bitsSize = static_cast<std::size_t>(-1));
    // A bitmap holding a copy of an image (converted to 32 bits).
    BOOL CreateFromImage(const QImage& image);

    BOOL GetBitmap(BITMAP* bitmap) const;
    CSize GetBitmapDimension() const;

    // The pixels (null while the bitmap is empty).
    std::shared_ptr<QImage> GetImage() const { return m_image; }

private:
    void ReleaseContents() override { m_image.reset(); }
    std::shared_ptr<QImage> m_image;
};
