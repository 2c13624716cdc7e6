#include "platform/GlyphPainter.h"

#include "platform/DcState.h"
#include "platform/DeviceFont.h"
#include "platform/GlyphBatch.h"
#include "platform/GlyphBlend.h"
#include "platform/GlyphMaskCache.h"
#include "platform/TextRun.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTransform>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

using Key = GlyphMaskCache::Key;
using Mask = GlyphMaskCache::Mask;
using MaskView = GlyphMaskCache::MaskView;

// Qt draws a glyph from its cache of rendered glyphs while its pixel size
// times the transform's scale stays within 64 pixels, and as a filled path
// beyond. A little below that the two sides cannot disagree.
constexpr double kLargestCachedGlyph = 62.0;
// Glyph origins farther than this from the image are not drawn: nothing of
// the glyph shows, and Qt's 26.6 fixed point would overflow.
constexpr double kFarthestOrigin = 1 << 20;
// A fraction of a pixel (in 64ths) in each sub-pixel class, where a glyph
// of the class is placed to render its mask.
constexpr int kClassFractions[5] = {0, 15, 31, 47, 63};

// Where Qt's raster engine puts a glyph whose origin falls on (x, y): the
// position becomes 26.6 fixed point (truncated); the glyph goes to the
// column it floors to, rendered at the quarter of a pixel its fraction
// (plus 1/64) floors to, and to the row it rounds to.
struct Placement {
    int column = 0;
    int row = 0;
    int subPixel = 0;
};

Placement PlacementOf(double x, double y)
{
    const int fixedX = static_cast<int>(x * 64.0);
    const int fixedY = static_cast<int>(y * 64.0);
    Placement placement;
    placement.column = fixedX >> 6;
    placement.row = (fixedY + 32) >> 6;
    placement.subPixel = fixedX == 0 ? 0 : ((fixedX - (fixedX & -64) + 1) * 4) >> 6;
    return placement;
}

// The transform a mask of the key is rendered with, its origin at (x, y):
// the same steps without the translations between them, which leave the
// linear part as it is.
QTransform MaskTransform(const Key& key, double x, double y)
{
    QTransform transform;
    transform.translate(x, y);
    transform.rotate(-key.angle);
    if (key.turned) {
        transform.rotate(-90);
    }
    transform.scale(key.scaleX, key.scaleY);
    return transform;
}

void PreparePainter(QPainter& painter, const QColor& color)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(color);
}

void DrawOneGlyph(QPainter& painter, const QRawFont& font, quint32 glyph)
{
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, 0)});
    painter.drawGlyphRun(QPointF(0, 0), run);
}

// A canvas of at least the size, transparent, kept by the thread for the
// next mask: making and filling an image for every mask was a third of
// the time of making a mask (the rest is the font engine's). Null when the
// size is beyond what is worth keeping.
QImage* KeptCanvas(int width, int height)
{
    constexpr int kLargestKept = 512;
    if (width > kLargestKept || height > kLargestKept) {
        return nullptr;
    }
    thread_local QImage canvas;
    if (canvas.width() < width || canvas.height() < height) {
        canvas = QImage(std::max(width, canvas.width()), std::max(height, canvas.height()),
                        QImage::Format_ARGB32_Premultiplied);
        canvas.fill(0);
    }
    return &canvas;
}

