#include "platform/DeferredBackend.h"

#include "platform/PainterBackend.h"

#include "platform/GlyphMaskCache.h"

#include <algorithm>
#include <limits>
#include <mutex>

namespace {

// The most a run keeps; a run that would keep more is drawn again by the
// caller. Reserved, not taken: only the pages written hold memory.
constexpr std::size_t kRunCalls = std::size_t{1} << 21;
constexpr std::size_t kRunPoints = std::size_t{1} << 23;
constexpr std::size_t kRunCounts = std::size_t{1} << 21;
constexpr std::size_t kRunTexts = std::size_t{1} << 20;
constexpr std::size_t kRunGlyphs = std::size_t{1} << 22;
// Placed glyphs: every text of a drawing of a million texts.
constexpr std::size_t kRunPlacedGlyphs = std::size_t{1} << 23;

}  // namespace

DeferredBackend::DeferredBackend(const DeviceFacts& facts)
    : m_facts(facts), m_calls(kRunCalls), m_points(kRunPoints), m_counts(kRunCounts), m_texts(kRunTexts),
      m_glyphs(kRunGlyphs), m_placed(kRunPlacedGlyphs)
{
}

DeferredBackend::~DeferredBackend()
{
    ReleaseHold();
}

bool DeferredBackend::Keep(const Call& call)
{
    // Every call reads the text modes: a text draws in them, a dashed line's
    // gaps in the background mode.
    NoteModesRead(kTextModes);
    if (!m_calls.push_back(call)) {
        m_replayable = false;
        return false;
    }
    return true;
}

std::uint32_t DeferredBackend::StateOf(const DcState& state)
{
    // The elements of a drawing change pens at almost every element, among
    // a few pens: the state is looked for among those kept, newest first.
    constexpr std::size_t kSearched = 32;
    const std::size_t count = m_states.size();
    for (std::size_t i = 0; i < std::min(count, kSearched); ++i) {
        const std::size_t index = (m_lastState + count - i) % count;
        if (SameExceptClip(m_states[index], state)) {
            m_lastState = index;
            return static_cast<std::uint32_t>(index);
        }
    }
    m_states.emplace_back();
    AssignExceptClip(m_states.back(), state);
    // As the painting backend draws a solid one-pixel line under a plain
    // copy: a point equal to the one before adds no pixel.
    const QPen pen = PainterBackend::MakePen(state);
    m_withoutRepeats.push_back(state.rop2 == R2_COPYPEN && pen.style() == Qt::SolidLine && pen.isCosmetic());
    m_lastState = m_states.size() - 1;
    return static_cast<std::uint32_t>(m_lastState);
}

void DeferredBackend::DrawShape(const DcState& state, const QPainterPath* fillPath, const QPainterPath* outline)
{
    if (!m_replayable) {
        return;
    }
    Call call;
    call.kind = Call::Kind::shape;
    call.state = StateOf(state);
    call.first = static_cast<std::uint32_t>(m_shapes.size());
    if (!Keep(call)) {
        return;
    }
    Shape& shape = m_shapes.emplace_back();
    if (fillPath != nullptr) {
        shape.fill = *fillPath;
    }
    if (outline != nullptr) {
        shape.outline = *outline;
    }
}

