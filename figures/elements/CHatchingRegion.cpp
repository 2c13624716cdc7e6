// The region builders of CHatching: the device-unit area of each kind of
// outline, and the choice of builder by the composition of a compound curve.

#include "figures/elements/CHatching.h"

#include "figures/geometry/CGeoCircle.h"
#include "figures/geometry/CGeoLine.h"
#include "platform/CDC.h"

#include <algorithm>
#include <vector>

namespace {

// How far the cutting rectangle of the arc builder reaches beyond the
// circle, in radiuses. Any reach gives the same segment; a fixed 100 drawing
// units made the rectangle 10,000 device units beyond a small circle, and
// one 90-degree arc frame of radius 10 took 85 s to build under the
// sanitizers instead of 0.1 s.
constexpr double kArcCutReach = 1.0;

bool HasArea(int kind) { return kind == SIMPLEREGION || kind == COMPLEXREGION; }

}  // namespace

BOOL CHatching::CreateHatchingRgn(CDC* pDC, UINT wndScale, const CDCline& polyline, CRgn& out) const
{
    if (out.GetSafeHandle() != nullptr) {
        return FALSE;
    }
    const CDPointArray& points = polyline.Points();
    std::vector<CPoint> device;
    device.reserve(static_cast<size_t>(points.GetSize()));
    for (qsizetype i = 0; i < polyline.GetNumber(); ++i) {
        device.push_back(DevicePoint(pDC, wndScale, points.GetAt(i)));
    }
    return out.CreatePolygonRgn(device.data(), static_cast<int>(device.size()), WINDING);
}

BOOL CHatching::CreateCircleRgn(CDC* pDC, UINT wndScale, const CDCircle& circle, int enlarge, CRgn& out) const
{
    if (out.GetSafeHandle() != nullptr) {
        return FALSE;
    }
    const CDPoint centre = circle.CenterPt();
    const double radius = circle.Radius();
    CRect box(RealSizeToScaleSize(wndScale, centre.X() - radius), RealSizeToScaleSize(wndScale, centre.Y() - radius),
              RealSizeToScaleSize(wndScale, centre.X() + radius), RealSizeToScaleSize(wndScale, centre.Y() + radius));
    box.NormalizeRect();
    pDC->LPtoDP(&box);
    // A mapping with Y up turns the box over; the enlargement goes to the
    // right and bottom as the device shows them.
    box.NormalizeRect();
    box.right += enlarge;
    box.bottom += enlarge;
    return out.CreateEllipticRgnIndirect(&box);
}

BOOL CHatching::CreateHatchingRgn(CDC* pDC, UINT wndScale, const CDCircle& circle, CRgn& out) const
{
    return CreateCircleRgn(pDC, wndScale, circle, 2, out);
}

BOOL CHatching::CreateHatchingRgn(CDC* pDC, UINT wndScale, const CDArc& arc, CRgn& out) const
{
    if (out.GetSafeHandle() != nullptr || arc.IsArcEmpty()) {
        return FALSE;
    }
    const CDCircle circle(arc.CenterPt(), arc.Radius());
    if (!CreateCircleRgn(pDC, wndScale, circle, 0, out)) {
        return FALSE;
    }
    CDSline chord(arc.StartPt(), arc.EndPt());
    if (chord.IsSlineEmpty()) {
        // A sweep within the tolerance of a full turn has no chord to cut
        // along: the segment is the whole circle.
        return TRUE;
    }
    chord.NormalizeSline();
    const CDPoint chordMiddle = chord.MiddlePt();
    CDSline bisector(chord);
    bisector.RotatePoint(chordMiddle, arc.GetDirection() ? -90.0 : 90.0);

    const CGeoLine lines;
    const double margin = arc.Radius() * kArcCutReach;
    const double reach = arc.Radius() + margin;
    CDSline side1(bisector);
    CDSline side2(bisector);
    CDPoint cutStart;
    CDPoint cutEnd;
    if (!OffsetLine(reach, side1) || !OffsetLine(-reach, side2) || !lines.PtIntersection(side1, chord, cutStart)
        || !lines.PtIntersection(side2, chord, cutEnd)) {
        return FALSE;
    }
    CDSline cut(cutStart, cutEnd);

    CArray<CDPoint> crossings;
    CGeoCircle().PtIntersection(circle, bisector, crossings);
    const CDPoint arcMiddle = arc.MiddlePt();
    CDPoint opposite;
    bool found = false;
    for (qsizetype i = 0; i < crossings.GetSize() && crossings.GetSize() == 2; ++i) {
        if (crossings[i] == arcMiddle) {
            opposite = crossings[1 - i];
            found = true;
            break;
        }
    }
    if (!found) {
        return FALSE;
    }
    const double shift = CGeometry().GetLineLength(chordMiddle, opposite) + margin;
    CDSline shifted(cut);
    OffsetLine(lines.IsSideOfLine(cut, opposite) ? shift : -shift, shifted);

    CDPointArray corners;
    corners.Add(cut.StartPt());
    corners.Add(cut.EndPt());
    corners.Add(shifted.EndPt());
    corners.Add(shifted.StartPt());
    corners.Add(cut.StartPt());
    CRgn beyondChord;
    if (!CreateHatchingRgn(pDC, wndScale, CDCline(corners), beyondChord)) {
        return FALSE;
    }
    return HasArea(out.CombineRgn(&out, &beyondChord, RGN_DIFF)) ? TRUE : FALSE;
}

