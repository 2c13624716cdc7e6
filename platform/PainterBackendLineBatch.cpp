#include "platform/PainterBackendLineBatch.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Whether CosmeticLine gives Qt's pixels for the pen: a solid one-pixel
// cosmetic pen with flat ends in an opaque colour.
bool DrawnAsCosmeticLine(const QPen& pen)
{
    return pen.style() == Qt::SolidLine && pen.isCosmetic() && pen.widthF() == 0 && pen.capStyle() == Qt::FlatCap
           && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255;
}

// Bands and threads for one batch. A whole-sheet frame of 100,000 lines
// spent two thirds of its time in QPainter's line drawing on one thread.
// The bands draw while the calling thread walks the drawing. Once the walk
// had been made cheaper, two bands no longer kept up with it, and the
// walk waited for room in the batch. On a quiet machine with 8 cores
// (three runs each, one build right after the other): a whole-sheet frame
// of 100,000 elements took 28 to 32 ms with two bands, 21 to 22 ms with
// four and 22 to 29 ms with six; a whole-sheet paint of 1,000,000 mixed
// elements 1.18 to 1.36 s with two, 0.80 to 0.87 s with four and 0.76 to
// 0.79 s with six. More bands took more processor time for little more.
// Once circles' points cost the walk half as much, the bands were the pace
// again: on the same machine (seven runs each, taking turns), the second
// whole-sheet paint of 1,000,000 mixed elements took 0.78 s with four and
// 0.69 s with seven, a whole-sheet frame of 1,000,000 elements 250 ms and
// 236 ms, one of 100,000 elements 28 ms and 27 ms. So a band for every
// worker of the pool (one fewer than the cores).
constexpr int kMaxBands = 7;
// A batch that holds wide outlines (a frame zoomed in) takes up to six:
// stroking them costs a band far more than the walk costs to keep them. A
// frame at 800 % of 1,000,000 elements on six cores took 71 to 76 ms with
// four bands and 61 to 66 ms with six, where one-pixel lines of a
// whole-sheet frame of 100,000 elements took 26 to 29 ms with four and 28
// to 33 ms with six.
constexpr int kMaxWideBands = 6;
// Below this many polylines a batch is drawn on the calling thread: the
// threads cost more than they save.
constexpr std::size_t kPolylinesPerBand = 2000;
// A part of a wide outline counts as this many one-pixel polylines there:
// stroking a circle's outline of a 4-pixel pen (about 8 microseconds) costs
// a band several times what a one-pixel circle does. Counted as one, the
// strip a pan uncovers at 800 %, which keeps only the few thousand outlines
// that reach it, was stroked on the calling thread alone: the arrow-key pan
// at 800 % of 1,000,000 elements took 22 to 24 ms on 8 cores, against about
// 10 ms in bands with a weight of 4 or 16.
constexpr std::size_t kWidePolylineWeight = 4;

// What a batch holds at most before it is drawn: 8 MB of points and 6 MB
// of polylines, still over a hundred times the polylines a band needs.
constexpr std::size_t kMaxPoints = std::size_t{1} << 20;
constexpr std::size_t kMaxPolylines = std::size_t{1} << 18;
// A polyline's first point is kept in 32 bits: a batch is drawn once it
// holds kMaxPoints, so no point lies further than one polyline beyond.
static_assert(kMaxPoints + std::size_t{std::numeric_limits<int>::max()} <= std::numeric_limits<std::uint32_t>::max());
// The points a batch makes room for at least when it grows.
constexpr std::size_t kMinPoints = 4096;

// Polylines added between two wake-ups of the streaming bands. A whole-sheet
// frame of 100,000 elements on a busy machine (medians of 30 frames, four
// runs each): 61 to 71 ms waking them every 4,096, 68 to 101 ms every
// 16,384, 67 to 93 ms drawing the bands after the walk.
constexpr std::size_t kPublishStep = 4096;
// Set in the published count once no more polylines come.
constexpr std::size_t kLastBit = std::size_t{1} << (sizeof(std::size_t) * 8 - 1);

