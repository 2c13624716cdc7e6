#pragma once
// One-pixel solid polylines that a painting backend keeps, in the order
// drawn, instead of drawing each at once; Draw puts them on an image in
// horizontal bands, one thread a band. Each band draws, in the same order,
// every polyline that reaches it, clipped to the band, so each pixel gets
// the colour of the last polyline through it, as drawn one by one. The
// backend owns the batch; the image and pens are lent to Draw.

#include <QImage>
#include <QPen>
#include <QPoint>

#include <cstddef>
#include <vector>

class PainterBackendLineBatch {
public:
    PainterBackendLineBatch();
    ~PainterBackendLineBatch();
    PainterBackendLineBatch(const PainterBackendLineBatch&) = delete;
    PainterBackendLineBatch& operator=(const PainterBackendLineBatch&) = delete;

    bool Empty() const { return m_polylines.empty(); }
    // True once the batch holds as much as one drawing should: a drawing of
    // a million elements kept 170 MB of points for a single whole-sheet
    // paint, and the storage stays with the thread for the next batch.
    bool Full() const;
    // True when Draw would use one band, on the calling thread.
    bool FitsOneBand() const;
    // Calls fn(points, count, pen) for each polyline kept, in order.
    template <class Fn>
    void ForEach(Fn fn) const
    {
        for (const Polyline& polyline : m_polylines) {
            fn(m_points.data() + polyline.first, polyline.count, polyline.pen);
        }
    }
    // Keeps a polyline of device points (count >= 2) drawn with pens[pen].
    void Add(const QPoint* points, int count, std::size_t pen);
    // Draws the kept polylines onto image, which must be a 32-bit image
    // without a painter of its own drawing at the same time, and forgets
    // them. pens[i] is the pen of slot i.
    void Draw(QImage& image, const std::vector<const QPen*>& pens);
    // Forgets the polylines without drawing them.
    void Clear();

private:
    struct Polyline {
        std::size_t first = 0;     // index of its first point in m_points
        int count = 0;
        int top = 0;               // rows of its points, y down
        int bottom = 0;
        std::size_t pen = 0;
    };
    // Draws the polylines that reach rows [top, bottom] onto bits, clipped
    // to those rows unless the band is the whole image.
    void DrawBand(uchar* bits, const QImage& image, int top, int bottom, bool clip,
                  const std::vector<const QPen*>& pens) const;

    // The storage of a batch, handed from a batch that ends to the next one
    // of the thread: a view paints through a new context every frame, and
    // growing 5 MB anew cost a fifth of a frame in first touches of memory.
    struct Storage {
        std::vector<QPoint> points;
        std::vector<Polyline> polylines;
    };
    static Storage& Spare();

    std::vector<QPoint> m_points;
    std::vector<Polyline> m_polylines;
};
