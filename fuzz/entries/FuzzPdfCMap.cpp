#include "fuzz/entries/FuzzPdfCMap.h"

#include "pdf/fonts/CPdfCMap.h"
#include "platform/CException.h"
#include "platform/MessageRecorder.h"

#include <QString>

#include <vector>

void FuzzPdfCMap(const uint8_t* data, size_t size)
{
    MessageRecorder messages;
    // Exactly the input's bytes, without a terminator the parser could lean on.
    const std::vector<char> text(data, data + size);
    CPdfCMap map;
    try {
        map.SetStreamTable(text.data(), static_cast<qsizetype>(text.size()));
    } catch (const CException&) {
        // A malformed code ends the parse; the entries made so far stay.
    }
    QString unicode;
    for (const char* key : {"0000", "0041", "41", "82A0", "ffff"}) {
        map.GetUnicodeChar(QString::fromLatin1(key), unicode);
    }
    (void)map.GetCidCodeByte();
    CPdfCMap copy(map);
    (void)(copy == map);
}
