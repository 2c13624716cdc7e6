#pragma once
// Maps the face names of logical fonts to installed fonts. The Japanese
// faces that drawings name (the MS Gothic and Mincho families, fixed and
// proportional, and their vertical "@" forms) map to the IPA fonts; any other
// face is looked up as it is, with the IPA Gothic behind it for Japanese
// characters.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

class FontMapper {
public:
    struct Face {
        QStringList families;      // first choice first
        bool japanese = false;     // stands in for a Japanese face: cell height = em
        bool vertical = false;     // "@" face: full-width glyphs turned for vertical writing
    };

    static Face MapFace(const QString& faceName, BYTE charSet);

    // Whether a character takes a full-width cell (two bytes in the Japanese
    // code page): everything but ASCII and the half-width katakana block.
    static bool IsFullWidth(char32_t code);
};