int Cores()
{
    return WorkerPool::Shared().Workers() + 1;
}

}  // namespace

PainterBackendLineBatch::PainterBackendLineBatch() = default;

void PainterBackendLineBatch::SetClip(const std::optional<QRect>& clip, const QRect& image)
{
    if (Empty()) {
        m_clip = clip;
        m_area = clip ? image & *clip : image;
        m_imageSize = image.size();
    }
}

bool PainterBackendLineBatch::FitsOneBand() const
{
    return m_weight / kPolylinesPerBand < 2;
}

bool PainterBackendLineBatch::Full() const
{
    return m_pointCount >= kMaxPoints || m_polylines.size() >= kMaxPolylines;
}

PainterBackendLineBatch::~PainterBackendLineBatch()
{
    Clear();
    SpareStorage& spare = Spare();
    const std::lock_guard lock(spare.lock);
    // The larger storage stays for the next batch.
    if (m_points.size() > spare.storage.points.size()) {
        m_points.swap(spare.storage.points);
    }
    if (m_polylines.capacity() > spare.storage.polylines.capacity()) {
        m_polylines.swap(spare.storage.polylines);
    }
}

PainterBackendLineBatch::SpareStorage& PainterBackendLineBatch::Spare()
{
    // Never destroyed: a batch that ends while the process's statics are
    // destroyed still finds it.
    static SpareStorage* const spare = new SpareStorage;
    return *spare;
}

void PainterBackendLineBatch::TakeStorage()
{
    // The storage is taken at the first line, not when the batch is made:
    // a context makes a backend that paints nothing before the one that
    // paints (a memory context before its bitmap is selected).
    if (m_polylines.capacity() == 0) {
        SpareStorage& spare = Spare();
        const std::lock_guard lock(spare.lock);
        m_points.swap(spare.storage.points);
        m_polylines.swap(spare.storage.polylines);
    }
}

void PainterBackendLineBatch::MakeRoom(int count, std::size_t polylines)
{
    TakeStorage();
    std::size_t needed = m_pointCount + static_cast<std::size_t>(count) + 1;
    if (Streaming()
        && (needed > m_points.size() || m_polylines.size() + polylines > m_polylines.capacity())) {
        Finish();
        needed = static_cast<std::size_t>(count) + 1;
    }
    if (m_points.size() < needed) {
        m_points.resize(std::max({needed, 2 * m_points.size(), kMinPoints}));
    }
}

void PainterBackendLineBatch::Keep(const Polyline& polyline, const QPen* pen)
{
    // Written only when it changes: the bands may be reading it.
    if (m_pens[polyline.slot] != pen) {
        m_pens[polyline.slot] = pen;
    }
    m_polylines.push_back(polyline);
    m_weight += polyline.wide ? kWidePolylineWeight : 1;
    if (Streaming() && m_polylines.size() - m_publishedCount >= kPublishStep) {
        Publish(false);
    }
}

void PainterBackendLineBatch::Add(const QPoint* points, int count, std::size_t slot, const QPen* pen)
{
    if (points == nullptr || count < 2 || slot >= kPenSlots || pen == nullptr) {
        return;
    }
    Polyline polyline;
    polyline.count = count;
    polyline.slot = static_cast<std::uint8_t>(slot);
    polyline.top = points[0].y();
    polyline.bottom = points[0].y();
    int left = points[0].x();
    int right = left;
    for (int i = 0; i < count; ++i) {
        polyline.top = std::min(polyline.top, points[i].y());
        polyline.bottom = std::max(polyline.bottom, points[i].y());
        left = std::min(left, points[i].x());
        right = std::max(right, points[i].x());
    }
    // A one-pixel line between device points stays within their columns
    // and rows; one more each way is kept to spare, as in the bands.
    if (!Reaches(left, right, polyline.top, polyline.bottom, 1)) {
        return;
    }
    polyline.fits = FitsCosmeticLine(left, right, polyline.top, polyline.bottom);
    MakeRoom(count);
    polyline.first = static_cast<std::uint32_t>(m_pointCount);
    std::copy(points, points + count, m_points.data() + m_pointCount);
    m_pointCount += static_cast<std::size_t>(count);
    Keep(polyline, pen);
}

