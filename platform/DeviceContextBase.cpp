/*
 * Keeps the state of a GDI-style device context on top of Qt and hands shapes and records to
 * whichever backend is attached. Attaching a surface goes through DeleteDC, which drops the old
 * backend and puts the state back to its defaults; the setters then change m_state, which travels
 * with the drawing to the backend. A deferred context instead starts from the state of a model
 * context and collects its drawing, and the model takes the result over in FollowDeferred if both
 * states still agree. The clip generation, the noted text modes and the values saved on attaching
 * exist for that comparison.
 */
#include "platform/DeviceContextBase.h"

#include "platform/DeferredBackend.h"

#include "platform/DcGeometry.h"
#include "platform/DeviceFont.h"
#include "platform/PainterBackend.h"
#include "platform/RecordingBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The stock arrays are filled in the order of the GDI stock numbers, because SelectStockObject
// turns a number into an index by subtraction and CounterpartAmong pairs the arrays of two
// contexts by position. ResetState comes last, as it reads the default font and points at the
// default objects.
DeviceContextBase::DeviceContextBase()
{
    m_defaultPen.CreateStockObject(BLACK_PEN);
    m_defaultBrush.CreateStockObject(WHITE_BRUSH);
    m_defaultFont.CreateStockObject(SYSTEM_FONT);
    // One pixel is enough: it gives a memory context a surface until a real bitmap is selected.
    m_defaultBitmap.CreateCompatibleBitmap(nullptr, 1, 1);
    for (int i = 0; i < 3; ++i) {
        m_stockPens[i].CreateStockObject(WHITE_PEN + i);
    }
    for (int i = 0; i < 6; ++i) {
        m_stockBrushes[i].CreateStockObject(WHITE_BRUSH + i);
    }
    m_stockFonts[0].CreateStockObject(SYSTEM_FONT);
    m_stockFonts[1].CreateStockObject(DEFAULT_GUI_FONT);
    ResetState();
}

DeviceContextBase::~DeviceContextBase() = default;

// Runs on construction and from DeleteDC, so a newly attached surface starts without the clip,
// mapping, selections or open path of the one before. The font cache goes too, which ends the life
// of references handed out by FontFor.
void DeviceContextBase::ResetState()
{
    m_state = DcState();
    m_state.font = m_defaultFont.GetSpec();
    m_position = CPoint();
    m_positionMoved = false;
    m_startPositionRead = false;
    m_pathState = PathState::None;
    m_path = QPainterPath();
    m_pen = &m_defaultPen;
    m_brush = &m_defaultBrush;
    m_font = &m_defaultFont;
    m_bitmap = &m_defaultBitmap;
    m_deviceFont = nullptr;
    m_deviceFonts.clear();
}

// --- Surfaces -----------------------------------------------------------------

BOOL DeviceContextBase::AttachImage(QImage* image)
{
    if (image == nullptr || image->isNull()) {
        return FALSE;
    }
    // Comes after the check, so a null image leaves the present surface and state as they were.
    DeleteDC();
    m_backend = std::make_unique<PainterBackend>(image);
    return TRUE;
}

BOOL DeviceContextBase::AttachPaintDevice(QPaintDevice* device, BOOL printing)
{
    if (device == nullptr) {
        return FALSE;
    }
    DeleteDC();
    m_backend = std::make_unique<PainterBackend>(device, printing != FALSE);
    return TRUE;
}

RecordingBackend* DeviceContextBase::AttachRecorder(const DeviceFacts& facts)
{
    DeleteDC();
    auto recorder = std::make_unique<RecordingBackend>(facts);
    // The typed pointer is taken before ownership moves to m_backend. It does not own the recorder
    // and is valid until the next DeleteDC.
    m_recorder = recorder.get();
    m_backend = std::move(recorder);
    return m_recorder;
}

