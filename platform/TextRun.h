#pragma once
// A line of text laid out for the device: the font to draw with, where each
// character goes along the baseline, and the run's placement and angle on the
// device. Local coordinates run along the baseline (x) and downward across
// it (y), in device pixels; glyphs are never mirrored.

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

struct TextRun {
    struct Glyph {
        QString text;              // one character (a surrogate pair stays whole)
        double x = 0;              // start along the baseline
        double advance = 0;
        bool turned = false;       // full-width glyph of a vertical face: turned a quarter left
    };
    QFont font;                    // pixel-sized font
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
