#pragma once
// Solid polylines that a painting backend keeps, in the order drawn,
// instead of drawing each at once: one-pixel lines one by one, and the
// outlines of wide pens (several polylines stroked as one path, so that
// their joins and caps are those of the path); they are put on an image in
// horizontal bands, one job of the process's WorkerPool a band. Each band draws, in the same order,
// every polyline that reaches it, clipped to the band, so each pixel gets
// the colour of the last polyline through it, as drawn one by one. Once a
// batch is large enough, its bands start drawing while lines are still
// being added (Stream), and Draw waits for them. The backend owns the
// batch; the image and the pens (one per slot) are lent until Draw.

#include "platform/CosmeticLine.h"
#include "platform/WorkerPool.h"

#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPoint>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

class PainterBackendLineBatch {
public:
    // Pen slots a batch tells apart.
    static constexpr std::size_t kPenSlots = 16;
    static_assert(kPenSlots <= 256, "a kept polyline names its slot in a byte");

    PainterBackendLineBatch();
    ~PainterBackendLineBatch();
    PainterBackendLineBatch(const PainterBackendLineBatch&) = delete;
    PainterBackendLineBatch& operator=(const PainterBackendLineBatch&) = delete;

    bool Empty() const { return m_polylines.empty(); }
    // The rectangle every line of the batch is clipped to (none: the whole
    // image); set only while the batch is empty, so that a batch has one.
    const std::optional<QRect>& Clip() const { return m_clip; }
    // The pixels its lines can reach: the image, within the clip if any.
    // A polyline that cannot reach them is not kept (it would draw
    // nothing). Set with the clip, only while the batch is empty.
    const QRect& Area() const { return m_area; }
    void SetClip(const std::optional<QRect>& clip, const QRect& image);
    // True once the batch holds as much as one drawing should: a drawing of
    // a million elements kept 170 MB of points for a single whole-sheet
    // paint, and the storage stays with the thread for the next batch.
    bool Full() const;
    // True when Draw would use one band, on the calling thread.
    bool FitsOneBand() const;
    // True while bands draw on threads as lines are added.
    bool Streaming() const { return !m_bands.empty(); }
    // Calls line(points, count, slot) for each one-pixel polyline and
    // outline(path, slot) for each wide outline kept, in order; not while
    // streaming.
    template <class LineFn, class OutlineFn>
    void ForEach(LineFn line, OutlineFn outline) const
    {
        QPainterPath path;
        for (const Polyline& polyline : m_polylines) {
            const QPoint* points = m_points.data() + polyline.first;
            if (!polyline.wide) {
                line(points, polyline.count, polyline.slot);
                continue;
            }
            AppendToPath(path, points, polyline.count);
            if (!polyline.continues) {
                outline(path, polyline.slot);
                path.clear();
            }
        }
    }
    // Keeps a polyline of device points (count >= 2) drawn with pen, which
    // is the pen of slot and stays alive and unchanged until Draw. This
    // and the other Add calls keep nothing that lies wholly outside Area.
    void Add(const QPoint* points, int count, std::size_t slot, const QPen* pen);
    // Keeps a polyline of count >= 1 device points as Add does, leaving out
    // each point equal to the one before; one that comes down to a single
    // point keeps it twice.
    void AddWithoutRepeats(const QPoint* points, int count, std::size_t slot, const QPen* pen);
    // Keeps polylineCount polylines (counts[i] >= 1 points each, every point
    // kept) as one outline to be stroked with pen, a solid pen wider than a
    // pixel; margin is how many rows the stroke may reach beyond the
    // points. False, and nothing kept, when the outline is too large for a
    // batch.
    // An outline wholly outside Area is not kept, and true returned.
    bool AddOutline(const QPoint* points, const int* counts, int polylineCount, std::size_t slot, const QPen* pen,
                    int margin);
    // Starts the bands on image, which must be a 32-bit image that nothing
    // else draws on until Draw; they draw the lines kept and those added
    // later. Does nothing on a machine of one core or when streaming.
    void Stream(QImage& image);
    // Draws the kept polylines onto image (the one streamed to, if any),
    // which must be a 32-bit image without a painter of its own drawing at
    // the same time, and forgets them.
    void Draw(QImage& image);
    // Forgets the polylines without drawing them; while streaming, the
    // bands draw those added so far first.
    void Clear();

private:
    // 20 bytes: a whole-sheet paint fills the 2^18 a batch holds, kept
    // with the thread for the next paint.
    struct Polyline {
        // Index of its first point in m_points: below kMaxPoints plus one
        // polyline's int count, so it fits.
        std::uint32_t first = 0;
        int count = 0;
        int top = 0;               // rows it may reach, y down
        int bottom = 0;
        std::uint8_t slot = 0;     // below kPenSlots
        bool wide = false;         // part of an outline stroked as a path
        bool continues = false;    // the outline goes on in the next one
        bool fits = false;         // CosmeticLine takes its points
    };
    static_assert(sizeof(Polyline) == 20, "a whole-sheet paint keeps 2^18 of them");
    // Adds a polyline of points to path as the outline of a wide pen is
    // built: a move to the first point, a line to each of the others.
    static void AppendToPath(QPainterPath& path, const QPoint* points, int count);
    // The same for a band that draws rows [low + reach, high - reach] only,
    // reach being at least half the pen's width and a pixel: each run of
    // segments that comes within the rows [low, high] as a path of its own.
    // A segment that stays outside them strokes nothing in the band, and
    // the join or end at a point outside them lies outside the band too, so
    // the band's rows of the stroke are those of the whole; the stroke of a
    // long outline crossing several bands is made of its parts near each
    // instead of all of it in every band. Where a cut could change what the
    // stroker makes of the points left (a closed outline whose run goes
    // round its first point, a run whose ends meet) the whole is added.
    static void AppendNearRows(QPainterPath& path, const QPoint* points, int count, int low, int high);
    // The image a band draws on, by its bytes.
    struct Surface {
        uchar* bits = nullptr;
        int width = 0;
        int height = 0;
        qsizetype bytesPerLine = 0;
        QImage::Format format = QImage::Format_Invalid;
    };
    // Takes the thread's spare storage at the first polyline.
    void TakeStorage();
    // Makes room for polylines of count points in all; while streaming the
    // storage cannot move, so the bands finish first when it is full.
    void MakeRoom(int count, std::size_t polylines = 1);
    // Whether CosmeticLine draws a one-pixel polyline within the box on
    // the image of SetClip.
    bool FitsCosmeticLine(int left, int right, int top, int bottom) const
    {
        return CosmeticLine::Fits(left, top, right, bottom, m_imageSize.width(), m_imageSize.height());
    }
    // Whether a polyline whose points lie within columns [left, right] and
    // rows [top, bottom], and whose pixels lie at most margin beyond them,
    // can reach a pixel of Area.
    bool Reaches(int left, int right, int top, int bottom, int margin) const
    {
        const auto meets = [margin](long long low, long long high, int areaLow, int areaHigh) {
            return high + margin >= areaLow && low - margin <= areaHigh;
        };
        return !m_area.isEmpty() && meets(left, right, m_area.left(), m_area.right())
               && meets(top, bottom, m_area.top(), m_area.bottom());
    }
    // Adds a polyline whose points are in place, and publishes every
    // kPublishStep while streaming.
    void Keep(const Polyline& polyline, const QPen* pen);
    // Tells the bands of the polylines added since the last time.
    void Publish(bool last);
    // Lets the bands draw all that was added and waits for them.
    void Finish();
    // Draws, as they are published and until the last, the polylines that
    // reach rows [top, bottom] onto surface, clipped to those rows unless
    // the band is the whole image, and to the batch's clip.
    void DrawBand(const Surface& surface, int top, int bottom, bool clip) const;

