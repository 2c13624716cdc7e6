#include "fuzz/entries/FuzzExchangeBitmap.h"

#include "core/edit_tools/PictureImage.h"
#include "figures/elements/CVrdPicture.h"
#include "fuzz/entries/FuzzEnvironment.h"

#include <QBuffer>
#include <QByteArray>

// Run-length rows may rightly make a small file into a large picture, up
// to the picture limits. Here the pixels allowed are scaled to the input,
// four a byte: the picture, its converted copy and the picture's rows then
// stay within the memory the target allows for the input's size. Larger
// claims take the same refusal as those past the limits.
void FuzzExchangeBitmap(const uint8_t* data, size_t size)
{
    FuzzEnvironment::InputScope scope;
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QImage image = PictureImage::ReadBitmap(buffer, 4 * static_cast<long long>(size));
    CVrdPicture picture;
    PictureImage::ToPicture(image, picture);
}
