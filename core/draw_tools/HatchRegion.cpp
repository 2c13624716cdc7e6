/*
 * Decides whether a point belongs to a hatch area made of frames and islands. The MakeShape
 * overloads turn each figure into a Shape with a bounding box and refuse figures that are empty or
 * not finite; an arc chain is assembled directly in its AddFrame. PtInRegion joins the frames as a
 * union and then lets each island that holds the point flip the answer. BoundingBox covers frames
 * and islands alike, because an island outside the frames adds area.
 */
#include "core/draw_tools/HatchRegion.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsFinite(const CDPoint& p) { return std::isfinite(p.X()) && std::isfinite(p.Y()); }

// Compares squares, which needs no root; a point exactly on the rim counts as inside.
bool InDisc(const CDPoint& centre, double radius, const CDPoint& p)
{
    const double dx = p.X() - centre.X();
    const double dy = p.Y() - centre.Y();
    return dx * dx + dy * dy <= radius * radius;
}

CDRect DiscBox(const CDPoint& centre, double radius)
{
    return CDRect(centre.X() - radius, centre.Y() - radius, centre.X() + radius, centre.Y() + radius);
}

CDRect Union(const CDRect& a, const CDRect& b)
{
    return CDRect(std::min(a.Left(), b.Left()), std::min(a.Top(), b.Top()), std::max(a.Right(), b.Right()),
                  std::max(a.Bottom(), b.Bottom()));
}

// The edges are included. Top must be the smaller y, as the boxes built here have it.
bool InBox(const CDRect& box, const CDPoint& p)
{
    return p.X() >= box.Left() && p.X() <= box.Right() && p.Y() >= box.Top() && p.Y() <= box.Bottom();
}

// Non-zero winding number of the closed polygon around p (the last point
// joins the first whether or not it repeats it).
bool InWindingPolygon(const std::vector<CDPoint>& points, const CDPoint& p)
{
    int winding = 0;
    const size_t count = points.size();
    for (size_t i = 0; i < count; ++i) {
        const CDPoint& a = points[i];
        // The index wraps to close the polygon. If the last point repeats the first, the extra
        // edge has no length and passes neither crossing test.
        const CDPoint& b = points[(i + 1) % count];
        // The sign tells on which side of the edge the point lies. In the square (0,0), (4,0),
        // (4,4), (0,4) with the point (2,2), the edge from (4,0) to (4,4) gives 8 and counts +1;
        // no other edge counts, so the winding is 1 and the point is inside.
        const double side = (b.X() - a.X()) * (p.Y() - a.Y()) - (p.X() - a.X()) * (b.Y() - a.Y());
        // An end level with the point counts as below it. A crossing at a shared corner is
        // therefore counted once, and horizontal edges are not counted.
        if (a.Y() <= p.Y()) {
            if (b.Y() > p.Y() && side > 0.0) {
                ++winding;
            }
        } else if (b.Y() <= p.Y() && side < 0.0) {
            --winding;
        }
    }
    return winding != 0;
}

}  // namespace

bool HatchRegion::MakeShape(const CDCline& polyline, Shape& shape)
{
    const CDPointArray& points = polyline.Points();
    // Fewer than three points enclose no area.
    if (points.GetSize() < 3) {
        return false;
    }
    shape.kind = ShapeKind::Polygon;
    shape.points.assign(points.begin(), points.end());
    double left = points[0].X();
    double right = left;
    double top = points[0].Y();
    double bottom = top;
    for (const CDPoint& p : shape.points) {
        // A NaN or infinite coordinate would spoil the box and the side tests. The shape may be
        // partly filled by now, so callers drop it on false.
        if (!IsFinite(p)) {
            return false;
        }
        left = std::min(left, p.X());
        right = std::max(right, p.X());
        top = std::min(top, p.Y());
        bottom = std::max(bottom, p.Y());
    }
    shape.box = CDRect(left, top, right, bottom);
    return true;
}

bool HatchRegion::MakeShape(const CDCircle& circle, Shape& shape)
{
    if (circle.IsCircleEmpty() || !IsFinite(circle.CenterPt()) || !std::isfinite(circle.Radius())) {
        return false;
    }
    shape.kind = ShapeKind::Disc;
    // The size of the radius is used, so a negative one still gives a box with its sides in order.
    shape.disc = Disc{circle.CenterPt(), std::fabs(circle.Radius())};
    shape.box = DiscBox(shape.disc.centre, shape.disc.radius);
    return true;
}

bool HatchRegion::MakeShape(const CDArc& arc, Shape& shape)
{
    if (arc.IsArcEmpty() || !IsFinite(arc.CenterPt()) || !std::isfinite(arc.Radius())
        || !std::isfinite(arc.StartAngle()) || !std::isfinite(arc.SweepAngle())) {
        return false;
    }
    shape.kind = ShapeKind::Segment;
    shape.arc = arc;
    // The whole circle's box: a little wider than the segment's, which only
    // adds hatch lines that lie outside and yield no pieces.
    shape.box = DiscBox(arc.CenterPt(), std::fabs(arc.Radius()));
    return true;
}

