#pragma once
// Draws the glyphs of a text run onto a 32-bit RGB image from the shared
// coverage masks of GlyphMaskCache, blended as Qt's raster engine blends
// glyphs: at an angle a mask is made for, the pixels are those of
// QPainter::drawGlyphRun. A run turned by any other angle takes the masks of
// the nearest angle on a grid fine enough that no point of a glyph's outline
// moves by more than 1/8 pixel; the glyphs' positions stay exact. Rendering a
// glyph anew for every angle was most of the time of a paint of texts.
// Runs it does not draw are left to QPainter: an opaque background, lines
// under or through the text, characters the font's own face lacks, glyphs
// above the size Qt caches (64 pixels), and fonts whose first masks do not
// give Qt's pixels (the check runs once per font).

#include "platform/GlyphMaskCache.h"
#include "platform/TextRun.h"

#include <QTransform>

#include <cstddef>

class QRegion;
struct DcState;

// Where the glyphs a painter places go: a GlyphBatch, which blends them,
// or a list kept to be batched later in the order of the drawing. Add is
// called with the cache's lock held, `mask` one of its masks found or kept
// in the current use.
class GlyphSink {
public:
    virtual void Add(GlyphMaskCache& cache, const GlyphMaskCache::MaskView& mask, int left, int top, quint32 color,
                     const QRegion* clip) = 0;

protected:
    ~GlyphSink() = default;
};

// A glyph placed on the surface: the coverage of its mask in the cache,
// where its first pixel goes and its colour (0xffRRGGBB).
struct PlacedGlyph {
    const uchar* coverage = nullptr;
    int left = 0;
    int top = 0;
    quint16 width = 0;
    quint16 height = 0;
    quint32 color = 0;

    // Whether a mask is one a glyph is kept for: some coverage, within the
    // extent the cache keeps.
    static bool Keeps(const GlyphMaskCache::MaskView& mask)
    {
        return mask.coverage != nullptr && mask.width > 0 && mask.height > 0
               && mask.width <= GlyphMaskCache::kMaxExtent && mask.height <= GlyphMaskCache::kMaxExtent;
    }
    static PlacedGlyph Of(const GlyphMaskCache::MaskView& mask, int left, int top, quint32 color)
    {
        return PlacedGlyph{mask.coverage, left, top, static_cast<quint16>(mask.width),
                           static_cast<quint16>(mask.height), color};
    }
};

class GlyphPainter {
public:
    // The bytes of an RGB32 image (0xffRRGGBB per pixel).
    struct Surface {
        uchar* bits = nullptr;
        qsizetype bytesPerLine = 0;
        int width = 0;
        int height = 0;
    };

    // Draws the run in the state's text colour within its clip region and
    // returns true, or draws nothing and returns false. With a sink, the
    // glyphs go to it instead (a batch blends them when it is drawn).
    static bool Draw(const Surface& surface, const DcState& state, const TextRun& run,
                     GlyphSink* batch = nullptr);
    // Draws the runs one after the other as Draw would draw each, up to the
    // first it does not draw, and returns how many it drew.
    static std::size_t DrawRuns(const Surface& surface, const DcState& state, const TextRun* runs,
                                std::size_t count, GlyphSink* batch = nullptr);

    // The device transforms of a run and of one glyph in it, built by the
    // steps a painter's translate, rotate and scale take, so that their
    // numbers are Qt's to the bit: from the run's origin turned by its
    // angle, and from the glyph's origin scaled to its size.
    static QTransform RunTransform(const TextRun& run);
    static QTransform GlyphTransform(const QTransform& runTransform, const TextRun& run,
                                     const TextRun::Glyph& glyph);
    // Where GlyphTransform maps the glyph's origin (0, 0), to the bit;
    // runTransform is RunTransform(run).
    static QPointF GlyphOrigin(const QTransform& runTransform, const TextRun& run, const TextRun::Glyph& glyph);

    // The angle (degrees) whose masks draw a glyph turned by `angle` that
    // reaches `radius` pixels from its origin: a multiple of 360 / n, n a
    // multiple of 4, so that the quarter turns are their own grid angles.
    static double GridAngle(double angle, double radius);
};
