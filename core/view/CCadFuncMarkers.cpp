// Snap markers of CCadFunc: small shapes of a fixed size in device pixels,
// drawn not-XOR so that drawing one again erases it.
#include "core/view/CCadFunc.h"

#include "core/view/MarkerFrame.h"
#include "platform/CDC.h"

#include <vector>

namespace {

// Half sizes of the marker boxes, device pixels.
constexpr int kMarkerBox = 7;
// Used by the tip, tangent and perpendicular markers: a half size of 6 gives a box 12 pixels
// across.
constexpr int kSmallMarkerBox = 6;

// Selects a solid one-pixel pen (and, when asked, no brush) for one marker
// and puts the previous objects back afterwards.
class MarkerPen {
public:
    // The hollow flag matters only for Rectangle and Ellipse, which fill their inside with the
    // selected brush. Markers made of lines and polylines pass false, as those calls use the pen
    // alone.
    MarkerPen(CDC* dc, COLORREF color, bool hollow) : m_dc(dc), m_pen(PS_SOLID, 1, color)
    {
        m_previousPen = m_dc->SelectObject(&m_pen);
        if (hollow) {
            m_previousBrush = m_dc->SelectStockObject(NULL_BRUSH);
        }
    }
    ~MarkerPen()
    {
        // Null when no brush was swapped, so there is nothing to put back.
        if (m_previousBrush) {
            m_dc->SelectObject(static_cast<CBrush*>(m_previousBrush));
        }
        // The destructor body runs before the members are destroyed, so m_pen is already out of
        // the device context when it is deleted.
        if (m_previousPen) {
            m_dc->SelectObject(m_previousPen);
        }
    }
    // A copy would put the previous objects back a second time.
    MarkerPen(const MarkerPen&) = delete;
    MarkerPen& operator=(const MarkerPen&) = delete;

private:
    // Borrowed: the device context must outlive this object.
    CDC* m_dc;
    CPen m_pen;
    CPen* m_previousPen = nullptr;
    CGdiObject* m_previousBrush = nullptr;
};

void DrawLine(CDC* dc, CPoint from, CPoint to)
{
    dc->MoveTo(from);
    dc->LineTo(to);
}

// Polyline does not close a figure by itself, so the first corner is repeated at the end: three
// corners become four points and three edges. The list is taken by value because it is extended
// here, and it must not be empty.
void DrawClosed(CDC* dc, std::vector<CPoint> corners)
{
    corners.push_back(corners.front());
    dc->Polyline(corners.data(), static_cast<int>(corners.size()));
}

void DrawDiagonals(CDC* dc, const MarkerFrame& frame, int half)
{
    DrawLine(dc, frame.At(-half, -half), frame.At(half, half));
    DrawLine(dc, frame.At(-half, half), frame.At(half, -half));
}

}  // namespace

// Moves the snap marker on screen from the drawn state to the current one. With a null device
// context the drawn state is left as it was, so a later call still knows what to erase.
void CCadFunc::RubberBandPoint(CDC* pDC)
{
    if (!pDC) {
        return;
    }
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    // With nothing changed, drawing is skipped, since a single repeat would erase the marker. When
    // the current kind is 0, the second call draws nothing and only the erasure remains.
    if (m_drawnSnapKind != m_currentSnapKind || m_drawnSnapPoint != m_currentSnapPoint) {
        DrawProcessPoint(pDC, m_drawnSnapKind, m_drawnSnapPoint);
        DrawProcessPoint(pDC, m_currentSnapKind, m_currentSnapPoint);
        // The next erasure repeats exactly this kind and point, so both are recorded only after
        // the drawing.
        m_drawnSnapKind = m_currentSnapKind;
        m_drawnSnapPoint = m_currentSnapPoint;
    }
    pDC->SetROP2(previousRop);
}

// Sets no raster operation itself: the caller must have selected R2_NOTXORPEN for a repeat to
// erase. Kind 0, meaning no snap, falls to the default branch.
void CCadFunc::DrawProcessPoint(CDC* pDC, int kind, const CDPoint& point)
{
    switch (kind) {
    case SNAP_DOT: DrawProcessPointDot(pDC, point); break;
    case SNAP_TIP: DrawProcessPointTip(pDC, point); break;
    case SNAP_MIDDLE: DrawProcessPointMid(pDC, point); break;
    case SNAP_CENTER: DrawProcessPointCent(pDC, point); break;
    case SNAP_QUARTER: DrawProcessPointQuart(pDC, point); break;
    case SNAP_INTERSECT: DrawProcessPointInter(pDC, point); break;
    case SNAP_TANGENT: DrawProcessPointTang(pDC, point); break;
    case SNAP_ONLINE: DrawProcessPointOnlin(pDC, point); break;
    case SNAP_PERPENDIC: DrawProcessPointPerp(pDC, point); break;
    default: break;
    }
}