// Makes this context a recorder for one run of the model's drawing. It copies the model's state
// and position, remembers the values FollowDeferred will compare, and points the selections at
// this context's own default and stock objects where the model uses its own. The model's address
// is kept as well, and no other context can follow the run.
DeferredBackend* DeviceContextBase::AttachDeferred(const DeviceContextBase& model)
{
    // A context attached again keeps its backend's storage and its fonts
    // (those of its last run were drawn before it is attached again).
    std::unique_ptr<DcBackend> kept;
    std::vector<std::unique_ptr<DeviceFont>> fonts;
    if (m_deferred != nullptr) {
        // The calls are dropped before the fonts are trimmed, because kept texts point to those
        // fonts.
        m_deferred->Clear();
        kept = std::move(m_backend);
        fonts = std::move(m_deviceFonts);
        if (fonts.size() > kKeptFonts) {
            // New fonts are appended, so the surplus is cut from the front: with two fonts over
            // the limit, the first two go.
            fonts.erase(fonts.begin(), fonts.end() - static_cast<std::ptrdiff_t>(kKeptFonts));
        }
    }
    // Destroys whatever backend and fonts are still members, which is why the reusable ones were
    // moved out above. It also clears m_deferred, set again below.
    DeleteDC();
    m_deviceFonts = std::move(fonts);
    if (!kept) {
        kept = std::make_unique<DeferredBackend>(model.Facts());
    }
    // The cast holds in both cases: the backend is either the one m_deferred already pointed to or
    // the one just made.
    m_deferred = static_cast<DeferredBackend*>(kept.get());
    m_deferred->SetFacts(model.Facts());
    // A reused backend may still have this switched on from AttachDeferredBeside.
    m_deferred->SetPlacesGlyphs(false);
    m_besideState.reset();
    m_besidePen = nullptr;
    m_besideBrush = nullptr;
    m_besideFont = nullptr;
    m_deferredModel = &model;
    m_backend = std::move(kept);
    m_state = model.m_state;
    m_position = model.m_position;
    // These copies stay fixed while the run changes m_state, so that FollowDeferred can tell what
    // the run started from.
    m_attachedPosition = model.m_position;
    m_attachedClipGeneration = model.m_state.clipGeneration;
    m_attachedTextColor = model.m_state.textColor;
    m_attachedBkMode = model.m_state.bkMode;
    m_attachedCharExtra = model.m_state.charExtra;
    m_pen = Counterpart(model.m_pen, model);
    m_brush = Counterpart(model.m_brush, model);
    m_font = Counterpart(model.m_font, model);
    return m_deferred;
}

// Attaches for a run after which the model may have changed by the time it follows. The model's
// state and selections are therefore saved here for FollowDeferredBeside to compare; the pointers
// are the model's own, not counterparts.
DeferredBackend* DeviceContextBase::AttachDeferredBeside(const DeviceContextBase& model)
{
    DeferredBackend* backend = AttachDeferred(model);
    backend->SetPlacesGlyphs(true);
    m_besideState = model.m_state;
    m_besidePen = model.m_pen;
    m_besideBrush = model.m_brush;
    m_besideFont = model.m_font;
    return backend;
}

// Accepts the run if the model is again in the state saved on attaching, then leaves the remaining
// checks and the drawing to FollowDeferred. A false result means nothing was drawn.
bool DeviceContextBase::FollowDeferredBeside(const DeviceContextBase& run)
{
    // Its texts' glyphs are placed: this context must take them as such.
    if (run.m_deferredModel != this || !run.m_besideState || !TakesPlacedGlyphs()) {
        return false;
    }
    // FollowDeferred compares the clip's generation with the one the run was
    // attached with; the rest of the state must be as it was then too.
    if (!SameExceptClipAndTextModes(*run.m_besideState, m_state) || m_pen != run.m_besidePen
        || m_brush != run.m_besideBrush || m_font != run.m_besideFont) {
        return false;
    }
    return FollowDeferred(run);
}

// The part of FollowDeferred's conditions that the run can answer for itself. A true result is no
// promise that the model will accept it, since the states are compared there.
bool DeviceContextBase::DeferredFollowable() const
{
    return m_deferred != nullptr && m_deferred->Replayable() && m_state.clipGeneration == m_attachedClipGeneration;
}

bool DeviceContextBase::TakesPlacedGlyphs() const
{
    return m_backend != nullptr && m_backend->TakesPlacedGlyphs();
}

