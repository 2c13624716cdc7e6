#pragma once
// What a device context draws on. CDC keeps the state, converts logical
// units and builds device geometry; a backend either paints that geometry
// (PainterBackend) or keeps the logical calls (RecordingBackend). Device
// geometry is in pixels of the surface, y down.

#include "platform/DcRecord.h"
#include "platform/DcState.h"
#include "platform/TextRun.h"

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QSize>

#include <cstddef>

struct PlacedGlyph;

// Facts about the surface reported by GetDeviceCaps.
struct DeviceFacts {
    QSize pixels{1, 1};
    int dpiX = 96;
    int dpiY = 96;
    bool printing = false;
    QPoint physicalOffset;         // printable area's offset on the sheet, pixels
    QSize physicalSize;            // whole sheet, pixels; empty means pixels
};

// How an image is put on the surface.
struct ImageTransfer {
    DWORD rop = SRCCOPY;           // SRCCOPY, SRCINVERT, SRCAND, SRCPAINT, NOTSRCCOPY
    int constantAlpha = -1;        // 0..255 blends (AlphaBlend); -1 copies
    bool sourceAlpha = false;      // the source carries premultiplied alpha
    bool mirrorX = false;          // draw the source mirrored left to right
    bool mirrorY = false;          // draw the source upside down
};

// Whether one-pixel solid lines are drawn at once or kept and drawn
// together, on several threads, when anything else is drawn, the surface is
// read, the painting is flushed or batching ends. The pixels are the same.
enum class LineBatching { off, threaded };

class DcBackend {
public:
    virtual ~DcBackend() = default;

    virtual DeviceFacts Facts() const = 0;
    // Whether the backend wants device geometry, and whether it keeps records.
    virtual bool Paints() const = 0;
    virtual bool Records() const { return false; }

    virtual void Record(const DcRecord& record) {}

    // Painting in device pixels; each honours the state's clip region.
    // Fills fillPath (when given) with the brush, then strokes outline (when
    // given) with the pen, both under the raster operation.
    virtual void DrawShape(const DcState& state, const QPainterPath* fillPath, const QPainterPath* outline) = 0;
    // Strokes polylines of device points with the pen: counts[i] points in
    // the i-th, each at least 2. By default their outline goes to DrawShape.
    virtual void DrawPolylines(const DcState& state, const QPoint* points, const int* counts, int polylineCount);
    // Text ignores the raster operation.
    virtual void DrawText(const DcState& state, const TextRun& run) = 0;
    // Draws the runs one after the other as DrawText would draw each. A
    // context hands over the characters of a text this way, laid out one by
    // one, when the backend takes them (TakesTextRuns).
    virtual void DrawTexts(const DcState& state, const TextRun* runs, std::size_t count);
    virtual bool TakesTextRuns() const { return false; }
    // Glyphs already placed from the masks of GlyphMaskCache, drawn in
    // order after everything drawn before, under the state's clip region,
    // as the texts they were placed for would have been drawn. Their masks
    // have been held since `heldSince` (a GlyphMaskCache::Hold) and stay
    // held by the caller until this returns. Only backends that take them
    // (TakesPlacedGlyphs) are given any.
    virtual bool TakesPlacedGlyphs() const { return false; }
    virtual void DrawPlacedGlyphs(const DcState&, const PlacedGlyph*, std::size_t, quint64) {}
    // Fills a device rectangle with a brush under a block raster operation
    // (PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS).
    virtual void FillRect(const DcState& state, const QRect& rect, const LOGBRUSH& brush, DWORD rop) = 0;
    // Draws source (its part sourceRect) stretched onto target.
    virtual void DrawImage(const DcState& state, const QRectF& target, const QImage& source,
                           const QRect& sourceRect, const ImageTransfer& transfer) = 0;

    // The pixels drawn so far, when the surface is an image (BitBlt sources).
    virtual const QImage* Image() const { return nullptr; }
    // Finishes pending painting so that the surface can be read or released.
    virtual void Flush() {}
    // Backends that cannot batch lines draw them at once.
    virtual void SetLineBatching(LineBatching) {}
};