void DeferredBackend::DrawPolylines(const DcState& state, const QPoint* points, const int* counts,
                                   int polylineCount)
{
    if (!m_replayable || polylineCount <= 0) {
        return;
    }
    Call call;
    call.kind = Call::Kind::polylines;
    call.state = StateOf(state);
    call.first = static_cast<std::uint32_t>(m_counts.size());
    call.count = static_cast<std::uint32_t>(polylineCount);
    // Repeated points are left out, as the painting backend would leave
    // them out of a solid one-pixel line under a plain copy (a whole-sheet
    // paint repeats most points of a small circle): a polyline that comes
    // down to one point keeps it twice.
    std::size_t pointCount = 0;
    for (int i = 0; i < polylineCount; ++i) {
        pointCount += static_cast<std::size_t>(std::max(counts[i], 0));
    }
    // Room for every point, two of a polyline that comes down to one.
    QPoint* written = m_points.Grow(pointCount + static_cast<std::size_t>(polylineCount));
    int* writtenCounts = m_counts.Grow(static_cast<std::size_t>(polylineCount));
    if (written == nullptr || writtenCounts == nullptr || !Keep(call)) {
        // Past what a run keeps: the caller draws the run again.
        m_replayable = false;
        return;
    }
    const QPoint* const start = written;
    const bool withoutRepeats = m_withoutRepeats[call.state];
    for (int i = 0; i < polylineCount; ++i) {
        const QPoint* const first = written;
        const int count = counts[i];
        if (count <= 0) {
            writtenCounts[i] = 0;
            continue;
        }
        if (!withoutRepeats) {
            std::copy(points, points + count, written);
            written += count;
        } else {
            *written++ = points[0];
            for (int k = 1; k < count; ++k) {
                if (points[k] != written[-1]) {
                    *written++ = points[k];
                }
            }
            if (written == first + 1) {
                *written++ = points[0];
            }
        }
        writtenCounts[i] = static_cast<int>(written - first);
        points += count;
    }
    m_points.resize_down(m_points.size() - (pointCount + static_cast<std::size_t>(polylineCount))
                         + static_cast<std::size_t>(written - start));
}

void DeferredBackend::DrawTexts(const DcState& state, const TextRun* runs, std::size_t count)
{
    if (!m_replayable || count == 0) {
        return;
    }
    if (m_placesGlyphs) {
        PlaceTexts(state, runs, count);
    } else {
        KeepTexts(state, runs, count);
    }
}

void DeferredBackend::PlaceTexts(const DcState& state, const TextRun* runs, std::size_t count)
{
    // The glyphs go to the sink, never onto a surface.
    const GlyphPainter::Surface none;
    PlacedSink sink(*this);
    std::size_t done = 0;
    while (done < count && m_replayable) {
        const std::size_t before = m_placed.size();
        done += GlyphPainter::DrawRuns(none, state, runs + done, count - done, &sink);
        if (m_placedLost) {
            m_replayable = false;
            return;
        }
        const std::size_t added = m_placed.size() - before;
        if (added > 0) {
            // A placed glyph carries its colour, and the clip is the one
            // Replay gives: such a call has no state, and the glyphs of the
            // texts drawn one after the other are one call.
            if (m_calls.size() > 0 && m_calls.back().kind == Call::Kind::placed
                && m_calls.back().first + m_calls.back().count == before) {
                NoteModesRead(kTextModes);
                m_calls.back().count += static_cast<std::uint32_t>(added);
            } else {
                Call call;
                call.kind = Call::Kind::placed;
                call.first = static_cast<std::uint32_t>(before);
                call.count = static_cast<std::uint32_t>(added);
                if (!Keep(call)) {
                    return;
                }
            }
        }
        if (done < count) {
            // A text the masks do not draw is drawn by the target as it is.
            KeepTexts(state, runs + done, 1);
            ++done;
        }
    }
}

void DeferredBackend::PlacedSink::Add(GlyphMaskCache& cache, const GlyphMaskCache::MaskView& mask, int left, int top,
                                      quint32 color, const QRegion*)
{
    // The clip is the state's, which Replay gives again; a mask the batch
    // would not keep is left out here too.
    if (!PlacedGlyph::Keeps(mask)) {
        return;
    }
    DeferredBackend& backend = m_backend;
    if (!backend.m_holding) {
        backend.m_hold = cache.Hold();
        backend.m_holding = true;
    }
    if (cache.OverCapacity() || !backend.m_placed.push_back(PlacedGlyph::Of(mask, left, top, color))) {
        backend.m_placedLost = true;
    }
}

void DeferredBackend::ReleaseHold()
{
    if (!m_holding) {
        return;
    }
    GlyphMaskCache& cache = GlyphMaskCache::Shared();
    const std::lock_guard lock(cache.Lock());
    cache.Release(m_hold);
    m_holding = false;
}

