#include "platform/GlyphBatch.h"

#include "platform/GlyphBlend.h"

#include <algorithm>
#include <mutex>

namespace {

// Bands and threads for one batch. The blending of 100,000 texts' glyphs
// was about half of a whole-sheet paint of them on one thread. The glyphs
// of a whole drawing's texts placed beside its curves come at once, once
// the curves are drawn: on eight cores the 1,300,000 glyphs of the
// 150,000 texts of bench/bench_big_drawing took 47 to 62 ms to blend in
// four bands, 29 to 38 ms in seven.
constexpr int kMaxGlyphBands = 7;
// Below this many glyphs a band is not worth its thread.
constexpr std::size_t kGlyphsPerBand = 4000;
// What a batch keeps at most before its glyphs are started: 2 MB. While
// they are blended the next ones are kept, so only the last part of a
// paint's glyphs is waited for.
constexpr std::size_t kMaxGlyphs = std::size_t{1} << 16;

}  // namespace

GlyphBatch::~GlyphBatch()
{
    Clear();
    GiveSpare(m_kept.glyphs);
    GiveSpare(m_started.glyphs);
}

std::array<std::vector<GlyphBatch::Glyph>, 2>& GlyphBatch::Spares()
{
    thread_local std::array<std::vector<Glyph>, 2> spares;
    return spares;
}

void GlyphBatch::TakeSpare(std::vector<Glyph>& glyphs)
{
    for (std::vector<Glyph>& spare : Spares()) {
        if (spare.capacity() > glyphs.capacity()) {
            glyphs.swap(spare);
            return;
        }
    }
}

void GlyphBatch::GiveSpare(std::vector<Glyph>& glyphs)
{
    glyphs.clear();
    std::array<std::vector<Glyph>, 2>& spares = Spares();
    std::vector<Glyph>& smaller = spares[0].capacity() <= spares[1].capacity() ? spares[0] : spares[1];
    if (glyphs.capacity() > smaller.capacity()) {
        glyphs.swap(smaller);
    }
}

bool GlyphBatch::Full() const
{
    return m_overCapacity || m_kept.glyphs.size() >= kMaxGlyphs;
}

void GlyphBatch::BeginKeeping(GlyphMaskCache& cache)
{
    if (!m_kept.holding) {
        m_kept.hold = cache.Hold();
        m_kept.holding = true;
    }
    m_overCapacity = cache.OverCapacity();
    if (m_kept.glyphs.capacity() == 0) {
        TakeSpare(m_kept.glyphs);
    }
}

int GlyphBatch::ClipIndexOf(const QRegion* clip)
{
    if (clip == nullptr) {
        return -1;
    }
    // Texts of one element share their clip region: the last one is
    // compared first, by its shared data when it is the same.
    std::vector<QRegion>& clips = m_kept.clips;
    if (clips.empty() || !(clips.back() == *clip)) {
        clips.push_back(*clip);
    }
    return static_cast<int>(clips.size() - 1);
}

void GlyphBatch::Add(GlyphMaskCache& cache, const GlyphMaskCache::MaskView& mask, int left, int top,
                     quint32 color, const QRegion* clip)
{
    if (!PlacedGlyph::Keeps(mask)) {
        return;
    }
    BeginKeeping(cache);
    Glyph glyph;
    static_cast<PlacedGlyph&>(glyph) = PlacedGlyph::Of(mask, left, top, color);
    glyph.clip = ClipIndexOf(clip);
    m_kept.glyphs.push_back(glyph);
}

std::size_t GlyphBatch::AddPlaced(GlyphMaskCache& cache, const PlacedGlyph* glyphs, std::size_t count,
                                  const QRegion* clip)
{
    if (count == 0) {
        return 0;
    }
    BeginKeeping(cache);
    const int clipIndex = ClipIndexOf(clip);
    const std::size_t room = m_kept.glyphs.size() < kMaxGlyphs ? kMaxGlyphs - m_kept.glyphs.size() : 1;
    const std::size_t taken = std::max<std::size_t>(1, std::min(count, room));
    for (std::size_t i = 0; i < taken; ++i) {
        Glyph glyph;
        static_cast<PlacedGlyph&>(glyph) = glyphs[i];
        glyph.clip = clipIndex;
        m_kept.glyphs.push_back(glyph);
    }
    return taken;
}