// Replays the run on this context's backend and takes over the position and text modes it left.
// All the checks come before Replay, so on false neither the surface nor the state has been
// touched and the caller can draw the part in the ordinary way.
bool DeviceContextBase::FollowDeferred(const DeviceContextBase& run)
{
    if (run.m_deferredModel != this || run.m_deferred == nullptr || !run.m_deferred->Replayable() || !m_backend
        || m_pathState != PathState::None || run.m_pathState != PathState::None) {
        return false;
    }
    // The run began in the state this context had when it was attached; it
    // must end in the state this context has now, or what this context
    // draws next would not be drawn as after the run. The text modes apart:
    // this context takes them from the run.
    const bool sameClip = run.m_state.clipGeneration == run.m_attachedClipGeneration
                          && m_state.clipGeneration == run.m_attachedClipGeneration;
    // Counterpart returns a non-const pointer into the run, hence the cast; the run is not
    // changed. Comparing addresses alone would fail for default and stock objects, as both
    // contexts own a set.
    const auto sameObject = [this, &run](auto* mine, auto* theirs) {
        return const_cast<DeviceContextBase&>(run).Counterpart(mine, *this) == theirs;
    };
    if (!sameClip || !SameExceptClipAndTextModes(run.m_state, m_state) || !sameObject(m_pen, run.m_pen)
        || !sameObject(m_brush, run.m_brush) || !sameObject(m_font, run.m_font)) {
        return false;
    }
    // A different starting position matters only to a run flagged as having read it.
    if (run.m_startPositionRead && run.m_attachedPosition != m_position) {
        return false;
    }
    // A text mode the run read before setting it had the value the run was
    // attached with, which must be this context's.
    const unsigned readFirst = run.m_deferred->ModesReadFirst();
    // A mode set before its first reading is left out of the comparison. If a run sets the text
    // colour (1) and then draws, reading all three modes (7), 7 & ~1 leaves 6, and only the
    // background mode and character spacing must match.
    if (((readFirst & DeferredBackend::kTextColor) && run.m_attachedTextColor != m_state.textColor)
        || ((readFirst & DeferredBackend::kBkMode) && run.m_attachedBkMode != m_state.bkMode)
        || ((readFirst & DeferredBackend::kCharExtra) && run.m_attachedCharExtra != m_state.charExtra)) {
        return false;
    }
    // The run's texts are drawn with this context's fonts: those of the run
    // belong to the thread that laid it out.
    run.m_deferred->Replay(*m_backend, m_state, [this](const DeviceFont& font) {
        // The font is found or made in this context's cache, which owns it. The pointer lasts
        // until FontFor discards that font to make room.
        return &FontFor(font.Logical(), font.MapScaleX(), font.MapScaleY());
    });
    // A run that did not move the position leaves this context's own. The flag is passed on
    // because this context may itself be deferred and followed by another.
    if (run.m_positionMoved) {
        m_position = run.m_position;
        m_positionMoved = true;
    }
    // Modes the run did not set keep this context's values, which may differ from those the run
    // was attached with.
    const unsigned written = run.m_deferred->ModesWritten();
    if (written & DeferredBackend::kTextColor) {
        m_state.textColor = run.m_state.textColor;
    }
    if (written & DeferredBackend::kBkMode) {
        m_state.bkMode = run.m_state.bkMode;
    }
    if (written & DeferredBackend::kCharExtra) {
        m_state.charExtra = run.m_state.charExtra;
    }
    return true;
}

// Does nothing unless the context is deferred. A mode counts as read first only if it has not been
// written yet, so a reading must be noted before a later write.
void DeviceContextBase::NoteTextModesRead(unsigned modes) const
{
    if (m_deferred != nullptr) {
        m_deferred->NoteModesRead(modes);
    }
}

// Gives back storage while the backend stays attached, so the context can be attached again. The
// kept calls are lost: follow the run first.
void DeviceContextBase::ReleaseDeferred()
{
    if (m_deferred != nullptr) {
        m_deferred->Release();
    }
}

namespace {

// The object of `mine` that stands where `object` stands among `theirs`:
// the default or a stock object, else the object itself.
template <class T, std::size_t N>
T* CounterpartAmong(T* object, const T& theirDefault, const T (&theirStock)[N], T& myDefault, T (&myStock)[N])
{
    if (object == &theirDefault) {
        return &myDefault;
    }
    // Matched by address and answered by position, which works because the constructor fills the
    // arrays of both contexts in the same order.
    for (std::size_t i = 0; i < N; ++i) {
        if (object == &theirStock[i]) {
            return &myStock[i];
        }
    }
    return object;
}

}  // namespace

