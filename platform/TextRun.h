#pragma once
// A line of text laid out for the device: the font to draw with, where each
// character goes along the baseline, and the run's placement and angle on the
// device. Local coordinates run along the baseline (x) and downward across
// it (y), in device pixels; glyphs are never mirrored.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <vector>

class DeviceFont;

struct TextRun {
    struct Glyph {
        char32_t code = 0;         // the character's code units: see CodeOf
        quint32 index = 0;         // glyph of the font's own face; 0: drawn from the character
        double x = 0;              // start along the baseline
        double advance = 0;
        double radius = 0;         // farthest reach of the glyph's outline from its origin, font pixels
        bool turned = false;       // full-width glyph of a vertical face: turned a quarter left

        // One number for the one or two code units of a character (two only
        // after a high surrogate): a code point, a lone surrogate's own unit,
        // or for a high surrogate that a unit other than a low one follows,
        // both units above 0x200000.
        static char32_t CodeOf(QChar first, const QChar* second)
        {
            if (second == nullptr) {
                return first.unicode();
            }
            if (first.isHighSurrogate() && second->isLowSurrogate()) {
                return QChar::surrogateToUcs4(first, *second);
            }
            return 0x200000u + ((static_cast<char32_t>(first.unicode()) & 0x3FFu) << 16) + second->unicode();
        }
        // The code units again.
        QString Text() const
        {
            if (code < 0x10000u) {
                return QString(QChar(static_cast<char16_t>(code)));
            }
            if (code < 0x110000u) {
                const char32_t point = code;
                return QString::fromUcs4(&point, 1);
            }
            const QChar units[2] = {QChar(static_cast<char16_t>(0xD800u + ((code - 0x200000u) >> 16))),
                                    QChar(static_cast<char16_t>(code & 0xFFFFu))};
            return QString(units, 2);
        }
    };
    const DeviceFont* font = nullptr;  // pixel-sized font; outlives the run
    double scaleX = 1;             // glyph scale from the font's pixel size to the device size
    double scaleY = 1;
    QPointF origin;                // device reference point
    double angle = 0;              // degrees, counter-clockwise as seen on the device
    double baseline = 0;           // local y of the baseline
    double ascent = 0;
    double descent = 0;
    std::vector<Glyph> glyphs;
    QRectF cell;                   // local box of the whole run (opaque background)
};