void PainterBackendLineBatch::AddWithoutRepeats(const QPoint* points, int count, std::size_t slot, const QPen* pen)
{
    if (points == nullptr || count < 1 || slot >= kPenSlots || pen == nullptr) {
        return;
    }
    // Room for every point, or two for a single one, so that the loop below
    // writes without checks.
    MakeRoom(count);
    const std::size_t first = m_pointCount;
    QPoint* const start = m_points.data() + first;
    QPoint* out = start;
    *out++ = points[0];
    int top = points[0].y();
    int bottom = top;
    int left = points[0].x();
    int right = left;
    QPoint last = points[0];
    // Every point is written and the end moves on only past a new one: a
    // repeat writes over itself and leaves the rows as they were. Whether a
    // point repeats follows no pattern a branch predictor learns (at a
    // whole-sheet zoom, most points of a small circle do): painting 100,000
    // circles took 88 to 98 ms of the painting thread's time with a branch
    // per point, 83 to 88 ms so (medians of seven paints, three runs each).
    for (int i = 1; i < count; ++i) {
        const QPoint point = points[i];
        *out = point;
        out += point != last ? 1 : 0;
        last = point;
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
        left = std::min(left, point.x());
        right = std::max(right, point.x());
    }
    // Written but not kept: the end stays where it was.
    if (!Reaches(left, right, top, bottom, 1)) {
        return;
    }
    if (out - start == 1) {
        *out++ = last;
    }
    m_pointCount = first + static_cast<std::size_t>(out - start);
    Polyline polyline;
    polyline.first = static_cast<std::uint32_t>(first);
    polyline.count = static_cast<int>(out - start);
    polyline.slot = static_cast<std::uint8_t>(slot);
    polyline.top = top;
    polyline.bottom = bottom;
    polyline.fits = FitsCosmeticLine(left, right, top, bottom);
    Keep(polyline, pen);
}

bool PainterBackendLineBatch::AddOutline(const QPoint* points, const int* counts, int polylineCount,
                                          std::size_t slot, const QPen* pen, int margin)
{
    if (points == nullptr || counts == nullptr || polylineCount < 1 || slot >= kPenSlots || pen == nullptr
        || margin < 0) {
        return false;
    }
    // The whole outline goes into one batch: split, it would be stroked as
    // two paths, with caps where the one path has a join.
    std::size_t total = 0;
    for (int i = 0; i < polylineCount; ++i) {
        if (counts[i] < 1) {
            return false;
        }
        total += static_cast<std::size_t>(counts[i]);
    }
    int top = points[0].y();
    int bottom = top;
    int left = points[0].x();
    int right = left;
    for (std::size_t i = 0; i < total; ++i) {
        top = std::min(top, points[i].y());
        bottom = std::max(bottom, points[i].y());
        left = std::min(left, points[i].x());
        right = std::max(right, points[i].x());
    }
    // The stroke lies within the margin of its points (round ends and
    // joins reach half the pen's width): one that misses the area draws
    // nothing there. At 800 % about one outline in six the document hands
    // over lies in the margin it adds around the view for its widest pen.
    if (!Reaches(left, right, top, bottom, margin)) {
        return true;
    }
    if (total > kMaxPoints / 2 || static_cast<std::size_t>(polylineCount) > kMaxPolylines / 2) {
        return false;
    }
    MakeRoom(static_cast<int>(total), static_cast<std::size_t>(polylineCount));
    // Every part carries the rows of the whole outline, so that a band
    // takes all of its parts or none.
    const auto widen = [margin](long long row) {
        // Room is left for the band test's one row to spare.
        return static_cast<int>(std::clamp<long long>(row, std::numeric_limits<int>::min() + 2,
                                                      std::numeric_limits<int>::max() - 2));
    };
    top = widen(static_cast<long long>(top) - margin);
    bottom = widen(static_cast<long long>(bottom) + margin);
    std::copy(points, points + total, m_points.data() + m_pointCount);
    for (int i = 0; i < polylineCount; ++i) {
        Polyline polyline;
        polyline.first = static_cast<std::uint32_t>(m_pointCount);
        polyline.count = counts[i];
        polyline.slot = static_cast<std::uint8_t>(slot);
        polyline.top = top;
        polyline.bottom = bottom;
        polyline.wide = true;
        polyline.continues = i + 1 < polylineCount;
        m_pointCount += static_cast<std::size_t>(counts[i]);
        Keep(polyline, pen);
    }
    return true;
}

