#include "fuzz/entries/FuzzPdfImage.h"

#include "figures/elements/CVrdPicture.h"
#include "fuzz/entries/FuzzEnvironment.h"
#include "pdf/pages/PdfImageDecode.h"

#include <QByteArray>

void FuzzPdfImage(const uint8_t* data, size_t size)
{
    constexpr size_t kHead = 8;
    if (size < kHead) {
        return;
    }
    FuzzEnvironment::InputScope scope;
    // Sides up to 65,535: the pixel limit is reached by the larger of them.
    const int width = data[0] | (data[1] << 8);
    const int height = data[2] | (data[3] << 8);
    const int colours = data[4] % 6;
    const int bits = data[5] % 17;
    const int highest = data[6];
    const int mode = data[7] % 4;
    // Pictures the limits allow but that cost only memory are left out:
    // rows past the samples are black by design, so a picture of 2^19
    // pixels (2 MiB, held twice while it is handed over) may come from a
    // few bytes. Larger claims than the limits still test the refusal.
    const long long pixels = static_cast<long long>(width) * height;
    if (pixels >= (1LL << 19) && pixels <= (1LL << 27)) {
        return;
    }
    QByteArray body(reinterpret_cast<const char*>(data + kHead), static_cast<qsizetype>(size - kHead));
    CVrdPicture picture;
    switch (mode) {
    case 0:
        PdfImageDecode::DecodePredictor(body, width, colours, bits);
        break;
    case 1:
        PdfImageDecode::SetImageMask(body, width, height, picture);
        break;
    case 2: {
        const QByteArray table = body.left(3 * (highest + 1));
        PdfImageDecode::SetImagePixels(body, width, height, colours, QStringLiteral("/Indexed"), highest, table,
                                       picture);
        PdfImageDecode::SetImagePixels(body, width, height, colours, QStringLiteral("/DeviceRGB"), 0, {}, picture);
        break;
    }
    default:
        PdfImageDecode::DecodeJpeg(body, picture);
        break;
    }
}