bool HatchRegion::Contains(const Shape& shape, const CDPoint& point)
{
    // A cheap rejection before the exact test, so the box must never be smaller than the shape.
    if (!InBox(shape.box, point)) {
        return false;
    }
    switch (shape.kind) {
    case ShapeKind::Polygon:
        return InWindingPolygon(shape.points, point);
    case ShapeKind::Disc:
        return InDisc(shape.disc.centre, shape.disc.radius, point);
    case ShapeKind::Segment:
        return shape.arc.PtInArc(point) != FALSE;
    case ShapeKind::ArcChain: {
        const auto holds = [&](const Disc& d) { return InDisc(d.centre, d.radius, point); };
        // A removed disc wins over every added one, whatever the order of the arcs in the chain.
        return std::any_of(shape.added.begin(), shape.added.end(), holds)
               && std::none_of(shape.removed.begin(), shape.removed.end(), holds);
    }
    }
    return false;
}

// The shape is built locally and moved in only on success, so a refused figure leaves the region
// unchanged. The other overloads for single figures work the same way.
BOOL HatchRegion::AddFrame(const CDCline& polyline)
{
    Shape shape;
    if (!MakeShape(polyline, shape)) {
        return FALSE;
    }
    m_frames.push_back(std::move(shape));
    return TRUE;
}

BOOL HatchRegion::AddFrame(const CDCircle& circle)
{
    Shape shape;
    if (!MakeShape(circle, shape)) {
        return FALSE;
    }
    m_frames.push_back(std::move(shape));
    return TRUE;
}

BOOL HatchRegion::AddFrame(const CDArc& arc)
{
    Shape shape;
    if (!MakeShape(arc, shape)) {
        return FALSE;
    }
    m_frames.push_back(std::move(shape));
    return TRUE;
}

BOOL HatchRegion::AddFrame(const CDArcArray& arcs)
{
    Shape shape;
    shape.kind = ShapeKind::ArcChain;
    bool boxed = false;
    for (const CDArc& arc : arcs) {
        // An unusable arc is skipped, and the rest of the chain still counts.
        if (arc.IsCircleEmpty() || !IsFinite(arc.CenterPt()) || !std::isfinite(arc.Radius())) {
            continue;
        }
        const Disc disc{arc.CenterPt(), std::fabs(arc.Radius())};
        (arc.GetDirection() == 0 ? shape.added : shape.removed).push_back(disc);
        // Only added discs widen the box, since removed ones can only take area away.
        if (arc.GetDirection() == 0) {
            const CDRect box = DiscBox(disc.centre, disc.radius);
            // The first box is taken as it is, so the default rectangle does not enter the union.
            // Discs at (0,0) with radius 2 and (5,0) with radius 1 give -2 to 6 in x and -2 to 2
            // in y.
            shape.box = boxed ? Union(shape.box, box) : box;
            boxed = true;
        }
    }
    // With nothing added there is no area to hatch, and the chain is refused.
    if (shape.added.empty()) {
        return FALSE;
    }
    m_frames.push_back(std::move(shape));
    return TRUE;
}

// Islands are kept as a list and combined only when a point is tested. The same island given twice
// cancels itself out.
BOOL HatchRegion::XorIsland(const CDCline& polyline)
{
    Shape shape;
    if (!MakeShape(polyline, shape)) {
        return FALSE;
    }
    m_islands.push_back(std::move(shape));
    return TRUE;
}

BOOL HatchRegion::XorIsland(const CDCircle& circle)
{
    Shape shape;
    if (!MakeShape(circle, shape)) {
        return FALSE;
    }
    m_islands.push_back(std::move(shape));
    return TRUE;
}

BOOL HatchRegion::XorIsland(const CDArc& arc)
{
    Shape shape;
    if (!MakeShape(arc, shape)) {
        return FALSE;
    }
    m_islands.push_back(std::move(shape));
    return TRUE;
}

void HatchRegion::Clear()
{
    m_frames.clear();
    m_islands.clear();
}

BOOL HatchRegion::PtInRegion(const CDPoint& point) const
{
    // Without a frame the region is empty, even if islands were given.
    if (m_frames.empty()) {
        return FALSE;
    }
    bool inside = std::any_of(m_frames.begin(), m_frames.end(),
                              [&](const Shape& shape) { return Contains(shape, point); });
    // A point in a frame and in one island ends up outside; in two overlapping islands it is
    // flipped twice and is inside again.
    for (const Shape& island : m_islands) {
        if (Contains(island, point)) {
            inside = !inside;
        }
    }
    return inside ? TRUE : FALSE;
}

CDRect HatchRegion::BoundingBox() const
{
    // Matches PtInRegion: islands alone make no region, so their boxes are not used.
    if (m_frames.empty()) {
        return CDRect();
    }
    // An island outside the frames adds to the region (exclusive or).
    CDRect box = m_frames.front().box;
    for (const Shape& shape : m_frames) {
        box = Union(box, shape.box);
    }
    for (const Shape& shape : m_islands) {
        box = Union(box, shape.box);
    }
    return box;
}