void PainterBackendLineBatch::AppendToPath(QPainterPath& path, const QPoint* points, int count)
{
    path.moveTo(points[0]);
    for (int k = 1; k < count; ++k) {
        path.lineTo(points[k]);
    }
}

void PainterBackendLineBatch::AppendNearRows(QPainterPath& path, const QPoint* points, int count, int low, int high)
{
    const int segments = count - 1;
    const auto near = [points, low, high](int k) {
        const int a = points[k].y();
        const int b = points[k + 1].y();
        return std::max(a, b) >= low && std::min(a, b) <= high;
    };
    // The next run of near segments from k on, [start, end) by segment, or
    // false when none is left.
    const auto nextRun = [segments, &near](int& k, int& start, int& end) {
        while (k < segments && !near(k)) {
            ++k;
        }
        start = k;
        while (k < segments && near(k)) {
            ++k;
        }
        end = k;
        return start < end;
    };
    // The outline is cut only when some segment stays away, no run goes
    // round a closed outline's first point, and no run's ends meet (the
    // stroker would take it for closed).
    bool cut = count >= 3 && !(points[0] == points[count - 1] && near(0) && near(segments - 1));
    int k = 0;
    int start = 0;
    int end = 0;
    while (cut && nextRun(k, start, end)) {
        cut = (start > 0 || end < segments) && points[start] != points[end];
    }
    if (!cut) {
        AppendToPath(path, points, count);
        return;
    }
    k = 0;
    while (nextRun(k, start, end)) {
        AppendToPath(path, points + start, end - start + 1);
    }
}

void PainterBackendLineBatch::Stream(QImage& image)
{
    const int height = image.height();
    uchar* bits = const_cast<uchar*>(image.constBits());
    const int cores = Cores();
    if (Streaming() || cores < 2 || bits == nullptr || height <= 0) {
        return;
    }
    // The bands read the storage while lines are added: it must not move.
    TakeStorage();
    if (m_points.size() < kMaxPoints) {
        m_points.resize(kMaxPoints);
    }
    m_polylines.reserve(kMaxPolylines);
    m_surface = Surface{bits, image.width(), height, image.bytesPerLine(), image.format()};
    // The bands share the rows the clip leaves (a strip uncovered by a pan).
    int first = 0;
    int last = height - 1;
    if (m_clip) {
        first = std::max(first, m_clip->top());
        last = std::min(last, m_clip->bottom());
    }
    const int rows = last - first + 1;
    if (rows <= 0) {
        return;
    }
    // The calling thread goes on adding lines, so it takes no band of
    // one-pixel lines: its walk of the drawing takes about as long as a
    // band. Stroking wide outlines costs a band far more than the walk, so
    // a batch holding them has one band more than the workers (up to
    // kMaxWideBands), which the calling thread draws once its walk is done
    // unless a worker took it first.
    const bool wide = std::any_of(m_polylines.begin(), m_polylines.end(),
                                  [](const Polyline& polyline) { return polyline.wide; });
    const int bands = std::max(1, std::min({wide ? kMaxWideBands : kMaxBands, wide ? cores : cores - 1, rows}));
    const int bandHeight = (rows + bands - 1) / bands;
    m_publishedCount = m_polylines.size();
    m_published.store(m_publishedCount, std::memory_order_release);
    WorkerPool& pool = WorkerPool::Shared();
    for (int band = 0; band < bands; ++band) {
        const int top = first + band * bandHeight;
        const int bottom = std::min(last + 1, top + bandHeight) - 1;
        if (top > bottom) {
            break;
        }
        const bool clip = bands > 1;
        m_bands.push_back(pool.Submit([this, top, bottom, clip] { DrawBand(m_surface, top, bottom, clip); }));
    }
}

