#include "platform/PainterBackend.h"

#include "platform/DeviceFont.h"
#include "platform/GlyphPainter.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// Solid pens up to this width in pixels are stroked by the line bands;
// wider ones (a pen zoomed far in) reach so many rows that every band
// would stroke them.
constexpr double kWidestBatchedPen = 256.0;

QColor ToColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

DeviceFacts FactsOf(const QPaintDevice* device, bool printing)
{
    DeviceFacts facts;
    facts.pixels = QSize(device->width(), device->height());
    facts.dpiX = device->logicalDpiX() > 0 ? device->logicalDpiX() : 96;
    facts.dpiY = device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    facts.printing = printing;
    facts.physicalSize = facts.pixels;
    return facts;
}

// Dash lengths of the one-pixel dashed styles, in pixels.
QList<qreal> CosmeticPattern(DWORD dashStyle)
{
    switch (dashStyle) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

Qt::BrushStyle HatchStyle(LONG hatch)
{
    switch (hatch) {
    case HS_HORIZONTAL: return Qt::HorPattern;
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

}  // namespace

PainterBackend::PainterBackend(QImage* image)
    : m_image(image), m_device(image), m_facts(FactsOf(image, false))
{
}

PainterBackend::PainterBackend(std::shared_ptr<QImage> image)
    : m_sharedImage(std::move(image)), m_image(m_sharedImage.get()), m_device(m_image),
      m_facts(FactsOf(m_image, false))
{
}

PainterBackend::PainterBackend(QPaintDevice* device, bool printing)
    : m_device(device), m_facts(FactsOf(device, printing))
{
}

PainterBackend::~PainterBackend()
{
    Flush();
}

void PainterBackend::SetFacts(const DeviceFacts& facts)
{
    m_facts = facts;
}

void PainterBackend::SetLineBatching(LineBatching batching)
{
    if (batching == LineBatching::off) {
        DrawBatch();
    }
    m_batching = batching;
}

const QImage* PainterBackend::Image() const
{
    // A reader of the pixels sees the lines kept as drawn.
    const_cast<PainterBackend*>(this)->DrawBatch();
    return m_image;
}

void PainterBackend::DrawGlyphBatch()
{
    if (m_glyphBatch.Empty()) {
        return;
    }
    if (m_image != nullptr && m_painter.isActive()) {
        m_glyphBatch.Draw(GlyphPainter::Surface{const_cast<uchar*>(m_image->constBits()), m_image->bytesPerLine(),
                                                m_image->width(), m_image->height()});
    } else {
        m_glyphBatch.Clear();
    }
}

void PainterBackend::DrawBatch()
{
    DrawGlyphBatch();
    if (m_batch.Empty()) {
        return;
    }
    if (m_image == nullptr || !m_painter.isActive()) {
        m_batch.Clear();
        return;
    }
    if (!m_batch.Streaming() && m_batch.FitsOneBand()) {
        // A batch too small for threads (one ended by each text of a
        // drawing, say) goes through the pens' own painters: painters begun
        // afresh for every such batch took longer than its lines (100,000
        // texts painted in 0.96 s instead of 0.58 s).
        // (Lines are kept only on a surface that has pen painters; one that
        // cannot begin on it could not have drawn them either.)
        // Batched lines have the batch's clip, whatever the clip is now.
        const std::optional<QRect> clip = m_batch.Clip();
        auto batchPainter = [this, &clip](size_t slot) {
            QPainter* painter = SlotPainter(slot);
            if (painter != nullptr) {
                m_pens[slot].clipKnown = false;
                if (clip) {
                    painter->setClipRect(*clip);
                } else if (painter->hasClipping()) {
                    painter->setClipping(false);
                }
            }
            return painter;
        };
        m_batch.ForEach(
            [&batchPainter](const QPoint* points, int count, size_t slot) {
                if (QPainter* painter = batchPainter(slot)) {
                    painter->drawPolyline(points, count);
                }
            },
            [this, &batchPainter](const QPainterPath& outline, size_t slot) {
                if (QPainter* painter = batchPainter(slot)) {
                    painter->strokePath(outline, m_pens[slot].pen);
                }
            });
        m_batch.Clear();
        return;
    }
    // The pen painters of this thread draw nothing meanwhile; their lines
    // came before the batch and are already on the image.
    m_batch.Draw(*m_image);
}

void PainterBackend::Flush()
{
    DrawBatch();
    AssertNothingKept();
    EndPenPainters();
    if (m_painter.isActive()) {
        m_painter.end();
    }
    m_clipKnown = false;
    m_batchSurface = false;
}

QPainter& PainterBackend::Begin()
{
    if (!m_painter.isActive()) {
        m_painter.begin(m_device);
        m_clipKnown = false;
        m_batchSurface = m_painter.isActive() && SupportsRasterOps() && m_image->devicePixelRatio() == 1.0;
    }
    return m_painter;
}

bool PainterBackend::SupportsRasterOps() const
{
    return m_image != nullptr
        && (m_image->format() == QImage::Format_RGB32 || m_image->format() == QImage::Format_ARGB32_Premultiplied);
}

void PainterBackend::ApplyClip(const DcState& state)
{
    if (m_clipKnown && m_clipGeneration == state.clipGeneration) {
        return;
    }
    if (state.clip) {
        m_painter.setClipRegion(*state.clip);
    } else {
        m_painter.setClipping(false);
    }
    m_clipKnown = true;
    m_clipGeneration = state.clipGeneration;
}

bool PainterBackend::ApplyRop2(const DcState& state)
{
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (state.rop2) {
    case R2_NOP: return false;
    case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; break;
    case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
    case R2_NOTCOPYPEN: mode = QPainter::RasterOp_NotSource; break;
    case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
    case R2_MASKPEN: mode = QPainter::RasterOp_SourceAndDestination; break;
    case R2_MERGEPEN: mode = QPainter::RasterOp_SourceOrDestination; break;
    default: break;
    }
    if (!SupportsRasterOps()) {
        mode = QPainter::CompositionMode_SourceOver;
    }
    m_painter.setCompositionMode(mode);
    return true;
}

QPen PainterBackend::MakePen(const DcState& state)
{
    const CPen::Spec& spec = state.pen;
    const DWORD dash = spec.DashStyle();
    if (dash == PS_NULL) {
        return QPen(Qt::NoPen);
    }
    COLORREF color = spec.color;
    if (state.rop2 == R2_BLACK) {
        color = RGB(0, 0, 0);
    } else if (state.rop2 == R2_WHITE) {
        color = RGB(255, 255, 255);
    }
    const double scale = std::fabs(state.mapping.ScaleX());
    bool cosmetic = spec.extended ? !spec.IsGeometric() : spec.width == 0;
    const double width = cosmetic ? 1.0 : spec.width * scale;
    cosmetic = cosmetic || width <= 1.0;

    QPen pen(ToColor(color));
    pen.setJoinStyle(Qt::RoundJoin);
    if (cosmetic) {
        // A one-pixel line leaves out its last pixel, so that joined lines
        // and not-XOR rubber bands touch each pixel once.
        pen.setWidth(0);
        pen.setCapStyle(Qt::FlatCap);
    } else {
        pen.setWidthF(width);
        const DWORD cap = spec.extended ? spec.style & PS_ENDCAP_MASK : PS_ENDCAP_ROUND;
        pen.setCapStyle(cap == PS_ENDCAP_FLAT ? Qt::FlatCap : cap == PS_ENDCAP_SQUARE ? Qt::SquareCap : Qt::RoundCap);
        const DWORD join = spec.extended ? spec.style & PS_JOIN_MASK : PS_JOIN_ROUND;
        pen.setJoinStyle(join == PS_JOIN_BEVEL ? Qt::BevelJoin : join == PS_JOIN_MITER ? Qt::MiterJoin : Qt::RoundJoin);
    }

    QList<qreal> pattern;   // device pixels
    if (dash == PS_USERSTYLE && spec.extended) {
        for (DWORD entry : spec.dashes) {
            pattern.append(spec.IsGeometric() ? entry * scale : static_cast<double>(entry));
        }
        if (pattern.size() % 2 != 0) {
            pattern.append(pattern);
        }
    } else if (dash >= PS_DASH && dash <= PS_DASHDOTDOT && (cosmetic || spec.extended)) {
        // The simple form draws dashes only one pixel wide; wider it is solid.
        pattern = CosmeticPattern(dash);
        if (!cosmetic) {
            for (qreal& length : pattern) {
                length *= width / 3.0;
            }
        }
    }
    double period = 0;
    for (qreal length : pattern) {
        period += length;
    }
    // A pattern finer than two pixels looks solid and would cut long lines
    // into millions of dashes.
    if (!pattern.isEmpty() && period >= 2.0) {
        const double unit = cosmetic ? 1.0 : width;
        for (qreal& length : pattern) {
            length /= unit;
        }
        pen.setDashPattern(pattern);
    }
    return pen;
}

QBrush PainterBackend::MakeBrush(const LOGBRUSH& brush, COLORREF overrideColor, bool useOverride)
{
    const QColor color = ToColor(useOverride ? overrideColor : brush.lbColor);
    switch (brush.lbStyle) {
    case BS_SOLID: return QBrush(color);
    case BS_HATCHED: return QBrush(color, HatchStyle(brush.lbHatch));
    default: return QBrush(Qt::NoBrush);
    }
}

void PainterBackend::DrawShape(const DcState& state, const QPainterPath* fillPath, const QPainterPath* outline)
{
    DrawBatch();
    AssertNothingKept();
    QPainter& painter = Begin();
    ApplyClip(state);
    if (!ApplyRop2(state)) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(state.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setBackground(QBrush(ToColor(state.bkColor)));
    painter.setBrushOrigin(QPointF(state.brushOrg.x, state.brushOrg.y));
    if (fillPath != nullptr && state.brush.lbStyle != BS_NULL) {
        const bool forced = state.rop2 == R2_BLACK || state.rop2 == R2_WHITE;
        const COLORREF forcedColor = state.rop2 == R2_BLACK ? RGB(0, 0, 0) : RGB(255, 255, 255);
        painter.fillPath(*fillPath, MakeBrush(state.brush, forcedColor, forced));
    }
    if (outline != nullptr) {
        const QPen pen = MakePen(state);
        if (pen.style() != Qt::NoPen) {
            painter.strokePath(*outline, pen);
        }
    }
}

const QPen& PainterBackend::PenFor(const DcState& state)
{
    const double scale = state.mapping.ScaleX();
    auto matches = [&](const CachedPen& entry) {
        return entry.rop2 == state.rop2 && entry.scale == scale && SamePenSpec(entry.spec, state.pen);
    };
    if (m_lastPen < m_pens.size() && matches(m_pens[m_lastPen])) {
        return m_pens[m_lastPen].pen;
    }
    for (size_t i = 0; i < m_pens.size(); ++i) {
        if (matches(m_pens[i])) {
            m_lastPen = i;
            return m_pens[i].pen;
        }
    }
    // Elements of a drawing change colour at almost every element; a few
    // pens kept side by side cover the colours of a whole drawing.
    if (m_pens.size() < kPenCacheSize) {
        m_pens.reserve(kPenCacheSize);   // a pen returned stays where it is
        m_pens.emplace_back();
        m_lastPen = m_pens.size() - 1;
    } else {
        // A kept line names its pen by slot: it is drawn before its slot
        // takes another pen.
        DrawBatch();
        m_lastPen = m_nextPenSlot;
        m_nextPenSlot = (m_nextPenSlot + 1) % kPenCacheSize;
    }
    CachedPen& entry = m_pens[m_lastPen];
    entry.pen = MakePen(state);
    entry.solidOnePixel = entry.pen.style() == Qt::SolidLine && entry.pen.isCosmetic();
    // Only round ends and joins (a drawing's own pens): Qt fills the
    // outline of flat or square ends and of bevel or miter joins with a
    // rasterizer whose rows step differently under a band's clip, a few
    // pixels off where the outline crosses into the next band.
    entry.solidWide = entry.pen.style() == Qt::SolidLine && !entry.pen.isCosmetic()
                      && entry.pen.capStyle() == Qt::RoundCap && entry.pen.joinStyle() == Qt::RoundJoin
                      && entry.pen.brush().style() == Qt::SolidPattern && std::isfinite(entry.pen.widthF())
                      && entry.pen.widthF() < kWidestBatchedPen;
    // A round end or join reaches half the width past a point.
    entry.reach = entry.solidWide ? static_cast<int>(std::ceil(entry.pen.widthF())) + 2 : 0;
    entry.penSelected = false;
    entry.spec = state.pen;
    entry.rop2 = state.rop2;
    entry.scale = scale;
    return entry.pen;
}

void PainterBackend::EndPenPainters()
{
    for (CachedPen& entry : m_pens) {
        if (entry.painter && entry.painter->isActive()) {
            entry.painter->end();
        }
        entry.alias = QImage();
        entry.aliasBits = nullptr;
    }
}

QPainter* PainterBackend::PenPainter(const DcState& state)
{
    QPainter* painter = SlotPainter(m_lastPen);
    if (painter == nullptr) {
        return nullptr;
    }
    CachedPen& entry = m_pens[m_lastPen];
    if (!entry.clipKnown || entry.clipGeneration != state.clipGeneration) {
        if (state.clip) {
            painter->setClipRegion(*state.clip);
        } else {
            painter->setClipping(false);
        }
        entry.clipKnown = true;
        entry.clipGeneration = state.clipGeneration;
    }
    return painter;
}

QPainter* PainterBackend::SlotPainter(size_t slot)
{
    if (!SupportsRasterOps() || m_image->devicePixelRatio() != 1.0 || slot >= m_pens.size()) {
        return nullptr;
    }
    // The bytes the active main painter draws into (it detached the image
    // when it began).
    const uchar* bits = m_image->constBits();
    CachedPen& entry = m_pens[slot];
    const bool sameSurface = entry.aliasBits == bits && entry.alias.size() == m_image->size()
                             && entry.alias.bytesPerLine() == m_image->bytesPerLine()
                             && entry.alias.format() == m_image->format();
    if (!entry.painter || !entry.painter->isActive() || !sameSurface) {
        if (entry.painter && entry.painter->isActive()) {
            entry.painter->end();
        }
        entry.alias = QImage(const_cast<uchar*>(bits), m_image->width(), m_image->height(),
                             m_image->bytesPerLine(), m_image->format());
        entry.aliasBits = bits;
        if (!entry.painter) {
            entry.painter = std::make_unique<QPainter>();
        }
        if (!entry.painter->begin(&entry.alias)) {
            entry.alias = QImage();
            entry.aliasBits = nullptr;
            return nullptr;
        }
        entry.painter->setRenderHint(QPainter::Antialiasing, false);
        entry.penSelected = false;
        entry.clipKnown = false;
    }
    if (!entry.penSelected) {
        entry.painter->setPen(entry.pen);
        entry.penSelected = true;
    }
    return entry.painter.get();
}

bool PainterBackend::BatchableClip(const DcState& state)
{
    // No clip, or one rectangle (a strip a pan uncovers): the bands clip to
    // it as exactly as the painter would.
    return !state.clip || state.clip->rectCount() == 1;
}

void PainterBackend::KeepClipOf(const DcState& state)
{
    std::optional<QRect> clip;
    if (state.clip) {
        clip = state.clip->boundingRect();
    }
    const QRect image(QPoint(0, 0), m_image->size());
    if (!m_batch.Empty() && (m_batch.Clip() != clip || m_batch.Area() != (clip ? image & *clip : image))) {
        DrawBatch();
    }
    m_batch.SetClip(clip, image);
}

void PainterBackend::DrawPolylines(const DcState& state, const QPoint* points, const int* counts, int polylineCount)
{
    const QPen& pen = PenFor(state);
    // Wide and dashed pens stroke the whole outline as one path, so that
    // joins and the dash pattern run on across the vertices as before. A
    // solid wide pen's outline is kept like the one-pixel lines and stroked
    // by the bands (at 800 % most lines of a drawing are wide).
    const CachedPen& cached = m_pens[m_lastPen];
    const bool batchable = state.rop2 == R2_COPYPEN && m_batching == LineBatching::threaded && BatchableClip(state);
    if (cached.solidWide && batchable) {
        if (!m_batchSurface) {
            Begin();
        }
        if (m_batchSurface) {
            DrawGlyphBatch();
            KeepClipOf(state);
            if (m_batch.AddOutline(points, counts, polylineCount, m_lastPen, &pen, cached.reach)) {
                if (m_batch.Full()) {
                    DrawBatch();
                } else if (!m_batch.Streaming() && !m_batch.FitsOneBand()) {
                    m_batch.Stream(*m_image);
                }
                return;
            }
        }
    }
    if (!cached.solidOnePixel) {
        // The outline stroked as a shape.
        DcBackend::DrawPolylines(state, points, counts, polylineCount);
        return;
    }
    const bool copy = state.rop2 == R2_COPYPEN;
    const bool batch = batchable;
    // The main painter is active while m_batchSurface is set, so a batched
    // line needs no call into Qt.
    if (batch && !m_batchSurface) {
        Begin();
    }
    if (batch && m_batchSurface) {
        // Glyphs kept come before these lines, and a streaming line batch
        // draws as it goes: the glyphs are blended first.
        DrawGlyphBatch();
        KeepClipOf(state);
        // Repeated points are left out as below, straight into the batch.
        for (int i = 0; i < polylineCount; ++i) {
            m_batch.AddWithoutRepeats(points, counts[i], m_lastPen, &pen);
            if (m_batch.Full()) {
                DrawBatch();
            }
            points += counts[i];
        }
        // Once the batch is large enough for threads, they draw it while
        // the drawing goes on.
        if (!m_batch.Streaming() && !m_batch.FitsOneBand()) {
            m_batch.Stream(*m_image);
        }
        return;
    }
    QPainter* painter = &Begin();
    DrawBatch();
    AssertNothingKept();
    QPainter* penPainter = copy ? PenPainter(state) : nullptr;
    if (penPainter != nullptr) {
        painter = penPainter;
    } else {
        ApplyClip(state);
        if (!ApplyRop2(state)) {
            return;
        }
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(pen);
    }
    // A one-pixel solid line through a point already reached adds no pixel,
    // so repeated points are left out: at a whole-sheet zoom most points of
    // a small circle round to the pixel before. Under a raster operation
    // other than a plain copy every point is kept, since a pixel drawn twice
    // might count twice.
    for (int i = 0; i < polylineCount; ++i) {
        const int count = counts[i];
        if (copy) {
            m_polyline.clear();
            for (int k = 0; k < count; ++k) {
                if (m_polyline.empty() || m_polyline.back() != points[k]) {
                    m_polyline.push_back(points[k]);
                }
            }
            if (m_polyline.size() == 1) {
                m_polyline.push_back(m_polyline.front());
            }
            painter->drawPolyline(m_polyline.data(), static_cast<int>(m_polyline.size()));
        } else {
            painter->drawPolyline(points, count);
        }
        points += count;
    }
}

void PainterBackend::DrawText(const DcState& state, const TextRun& run)
{
    DrawTexts(state, &run, 1);
}

void PainterBackend::DrawTexts(const DcState& state, const TextRun* runs, std::size_t count)
{
    // Glyphs kept must come before every line kept: lines kept end here.
    if (!m_batch.Empty()) {
        DrawBatch();
    }
    assert(m_batch.Empty());
    // Glyphs need the font database, which exists only with a GUI application.
    const bool anyFont = std::any_of(runs, runs + count, [](const TextRun& run) { return run.font != nullptr; });
    if (!anyFont || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    PrepareTextPainter();
    if (m_image == nullptr || m_image->format() != QImage::Format_RGB32 || m_image->devicePixelRatio() != 1.0) {
        for (std::size_t i = 0; i < count; ++i) {
            DrawTextThroughPainter(state, runs[i]);
        }
        return;
    }
    // The bytes the active painter draws into (it detached the image when
    // it began), so that both kinds of drawing land in one place.
    const GlyphPainter::Surface surface{const_cast<uchar*>(m_image->constBits()), m_image->bytesPerLine(),
                                        m_image->width(), m_image->height()};
    // While lines are batched, glyphs are too, to be blended in bands.
    GlyphBatch* batch = m_batching == LineBatching::threaded ? &m_glyphBatch : nullptr;
    std::size_t done = 0;
    while (done < count) {
        done += GlyphPainter::DrawRuns(surface, state, runs + done, count - done, batch);
        if (m_glyphBatch.Full()) {
            m_glyphBatch.Start(surface);
        }
        if (done < count) {
            DrawTextThroughPainter(state, runs[done]);
            PrepareTextPainter();
            ++done;
        }
    }
}

bool PainterBackend::TakesPlacedGlyphs() const
{
    return m_batching == LineBatching::threaded && m_image != nullptr && m_image->format() == QImage::Format_RGB32
           && m_image->devicePixelRatio() == 1.0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

void PainterBackend::DrawPlacedGlyphs(const DcState& state, const PlacedGlyph* glyphs, std::size_t count,
                                      quint64 heldSince)
{
    if (count == 0 || !TakesPlacedGlyphs()) {
        return;
    }
    // As DrawTexts: the lines kept come before the glyphs.
    if (!m_batch.Empty()) {
        DrawBatch();
    }
    PrepareTextPainter();
    const GlyphPainter::Surface surface{const_cast<uchar*>(m_image->constBits()), m_image->bytesPerLine(),
                                        m_image->width(), m_image->height()};
    const QRegion* clip = state.clip ? &*state.clip : nullptr;
    GlyphMaskCache& cache = GlyphMaskCache::Shared();
    std::size_t done = 0;
    while (done < count) {
        {
            const std::lock_guard lock(cache.Lock());
            m_glyphBatch.HoldSince(cache, heldSince);
            done += m_glyphBatch.AddPlaced(cache, glyphs + done, count - done, clip);
        }
        if (m_glyphBatch.Full()) {
            m_glyphBatch.Start(surface);
        }
    }
}

void PainterBackend::PrepareTextPainter()
{
    QPainter& painter = Begin();
    // Text leaves the painter antialiased, transparent and blending over.
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    const QPainter::RenderHints textHints = QPainter::Antialiasing | QPainter::TextAntialiasing;
    if ((painter.renderHints() & textHints) != textHints) {
        painter.setRenderHints(textHints, true);
    }
    if (painter.backgroundMode() != Qt::TransparentMode) {
        painter.setBackgroundMode(Qt::TransparentMode);
    }
}

void PainterBackend::DrawTextThroughPainter(const DcState& state, const TextRun& run)
{
    if (run.font == nullptr) {
        return;
    }
    DrawBatch();
    AssertNothingKept();
    QPainter& painter = m_painter;
    ApplyClip(state);
    // The world transforms are set at once, built by the steps the
    // painter's translate, rotate and scale would take: a save and restore
    // per glyph cost a tenth of a text.
    const QTransform runTransform = GlyphPainter::RunTransform(run);
    painter.setWorldTransform(runTransform);
    if (state.bkMode == OPAQUE) {
        painter.fillRect(run.cell, ToColor(state.bkColor));
    }
    painter.setPen(ToColor(state.textColor));
    const QFont& font = run.font->Font();
    painter.setFont(font);
    // Each glyph is drawn by its index in the font when the font's own face
    // has it: drawing a one-character string shapes it again, half the time
    // of a text. The pixels are the same. Lines under or through the text,
    // and characters the face lacks (drawn from a fallback face), go
    // through the string.
    const bool decorated = font.underline() || font.strikeOut() || font.overline();
    QGlyphRun glyphRun;
    glyphRun.setRawFont(run.font->RawFont());
    glyphRun.setPositions({QPointF(0, 0)});
    for (const TextRun::Glyph& glyph : run.glyphs) {
        painter.setWorldTransform(GlyphPainter::GlyphTransform(runTransform, run, glyph));
        if (glyph.index != 0 && !decorated) {
            glyphRun.setGlyphIndexes({glyph.index});
            painter.drawGlyphRun(QPointF(0, 0), glyphRun);
        } else {
            painter.drawText(QPointF(0, 0), glyph.Text());
        }
    }
    painter.resetTransform();
}

void PainterBackend::FillRect(const DcState& state, const QRect& rect, const LOGBRUSH& brush, DWORD rop)
{
    DrawBatch();
    AssertNothingKept();
    QPainter& painter = Begin();
    ApplyClip(state);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrushOrigin(QPointF(state.brushOrg.x, state.brushOrg.y));
    painter.setBackgroundMode(state.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setBackground(QBrush(ToColor(state.bkColor)));
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    QBrush fill = MakeBrush(brush, 0, false);
    switch (rop) {
    case PATINVERT: mode = QPainter::RasterOp_SourceXorDestination; break;
    case DSTINVERT: mode = QPainter::RasterOp_NotDestination; fill = QBrush(Qt::white); break;
    case BLACKNESS: fill = QBrush(Qt::black); break;
    case WHITENESS: fill = QBrush(Qt::white); break;
    default: break;
    }
    if (mode != QPainter::CompositionMode_SourceOver && !SupportsRasterOps()) {
        mode = QPainter::CompositionMode_SourceOver;
    }
    painter.setCompositionMode(mode);
    painter.fillRect(rect, fill);
}

void PainterBackend::DrawImage(const DcState& state, const QRectF& target, const QImage& source,
                               const QRect& sourceRect, const ImageTransfer& transfer)
{
    DrawBatch();
    AssertNothingKept();
    QPainter& painter = Begin();
    ApplyClip(state);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // An opaque source that is not mirrored is drawn from where it is: a
    // copy of a view's 1600 x 1000 buffer cost a tenth of a whole-sheet frame.
    const bool inPlace = !transfer.mirrorX && !transfer.mirrorY && !source.hasAlphaChannel();
    // A part of a 32-bit source drawn at its own size is handed over as an
    // image of its own over the source's bytes. Even a shallow copy of the
    // source is a deep one while a painter draws on it (the off-screen
    // buffer's does): another tenth of a whole-sheet frame.
    const bool ownSize = inPlace && source.depth() == 32 && source.rect().contains(sourceRect)
                         && !sourceRect.isEmpty() && target.size() == QSizeF(sourceRect.size());
    QImage part;
    QRectF partRect;
    if (ownSize) {
        const uchar* first = source.constBits() + static_cast<qsizetype>(sourceRect.y()) * source.bytesPerLine()
                             + static_cast<qsizetype>(sourceRect.x()) * 4;
        part = QImage(first, sourceRect.width(), sourceRect.height(), source.bytesPerLine(), source.format());
        partRect = QRectF(part.rect());
    } else {
        part = inPlace ? source : source.copy(sourceRect);
        partRect = inPlace ? QRectF(sourceRect) : QRectF(part.rect());
    }
    if (transfer.mirrorX || transfer.mirrorY) {
        part = part.mirrored(transfer.mirrorX, transfer.mirrorY);
    }
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    if (transfer.constantAlpha >= 0) {
        painter.setOpacity(transfer.constantAlpha / 255.0);
        if (!transfer.sourceAlpha && part.hasAlphaChannel()) {
            part = part.convertToFormat(QImage::Format_RGB32);
        }
    } else {
        if (part.hasAlphaChannel()) {
            part = part.convertToFormat(QImage::Format_RGB32);
        }
        switch (transfer.rop) {
        case SRCINVERT: mode = QPainter::RasterOp_SourceXorDestination; break;
        case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; break;
        case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; break;
        case NOTSRCCOPY: mode = QPainter::RasterOp_NotSource; break;
        default: break;
        }
        if (!SupportsRasterOps()) {
            mode = QPainter::CompositionMode_SourceOver;
        }
    }
    painter.setCompositionMode(mode);
    painter.drawImage(target, part, partRect);
    painter.setOpacity(1.0);
}
