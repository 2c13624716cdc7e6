#include "fuzz/entries/FuzzExchangeBitmap.h"

#include "core/edit_tools/PictureImage.h"
#include "figures/elements/CVrdPicture.h"
#include "fuzz/entries/FuzzEnvironment.h"

#include <QBuffer>
#include <QByteArray>

void FuzzExchangeBitmap(const uint8_t* data, size_t size)
{
    FuzzEnvironment::InputScope scope;
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QImage image = PictureImage::ReadBitmap(buffer);
    CVrdPicture picture;
    PictureImage::ToPicture(image, picture);
}
