#pragma once
// One-pixel solid polylines drawn straight into the words of a 32-bit image,
// pixel for pixel as Qt's raster engine draws them with an aliased cosmetic
// pen of flat ends in an opaque colour (QPainter::drawPolyline of integer
// points), without a call into Qt per polyline: a whole-sheet paint hands
// over a million of them, and Qt's set-up for each was most of the bands'
// time.
//
// How the engine places the pixels, as measured against it:
// - A segment steps one pixel at a time along its longer axis (x when both
//   are as long) from the lower end, the other coordinate in 16.16 fixed
//   point. Its pixels are those whose centres along that axis lie between
//   the ends; the other coordinate is sampled at the pixel's centre when it
//   rises along the step and at the pixel's leading edge when it falls.
// - Along a polyline the engine keeps the last pixel drawn and the
//   direction of the last segment: a segment starting on that pixel leaves
//   it out, one that turns and would leave a gap of a diagonal between
//   axis-aligned steps or more than a pixel draws one more, and one that
//   turns back along its axis reaches half a pixel further at the turn.
//   A segment whose range is emptied this way still draws its first pixel.
// - A closed polyline (last point on the first) starts as if its last
//   segment had just been drawn.
// The engine cuts a segment that leaves the image first, in floating point,
// which moves its pixels: polylines with a point left of or above the image,
// or more than a pixel right of or below it, are left to Qt (Fits).

#include <QPoint>
#include <QRect>
#include <QtGlobal>

class CosmeticLine {
public:
    struct Target {
        quint32* bits = nullptr;       // the image's first word
        qsizetype wordsPerLine = 0;
        QRect clip;                    // within the image
        quint32 color = 0;             // 0xAARRGGBB, opaque
    };

    // Whether points within the box (inclusive) lie where DrawPolyline
    // gives the engine's pixels on an image of the size: columns 0 to
    // width + 1, rows 0 to height + 1.
    static bool Fits(int left, int top, int right, int bottom, int width, int height)
    {
        return left >= 0 && top >= 0 && right <= width + 1 && bottom <= height + 1;
    }
    // The same for the points themselves.
    static bool Fits(const QPoint* points, int count, int width, int height);
    // Draws the polyline as the engine would; the points must fit.
    static void DrawPolyline(const Target& target, const QPoint* points, int count);
};
