#pragma once
// Glyphs that a painting backend keeps, in the order drawn, instead of
// blending each at once: a coverage mask of the shared GlyphMaskCache, where
// it goes, its colour and its clip region. Draw blends them onto an image in
// horizontal bands, one thread a band; each band blends, in order, every
// glyph that reaches it, so each pixel ends as blended one glyph after the
// other. The masks are held in the cache from the first glyph kept until
// the batch is drawn or cleared. The backend owns the batch.

#include "platform/GlyphMaskCache.h"
#include "platform/GlyphPainter.h"

#include <QRegion>

#include <cstddef>
#include <vector>

class GlyphBatch {
public:
    GlyphBatch() = default;
    ~GlyphBatch();
    GlyphBatch(const GlyphBatch&) = delete;
    GlyphBatch& operator=(const GlyphBatch&) = delete;

    bool Empty() const { return m_glyphs.empty(); }
    // True once the batch should be drawn: it holds as many glyphs as one
    // drawing should keep, or its masks keep the cache above its capacity.
    bool Full() const;

    // Keeps the mask, its first pixel at (left, top), in the colour
    // (0xffRRGGBB) within `clip` (null: none). The cache's lock must be
    // held, and `mask` be one of its masks found or kept in the current use.
    void Add(GlyphMaskCache& cache, const GlyphMaskCache::MaskView& mask, int left, int top, quint32 color,
             const QRegion* clip);
    // Blends the glyphs kept onto the surface, which nothing else may draw
    // on meanwhile, and forgets them.
    void Draw(const GlyphPainter::Surface& surface);
    // Forgets the glyphs without drawing them.
    void Clear();

private:
    struct Glyph {
        const uchar* coverage = nullptr;
        int left = 0;
        int top = 0;
        quint16 width = 0;
        quint16 height = 0;
        quint32 color = 0;
        int clip = -1;             // index in m_clips, -1 for none
    };
    // Blends the glyphs that reach rows [top, bottom], within those rows.
    void DrawBand(const GlyphPainter::Surface& surface, int top, int bottom) const;
    void ReleaseHold();

    // The storage of a batch, handed from a batch that ends to the next one
    // of the thread, as a view paints through a new context every frame.
    static std::vector<Glyph>& Spare();

    std::vector<Glyph> m_glyphs;
    std::vector<QRegion> m_clips;
    bool m_holding = false;
    quint64 m_hold = 0;
    bool m_overCapacity = false;
};