// Renders the glyph of the key through Qt in white on a transparent image:
// the alpha of each pixel is the coverage Qt blends with. False when the
// glyph would not fit.
bool RenderMask(const QRawFont& font, const Key& key, Mask* mask)
{
    const QRectF box = MaskTransform(key, 0, 0).mapRect(font.boundingRect(key.glyph));
    // Antialiasing reaches a pixel past the outline's box; the second try
    // is for a font whose box understates its outline.
    for (const int margin : {4, 32}) {
        const int left = static_cast<int>(std::floor(box.left())) - margin;
        const int top = static_cast<int>(std::floor(box.top())) - margin;
        const int width = static_cast<int>(std::ceil(box.right())) + margin + 2 - left;
        const int height = static_cast<int>(std::ceil(box.bottom())) + margin + 1 - top;
        // The glyph is drawn into the top left width x height pixels of the
        // canvas, clipped to them as an image of that size would clip it.
        QImage own;
        QImage* canvas = KeptCanvas(width, height);
        if (canvas == nullptr || canvas->isNull()) {
            own = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
            if (own.isNull()) {
                return false;
            }
            own.fill(0);
            canvas = &own;
        }
        {
            QPainter painter(canvas);
            PreparePainter(painter, Qt::white);
            painter.setClipRect(QRect(0, 0, width, height));
            painter.setWorldTransform(MaskTransform(key, kClassFractions[key.subPixel] / 64.0 - left, -top));
            DrawOneGlyph(painter, font, key.glyph);
        }
        int x0 = width;
        int y0 = height;
        int x1 = -1;
        int y1 = -1;
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(canvas->constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (qAlpha(row[x]) != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        *mask = Mask();
        const bool fits = x1 < 0 || (x0 > 0 && y0 > 0 && x1 < width - 1 && y1 < height - 1);
        if (x1 >= 0 && fits) {
            mask->left = x0 + left;
            mask->top = y0 + top;
            mask->width = x1 - x0 + 1;
            mask->height = y1 - y0 + 1;
            mask->coverage.resize(static_cast<size_t>(mask->width) * static_cast<size_t>(mask->height));
            for (int y = 0; y < mask->height; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(canvas->constScanLine(y0 + y)) + x0;
                uchar* out = mask->coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(mask->width);
                for (int x = 0; x < mask->width; ++x) {
                    out[x] = static_cast<uchar>(qAlpha(row[x]));
                }
            }
        }
        if (canvas != &own && y1 >= 0) {
            // Transparent again for the next mask, where the ink was.
            for (int y = y0; y <= y1; ++y) {
                std::memset(canvas->scanLine(y) + static_cast<qsizetype>(x0) * 4, 0,
                            static_cast<size_t>(x1 - x0 + 1) * 4);
            }
        }
        if (fits) {
            return true;
        }
    }
    return false;
}

bool MaskOf(GlyphMaskCache& cache, const QRawFont& font, const Key& key, MaskView* view)
{
    if (cache.Find(key, view)) {
        return true;
    }
    Mask mask;
    return RenderMask(font, key, &mask) && cache.Insert(key, mask, view);
}

// Compares the masks of the font with Qt's own drawing of one glyph at a
// position of each sub-pixel class: a platform that blends text with a
// gamma, or places glyphs otherwise, fails and keeps Qt's drawing.
bool MasksMatchQt(GlyphMaskCache& cache, const QRawFont& font, const Key& glyphKey)
{
    constexpr QRgb kBackground = 0xff8a6f5cu;
    const QColor ink(20, 140, 210);
    const QRectF box = MaskTransform(glyphKey, 0, 0).mapRect(font.boundingRect(glyphKey.glyph));
    const int margin = 8;
    const double originX = margin - std::floor(box.left());
    const double originY = margin - std::floor(box.top());
    const int width = static_cast<int>(std::ceil(box.width())) + 2 * margin + 2;
    const int height = static_cast<int>(std::ceil(box.height())) + 2 * margin + 2;
    const QPointF fractions[] = {{0.3, 0.7}, {0.27, 0.2}, {0.52, 0.49}, {0.78, 0.51}, {0.99, 0.02}};
    for (const QPointF& fraction : fractions) {
        const double x = originX + fraction.x();
        const double y = originY + fraction.y();
        QImage expected(width, height, QImage::Format_RGB32);
        expected.fill(kBackground);
        QImage actual = expected;
        {
            QPainter painter(&expected);
            PreparePainter(painter, ink);
            painter.setWorldTransform(MaskTransform(glyphKey, x, y));
            DrawOneGlyph(painter, font, glyphKey.glyph);
        }
        const Placement placement = PlacementOf(x, y);
        Key key = glyphKey;
        key.subPixel = placement.subPixel;
        MaskView mask;
        if (!MaskOf(cache, font, key, &mask)) {
            return false;
        }
        const GlyphPainter::Surface surface{actual.bits(), actual.bytesPerLine(), width, height};
        GlyphBlend::BlendMask(surface, actual.rect(), placement.column + mask.left, placement.row + mask.top, mask, ink.rgb());
        if (actual != expected) {
            return false;
        }
    }
    return true;
}

// The turn of a run's angle and its type. Translating the identity sets
// only the translation, and turning then sets only the linear part: so the
// turn of the last angle is taken again (its sine and cosine were a
// twentieth of a text) with each run's translation, the numbers the two
// steps give. The type of the turn is that of every run transform made
// from it, but for a translation (checked for 30 million transforms):
// working it out again for each run's transform was a tenth of a text.
struct RunTurn {
    bool known = false;
    double angle = 0;
    QTransform turn;
    QTransform::TransformationType type = QTransform::TxNone;
};

// The turn kept by the calling thread; reached once per batch of runs, as
// each thread-local access from this library is a call.
RunTurn& KeptRunTurn()
{
    thread_local RunTurn kept;
    return kept;
}

const RunTurn& RunTurnOf(RunTurn& kept, double angle)
{
    if (!kept.known || std::bit_cast<quint64>(kept.angle) != std::bit_cast<quint64>(angle)) {
        kept.known = true;
        kept.angle = angle;
        kept.turn = QTransform();
        kept.turn.rotate(-angle);
        kept.type = kept.turn.type();
    }
    return kept;
}

QTransform RunTransformOf(const RunTurn& turn, const TextRun& run)
{
    const QTransform& linear = turn.turn;
    return QTransform(linear.m11(), linear.m12(), linear.m21(), linear.m22(), run.origin.x(), run.origin.y());
}

// GlyphPainter::GlyphOrigin, the type of the run's turn given.
QPointF GlyphOriginOf(QTransform::TransformationType turnType, const QTransform& runTransform, const TextRun& run,
                      const TextRun::Glyph& glyph)
{
    if (glyph.turned) {
        const QTransform transform = GlyphPainter::GlyphTransform(runTransform, run, glyph);
        return QPointF(transform.dx(), transform.dy());
    }
    // The scale that ends GlyphTransform leaves the origin where the
    // translation put it, and the translation's numbers are those
    // QTransform::translate gives for the transform's type (the same bits
    // for 30 million transforms of every type a run has). Copying the
    // transform to translate it was a tenth of a text's time.
    const double x = glyph.x;
    const double y = run.baseline;
    switch (turnType) {
    case QTransform::TxNone:
    case QTransform::TxTranslate:
        return QPointF(runTransform.dx() + x, runTransform.dy() + y);
    case QTransform::TxScale:
        return QPointF(runTransform.dx() + x * runTransform.m11(), runTransform.dy() + y * runTransform.m22());
    case QTransform::TxRotate:
    case QTransform::TxShear:
        return QPointF(runTransform.dx() + (x * runTransform.m11() + y * runTransform.m21()),
                       runTransform.dy() + (y * runTransform.m22() + x * runTransform.m12()));
    case QTransform::TxProject:
        break;
    }
    QTransform transform = runTransform;
    transform.translate(x, y);
    return QPointF(transform.dx(), transform.dy());
}

// A glyph's mask and where it goes.
struct MaskPlace {
    MaskView mask;
    int left;
    int top;
};

// Whether the masks may draw the run: the font's own face has each of its
// glyphs, and no line goes under or through it.
bool GlyphRunDrawable(const TextRun& run)
{
    const QFont& qtFont = run.font->Font();
    if (!run.font->RawFont().isValid() || qtFont.underline() || qtFont.strikeOut() || qtFont.overline()) {
        return false;
    }
    return std::none_of(run.glyphs.begin(), run.glyphs.end(),
                        [](const TextRun::Glyph& glyph) { return glyph.index == 0; });
}

// Whether the glyphs of a run are within the size Qt caches, kept for the
// runs that follow: their transforms share the linear part, and so the
// verdict, while the angle, the scales, the quarter turn of the first glyph
// and the pixel size stay.
struct GlyphSizeVerdict {
    bool known = false;
    quint64 angle = 0;
    quint64 scaleX = 0;
    quint64 scaleY = 0;
    bool turned = false;
    int pixelSize = 0;
    bool fits = false;

    bool Serves(const TextRun& run, int size) const
    {
        return known && angle == std::bit_cast<quint64>(run.angle) && scaleX == std::bit_cast<quint64>(run.scaleX)
            && scaleY == std::bit_cast<quint64>(run.scaleY) && turned == run.glyphs.front().turned && pixelSize == size;
    }
};

// GlyphPainter::Draw of a drawable run with glyphs, the cache's lock held,
// the grid angles of its glyphs worked out.
bool DrawLockedRun(GlyphMaskCache& cache, int fontId, const GlyphPainter::Surface& surface, const DcState& state,
                   const TextRun& run, const double* gridAngles, RunTurn& keptTurn, GlyphSizeVerdict* verdict,
                   std::vector<MaskPlace>& placed, GlyphSink* batch)
{
    const QRawFont& rawFont = run.font->RawFont();
    const RunTurn& turn = RunTurnOf(keptTurn, run.angle);
    const QTransform runTransform = RunTransformOf(turn, run);
    const int pixelSize = run.font->Font().pixelSize();
    if (!verdict->Serves(run, pixelSize)) {
        // Turning keeps the scale: one glyph tells it for all.
        const QTransform first = GlyphPainter::GlyphTransform(runTransform, run, run.glyphs.front());
        *verdict = GlyphSizeVerdict{true,
                                    std::bit_cast<quint64>(run.angle),
                                    std::bit_cast<quint64>(run.scaleX),
                                    std::bit_cast<quint64>(run.scaleY),
                                    run.glyphs.front().turned,
                                    pixelSize,
                                    pixelSize * std::sqrt(std::fabs(first.determinant())) <= kLargestCachedGlyph};
    }
    if (!verdict->fits) {
        return false;
    }
    const quint32 color = 0xff000000u | qRgb(GetRValue(state.textColor), GetGValue(state.textColor),
                                             GetBValue(state.textColor));
    GlyphMaskCache::FontCheck check = cache.CheckOf(fontId);
    if (check == GlyphMaskCache::FontCheck::unknown) {
        const TextRun::Glyph& glyph = run.glyphs.front();
        const Key key{fontId, glyph.index, gridAngles[0], glyph.turned, run.scaleX, run.scaleY, 0};
        check = MasksMatchQt(cache, rawFont, key) ? GlyphMaskCache::FontCheck::passed
                                                   : GlyphMaskCache::FontCheck::failed;
        cache.SetCheck(fontId, check);
    }
    if (check != GlyphMaskCache::FontCheck::passed) {
        return false;
    }
    // Every mask is made before the first is blended, so that a glyph
    // that cannot be made leaves the whole run to Qt; the masks found stay
    // in the cache until the next use.
    placed.clear();
    cache.NextUse();
    for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
        const TextRun::Glyph& glyph = run.glyphs[i];
        const QPointF origin = GlyphOriginOf(turn.type, runTransform, run, glyph);
        const double x = origin.x();
        const double y = origin.y();
        if (!(std::fabs(x) < kFarthestOrigin && std::fabs(y) < kFarthestOrigin)) {
            continue;
        }
        const Placement placement = PlacementOf(x, y);
        const Key key{fontId, glyph.index, gridAngles[i], glyph.turned, run.scaleX, run.scaleY, placement.subPixel};
        MaskView mask;
        if (!MaskOf(cache, rawFont, key, &mask)) {
            return false;
        }
        if (mask.width > 0) {
            placed.push_back({mask, placement.column + mask.left, placement.row + mask.top});
        }
    }
    const QRegion* clip = state.clip ? &*state.clip : nullptr;
    if (batch != nullptr) {
        for (const MaskPlace& glyph : placed) {
            batch->Add(cache, glyph.mask, glyph.left, glyph.top, color, clip);
        }
        return true;
    }
    const QRect whole(0, 0, surface.width, surface.height);
    for (const MaskPlace& glyph : placed) {
        GlyphBlend::BlendClipped(surface, whole, clip, glyph.left, glyph.top, glyph.mask, color);
    }
    return true;
}

}  // namespace

