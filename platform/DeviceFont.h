#pragma once
// A logical font resolved for one device scale: the installed font to draw
// with and its metrics in device pixels. A positive height is the cell height
// (ascent plus descent), a negative one the em height; a width stretches the
// glyphs so that the average character is that wide. The Japanese faces keep
// their cell equal to the em, as the faces they stand in for do.
// Without a running GUI application (no font database) the metrics are
// estimated: ascent 0.88 em, descent 0.12 em, full-width characters one em
// wide and others half. What it learns of each character (advance, glyph)
// is kept, so that a context measures each character of a font once.

#include "platform/FontMapper.h"
#include "platform/GdiTypes.h"
#include "platform/TextRun.h"

#include <QFont>
#include <QRawFont>

#include <unordered_map>

class DeviceFont {
public:
    // scaleX and scaleY: device pixels per logical unit (magnitudes).
    DeviceFont(const LOGFONT& font, double scaleX, double scaleY);

    // Whether this font serves the logical font at the scales: the angles
    // (escapement, orientation) are applied when drawing and do not count.
    bool Serves(const LOGFONT& font, double scaleX, double scaleY) const;

    // What the font was made for.
    const LOGFONT& Logical() const { return m_logical; }
    double MapScaleX() const { return m_mapScaleX; }
    double MapScaleY() const { return m_mapScaleY; }

    // Metrics in device pixels.
    double EmHeight() const { return m_em; }
    double Ascent() const { return m_ascent; }
    double Descent() const { return m_descent; }
    double CellHeight() const { return m_ascent + m_descent; }
    double AveCharWidth() const { return m_average; }
    double MaxCharWidth() const { return m_maxWidth; }
    bool IsVertical() const { return m_face.vertical; }

    // The installed font at its pixel size, and its own face (null without
    // a font engine).
    const QFont& Font() const { return m_font; }
    const QRawFont& RawFont() const { return m_rawFont; }
    // The font's number in GlyphMaskCache (takes the cache's lock).
    int GlyphFontId() const;

    // Width of one character (a code point) in device pixels.
    double Advance(const QString& character) const;
    // Lays a line out from x = 0, each character followed by extra pixels.
    // Fills the run's font, scales, glyphs, ascent and descent; returns the
    // total advance.
    double Layout(QStringView text, double extra, TextRun* run) const;

    // Largest pixel size handed to the font engine; larger text is drawn
    // scaled up, so that zooming in never makes the engine build huge glyphs.
    static constexpr int kMaxPixelSize = 512;

private:
    struct Character {
        double advance = 0;        // at the font's pixel size, unstretched
        quint32 index = 0;         // glyph of the own face, 0 when it has none
        double radius = 0;         // font pixels
    };
    // What is known of a character (TextRun::Glyph::CodeOf its code units),
    // measured on first use.
    const Character& CharacterOf(char32_t code, QStringView text) const;

    LOGFONT m_logical;
    double m_mapScaleX;
    double m_mapScaleY;
    FontMapper::Face m_face;
    bool m_measured = false;       // metrics come from the font engine
    QFont m_font;
    double m_em = 0;
    double m_stretch = 1;          // horizontal glyph scale
    double m_pixelScale = 1;       // em / pixel size of m_font
    double m_ascent = 0;
    double m_descent = 0;
    double m_average = 0;
    double m_maxWidth = 0;
    QRawFont m_rawFont;
    mutable int m_glyphFontId = 0;
    mutable std::unordered_map<char32_t, Character> m_characters;
};