void PainterBackendLineBatch::Publish(bool last)
{
    m_publishedCount = m_polylines.size();
    m_published.store(m_publishedCount | (last ? kLastBit : 0), std::memory_order_release);
    m_published.notify_all();
}

void PainterBackendLineBatch::Finish()
{
    if (!Streaming()) {
        return;
    }
    Publish(true);
    // A band no worker has taken yet is drawn here. The last ones first:
    // the workers take bands in order, so those are the ones likeliest to
    // be waiting, and a worker done with its own band while this thread
    // waited for it would take them next.
    for (auto band = m_bands.rbegin(); band != m_bands.rend(); ++band) {
        (*band)->Join();
    }
    m_bands.clear();
    m_pointCount = 0;
    m_polylines.clear();
    m_weight = 0;
}

void PainterBackendLineBatch::Clear()
{
    Finish();
    m_pointCount = 0;
    m_polylines.clear();
    m_weight = 0;
}

void PainterBackendLineBatch::Draw(QImage& image)
{
    if (Streaming()) {
        Finish();
        return;
    }
    if (m_polylines.empty()) {
        return;
    }
    if (!FitsOneBand()) {
        Stream(image);
    }
    if (Streaming()) {
        Finish();
        return;
    }
    uchar* bits = const_cast<uchar*>(image.constBits());
    if (bits != nullptr) {
        m_publishedCount = m_polylines.size();
        m_published.store(m_publishedCount | kLastBit, std::memory_order_release);
        const Surface surface{bits, image.width(), image.height(), image.bytesPerLine(), image.format()};
        DrawBand(surface, 0, image.height() - 1, false);
    }
    Clear();
}