QTransform GlyphPainter::RunTransform(const TextRun& run)
{
    return RunTransformOf(RunTurnOf(KeptRunTurn(), run.angle), run);
}

QTransform GlyphPainter::GlyphTransform(const QTransform& runTransform, const TextRun& run,
                                        const TextRun::Glyph& glyph)
{
    QTransform transform = runTransform;
    if (glyph.turned) {
        transform.translate(glyph.x + glyph.advance / 2, run.baseline - (run.ascent - run.descent) / 2);
        transform.rotate(-90);
        transform.translate(-glyph.advance / 2, (run.ascent - run.descent) / 2);
    } else {
        transform.translate(glyph.x, run.baseline);
    }
    transform.scale(run.scaleX, run.scaleY);
    return transform;
}

QPointF GlyphPainter::GlyphOrigin(const QTransform& runTransform, const TextRun& run, const TextRun::Glyph& glyph)
{
    return GlyphOriginOf(RunTurnOf(KeptRunTurn(), run.angle).type, runTransform, run, glyph);
}

double GlyphPainter::GridAngle(double angle, double radius)
{
    // A step of 1 / (4 radius) radians moves no point of the outline by more
    // than 1/8 pixel on the way to the nearest grid angle.
    const double steps = 4.0 * std::max(1.0, std::ceil(2.0 * M_PI * std::max(radius, 0.0)));
    return std::round(angle * steps / 360.0) * 360.0 / steps;
}

