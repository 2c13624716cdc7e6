#include "platform/GlyphBatch.h"

#include "platform/GlyphBlend.h"

#include <QThread>

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Bands and threads for one batch. The blending of 100,000 texts' glyphs
// was about half of a whole-sheet paint of them on one thread.
constexpr int kMaxBands = 4;
// Below this many glyphs a band is not worth its thread.
constexpr std::size_t kGlyphsPerBand = 4000;
// What a batch holds at most before it is drawn: 8 MB of glyphs.
constexpr std::size_t kMaxGlyphs = std::size_t{1} << 18;

}  // namespace

GlyphBatch::~GlyphBatch()
{
    Clear();
    std::vector<Glyph>& spare = Spare();
    if (m_glyphs.capacity() > spare.capacity()) {
        m_glyphs.swap(spare);
    }
}

std::vector<GlyphBatch::Glyph>& GlyphBatch::Spare()
{
    thread_local std::vector<Glyph> spare;
    return spare;
}

bool GlyphBatch::Full() const
{
    return m_overCapacity || m_glyphs.size() >= kMaxGlyphs;
}

void GlyphBatch::Add(GlyphMaskCache& cache, const GlyphMaskCache::MaskView& mask, int left, int top,
                     quint32 color, const QRegion* clip)
{
    if (mask.coverage == nullptr || mask.width <= 0 || mask.height <= 0 || mask.width > GlyphMaskCache::kMaxExtent
        || mask.height > GlyphMaskCache::kMaxExtent) {
        return;
    }
    if (!m_holding) {
        m_hold = cache.Hold();
        m_holding = true;
    }
    m_overCapacity = cache.OverCapacity();
    if (m_glyphs.capacity() == 0) {
        m_glyphs.swap(Spare());
    }
    Glyph glyph;
    glyph.coverage = mask.coverage;
    glyph.left = left;
    glyph.top = top;
    glyph.width = static_cast<quint16>(mask.width);
    glyph.height = static_cast<quint16>(mask.height);
    glyph.color = color;
    if (clip != nullptr) {
        // Texts of one element share their clip region: the last one is
        // compared first, by its shared data when it is the same.
        if (m_clips.empty() || !(m_clips.back() == *clip)) {
            m_clips.push_back(*clip);
        }
        glyph.clip = static_cast<int>(m_clips.size() - 1);
    }
    m_glyphs.push_back(glyph);
}

void GlyphBatch::ReleaseHold()
{
    if (!m_holding) {
        return;
    }
    GlyphMaskCache& cache = GlyphMaskCache::Shared();
    const std::lock_guard lock(cache.Lock());
    cache.Release(m_hold);
    m_holding = false;
    m_overCapacity = false;
}

void GlyphBatch::Clear()
{
    m_glyphs.clear();
    m_clips.clear();
    ReleaseHold();
}

void GlyphBatch::Draw(const GlyphPainter::Surface& surface)
{
    if (m_glyphs.empty()) {
        ReleaseHold();
        return;
    }
    const int height = surface.height;
    if (surface.bits == nullptr || height <= 0 || surface.width <= 0) {
        Clear();
        return;
    }
    const int cores = std::max(1, QThread::idealThreadCount());
    const int wanted = static_cast<int>(std::min<std::size_t>(m_glyphs.size() / kGlyphsPerBand, kMaxBands));
    const int bands = std::max(1, std::min({wanted, cores, height}));
    const int bandHeight = (height + bands - 1) / bands;
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(bands - 1));
    // Rows from here down have no thread: the calling thread blends them
    // after its own band when a thread could not be started.
    int unstarted = height;
    for (int band = 1; band < bands; ++band) {
        const int top = band * bandHeight;
        const int bottom = std::min(height, top + bandHeight) - 1;
        if (top > bottom) {
            break;
        }
        try {
            workers.emplace_back([this, &surface, top, bottom] { DrawBand(surface, top, bottom); });
        } catch (const std::system_error&) {
            unstarted = top;
            break;
        }
    }
    DrawBand(surface, 0, std::min(height, bandHeight) - 1);
    if (unstarted < height) {
        DrawBand(surface, unstarted, height - 1);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    Clear();
}

void GlyphBatch::DrawBand(const GlyphPainter::Surface& surface, int top, int bottom) const
{
    const QRect band(0, top, surface.width, bottom - top + 1);
    for (const Glyph& glyph : m_glyphs) {
        if (glyph.top > bottom || glyph.top + glyph.height <= top) {
            continue;
        }
        const GlyphMaskCache::MaskView mask{0, 0, glyph.width, glyph.height, glyph.coverage};
        const QRegion* clip = glyph.clip >= 0 ? &m_clips[static_cast<std::size_t>(glyph.clip)] : nullptr;
        GlyphBlend::BlendClipped(surface, band, clip, glyph.left, glyph.top, mask, glyph.color);
    }
}
