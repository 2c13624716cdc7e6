/*
 * Works out how far a pick point lies from an element, as one number by which hits can be ranked.
 * The overloads reduce each shape to point or segment distances, and circles and arcs also use
 * their radius. The CFigureData overload tries the chain of outline points first and falls back to
 * the box around the element. No state is kept, and the overload follows the static type, so a
 * CFigureData reference gets the general measure.
 */
#include "core/view/PickDistance.h"

#include "figures/elements/CDArc.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CDotMarker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double PointDistance(const CDPoint& a, const CDPoint& b)
{
    return std::hypot(a.X() - b.X(), a.Y() - b.Y());
}

double SegmentDistance(const CDPoint& point, const CDPoint& start, const CDPoint& end)
{
    const double dx = end.X() - start.X();
    const double dy = end.Y() - start.Y();
    const double lengthSquared = dx * dx + dy * dy;
    // Coinciding ends would divide by zero below, so the segment counts as its start point; the
    // negated test sends a NaN length here too.
    if (!(lengthSquared > 0.0)) {
        return PointDistance(point, start);
    }
    const double along = ((point.X() - start.X()) * dx + (point.Y() - start.Y()) * dy) / lengthSquared;
    // Keeps the foot of the perpendicular on the segment: for (0,0) to (10,0) and the point
    // (13,4), along is 1.3, t becomes 1 and the result is 5.
    const double t = std::clamp(along, 0.0, 1.0);
    return PointDistance(point, CDPoint(start.X() + t * dx, start.Y() + t * dy));
}

// Along a chain of points; infinity for none.
double ChainDistance(const CDPoint& point, const CDPointArray& points)
{
    const qsizetype count = points.GetSize();
    if (count == 1) {
        return PointDistance(point, points[0]);
    }
    double nearest = std::numeric_limits<double>::infinity();
    for (qsizetype i = 1; i < count; ++i) {
        nearest = std::min(nearest, SegmentDistance(point, points[i - 1], points[i]));
    }
    return nearest;
}

}  // namespace

namespace PickDistance {

double From(const CDPoint& point, const CDSline& line)
{
    return SegmentDistance(point, line.StartPt(), line.EndPt());
}

double From(const CDPoint& point, const CDCline& polyline)
{
    return ChainDistance(point, polyline.Points());
}

double From(const CDPoint& point, const CDCircle& circle)
{
    // Measured to the outline from either side: with radius 5, a point 3 from the centre gives 2.
    return std::fabs(PointDistance(point, circle.CenterPt()) - circle.Radius());
}

double From(const CDPoint& point, const CDArc& arc)
{
    const CDPoint centre = arc.CenterPt();
    const double distance = PointDistance(point, centre);
    // A pick on the centre has no direction and would divide by zero, so it goes to the ends.
    if (distance > 0.0) {
        // The point of the whole circle towards the pick point: on the arc,
        // the arc is as near as its circle; otherwise an end is nearest.
        const double ratio = arc.Radius() / distance;
        const CDPoint towards(centre.X() + ratio * (point.X() - centre.X()),
                              centre.Y() + ratio * (point.Y() - centre.Y()));
        if (arc.PtOnArc(towards)) {
            return std::fabs(distance - arc.Radius());
        }
    }
    return std::min(PointDistance(point, arc.StartPt()), PointDistance(point, arc.EndPt()));
}

double From(const CDPoint& point, const CDotMarker& marker)
{
    return PointDistance(point, marker.PlotPt());
}

double From(const CDPoint& point, const CFigureData& element)
{
    const double along = ChainDistance(point, element.LineElements());
    // Infinity here means that the element gave no line points.
    if (std::isfinite(along)) {
        return along;
    }
    CDRect box = element.GetCircumRect();
    box.NormalizeDRect();
    // Each term is 0 within the box's span on its axis, so a pick inside gives 0.
    const double dx = std::max({box.Left() - point.X(), 0.0, point.X() - box.Right()});
    const double dy = std::max({box.Top() - point.Y(), 0.0, point.Y() - box.Bottom()});
    return std::hypot(dx, dy);
}

}  // namespace PickDistance
