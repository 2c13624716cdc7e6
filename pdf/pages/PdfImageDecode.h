#pragma once
// Decoding the pixels of PDF image XObjects into 32-bit pictures: PNG
// predictor rows, image masks, 8-bit samples (RGB, CMYK-ordered four
// components, Indexed) and JPEG. Pixels are blue, green, red and a fourth
// byte, rows from the image's top row down. Every size is checked against
// PdfLimits before anything is allocated; a refused image leaves the
// picture untouched.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

class CVrdPicture;
struct DeviceFacts;

namespace PdfImageDecode {

// Sides within PdfLimits::kMaxImageSide and kMaxImagePixels, both above 0.
bool SizeAllowed(long long width, long long height);

// Unfilters PNG rows (type byte and row bytes) in place; false when there
// are no data or the row would pass PdfLimits::kMaxPredictorRow.
bool DecodePredictor(QByteArray& data, long long columns, long long colours, long long bitsPerComponent);

// One bit a pixel, rows of whole bytes, leftmost pixel in the top bit:
// 1 white, 0 black. Rows missing from the data stay black.
bool SetImageMask(const QByteArray& bits, int width, int height, CVrdPicture& picture);

// 8-bit samples as the colour space and colours give them; an Indexed
// image needs its table. False (picture untouched) for other colours.
bool SetImagePixels(const QByteArray& samples, int width, int height, int colours, const QString& colorSpace,
                    int highestIndex, const QByteArray& table, CVrdPicture& picture);

// A JPEG image, its size read and checked before decoding.
bool DecodeJpeg(const QByteArray& jpeg, CVrdPicture& picture);

// The device facts of the desktop: the screen's logical resolution, 96 dpi
// without a screen.
DeviceFacts DesktopFacts();

}  // namespace PdfImageDecode