CPen* DeviceContextBase::Counterpart(CPen* object, const DeviceContextBase& other)
{
    return CounterpartAmong(object, other.m_defaultPen, other.m_stockPens, m_defaultPen, m_stockPens);
}

CBrush* DeviceContextBase::Counterpart(CBrush* object, const DeviceContextBase& other)
{
    return CounterpartAmong(object, other.m_defaultBrush, other.m_stockBrushes, m_defaultBrush, m_stockBrushes);
}

CFont* DeviceContextBase::Counterpart(CFont* object, const DeviceContextBase& other)
{
    return CounterpartAmong(object, other.m_defaultFont, other.m_stockFonts, m_defaultFont, m_stockFonts);
}

// Makes a memory context that draws on the one-pixel default bitmap until SelectObject gives it
// another. The reference's facts are kept in m_memoryFacts, without the printing flag, so that
// each bitmap selected later gets the same resolution with its own size.
BOOL DeviceContextBase::CreateCompatibleDC(DeviceContextBase* reference)
{
    DeleteDC();
    m_memoryFacts = reference != nullptr ? reference->Facts() : DeviceFacts();
    m_memoryFacts.printing = false;
    // Set after DeleteDC, which clears it; SelectObject refuses bitmaps without it.
    m_memory = true;
    auto backend = std::make_unique<PainterBackend>(m_defaultBitmap.GetImage());
    DeviceFacts facts = m_memoryFacts;
    facts.pixels = facts.physicalSize = QSize(1, 1);
    backend->SetFacts(facts);
    m_backend = std::move(backend);
    return TRUE;
}

// Detaches the surface and resets the state, also when no surface was attached; the result tells
// whether there was one. m_recorder and m_deferred point into the backend, so they are cleared
// along with it.
BOOL DeviceContextBase::DeleteDC()
{
    const bool had = m_backend != nullptr;
    m_backend.reset();
    m_recorder = nullptr;
    m_deferred = nullptr;
    m_deferredModel = nullptr;
    m_besideState.reset();
    m_memory = false;
    ResetState();
    return had ? TRUE : FALSE;
}

// The handle is this object's own address, or null without a surface. It identifies the context
// and is no system handle.
HGDIOBJ DeviceContextBase::GetSafeHdc() const
{
    return m_backend ? reinterpret_cast<HGDIOBJ>(const_cast<DeviceContextBase*>(this)) : nullptr;
}

void DeviceContextBase::Flush()
{
    if (m_backend) {
        m_backend->Flush();
    }
}

void DeviceContextBase::SetLineBatching(LineBatching batching)
{
    if (m_backend) {
        m_backend->SetLineBatching(batching);
    }
}

DeviceFacts DeviceContextBase::Facts() const
{
    return m_backend ? m_backend->Facts() : DeviceFacts();
}

QRect DeviceContextBase::Surface() const
{
    return QRect(QPoint(0, 0), Facts().pixels);
}

// --- Device facts ---------------------------------------------------------------

int DeviceContextBase::GetDeviceCaps(int index) const
{
    const DeviceFacts facts = Facts();
    // Without a sheet size, the drawable area counts as the whole sheet.
    const QSize sheet = facts.physicalSize.isEmpty() ? facts.pixels : facts.physicalSize;
    switch (index) {
    case TECHNOLOGY: return facts.printing ? DT_RASPRINTER : DT_RASDISPLAY;
    // Pixels to millimetres: 1920 pixels at 96 dpi give 1920 * 25.4 / 96 = 508.
    case HORZSIZE: return static_cast<int>(std::lround(facts.pixels.width() * 25.4 / facts.dpiX));
    case VERTSIZE: return static_cast<int>(std::lround(facts.pixels.height() * 25.4 / facts.dpiY));
    case HORZRES: return facts.pixels.width();
    case VERTRES: return facts.pixels.height();
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    // GDI's answer for devices with more than 8 bits per pixel.
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_STRETCHDIB | RC_DIBTODEV;
    case LOGPIXELSX: return facts.dpiX;
    case LOGPIXELSY: return facts.dpiY;
    case PHYSICALWIDTH: return sheet.width();
    case PHYSICALHEIGHT: return sheet.height();
    case PHYSICALOFFSETX: return facts.physicalOffset.x();
    case PHYSICALOFFSETY: return facts.physicalOffset.y();
    default: return 0;
    }
}