    // The storage of a batch, handed from a batch that ends to the next one,
    // whichever thread it is on: a view paints through a new context every
    // frame, and growing 5 MB anew cost a fifth of a frame in first touches
    // of memory; the lines of a whole-sheet paint of many texts are added on
    // another thread than the one the view's context ends on.
    struct Storage {
        std::vector<QPoint> points;
        std::vector<Polyline> polylines;
    };
    // The process's spare storage, taken and given back under its lock.
    struct SpareStorage {
        std::mutex lock;
        Storage storage;
    };
    static SpareStorage& Spare();

    // The points of the polylines are the first m_pointCount; the vector is
    // sized, not reserved, so that points are written without a check each.
    std::vector<QPoint> m_points;
    std::size_t m_pointCount = 0;
    std::vector<Polyline> m_polylines;
    // Written before a polyline of the slot is published, read by the bands
    // after they see it.
    std::array<const QPen*, kPenSlots> m_pens{};
    // While streaming: how many polylines the bands may draw, with
    // kLastBit set once no more come.
    std::atomic<std::size_t> m_published{0};
    std::size_t m_publishedCount = 0;
    // The polylines kept, a wide outline's parts weighing more (FitsOneBand).
    std::size_t m_weight = 0;
    std::vector<WorkerPool::JobHandle> m_bands;
    // The image streamed to.
    Surface m_surface;
    std::optional<QRect> m_clip;
    QSize m_imageSize;             // of SetClip
    // Every pixel until a clip is set.
    QRect m_area{QPoint(std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::min() / 2),
                 QPoint(std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2)};
};
