#include "platform/PainterBackendLineBatch.h"

#include <QPainter>
#include <QThread>

#include <algorithm>
#include <memory>
#include <system_error>
#include <thread>

namespace {

// Bands and threads for one batch. A whole-sheet frame of 100,000 lines
// spent two thirds of its time in QPainter's line drawing on one thread.
constexpr int kMaxBands = 4;
// Below this many polylines a batch is drawn on the calling thread: the
// threads cost more than they save.
constexpr std::size_t kPolylinesPerBand = 2000;

// What a batch holds at most before it is drawn: 8 MB of points and 8 MB
// of polylines, still over a hundred times the polylines a band needs.
constexpr std::size_t kMaxPoints = std::size_t{1} << 20;
constexpr std::size_t kMaxPolylines = std::size_t{1} << 18;

}  // namespace

PainterBackendLineBatch::PainterBackendLineBatch() = default;

bool PainterBackendLineBatch::FitsOneBand() const
{
    return m_polylines.size() / kPolylinesPerBand < 2;
}

bool PainterBackendLineBatch::Full() const
{
    return m_points.size() >= kMaxPoints || m_polylines.size() >= kMaxPolylines;
}

PainterBackendLineBatch::~PainterBackendLineBatch()
{
    Clear();
    Storage& spare = Spare();
    // The larger storage stays for the next batch.
    if (m_points.capacity() > spare.points.capacity()) {
        m_points.swap(spare.points);
    }
    if (m_polylines.capacity() > spare.polylines.capacity()) {
        m_polylines.swap(spare.polylines);
    }
}

PainterBackendLineBatch::Storage& PainterBackendLineBatch::Spare()
{
    thread_local Storage spare;
    return spare;
}

void PainterBackendLineBatch::Add(const QPoint* points, int count, std::size_t pen)
{
    if (points == nullptr || count < 2) {
        return;
    }
    // The storage is taken at the first line, not when the batch is made:
    // a context makes a backend that paints nothing before the one that
    // paints (a memory context before its bitmap is selected).
    if (m_polylines.capacity() == 0) {
        Storage& spare = Spare();
        m_points.swap(spare.points);
        m_polylines.swap(spare.polylines);
    }
    Polyline polyline;
    polyline.first = m_points.size();
    polyline.count = count;
    polyline.pen = pen;
    polyline.top = points[0].y();
    polyline.bottom = points[0].y();
    for (int i = 0; i < count; ++i) {
        polyline.top = std::min(polyline.top, points[i].y());
        polyline.bottom = std::max(polyline.bottom, points[i].y());
    }
    m_points.insert(m_points.end(), points, points + count);
    m_polylines.push_back(polyline);
}

void PainterBackendLineBatch::Clear()
{
    m_points.clear();
    m_polylines.clear();
}

void PainterBackendLineBatch::Draw(QImage& image, const std::vector<const QPen*>& pens)
{
    if (m_polylines.empty()) {
        return;
    }
    const int height = image.height();
    // The bytes of the image as they are; an image a painter was drawing
    // on is already detached from any copy.
    uchar* bits = const_cast<uchar*>(image.constBits());
    const int cores = std::max(1, QThread::idealThreadCount());
    const int wanted = static_cast<int>(std::min<std::size_t>(m_polylines.size() / kPolylinesPerBand, kMaxBands));
    const int bands = std::max(1, std::min({wanted, cores, height}));
    if (bands == 1 || bits == nullptr) {
        if (bits != nullptr) {
            DrawBand(bits, image, 0, height - 1, false, pens);
        }
        Clear();
        return;
    }
    const int bandHeight = (height + bands - 1) / bands;
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(bands - 1));
    // Rows from here down have no thread: the calling thread draws them
    // after its own band when a thread could not be started.
    int unstarted = height;
    for (int band = 1; band < bands; ++band) {
        const int top = band * bandHeight;
        const int bottom = std::min(height, top + bandHeight) - 1;
        if (top > bottom) {
            break;
        }
        try {
            workers.emplace_back([this, bits, &image, top, bottom, &pens] {
                DrawBand(bits, image, top, bottom, true, pens);
            });
        } catch (const std::system_error&) {
            unstarted = top;
            break;
        }
    }
    DrawBand(bits, image, 0, std::min(height, bandHeight) - 1, true, pens);
    if (unstarted < height) {
        DrawBand(bits, image, unstarted, height - 1, true, pens);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    Clear();
}

void PainterBackendLineBatch::DrawBand(uchar* bits, const QImage& image, int top, int bottom, bool clip,
                                       const std::vector<const QPen*>& pens) const
{
    // For each pen an image over the same bytes (a device takes one painter
    // at a time) and a painter on it, begun when the pen is first needed.
    std::vector<QImage> aliases(pens.size());
    std::vector<std::unique_ptr<QPainter>> painters(pens.size());
    for (const Polyline& polyline : m_polylines) {
        // A one-pixel line between device points stays within the rows of
        // its points; one row more each way is kept to spare.
        if (polyline.bottom + 1 < top || polyline.top - 1 > bottom || polyline.pen >= pens.size()
            || pens[polyline.pen] == nullptr) {
            continue;
        }
        std::unique_ptr<QPainter>& painter = painters[polyline.pen];
        if (!painter) {
            QImage& alias = aliases[polyline.pen];
            alias = QImage(bits, image.width(), image.height(), image.bytesPerLine(), image.format());
            painter = std::make_unique<QPainter>();
            if (!painter->begin(&alias)) {
                continue;
            }
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setPen(*pens[polyline.pen]);
            if (clip) {
                painter->setClipRect(QRect(0, top, image.width(), bottom - top + 1));
            }
        }
        if (painter->isActive()) {
            painter->drawPolyline(m_points.data() + polyline.first, polyline.count);
        }
    }
    for (std::unique_ptr<QPainter>& painter : painters) {
        if (painter && painter->isActive()) {
            painter->end();
        }
    }
}