bool GlyphPainter::Draw(const Surface& surface, const DcState& state, const TextRun& run, GlyphSink* batch)
{
    return DrawRuns(surface, state, &run, 1, batch) == 1;
}

std::size_t GlyphPainter::DrawRuns(const Surface& surface, const DcState& state, const TextRun* runs,
                                   std::size_t count, GlyphSink* batch)
{
    if (state.bkMode == OPAQUE || count == 0) {
        return 0;
    }
    // The fonts' numbers are asked first: the first ask takes the lock.
    const DeviceFont* lastFont = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        if (runs[i].font != nullptr && runs[i].font != lastFont) {
            lastFont = runs[i].font;
            lastFont->GlyphFontId();
        }
    }
    // One lock for all the runs: taken for each character of a text, the
    // lock's release (a full memory barrier that waits for the stores of
    // the glyphs kept before it) was a sixth of a paint of 100,000 texts.
    GlyphMaskCache& cache = GlyphMaskCache::Shared();
    const std::lock_guard lock(cache.Lock());
    // The masks' slots of all the runs are asked of the memory first; the
    // glyphs' placements are worked out while they come.
    thread_local std::vector<double> gridAngles;
    gridAngles.clear();
    for (std::size_t i = 0; i < count && runs[i].font != nullptr; ++i) {
        const TextRun& run = runs[i];
        const int fontId = run.font->GlyphFontId();
        const double reach = std::max(std::fabs(run.scaleX), std::fabs(run.scaleY));
        for (const TextRun::Glyph& glyph : run.glyphs) {
            gridAngles.push_back(GridAngle(run.angle, glyph.radius * reach));
            cache.Prefetch(Key{fontId, glyph.index, gridAngles.back(), glyph.turned, run.scaleX, run.scaleY, 0});
        }
    }
    GlyphSizeVerdict verdict;
    RunTurn& keptTurn = KeptRunTurn();
    thread_local std::vector<MaskPlace> placed;
    std::size_t firstAngle = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const TextRun& run = runs[i];
        if (run.font == nullptr || !GlyphRunDrawable(run)) {
            return i;
        }
        if (!run.glyphs.empty()
            && !DrawLockedRun(cache, run.font->GlyphFontId(), surface, state, run, gridAngles.data() + firstAngle,
                              keptTurn, &verdict, placed, batch)) {
            return i;
        }
        firstAngle += run.glyphs.size();
    }
    return count;
}