BOOL DeviceContextBase::IsPrinting() const
{
    return Facts().printing ? TRUE : FALSE;
}

// --- Mapping --------------------------------------------------------------------

int DeviceContextBase::SetMapMode(int mode) { return m_state.mapping.SetMapMode(mode); }
int DeviceContextBase::GetMapMode() const { return m_state.mapping.GetMapMode(); }
CPoint DeviceContextBase::SetWindowOrg(int x, int y) { return m_state.mapping.SetWindowOrg(x, y); }
CPoint DeviceContextBase::OffsetWindowOrg(int dx, int dy) { return m_state.mapping.OffsetWindowOrg(dx, dy); }
CPoint DeviceContextBase::GetWindowOrg() const { return m_state.mapping.GetWindowOrg(); }
CPoint DeviceContextBase::SetViewportOrg(int x, int y) { return m_state.mapping.SetViewportOrg(x, y); }
CPoint DeviceContextBase::OffsetViewportOrg(int dx, int dy) { return m_state.mapping.OffsetViewportOrg(dx, dy); }
CPoint DeviceContextBase::GetViewportOrg() const { return m_state.mapping.GetViewportOrg(); }
CSize DeviceContextBase::SetWindowExt(int cx, int cy) { return m_state.mapping.SetWindowExt(cx, cy); }
CSize DeviceContextBase::GetWindowExt() const { return m_state.mapping.GetWindowExt(); }
CSize DeviceContextBase::SetViewportExt(int cx, int cy) { return m_state.mapping.SetViewportExt(cx, cy); }
CSize DeviceContextBase::GetViewportExt() const { return m_state.mapping.GetViewportExt(); }

CSize DeviceContextBase::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    return m_state.mapping.ScaleWindowExt(xNum, xDenom, yNum, yDenom);
}

CSize DeviceContextBase::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    return m_state.mapping.ScaleViewportExt(xNum, xDenom, yNum, yDenom);
}

void DeviceContextBase::LPtoDP(CPoint* points, int count) const
{
    for (int i = 0; points != nullptr && i < count; ++i) {
        points[i] = m_state.mapping.LPtoDP(points[i]);
    }
}

void DeviceContextBase::LPtoDP(CRect* rect) const
{
    // The corners are mapped one by one and not put in order here, so an axis that runs the other
    // way can leave top below bottom.
    if (rect != nullptr) {
        *rect = CRect(m_state.mapping.LPtoDP(rect->TopLeft()), m_state.mapping.LPtoDP(rect->BottomRight()));
    }
}

void DeviceContextBase::LPtoDP(CSize* size) const
{
    if (size != nullptr) {
        *size = m_state.mapping.LPtoDP(*size);
    }
}

void DeviceContextBase::DPtoLP(CPoint* points, int count) const
{
    for (int i = 0; points != nullptr && i < count; ++i) {
        points[i] = m_state.mapping.DPtoLP(points[i]);
    }
}

void DeviceContextBase::DPtoLP(CRect* rect) const
{
    if (rect != nullptr) {
        *rect = CRect(m_state.mapping.DPtoLP(rect->TopLeft()), m_state.mapping.DPtoLP(rect->BottomRight()));
    }
}

void DeviceContextBase::DPtoLP(CSize* size) const
{
    if (size != nullptr) {
        *size = m_state.mapping.DPtoLP(*size);
    }
}

QPointF DeviceContextBase::Device(CPoint point) const
{
    const CPoint device = m_state.mapping.LPtoDP(point);
    return QPointF(device.x, device.y);
}

// Maps without rounding, unlike the CPoint overload, whose result is a whole pixel. With window
// origin 10, viewport origin 100 and scale 0.5, x = 15 gives 100 + 5 * 0.5 = 102.5.
QPointF DeviceContextBase::Device(double x, double y) const
{
    const DcMapping& map = m_state.mapping;
    return QPointF(map.GetViewportOrg().x + (x - map.GetWindowOrg().x) * map.ScaleX(),
                   map.GetViewportOrg().y + (y - map.GetWindowOrg().y) * map.ScaleY());
}

