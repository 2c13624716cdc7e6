#pragma once
// Glyphs that a painting backend keeps, in the order drawn, instead of
// blending each at once: a coverage mask of the shared GlyphMaskCache, where
// it goes, its colour and its clip region. Draw blends them onto an image in
// horizontal bands, one job of the process's WorkerPool a band; each band blends, in order, every
// glyph that reaches it, so each pixel ends as blended one glyph after the
// other. Start blends the glyphs kept so far on threads while more are
// kept; Draw and Clear wait for them first, so the surface must not be
// touched otherwise until then. The masks are held in the cache from the
// first glyph kept until they are blended or cleared. The backend owns the
// batch.

#include "platform/GlyphMaskCache.h"
#include "platform/GlyphPainter.h"
#include "platform/WorkerPool.h"

#include <QRegion>

#include <array>
#include <cstddef>
#include <vector>

class GlyphBatch final : public GlyphSink {
public:
    GlyphBatch() = default;
    ~GlyphBatch();
    GlyphBatch(const GlyphBatch&) = delete;
    GlyphBatch& operator=(const GlyphBatch&) = delete;

    // True when no glyph is kept nor being blended.
    bool Empty() const { return m_kept.glyphs.empty() && !m_flying; }
    // True once the batch should be drawn: it holds as many glyphs as one
    // drawing should keep, or its masks keep the cache above its capacity.
    bool Full() const;

    // Keeps the mask, its first pixel at (left, top), in the colour
    // (0xffRRGGBB) within `clip` (null: none). The cache's lock must be
    // held, and `mask` be one of its masks found or kept in the current use.
    void Add(GlyphMaskCache& cache, const GlyphMaskCache::MaskView& mask, int left, int top, quint32 color,
             const QRegion* clip) override;
    // Keeps the masks used since `use` (a GlyphMaskCache::Hold of another)
    // until the glyphs kept from now on are blended or cleared: glyphs
    // placed earlier and kept elsewhere, added afterwards. The cache's lock
    // must be held.
    void HoldSince(GlyphMaskCache& cache, quint64 use);
    // Keeps glyphs placed elsewhere, in order, as Add would keep each,
    // until the batch is full; returns how many (at least one of count >
    // 0). The cache's lock must be held, and the masks held since a use
    // given to HoldSince.
    std::size_t AddPlaced(GlyphMaskCache& cache, const PlacedGlyph* glyphs, std::size_t count, const QRegion* clip);
    // Starts blending the glyphs kept onto the surface on threads and
    // forgets them; the glyphs kept from now on come after them. The
    // surface stays lent to the batch until Draw or Clear returns. A batch
    // whose masks keep the cache above its capacity is drawn at once.
    void Start(const GlyphPainter::Surface& surface);
    // Blends the glyphs kept onto the surface, which nothing else may draw
    // on meanwhile, after those started, and forgets them.
    void Draw(const GlyphPainter::Surface& surface);
    // Waits for the glyphs started and forgets the others undrawn.
    void Clear();

private:
    struct Glyph : PlacedGlyph {
        int clip = -1;             // index in the clips kept with it, -1 for none
    };
    // Glyphs with their clip regions and the hold on their masks.
    struct Glyphs {
        std::vector<Glyph> glyphs;
        std::vector<QRegion> clips;
        bool holding = false;
        quint64 hold = 0;
    };
    // Before glyphs are kept: the hold on their masks, whether it keeps the
    // cache above its capacity, and the storage.
    void BeginKeeping(GlyphMaskCache& cache);
    // The index of the clip among those kept (kept if new), -1 for none.
    int ClipIndexOf(const QRegion* clip);
    // Blends the glyphs that reach rows [top, bottom], within those rows.
    static void DrawBand(const Glyphs& kept, const GlyphPainter::Surface& surface, int top, int bottom);
    // Bands for the glyphs on the surface (1: none worth a thread).
    static int BandCount(const Glyphs& kept, const GlyphPainter::Surface& surface);
    // Submits a job for each band from `first` on.
    void StartBands(const Glyphs& kept, const GlyphPainter::Surface& surface, int bands, int first);
    static void RowsOf(const GlyphPainter::Surface& surface, int bands, int band, int* top, int* bottom);
    // Waits for the bands and forgets the glyphs started.
    void Wait();
    static void Release(Glyphs& kept);

    // The storage of batches, handed from a batch that ends to the next ones
    // of the thread, as a view paints through a new context every frame:
    // two, for the glyphs kept and those being blended. Storage made afresh
    // for every paint was a twentieth of the texts' time on the calling
    // thread, most of it the first touch of its pages.
    static std::array<std::vector<Glyph>, 2>& Spares();
    // Takes a spare larger than the glyphs' storage, if any, in its place.
    static void TakeSpare(std::vector<Glyph>& glyphs);
    // Empties the glyphs and keeps their storage in place of a smaller spare.
    static void GiveSpare(std::vector<Glyph>& glyphs);

    Glyphs m_kept;
    bool m_overCapacity = false;
    // The glyphs being blended by m_bands, on m_flyingSurface.
    Glyphs m_started;
    std::vector<WorkerPool::JobHandle> m_bands;
    bool m_flying = false;
    GlyphPainter::Surface m_flyingSurface;
};
