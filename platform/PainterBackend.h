#pragma once
// A device-context backend that paints with QPainter: on an image (the
// off-screen buffer, a view's screen image, a memory context's bitmap) or on
// any other paint device such as a printer. Raster operations other than a
// plain copy need an image surface in a 32-bit format; other devices copy.

#include "platform/DcBackend.h"
#include "platform/GlyphBatch.h"
#include "platform/PainterBackendLineBatch.h"

#include <QPainter>

#include <cassert>
#include <cstddef>
#include <memory>
#include <vector>

class QPaintDevice;

class PainterBackend : public DcBackend {
public:

    // Paints on an image the caller keeps alive.
    explicit PainterBackend(QImage* image);
    // Paints on an image shared with a bitmap object.
    explicit PainterBackend(std::shared_ptr<QImage> image);
    // Paints on another device; printing tells GetDeviceCaps and IsPrinting.
    PainterBackend(QPaintDevice* device, bool printing);
    ~PainterBackend() override;

    // Replaces the facts read from the device (printer offsets, sheet size).
    void SetFacts(const DeviceFacts& facts);
    // On an image, one-pixel solid lines under a plain copy without a clip
    // region are batched; turning batching off draws the lines kept.
    void SetLineBatching(LineBatching batching) override;

    DeviceFacts Facts() const override { return m_facts; }
    bool Paints() const override { return true; }
    void DrawShape(const DcState& state, const QPainterPath* fillPath, const QPainterPath* outline) override;
    // Strokes polylines of device points with the pen, as DrawShape strokes
    // the same outline: counts[i] points in the i-th, each at least 2.
    void DrawPolylines(const DcState& state, const QPoint* points, const int* counts, int polylineCount) override;
    void DrawText(const DcState& state, const TextRun& run) override;
    void DrawTexts(const DcState& state, const TextRun* runs, std::size_t count) override;
    bool TakesTextRuns() const override { return true; }
    // While lines are batched on threads on a 32-bit RGB image, as DrawTexts
    // batches the glyphs of the texts it draws from masks.
    bool TakesPlacedGlyphs() const override;
    void DrawPlacedGlyphs(const DcState& state, const PlacedGlyph* glyphs, std::size_t count,
                          quint64 heldSince) override;
    void FillRect(const DcState& state, const QRect& rect, const LOGBRUSH& brush, DWORD rop) override;
    void DrawImage(const DcState& state, const QRectF& target, const QImage& source,
                   const QRect& sourceRect, const ImageTransfer& transfer) override;
    const QImage* Image() const override;
    void Flush() override;

    // Pen and brush as QPainter draws them for the given state.
    static QPen MakePen(const DcState& state);
    static QBrush MakeBrush(const LOGBRUSH& brush, COLORREF overrideColor, bool useOverride);

private:
    QPainter& Begin();
    void ApplyClip(const DcState& state);
    // Whether lines under the state's clip may be kept in the line batch.
    static bool BatchableClip(const DcState& state);
    // Gives the line batch the state's clip, drawing what it keeps under another.
    void KeepClipOf(const DcState& state);
    // Sets the composition mode for a binary raster operation; false when
    // nothing is to be drawn (R2_NOP).
    bool ApplyRop2(const DcState& state);
    bool SupportsRasterOps() const;
    // Begins the painter and sets what text draws with: antialiased,
    // transparent, blending over.
    void PrepareTextPainter();
    // Draws a run through QPainter, after whatever is kept.
    void DrawTextThroughPainter(const DcState& state, const TextRun& run);
    // The pen for the state, made only when no pen kept was made from the
    // same pen, raster operation and scale; m_lastPen names its entry.
    const QPen& PenFor(const DcState& state);
    // A painter on the same pixels as the main one that keeps the pen of
    // entry m_lastPen selected, or null when the surface has none (not an
    // image, or scaled). The main painter must be active.
    QPainter* PenPainter(const DcState& state);
    // The painter of pen entry `slot`, begun on the surface with its pen
    // selected and its clip as last set; null as for PenPainter.
    QPainter* SlotPainter(size_t slot);
    // Ends the painters of the pens; their images alias the surface's bytes.
    void EndPenPainters();
    // Draws the glyphs, then the lines kept, if any, before anything else
    // touches the surface.
    void DrawBatch();
    // Blends the glyphs kept, if any (waiting for those started on threads).
    void DrawGlyphBatch();
    // In debug builds: every entry that touches the image has drawn the
    // lines and glyphs kept first, or the last colour through a pixel
    // would no longer be that of the last element drawn.
    void AssertNothingKept() const { assert(m_batch.Empty() && m_glyphBatch.Empty()); }

    std::shared_ptr<QImage> m_sharedImage;
    QImage* m_image = nullptr;
    QPaintDevice* m_device = nullptr;
    DeviceFacts m_facts;
    QPainter m_painter;
    bool m_clipKnown = false;
    unsigned m_clipGeneration = 0;
    // PenFor's pens and what each was made from; m_lastPen is the one
    // returned last, m_nextPenSlot the one a new pen replaces when full.
    // Each pen may have a painter of its own, on an image that shares the
    // surface's bytes, so that lines of alternating pens need no pen change:
    // a change rebuilds the raster engine's pen state, a third of the time
    // of a one-pixel line (100,000 lines of eight colours, 44 ms with one
    // painter, 32 ms with a painter per pen, the same pixels). Every painter
    // writes at once, so the order of drawing stays as called.
    struct CachedPen {
        CPen::Spec spec;
        int rop2 = 0;
        double scale = 0.0;
        QPen pen;
        // The alias image comes before its painter, which must end first.
        QImage alias;
        std::unique_ptr<QPainter> painter;
        const uchar* aliasBits = nullptr;   // the surface bytes alias shares
        bool solidOnePixel = false;         // pen: solid and cosmetic
        bool solidWide = false;             // pen: solid and wider than a pixel
        int reach = 0;                      // rows its stroke reaches past a point
        bool penSelected = false;
        bool clipKnown = false;
        unsigned clipGeneration = 0;
    };
    static constexpr size_t kPenCacheSize = 16;
    static_assert(kPenCacheSize <= PainterBackendLineBatch::kPenSlots, "a kept line names its pen by slot");
    std::vector<CachedPen> m_pens;
    size_t m_lastPen = 0;
    size_t m_nextPenSlot = 0;
    // Device points of one polyline with repeated points left out.
    std::vector<QPoint> m_polyline;
    LineBatching m_batching = LineBatching::off;
    // Set while the main painter is active on an image that lines may be
    // batched on (32-bit, device pixel ratio 1).
    bool m_batchSurface = false;
    PainterBackendLineBatch m_batch;
    // Glyphs of texts kept while lines are batched; they precede every line
    // kept, and DrawBatch blends them first. Those started are blended on
    // threads until DrawBatch, which comes before anything else touches the
    // surface.
    GlyphBatch m_glyphBatch;
};