// Takes 64-bit edges so that callers can add a width without overflow. An edge at 3000000000 is
// mapped as 2147483647.
QRect DeviceContextBase::DeviceRect(long long left, long long top, long long right, long long bottom) const
{
    // Corners past the 32-bit range (x + width overflowing) stop at its ends.
    auto clamp = [](long long value) {
        return static_cast<LONG>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
    };
    const CPoint a = m_state.mapping.LPtoDP(CPoint(clamp(left), clamp(top)));
    const CPoint b = m_state.mapping.LPtoDP(CPoint(clamp(right), clamp(bottom)));
    return DcGeometry::NormalRect(a.x, a.y, b.x, b.y);
}

// --- Objects --------------------------------------------------------------------

CPen* DeviceContextBase::SelectObject(CPen* pen)
{
    // On refusal nothing changes and null is returned. On success the result is the former pen, at
    // least the default one, so null means failure. The pen is held by pointer and must outlive
    // its selection; the backend works from the copy in m_state.
    if (pen == nullptr || pen->GetSafeHandle() == nullptr) {
        return nullptr;
    }
    CPen* previous = m_pen;
    m_pen = pen;
    m_state.pen = pen->GetSpec();
    return previous;
}

CBrush* DeviceContextBase::SelectObject(CBrush* brush)
{
    if (brush == nullptr || brush->GetSafeHandle() == nullptr) {
        return nullptr;
    }
    CBrush* previous = m_brush;
    m_brush = brush;
    m_state.brush = brush->GetSpec();
    return previous;
}

CFont* DeviceContextBase::SelectObject(CFont* font)
{
    if (font == nullptr || font->GetSafeHandle() == nullptr) {
        return nullptr;
    }
    CFont* previous = m_font;
    m_font = font;
    m_state.font = font->GetSpec();
    return previous;
}

CBitmap* DeviceContextBase::SelectObject(CBitmap* bitmap)
{
    if (!m_memory || bitmap == nullptr || bitmap->GetSafeHandle() == nullptr) {
        return nullptr;
    }
    CBitmap* previous = m_bitmap;
    // The old backend goes before the new one is made, so that selecting the same bitmap again
    // does not leave two backends on one image.
    m_backend.reset();
    auto backend = std::make_unique<PainterBackend>(bitmap->GetImage());
    DeviceFacts facts = m_memoryFacts;
    facts.pixels = facts.physicalSize = bitmap->GetImage()->size();
    backend->SetFacts(facts);
    m_backend = std::move(backend);
    m_bitmap = bitmap;
    // The clip itself stays, but the new generation makes FollowDeferred reject runs attached
    // before the surface was swapped.
    ++m_state.clipGeneration;
    return previous;
}

int DeviceContextBase::SelectObject(CRgn* region)
{
    return SelectClipRgn(region);
}

CGdiObject* DeviceContextBase::SelectStockObject(int index)
{
    // Stock numbers of a kind are consecutive. BLACK_PEN is 7 and WHITE_PEN 6, so index 1 of
    // m_stockPens is chosen.
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH) {
        return SelectObject(&m_stockBrushes[index - WHITE_BRUSH]);
    }
    if (index >= WHITE_PEN && index <= NULL_PEN) {
        return SelectObject(&m_stockPens[index - WHITE_PEN]);
    }
    if (index == SYSTEM_FONT || index == DEFAULT_GUI_FONT) {
        return SelectObject(&m_stockFonts[index == SYSTEM_FONT ? 0 : 1]);
    }
    return nullptr;
}

// --- Modes ----------------------------------------------------------------------

int DeviceContextBase::SetROP2(int mode)
{
    // Modes outside this list are refused with 0 and the current one stays.
    switch (mode) {
    case R2_BLACK: case R2_NOTCOPYPEN: case R2_NOT: case R2_XORPEN: case R2_MASKPEN:
    case R2_NOTXORPEN: case R2_NOP: case R2_COPYPEN: case R2_MERGEPEN: case R2_WHITE:
        break;
    default:
        return 0;
    }
    const int previous = m_state.rop2;
    m_state.rop2 = mode;
    return previous;
}

COLORREF DeviceContextBase::SetTextColor(COLORREF color)
{
    const COLORREF previous = m_state.textColor;
    // Keeps the three colour bytes and drops the high byte: 0x02112233 becomes 0x00112233.
    m_state.textColor = color & 0x00FFFFFFu;
    if (m_deferred != nullptr) {
        m_deferred->NoteModesWritten(DeferredBackend::kTextColor);
    }
    return previous;
}

