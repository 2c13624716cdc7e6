#pragma once
// A device-context backend that keeps, in order, the device geometry a
// context hands it, to be given later to another backend: a paint walks the
// elements of a drawing on several threads, each run of elements through a
// context of its own with this backend, and the painting thread then hands
// the runs, in the order of the walk, to the backend of its surface, which
// gets the same calls as if it had been drawn on directly.
//
// The clip region is not kept with the calls: Replay gives them the clip of
// the state it is given, which the run must not have changed (see
// DeviceContextBase::FollowDeferred). A laid-out text is kept with its font,
// which belongs to the context that laid it out; Replay draws it with the
// counterpart its caller gives, a font of the same description. Calls whose
// later drawing would not be the same are not kept; they make the run not
// replayable, and the caller draws it again itself: rectangle fills, images
// and reading the surface.
//
// It also keeps which of the modes a text sets before it draws (text
// colour, background mode, character spacing) the run set, and which it
// read before setting them: each call kept reads all three.
//
// A backend that places glyphs (SetPlacesGlyphs) places the glyphs of the
// texts it is given from the masks of GlyphMaskCache as the painting
// backend would, on the thread that draws the run (which must be the one
// that replays it: its fonts are those of that thread), and keeps the
// placed glyphs; Replay hands them over as placed glyphs, to a target that
// takes them. Texts it cannot place that way are kept laid out. It holds
// the masks it placed from until it is cleared.

#include "platform/DcBackend.h"
#include "platform/GlyphPainter.h"
#include "platform/PageArray.h"

#include <QPainterPath>
#include <QPoint>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class DeferredBackend : public DcBackend {
public:
    // The text modes, as bits.
    static constexpr unsigned kTextColor = 1;
    static constexpr unsigned kBkMode = 2;
    static constexpr unsigned kCharExtra = 4;
    static constexpr unsigned kTextModes = kTextColor | kBkMode | kCharExtra;
    // The font of the replaying side that stands for one a run laid out with.
    using FontCounterpart = std::function<const DeviceFont*(const DeviceFont&)>;

    explicit DeferredBackend(const DeviceFacts& facts);
    ~DeferredBackend() override;
    DeferredBackend(const DeferredBackend&) = delete;
    DeferredBackend& operator=(const DeferredBackend&) = delete;

    DeviceFacts Facts() const override { return m_facts; }
    void SetFacts(const DeviceFacts& facts) { m_facts = facts; }
    bool Paints() const override { return true; }
    void DrawShape(const DcState& state, const QPainterPath* fillPath, const QPainterPath* outline) override;
    void DrawPolylines(const DcState& state, const QPoint* points, const int* counts, int polylineCount) override;
    void DrawText(const DcState& state, const TextRun& run) override { DrawTexts(state, &run, 1); }
    void DrawTexts(const DcState& state, const TextRun* runs, std::size_t count) override;
    bool TakesTextRuns() const override { return true; }
    void FillRect(const DcState&, const QRect&, const LOGBRUSH&, DWORD) override { m_replayable = false; }
    void DrawImage(const DcState&, const QRectF&, const QImage&, const QRect&, const ImageTransfer&) override
    {
        m_replayable = false;
    }
    const QImage* Image() const override
    {
        m_replayable = false;
        return nullptr;
    }

    // Whether texts are placed as glyphs (see above); set after the
    // context is attached, before it draws.
    void SetPlacesGlyphs(bool places) { m_placesGlyphs = places; }

    // The context tells of the text modes it sets and reads.
    void NoteModesWritten(unsigned modes) { m_modesWritten |= modes; }
    void NoteModesRead(unsigned modes) { m_modesReadFirst |= modes & ~m_modesWritten; }
    unsigned ModesWritten() const { return m_modesWritten; }
    // The modes read while they still had the values the run began with.
    unsigned ModesReadFirst() const { return m_modesReadFirst; }

    // Whether every call so far was kept.
    bool Replayable() const { return m_replayable; }
    // Hands the calls kept, in order, to target, each under the state it was
    // made with but for the clip region, which is that of `base`, and its
    // texts with the fonts `fonts` gives.
    void Replay(DcBackend& target, const DcState& base, const FontCounterpart& fonts) const;
    // Forgets the calls, keeping the storage for the next run.
    void Clear();
    // Forgets the calls and gives back the memory of their storage.
    void Release();

private:
    struct Call {
        enum class Kind : std::uint8_t { polylines, shape, texts, placed };
        Kind kind = Kind::polylines;
        std::uint32_t state = 0;        // index in m_states
        std::uint32_t first = 0;        // first count in m_counts, shape in m_shapes, text in m_texts, glyph in m_placed
        std::uint32_t count = 0;        // polylines, texts or placed glyphs
    };
    struct Shape {
        std::optional<QPainterPath> fill;
        std::optional<QPainterPath> outline;
    };
    // A TextRun without its glyphs, which are kept in m_glyphs.
    struct Text {
        const DeviceFont* font = nullptr;
        double scaleX = 1;
        double scaleY = 1;
        QPointF origin;
        double angle = 0;
        double baseline = 0;
        double ascent = 0;
        double descent = 0;
        QRectF cell;
        std::uint32_t firstGlyph = 0;
        std::uint32_t glyphCount = 0;
    };
    // The index of the state a call is made under: one kept before that
    // draws alike, else a copy of it without its clip.
    std::uint32_t StateOf(const DcState& state);
    // Keeps a call; false, with the run no longer replayable, when full.
    bool Keep(const Call& call);
    // Keeps the laid-out texts as a call of their own.
    void KeepTexts(const DcState& state, const TextRun* runs, std::size_t count);
    // Places the glyphs of the texts, keeping those it cannot place laid
    // out, in order.
    void PlaceTexts(const DcState& state, const TextRun* runs, std::size_t count);
    // Lets go of the masks held for the glyphs placed.
    void ReleaseHold();

    // Takes the glyphs GlyphPainter places for the backend.
    class PlacedSink final : public GlyphSink {
    public:
        explicit PlacedSink(DeferredBackend& backend) : m_backend(backend) {}
        void Add(GlyphMaskCache& cache, const GlyphMaskCache::MaskView& mask, int left, int top, quint32 color,
                 const QRegion* clip) override;

    private:
        DeferredBackend& m_backend;
    };

    DeviceFacts m_facts;
    mutable bool m_replayable = true;
    unsigned m_modesWritten = 0;
    unsigned m_modesReadFirst = 0;
    PageArray<Call> m_calls;
    std::vector<DcState> m_states;
    std::size_t m_lastState = 0;        // the state found or kept last
    // By state: its polylines are kept without repeated points.
    std::vector<bool> m_withoutRepeats;
    PageArray<QPoint> m_points;
    PageArray<int> m_counts;
    std::vector<Shape> m_shapes;
    PageArray<Text> m_texts;
    PageArray<TextRun::Glyph> m_glyphs;
    bool m_placesGlyphs = false;
    PageArray<PlacedGlyph> m_placed;
    // Set when a glyph could not be kept (storage full, or masks held past
    // the cache's capacity, which must not grow for a whole drawing).
    bool m_placedLost = false;
    bool m_holding = false;
    quint64 m_hold = 0;
};