BOOL CHatching::CreateHatchingRgn(CDC* pDC, UINT wndScale, const CDSpline& spline, CRgn& out) const
{
    if (out.GetSafeHandle() != nullptr) {
        return FALSE;
    }
    CDPointArray points;
    spline.LinePts(points);
    if (points.GetSize() < 4) {
        return FALSE;
    }
    std::vector<CPoint> logical;
    for (qsizetype i = 0; i < spline.GetNumber(); ++i) {
        logical.push_back(RealSizeToScaleSize(wndScale, points.GetAt(i)));
    }
    // Whole Bezier segments only: a stray tail point cannot form one.
    const int bezierPoints = static_cast<int>((logical.size() - 1) / 3 * 3);
    pDC->BeginPath();
    pDC->MoveTo(logical.front());
    pDC->PolyBezierTo(logical.data() + 1, bezierPoints);
    if (spline.GetOpenClose() != 0) {
        pDC->LineTo(logical.front());
    }
    pDC->EndPath();
    return out.CreateFromPath(pDC);
}

BOOL CHatching::CreateHatchingRgn(CDC* pDC, UINT wndScale, const CDArcArray& arcs, CRgn& out) const
{
    if (out.GetSafeHandle() != nullptr) {
        return FALSE;
    }
    CRgn counterClockwise;
    CRgn clockwise;
    for (const CDArc& arc : arcs) {
        CDCircle circle;
        CRgn disc;
        if (!arc.CopyArcToCircle(circle) || !CreateHatchingRgn(pDC, wndScale, circle, disc)) {
            return FALSE;
        }
        CRgn& target = arc.GetDirection() ? clockwise : counterClockwise;
        if (target.GetSafeHandle() == nullptr) {
            target.CreateFromRegion(disc.GetRegion());
        } else if (!HasArea(target.CombineRgn(&target, &disc, RGN_OR))) {
            return FALSE;
        }
    }
    out.CreateRectRgn(0, 0, 1, 1);
    if (counterClockwise.GetSafeHandle() != nullptr) {
        if (clockwise.GetSafeHandle() != nullptr) {
            out.CombineRgn(&counterClockwise, &clockwise, RGN_DIFF);
        } else {
            out.CopyRgn(&counterClockwise);
        }
    }
    return TRUE;
}

CHatching::OutlineArea CHatching::BuildOutline(CDC* pDC, UINT wndScale, const CCompoundCurve& curve,
                                               OutlineRole role, CRgn& out) const
{
    const auto result = [](BOOL built) { return built ? OutlineArea::built : OutlineArea::failed; };
    CDCline polyline;
    CDCircle circle;
    CDArc arc;
    CDEllipse ellipse;
    CDSpline spline;
    if (curve.GetCompoundCurve(polyline)) {
        return result(CreateHatchingRgn(pDC, wndScale, polyline, out));
    }
    if (curve.GetCompoundCurve(circle)) {
        return result(CreateHatchingRgn(pDC, wndScale, circle, out));
    }
    if (curve.GetCompoundCurve(arc)) {
        return result(CreateHatchingRgn(pDC, wndScale, arc, out));
    }
    if (curve.GetCompoundCurve(ellipse)) {
        // Nothing turns an ellipse into a region.
        return OutlineArea::none;
    }
    if (curve.GetCompoundCurve(spline)) {
        return result(CreateHatchingRgn(pDC, wndScale, spline, out));
    }
    const bool onlyArcs = curve.Arcs().GetSize() >= 2 && curve.Polylines().IsEmpty()
                          && curve.EllipseArcs().IsEmpty() && curve.Splines().IsEmpty();
    if (role == OutlineRole::frame && onlyArcs) {
        return result(CreateHatchingRgn(pDC, wndScale, curve.Arcs(), out));
    }
    return OutlineArea::none;
}
