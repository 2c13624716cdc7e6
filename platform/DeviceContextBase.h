#pragma once
// The state half of a device context (CDC): its surface and backend, device
// facts, mapping, selected objects, modes and clip region, and the helpers
// that turn logical calls into records and device geometry. CDC adds the
// drawing calls on top.
// Selected objects are copied when selected; SelectObject returns the object
// that was selected before (the context's own default when none was).

#include "platform/CBitmap.h"
#include "platform/CBrush.h"
#include "platform/CFont.h"
#include "platform/CPen.h"
#include "platform/CRgn.h"
#include "platform/DcBackend.h"
#include "platform/DcState.h"
#include "platform/DeferredBackend.h"

#include <memory>
#include <optional>
#include <vector>

class DeviceFont;
class RecordingBackend;
class QPaintDevice;

class DeviceContextBase {
public:
    DeviceContextBase();
    virtual ~DeviceContextBase();
    DeviceContextBase(const DeviceContextBase&) = delete;
    DeviceContextBase& operator=(const DeviceContextBase&) = delete;

    // --- Surfaces --------------------------------------------------------
    // Paints on an image the caller keeps alive (32-bit formats for raster ops).
    BOOL AttachImage(QImage* image);
    // Paints on any paint device; a printer passes printing = TRUE.
    BOOL AttachPaintDevice(QPaintDevice* device, BOOL printing);
    // Records calls instead of painting; the surface facts answer GetDeviceCaps.
    RecordingBackend* AttachRecorder(const DeviceFacts& facts = DeviceFacts());
    // A memory context: draws into the bitmap selected into it. Its facts
    // (resolution, printing) come from the reference context when given.
    BOOL CreateCompatibleDC(DeviceContextBase* reference);
    // Drops the surface and resets the state.
    BOOL DeleteDC();
    // Non-null while the context has a surface.
    HGDIOBJ GetSafeHdc() const;
    // The recorder, when the context records (else null).
    RecordingBackend* GetRecorder() const { return m_recorder; }
    // Becomes a context in the state of `model` (its facts, mapping,
    // selected objects, modes, clip region and current position) whose
    // drawing is kept, as its device geometry, to be drawn later through
    // `model` (FollowDeferred). The model must outlive the context, and no
    // object selected into it may change meanwhile. Returns the backend,
    // owned by this context.
    DeferredBackend* AttachDeferred(const DeviceContextBase& model);
    // Draws on this context's surface what `run`, a context attached to
    // this one by AttachDeferred, has kept since, as if it had been drawn
    // here, and takes the current position it ended at. Only when that is
    // so: every call of the run was kept, the run ended in this context's
    // state (the current position apart), and it read its current position
    // before moving it only if that position is this context's. The modes a
    // text sets before it draws (text colour, background mode, character
    // spacing) may differ: those the run read before setting them must have
    // been this context's, and this context takes those it set. A setter's
    // return value does not count as read. Returns false, having drawn
    // nothing, otherwise.
    bool FollowDeferred(const DeviceContextBase& run);
    // AttachDeferred for a run drawn while `model` goes on drawing other
    // things on another thread, its texts placed as glyphs (DeferredBackend::
    // SetPlacesGlyphs): the run is followed later by FollowDeferredBeside.
    DeferredBackend* AttachDeferredBeside(const DeviceContextBase& model);
    // FollowDeferred of a run attached by AttachDeferredBeside, only if this
    // context is in the state it was in when the run was attached (its clip,
    // objects and modes; the text modes and the current position apart,
    // which FollowDeferred looks at as for any run), so that the run drew
    // what it would have drawn here after what this context drew meanwhile.
    bool FollowDeferredBeside(const DeviceContextBase& run);
    // Whether a context attached by AttachDeferred may still be followed as
    // far as it can tell itself: every call kept so far and the clip region
    // the one it was attached with (false for any other context).
    bool DeferredFollowable() const;
    // Whether the backend takes glyphs placed elsewhere (DcBackend::
    // TakesPlacedGlyphs), as a run attached beside gives them.
    bool TakesPlacedGlyphs() const;
    // Gives back the memory a context attached by AttachDeferred keeps for
    // its next run, forgetting what it kept.
    void ReleaseDeferred();
    // Finishes pending painting (before the surface is read or copied).
    void Flush();
    // Lets the backend keep one-pixel lines and draw many at once, on
    // several threads (the same pixels); off draws what it kept. Reading the
    // surface through another context (BitBlt) or Flush draws them too.
    void SetLineBatching(LineBatching batching);

    // --- Device facts ----------------------------------------------------
    int GetDeviceCaps(int index) const;
    BOOL IsPrinting() const;

    // --- Mapping ---------------------------------------------------------
    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(CPoint point) { return SetWindowOrg(point.x, point.y); }
    CPoint OffsetWindowOrg(int dx, int dy);
    CPoint GetWindowOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(CPoint point) { return SetViewportOrg(point.x, point.y); }
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetViewportOrg() const;
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(CSize size) { return SetWindowExt(size.cx, size.cy); }
    CSize GetWindowExt() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(CSize size) { return SetViewportExt(size.cx, size.cy); }
    CSize GetViewportExt() const;
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    void LPtoDP(CPoint* points, int count = 1) const;
    void LPtoDP(CRect* rect) const;
    void LPtoDP(CSize* size) const;
    void DPtoLP(CPoint* points, int count = 1) const;
    void DPtoLP(CRect* rect) const;
    void DPtoLP(CSize* size) const;