void PainterBackendLineBatch::DrawBand(const Surface& surface, int top, int bottom, bool clip) const
{
    // While streaming the storage does not move; its polylines up to the
    // published count are complete.
    const Polyline* polylines = m_polylines.data();
    const QPoint* points = m_points.data();
    // For each pen an image over the same bytes (a device takes one painter
    // at a time) and a painter on it, begun when the pen is first needed.
    std::array<QImage, kPenSlots> aliases;
    std::array<std::unique_ptr<QPainter>, kPenSlots> painters;
    // The outline being gathered; its parts may be published apart.
    QPainterPath outline;
    // One-pixel lines go straight into the image's words where that gives
    // Qt's pixels: a 32-bit image Qt draws opaque pens on by writing the
    // colour, and a pen of an opaque colour.
    QRect bandRect(0, top, surface.width, bottom - top + 1);
    if (m_clip) {
        bandRect &= *m_clip;
    }
    const bool ownLines = (surface.format == QImage::Format_RGB32
                           || surface.format == QImage::Format_ARGB32_Premultiplied)
                          && QSize(surface.width, surface.height) == m_imageSize;
    CosmeticLine::Target lineTarget{reinterpret_cast<quint32*>(surface.bits), surface.bytesPerLine / 4,
                                    (clip || m_clip ? bandRect : QRect(0, 0, surface.width, surface.height))
                                        & QRect(0, 0, surface.width, surface.height),
                                    0};
    // Per slot: whether its pen is one CosmeticLine draws (-1 until seen),
    // and its colour. Read once: the pens lie beside what the painting
    // thread writes for every polyline it keeps, and reading them for every
    // polyline drawn slowed that thread by a tenth.
    std::array<std::int8_t, kPenSlots> ownPens;
    ownPens.fill(-1);
    std::array<quint32, kPenSlots> penColors{};
    // Per slot: how far a wide pen's stroke reaches from its points, round
    // ends and joins taking half its width, and a pixel more for the
    // flattening of their arcs and the rasterizer's rounding; kUnseen until
    // the pen is first needed, kWhole for a pen too wide to cut for.
    constexpr int kUnseen = -1;
    constexpr int kWhole = -2;
    std::array<int, kPenSlots> penReach;
    penReach.fill(kUnseen);
    std::size_t done = 0;
    for (;;) {
        const std::size_t published = m_published.load(std::memory_order_acquire);
        const std::size_t available = published & ~kLastBit;
        for (; done < available; ++done) {
            const Polyline& polyline = polylines[done];
            // A one-pixel line between device points stays within the rows
            // of its points (a wide outline's rows take in its pen); one row
            // more each way is kept to spare.
            if (polyline.bottom + 1 < top || polyline.top - 1 > bottom) {
                continue;
            }
            if (!polyline.wide && ownLines) {
                std::int8_t& own = ownPens[polyline.slot];
                if (own < 0) {
                    const QPen& pen = *m_pens[polyline.slot];
                    own = DrawnAsCosmeticLine(pen) ? 1 : 0;
                    penColors[polyline.slot] = pen.color().rgba();
                }
                if (own != 0 && polyline.fits) {
                    lineTarget.color = penColors[polyline.slot];
                    CosmeticLine::DrawPolyline(lineTarget, points + polyline.first, polyline.count);
                    continue;
                }
            }
            std::unique_ptr<QPainter>& painter = painters[polyline.slot];
            if (!painter) {
                QImage& alias = aliases[polyline.slot];
                alias = QImage(surface.bits, surface.width, surface.height, surface.bytesPerLine, surface.format);
                painter = std::make_unique<QPainter>();
                if (!painter->begin(&alias)) {
                    continue;
                }
                painter->setRenderHint(QPainter::Antialiasing, false);
                // A slot's pen changes only after the batch is drawn.
                painter->setPen(*m_pens[polyline.slot]);
                if (clip || m_clip) {
                    QRect rect(0, top, surface.width, bottom - top + 1);
                    if (m_clip) {
                        rect &= *m_clip;
                    }
                    painter->setClipRect(rect);
                }
            }
            if (!painter->isActive()) {
                continue;
            }
            if (polyline.wide) {
                int& reach = penReach[polyline.slot];
                if (reach == kUnseen) {
                    const double width = m_pens[polyline.slot]->widthF();
                    reach = width < 1e6 ? static_cast<int>(std::ceil(width / 2.0)) + 2 : kWhole;
                }
                if (reach != kWhole && !bandRect.isEmpty()) {
                    AppendNearRows(outline, points + polyline.first, polyline.count, bandRect.top() - reach,
                                   bandRect.bottom() + reach);
                } else {
                    AppendToPath(outline, points + polyline.first, polyline.count);
                }
                if (!polyline.continues) {
                    // As the backend strokes a wide pen's outline itself.
                    painter->strokePath(outline, *m_pens[polyline.slot]);
                    outline.clear();
                }
                continue;
            }
            painter->drawPolyline(points + polyline.first, polyline.count);
        }
        if ((published & kLastBit) != 0) {
            break;
        }
        m_published.wait(published, std::memory_order_acquire);
    }
    for (std::unique_ptr<QPainter>& painter : painters) {
        if (painter && painter->isActive()) {
            painter->end();
        }
    }
}
