#pragma once
// Images that become pictures: the Windows bitmap the image editor leaves
// (outside input: its size is checked against the picture limits before
// anything is decoded) and the conversion of an image into a picture's
// bitmap at the desktop's resolution. Two-colour and indexed images keep
// their colour tables at 1, 4 or 8 bits a pixel; every other image becomes
// 32 bits a pixel with the fourth byte 0.

#include "figures/elements/CVrdPicture.h"

#include <QImage>
#include <QString>

class QIODevice;

namespace PictureImage {

// The bitmap read from the device; null when it is no bitmap, claims a
// size beyond CVrdPicture::kMaxSide or maxPixels (at most kMaxPixels),
// stores its rows uncompressed but ends before them, or fails to decode.
QImage ReadBitmap(QIODevice& device, long long maxPixels = CVrdPicture::kMaxPixels);
// The same for a file; null when it cannot be opened.
QImage ReadBitmapFile(const QString& path);

// Replaces the picture's bitmap by the image's pixels, rows from the top;
// false (picture untouched) for a null image or one beyond the limits.
bool ToPicture(const QImage& image, CVrdPicture& picture);

}  // namespace PictureImage