// The diagonals end at the corners of the circle's box, about 9.9 pixels from the centre against a
// radius of 7, so they stick out of the circle.
void CCadFunc::DrawProcessPointDot(CDC* pDC, const CDPoint& point)
{
    const MarkerPen pen(pDC, m_rubberBandColor, true);
    const MarkerFrame frame(pDC, RealSizeToScaleSize(point));
    const CRect box = frame.Box(kMarkerBox);
    pDC->Ellipse(&box);
    DrawDiagonals(pDC, frame, kMarkerBox);
}

void CCadFunc::DrawProcessPointTip(CDC* pDC, const CDPoint& point)
{
    const MarkerPen pen(pDC, m_rubberBandColor, true);
    const MarkerFrame frame(pDC, RealSizeToScaleSize(point));
    const CRect box = frame.Box(kSmallMarkerBox);
    pDC->Rectangle(&box);
}

void CCadFunc::DrawProcessPointMid(CDC* pDC, const CDPoint& point)
{
    const MarkerPen pen(pDC, m_rubberBandColor, false);
    const MarkerFrame frame(pDC, RealSizeToScaleSize(point));
    // The apex is 8 pixels from the point and the base 4 on the other side, which puts the point
    // at the triangle's centroid: (-8 + 4 + 4) / 3 = 0.
    DrawClosed(pDC, {frame.At(0, -8), frame.At(-7, 4), frame.At(7, 4)});
}

void CCadFunc::DrawProcessPointCent(CDC* pDC, const CDPoint& point)
{
    const MarkerPen pen(pDC, m_rubberBandColor, true);
    const MarkerFrame frame(pDC, RealSizeToScaleSize(point));
    const CRect box = frame.Box(kMarkerBox);
    pDC->Ellipse(&box);
}

void CCadFunc::DrawProcessPointQuart(CDC* pDC, const CDPoint& point)
{
    const MarkerPen pen(pDC, m_rubberBandColor, false);
    const MarkerFrame frame(pDC, RealSizeToScaleSize(point));
    // A diamond: each corner lies on an axis through the point, 7 pixels away.
    DrawClosed(pDC, {frame.At(0, -kMarkerBox), frame.At(-kMarkerBox, 0), frame.At(0, kMarkerBox),
                     frame.At(kMarkerBox, 0)});
}

void CCadFunc::DrawProcessPointInter(CDC* pDC, const CDPoint& point)
{
    const MarkerPen pen(pDC, m_rubberBandColor, false);
    const MarkerFrame frame(pDC, RealSizeToScaleSize(point));
    DrawDiagonals(pDC, frame, kMarkerBox);
}

void CCadFunc::DrawProcessPointTang(CDC* pDC, const CDPoint& point)
{
    const MarkerPen pen(pDC, m_rubberBandColor, true);
    const MarkerFrame frame(pDC, RealSizeToScaleSize(point));
    const CRect box = frame.Box(kSmallMarkerBox);
    pDC->Ellipse(&box);
    // The edge of greater logical y: the upper one while the view's y axis points up.
    const LONG upper = box.top > box.bottom ? box.top : box.bottom;
    // The bar spans the full width of the box and touches the circle at its middle.
    DrawLine(pDC, CPoint(box.left, upper), CPoint(box.right, upper));
}

void CCadFunc::DrawProcessPointOnlin(CDC* pDC, const CDPoint& point)
{
    const MarkerPen pen(pDC, m_rubberBandColor, false);
    const MarkerFrame frame(pDC, RealSizeToScaleSize(point));
    // The order of the corners makes the shape: edge, diagonal, opposite edge, diagonal, which
    // gives an hourglass. Going round the box would give a square.
    DrawClosed(pDC, {frame.At(-kMarkerBox, -kMarkerBox), frame.At(kMarkerBox, -kMarkerBox),
                     frame.At(-kMarkerBox, kMarkerBox), frame.At(kMarkerBox, kMarkerBox)});
}

void CCadFunc::DrawProcessPointPerp(CDC* pDC, const CDPoint& point)
{
    const MarkerPen pen(pDC, m_rubberBandColor, false);
    const MarkerFrame frame(pDC, RealSizeToScaleSize(point));
    CRect box = frame.Box(kSmallMarkerBox);
    // After this left <= right and top <= bottom, which the corner at (left, top) below relies on.
    box.NormalizeRect();
    // The sums are formed in double, so two large LONG coordinates cannot overflow. For left 94
    // and right 106 the centre is 100.
    const CPoint centre(Numbers::SaturateToLong((static_cast<double>(box.left) + box.right) / 2.0),
                        Numbers::SaturateToLong((static_cast<double>(box.top) + box.bottom) / 2.0));
    // A right-angle mark: the left edge and the edge of smaller logical y,
    // with the small square inside the corner.
    DrawLine(pDC, CPoint(box.left, box.bottom), CPoint(box.left, box.top));
    DrawLine(pDC, CPoint(box.left, box.top), CPoint(box.right, box.top));
    // These two lines run from the centre to the left edge and to the top edge, closing the small
    // square with the corner.
    DrawLine(pDC, centre, CPoint(box.left, centre.y));
    DrawLine(pDC, centre, CPoint(centre.x, box.top));
}