    // --- Objects ---------------------------------------------------------
    // Each returns the previously selected object, or null (nothing changed)
    // when the object is null or empty.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    // Selects a copy of the region as clip region; returns its kind.
    int SelectObject(CRgn* region);
    // NULL_PEN, BLACK_PEN, WHITE_PEN, the stock brushes and fonts.
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const { return m_pen; }
    CBrush* GetCurrentBrush() const { return m_brush; }
    CFont* GetCurrentFont() const { return m_font; }
    CBitmap* GetCurrentBitmap() const { return m_bitmap; }

    // --- Modes (each setter returns the previous value) -------------------
    int SetROP2(int mode);
    int GetROP2() const { return m_state.rop2; }
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const
    {
        NoteTextModesRead(DeferredBackend::kTextColor);
        return m_state.textColor;
    }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_state.bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const
    {
        NoteTextModesRead(DeferredBackend::kBkMode);
        return m_state.bkMode;
    }
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const { return m_state.textAlign; }
    int SetTextCharacterExtra(int extra);
    int GetTextCharacterExtra() const
    {
        NoteTextModesRead(DeferredBackend::kCharExtra);
        return m_state.charExtra;
    }
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const { return m_state.polyFillMode; }
    // Device units.
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(CPoint point) { return SetBrushOrg(point.x, point.y); }
    CPoint GetBrushOrg() const { return m_state.brushOrg; }

    // --- Clipping ---------------------------------------------------------
    // Regions are in device units; null removes the clip region.
    int SelectClipRgn(CRgn* region);
    int ExtSelectClipRgn(CRgn* region, int mode);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const CRect* rect);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(const CRect* rect);
    // Bounding box of the visible area in logical units (corners converted
    // as they are, so a Y-up mapping gives top > bottom); returns the kind.
    int GetClipBox(CRect* rect) const;
    // Whether the context has a clip region at all.
    BOOL HasClipRegion() const { return m_state.clip.has_value(); }

    const DcState& GetState() const { return m_state; }

protected:
    // Whether the backend records calls: a call's record is built only then.
    bool Recording() const { return m_backend && m_backend->Records(); }
    void Record(const char* name, const CPoint* points, int count, std::vector<LONG> values = {},
                std::vector<LONG> counts = {}, const QString& text = QString()) const;
    // Tells a deferred context's backend of text modes read
    // (DeferredBackend's bits).
    void NoteTextModesRead(unsigned modes) const;
    // The current position as a drawing call reads it, and as one moves it:
    // a deferred context tells whether its run read the position it started
    // with before it first moved it.
    CPoint Position() const
    {
        if (!m_positionMoved) {
            m_startPositionRead = true;
        }
        return m_position;
    }
    void MovePositionTo(CPoint point)
    {
        m_position = point;
        m_positionMoved = true;
    }
    // Hands a figure to the open path, or to the backend to draw.
    void Shape(const QPainterPath& fill, const QPainterPath& outline, bool filled);
    QPointF Device(CPoint point) const;
    QPointF Device(double x, double y) const;
    // Device rectangle of two logical corners, normalised, right and bottom exclusive.
    QRect DeviceRect(long long left, long long top, long long right, long long bottom) const;
    // The selected font resolved for the current mapping. The last few
    // resolved fonts are kept: texts turned by different angles share one.
    const DeviceFont& CurrentFont() const;
    // The font resolved for a logical font at the scales (magnitudes).
    const DeviceFont& FontFor(const LOGFONT& logical, double scaleX, double scaleY) const;
    // Fonts kept resolved.
    static constexpr std::size_t kKeptFonts = 16;
    QRect Surface() const;
    DeviceFacts Facts() const;

    std::unique_ptr<DcBackend> m_backend;
    DcState m_state;
    CPoint m_position;                    // current position, logical
    enum class PathState { None, Open, Closed };
    PathState m_pathState = PathState::None;
    QPainterPath m_path;                  // device units

private:
    int SetClip(std::optional<QRegion> clip);
    void ResetState();
    // The object of this context that stands where `object` stands in
    // `other`: its own default or stock object for the other's, else the
    // same object.
    CPen* Counterpart(CPen* object, const DeviceContextBase& other);
    CBrush* Counterpart(CBrush* object, const DeviceContextBase& other);
    CFont* Counterpart(CFont* object, const DeviceContextBase& other);

    RecordingBackend* m_recorder = nullptr;
    // Set by AttachDeferred: the context drawn through, and the backend.
    const DeviceContextBase* m_deferredModel = nullptr;
    DeferredBackend* m_deferred = nullptr;
    CPoint m_attachedPosition;
    unsigned m_attachedClipGeneration = 0;
    // The text modes the context was attached with.
    COLORREF m_attachedTextColor = 0;
    int m_attachedBkMode = OPAQUE;
    int m_attachedCharExtra = 0;
    // Set by AttachDeferredBeside: the model's state and objects then.
    std::optional<DcState> m_besideState;
    const CPen* m_besidePen = nullptr;
    const CBrush* m_besideBrush = nullptr;
    const CFont* m_besideFont = nullptr;
    // Whether the current position was moved, and whether it was read
    // before that, since the context was attached.
    bool m_positionMoved = false;
    mutable bool m_startPositionRead = false;
    DeviceFacts m_memoryFacts;            // facts of a memory context without a bitmap
    bool m_memory = false;

    // The context's own default objects, returned when they are replaced.
    CPen m_defaultPen;
    CBrush m_defaultBrush;
    CFont m_defaultFont;
    CBitmap m_defaultBitmap;
    CPen m_stockPens[3];
    CBrush m_stockBrushes[6];
    CFont m_stockFonts[2];
    CPen* m_pen = nullptr;
    CBrush* m_brush = nullptr;
    CFont* m_font = nullptr;
    CBitmap* m_bitmap = nullptr;

    mutable std::vector<std::unique_ptr<DeviceFont>> m_deviceFonts;   // oldest first
    mutable const DeviceFont* m_deviceFont = nullptr;                   // the last one used
};