COLORREF DeviceContextBase::SetBkColor(COLORREF color)
{
    const COLORREF previous = m_state.bkColor;
    // Not noted as a written mode, so FollowDeferred does not carry it over to the context that
    // follows.
    m_state.bkColor = color & 0x00FFFFFFu;
    return previous;
}

int DeviceContextBase::SetBkMode(int mode)
{
    // Checked first, so a refused mode is neither stored nor noted as written.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    const int previous = m_state.bkMode;
    m_state.bkMode = mode;
    if (m_deferred != nullptr) {
        m_deferred->NoteModesWritten(DeferredBackend::kBkMode);
    }
    return previous;
}

UINT DeviceContextBase::SetTextAlign(UINT flags)
{
    const UINT previous = m_state.textAlign;
    m_state.textAlign = flags;
    return previous;
}

int DeviceContextBase::SetTextCharacterExtra(int extra)
{
    const int previous = m_state.charExtra;
    m_state.charExtra = extra;
    if (m_deferred != nullptr) {
        m_deferred->NoteModesWritten(DeferredBackend::kCharExtra);
    }
    return previous;
}

int DeviceContextBase::SetPolyFillMode(int mode)
{
    if (mode != ALTERNATE && mode != WINDING) {
        return 0;
    }
    const int previous = m_state.polyFillMode;
    m_state.polyFillMode = mode;
    return previous;
}

CPoint DeviceContextBase::SetBrushOrg(int x, int y)
{
    const CPoint previous = m_state.brushOrg;
    m_state.brushOrg = CPoint(x, y);
    return previous;
}

// --- Records and device geometry ------------------------------------------------

void DeviceContextBase::Record(const char* name, const CPoint* points, int count, std::vector<LONG> values,
                 std::vector<LONG> counts, const QString& text) const
{
    // Leaves before anything is built, so a backend that keeps no records costs little here. The
    // record holds the drawing state of this moment, since later calls may change it.
    if (!m_backend || !m_backend->Records()) {
        return;
    }
    DcRecord record;
    record.name = QString::fromLatin1(name);
    if (points != nullptr && count > 0) {
        record.points.assign(points, points + count);
    }
    record.values = std::move(values);
    record.counts = std::move(counts);
    record.text = text;
    record.pen = m_state.pen;
    record.brush = m_state.brush;
    record.font = m_state.font;
    record.rop2 = m_state.rop2;
    record.textColor = m_state.textColor;
    record.textAlign = m_state.textAlign;
    record.bkMode = m_state.bkMode;
    m_backend->Record(record);
}

