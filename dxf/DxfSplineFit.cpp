/*
 * Turns fit points into Bezier control points in three passes: it filters and closes the point
 * list, gives each remaining point a tangent, then places two control points per gap at a third of
 * the tangents. The tangents are sized like one chord between neighbours, so the third keeps a
 * segment's handles in proportion to its length.
 */
#include "dxf/DxfSplineFit.h"

#include <cmath>

namespace DxfSplineFit {

namespace {

CDPoint Minus(const CDPoint& a, const CDPoint& b) { return CDPoint(a.X() - b.X(), a.Y() - b.Y()); }

double Length(const CDPoint& v) { return std::hypot(v.X(), v.Y()); }

// The direction of a given tangent with the length of the chord it starts,
// or the chord itself when the tangent is zero.
CDPoint EndTangent(const CDPoint& given, const CDPoint& chord)
{
    // The negated test also catches a NaN length, which any plain comparison would let through. An
    // infinite length falls back to the chord too. A given (0,2) on a chord of length 6 gives
    // scale 3 and so (0,6): only the direction of the input counts.
    const double length = Length(given);
    if (!(length > 0.0) || !std::isfinite(length)) {
        return chord;
    }
    const double scale = Length(chord) / length;
    return CDPoint(given.X() * scale, given.Y() * scale);
}

}  // namespace

std::vector<CDPoint> BezierThrough(const std::vector<CDPoint>& fitPoints, bool closed, const CDPoint& startTangent,
                                   const CDPoint& endTangent)
{
    std::vector<CDPoint> points;
    for (const CDPoint& point : fitPoints) {
        if (!std::isfinite(point.X()) || !std::isfinite(point.Y())) {
            return {};
        }
        // Only a repeat of the point just before is dropped, so a curve may still pass through the
        // same place twice.
        if (points.empty() || Length(Minus(point, points.back())) > 0.0) {
            points.push_back(point);
        }
    }
    if (closed && points.size() > 2 && Length(Minus(points.front(), points.back())) > 0.0) {
        points.push_back(points.front());
    }
    const size_t count = points.size();
    if (count < 2) {
        return {};
    }
    // With A, B, A the count is 3 and both neighbours of the joint are B, which would give a zero
    // tangent there. Such a list takes the end tangents instead.
    const bool loop = closed && count > 3;
    std::vector<CDPoint> tangents(count);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && i + 1 < count) {
            const CDPoint chord = Minus(points[i + 1], points[i - 1]);
            tangents[i] = CDPoint(chord.X() / 2.0, chord.Y() / 2.0);
        } else if (loop) {
            // Across the closing point: its neighbours are the second and the
            // last but one.
            const CDPoint chord = Minus(points[1], points[count - 2]);
            tangents[i] = CDPoint(chord.X() / 2.0, chord.Y() / 2.0);
        }
    }
    if (!loop) {
        tangents.front() = EndTangent(startTangent, Minus(points[1], points[0]));
        tangents.back() = EndTangent(endTangent, Minus(points[count - 1], points[count - 2]));
    }
    std::vector<CDPoint> bezier{points.front()};
    // For (0,0), (3,3), (6,0), open and without end tangents, the first tangent is (3,3) and the
    // middle one (3,0), so the first segment gets the controls (1,1) and (2,3).
    for (size_t i = 0; i + 1 < count; ++i) {
        const CDPoint& a = points[i];
        const CDPoint& b = points[i + 1];
        bezier.emplace_back(a.X() + tangents[i].X() / 3.0, a.Y() + tangents[i].Y() / 3.0);
        bezier.emplace_back(b.X() - tangents[i + 1].X() / 3.0, b.Y() - tangents[i + 1].Y() / 3.0);
        bezier.push_back(b);
    }
    return bezier;
}

}  // namespace DxfSplineFit