void GlyphBatch::HoldSince(GlyphMaskCache& cache, quint64 use)
{
    if (!m_kept.holding) {
        m_kept.hold = cache.HoldSince(use);
        m_kept.holding = true;
    } else if (use < m_kept.hold) {
        // The earlier hold is taken before the later one goes, so no mask
        // is unheld in between.
        const quint64 later = m_kept.hold;
        m_kept.hold = cache.HoldSince(use);
        cache.Release(later);
    }
}

void GlyphBatch::Release(Glyphs& kept)
{
    kept.glyphs.clear();
    kept.clips.clear();
    if (!kept.holding) {
        return;
    }
    GlyphMaskCache& cache = GlyphMaskCache::Shared();
    const std::lock_guard lock(cache.Lock());
    cache.Release(kept.hold);
    kept.holding = false;
}

void GlyphBatch::Wait()
{
    for (const WorkerPool::JobHandle& band : m_bands) {
        band->Join();
    }
    m_bands.clear();
    if (m_flying) {
        Release(m_started);
        m_flying = false;
    }
}

void GlyphBatch::Clear()
{
    Wait();
    Release(m_kept);
    m_overCapacity = false;
}

int GlyphBatch::BandCount(const Glyphs& kept, const GlyphPainter::Surface& surface)
{
    const int cores = WorkerPool::Shared().Workers() + 1;
    const int wanted = static_cast<int>(std::min<std::size_t>(kept.glyphs.size() / kGlyphsPerBand, kMaxGlyphBands));
    return std::max(1, std::min({wanted, cores, surface.height}));
}

void GlyphBatch::RowsOf(const GlyphPainter::Surface& surface, int bands, int band, int* top, int* bottom)
{
    const int bandHeight = (surface.height + bands - 1) / bands;
    *top = band * bandHeight;
    *bottom = std::min(surface.height, *top + bandHeight) - 1;
}

void GlyphBatch::StartBands(const Glyphs& kept, const GlyphPainter::Surface& surface, int bands, int first)
{
    for (int band = first; band < bands; ++band) {
        int top = 0;
        int bottom = 0;
        RowsOf(surface, bands, band, &top, &bottom);
        if (top > bottom) {
            break;
        }
        m_bands.push_back(
            WorkerPool::Shared().Submit([&kept, &surface, top, bottom] { DrawBand(kept, surface, top, bottom); }));
    }
}

void GlyphBatch::Start(const GlyphPainter::Surface& surface)
{
    // Masks held past the capacity are let go as soon as may be: the
    // cache cannot make room while they are held.
    if (m_overCapacity) {
        Draw(surface);
        return;
    }
    Wait();
    if (m_kept.glyphs.empty() || surface.bits == nullptr || surface.width <= 0 || surface.height <= 0) {
        Clear();
        return;
    }
    m_overCapacity = false;
    const int bands = BandCount(m_kept, surface);
    if (bands == 1) {
        DrawBand(m_kept, surface, 0, surface.height - 1);
        Release(m_kept);
        return;
    }
    // The glyphs started go to m_started, whose emptied storage takes the
    // next ones.
    std::swap(m_kept, m_started);
    m_flying = true;
    m_flyingSurface = surface;
    StartBands(m_started, m_flyingSurface, bands, 0);
}

void GlyphBatch::Draw(const GlyphPainter::Surface& surface)
{
    Wait();
    if (m_kept.glyphs.empty() || surface.bits == nullptr || surface.width <= 0 || surface.height <= 0) {
        Clear();
        return;
    }
    const int bands = BandCount(m_kept, surface);
    StartBands(m_kept, surface, bands, 1);
    int top = 0;
    int bottom = 0;
    RowsOf(surface, bands, 0, &top, &bottom);
    DrawBand(m_kept, surface, top, bottom);
    Wait();
    Clear();
}

void GlyphBatch::DrawBand(const Glyphs& kept, const GlyphPainter::Surface& surface, int top, int bottom)
{
    const QRect band(0, top, surface.width, bottom - top + 1);
    for (const Glyph& glyph : kept.glyphs) {
        if (glyph.top > bottom || glyph.top + glyph.height <= top) {
            continue;
        }
        const GlyphMaskCache::MaskView mask{0, 0, glyph.width, glyph.height, glyph.coverage};
        const QRegion* clip = glyph.clip >= 0 ? &kept.clips[static_cast<std::size_t>(glyph.clip)] : nullptr;
        GlyphBlend::BlendClipped(surface, band, clip, glyph.left, glyph.top, mask, glyph.color);
    }
}
