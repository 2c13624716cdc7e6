#include "fuzz/entries/FuzzFontFile.h"

#include "pdf/fonts/CQztFontInfo.h"
#include "pdf/fonts/InstalledFonts.h"
#include "platform/MessageRecorder.h"

#include <QtGlobal>

#include <vector>

void FuzzFontFile(const uint8_t* data, size_t size)
{
    MessageRecorder messages;
    // A buffer of exactly the input's size, so that the sanitizers see any read past it.
    const std::vector<uchar> image(data, data + size);
    CQztFontInfo info;
    info.ParseFontData(image.data(), static_cast<qint64>(image.size()));
    FontNameMap names;
    if (info.GetFontCount() > 0) {
        CollectFontNames(info, names);
    }
    info.ResetFontData();
}