void DeferredBackend::KeepTexts(const DcState& state, const TextRun* runs, std::size_t count)
{
    Call call;
    call.kind = Call::Kind::texts;
    call.state = StateOf(state);
    call.first = static_cast<std::uint32_t>(m_texts.size());
    call.count = static_cast<std::uint32_t>(count);
    Text* texts = count <= kRunTexts ? m_texts.Grow(count) : nullptr;
    if (texts == nullptr || !Keep(call)) {
        m_replayable = false;
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const TextRun& run = runs[i];
        TextRun::Glyph* glyphs = run.glyphs.size() <= kRunGlyphs ? m_glyphs.Grow(run.glyphs.size()) : nullptr;
        if (glyphs == nullptr && !run.glyphs.empty()) {
            m_replayable = false;
            return;
        }
        std::copy(run.glyphs.begin(), run.glyphs.end(), glyphs);
        texts[i] = Text{run.font, run.scaleX, run.scaleY, run.origin, run.angle, run.baseline, run.ascent,
                        run.descent, run.cell, static_cast<std::uint32_t>(m_glyphs.size() - run.glyphs.size()),
                        static_cast<std::uint32_t>(run.glyphs.size())};
    }
}

void DeferredBackend::Replay(DcBackend& target, const DcState& base, const FontCounterpart& fonts) const
{
    DcState state = base;
    std::uint32_t current = std::numeric_limits<std::uint32_t>::max();
    const QPoint* points = m_points.data();
    // The runs of a text call, made again with the target's fonts; kept with
    // the thread so that their glyph lists are not allocated for each.
    thread_local std::vector<TextRun> runs;
    for (const Call& call : m_calls) {
        if (call.kind != Call::Kind::placed && call.state != current) {
            current = call.state;
            AssignExceptClip(state, m_states[current]);
        }
        switch (call.kind) {
        case Call::Kind::shape: {
            const Shape& shape = m_shapes[call.first];
            target.DrawShape(state, shape.fill ? &*shape.fill : nullptr, shape.outline ? &*shape.outline : nullptr);
            break;
        }
        case Call::Kind::polylines: {
            const int* counts = m_counts.data() + call.first;
            target.DrawPolylines(state, points, counts, static_cast<int>(call.count));
            for (std::uint32_t i = 0; i < call.count; ++i) {
                points += counts[i];
            }
            break;
        }
        case Call::Kind::texts: {
            if (runs.size() < call.count) {
                runs.resize(call.count);
            }
            for (std::uint32_t i = 0; i < call.count; ++i) {
                const Text& text = m_texts[call.first + i];
                TextRun& run = runs[i];
                run.font = text.font != nullptr ? fonts(*text.font) : nullptr;
                run.scaleX = text.scaleX;
                run.scaleY = text.scaleY;
                run.origin = text.origin;
                run.angle = text.angle;
                run.baseline = text.baseline;
                run.ascent = text.ascent;
                run.descent = text.descent;
                run.cell = text.cell;
                const TextRun::Glyph* glyphs = m_glyphs.data() + text.firstGlyph;
                run.glyphs.assign(glyphs, glyphs + text.glyphCount);
            }
            target.DrawTexts(state, runs.data(), call.count);
            break;
        }
        case Call::Kind::placed:
            target.DrawPlacedGlyphs(state, m_placed.data() + call.first, call.count, m_hold);
            break;
        }
    }
}

void DeferredBackend::Release()
{
    Clear();
    m_calls.Release();
    m_points.Release();
    m_counts.Release();
    m_texts.Release();
    m_glyphs.Release();
    m_placed.Release();
    m_states.shrink_to_fit();
    m_withoutRepeats.shrink_to_fit();
    m_shapes.shrink_to_fit();
}

void DeferredBackend::Clear()
{
    ReleaseHold();
    m_placed.clear();
    m_placedLost = false;
    m_replayable = true;
    m_modesWritten = 0;
    m_modesReadFirst = 0;
    m_texts.clear();
    m_glyphs.clear();
    m_calls.clear();
    m_states.clear();
    m_withoutRepeats.clear();
    m_lastState = 0;
    m_points.clear();
    m_counts.clear();
    m_shapes.clear();
}