void DeviceContextBase::Shape(const QPainterPath& fill, const QPainterPath& outline, bool filled)
{
    // While a path is open the shape is collected and not drawn. Its outline alone is added; the
    // fill is dropped.
    if (m_pathState == PathState::Open) {
        m_path.addPath(outline);
        return;
    }
    if (!m_backend || !m_backend->Paints()) {
        return;
    }
    // A copy, because the fill rule in force has to be set on it and the caller's path is const.
    QPainterPath fillPath = fill;
    fillPath.setFillRule(m_state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    m_backend->DrawShape(m_state, filled ? &fillPath : nullptr, &outline);
}

// --- Clipping -------------------------------------------------------------------

int DeviceContextBase::SetClip(std::optional<QRegion> clip)
{
    m_state.clip = std::move(clip);
    // Counts changes, not differences: setting an equal region or restoring the former one also
    // moves it on. A deferred run that touches the clip can therefore no longer be followed.
    ++m_state.clipGeneration;
    return m_state.clip ? CRgn::RegionKind(*m_state.clip) : SIMPLEREGION;
}

int DeviceContextBase::SelectClipRgn(CRgn* region)
{
    if (!m_backend) {
        return ERROR;
    }
    if (region == nullptr) {
        return SetClip(std::nullopt);
    }
    if (region->GetSafeHandle() == nullptr) {
        return ERROR;
    }
    return SetClip(region->GetRegion());
}

int DeviceContextBase::ExtSelectClipRgn(CRgn* region, int mode)
{
    if (!m_backend) {
        return ERROR;
    }
    if (region == nullptr) {
        // Removing the clip is the one meaning a null region has, and RGN_COPY the one mode that
        // allows it.
        return mode == RGN_COPY ? SetClip(std::nullopt) : ERROR;
    }
    if (region->GetSafeHandle() == nullptr) {
        return ERROR;
    }
    // Without a clip region the whole surface is visible.
    const QRegion current = m_state.clip ? *m_state.clip : QRegion(Surface());
    const QRegion& other = region->GetRegion();
    switch (mode) {
    case RGN_AND: return SetClip(current.intersected(other));
    case RGN_OR: return SetClip(current.united(other));
    case RGN_XOR: return SetClip(current.xored(other));
    case RGN_DIFF: return SetClip(current.subtracted(other));
    case RGN_COPY: return SetClip(other);
    default: return ERROR;
    }
}

int DeviceContextBase::IntersectClipRect(int left, int top, int right, int bottom)
{
    if (!m_backend) {
        return ERROR;
    }
    const QRegion current = m_state.clip ? *m_state.clip : QRegion(Surface());
    // The rectangle comes in logical units while the clip is kept in device pixels, hence the
    // mapping.
    return SetClip(current.intersected(DeviceRect(left, top, right, bottom)));
}

int DeviceContextBase::IntersectClipRect(const CRect* rect)
{
    return rect != nullptr ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int DeviceContextBase::ExcludeClipRect(int left, int top, int right, int bottom)
{
    if (!m_backend) {
        return ERROR;
    }
    const QRegion current = m_state.clip ? *m_state.clip : QRegion(Surface());
    return SetClip(current.subtracted(DeviceRect(left, top, right, bottom)));
}

int DeviceContextBase::ExcludeClipRect(const CRect* rect)
{
    return rect != nullptr ? ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int DeviceContextBase::GetClipBox(CRect* rect) const
{
    if (rect == nullptr || !m_backend) {
        return ERROR;
    }
    // A clip region may reach past the surface, so it is cut to what can be seen.
    const QRegion visible = m_state.clip ? m_state.clip->intersected(Surface()) : QRegion(Surface());
    // QRect's right and bottom are the last pixels inside, CRect's lie one past them. A box of 100
    // pixels from 0 has right() 99 and becomes 0 to 100.
    const QRect box = visible.boundingRect();
    if (box.isEmpty()) {
        rect->SetRectEmpty();
        return NULLREGION;
    }
    *rect = CRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    // The box is in device pixels up to here, while callers expect logical units.
    DPtoLP(rect);
    return CRgn::RegionKind(visible);
}

// --- Fonts ----------------------------------------------------------------------

const DeviceFont& DeviceContextBase::CurrentFont() const
{
    // The sign of a scale tells only the direction of its axis, so a flipped mapping shares the
    // font of the unflipped one.
    return FontFor(m_state.font, std::fabs(m_state.mapping.ScaleX()), std::fabs(m_state.mapping.ScaleY()));
}

const DeviceFont& DeviceContextBase::FontFor(const LOGFONT& logical, double scaleX, double scaleY) const
{
    // Resolving a font measures it in the font engine; a whole-sheet paint
    // of texts at many angles made one per text.
    if (m_deviceFont != nullptr && m_deviceFont->Serves(logical, scaleX, scaleY)) {
        return *m_deviceFont;
    }
    const auto kept = std::find_if(m_deviceFonts.begin(), m_deviceFonts.end(), [&](const auto& font) {
        return font->Serves(logical, scaleX, scaleY);
    });
    if (kept != m_deviceFonts.end()) {
        m_deviceFont = kept->get();
    } else {
        // A deferred context keeps every font of its run: the runs it laid
        // out point to them until they are drawn (AttachDeferred drops the
        // oldest of those beyond the limit).
        if (m_deviceFonts.size() >= kKeptFonts && m_deferred == nullptr) {
            // Drops the font added first, even if it was used recently. m_deviceFont may point to
            // it, but is set again below before anyone reads it.
            m_deviceFonts.erase(m_deviceFonts.begin());
        }
        // Each font is allocated on its own, so references and the pointers in kept texts stay
        // valid when the vector grows.
        m_deviceFonts.push_back(std::make_unique<DeviceFont>(logical, scaleX, scaleY));
        m_deviceFont = m_deviceFonts.back().get();
    }
    return *m_deviceFont;
}

