// Exclusive-or of two outlines: each outline minus the other, made by
// walking the target forward and the other outline backward between their
// crossing points.

#include "figures/geometry/CGeometry.h"

namespace {

// Index of the first point of outline from `from` on that equals point; -1
// when there is none.
qsizetype FindPoint(const CArray<CDPoint>& outline, const CDPoint& point, qsizetype from)
{
    for (qsizetype index = from; index < outline.GetSize(); ++index) {
        if (outline[index] == point) {
            return index;
        }
    }
    return -1;
}

// Backward walk around a closed working outline whose last index is `last`:
// from 0 it goes on at last - 1, so the closing point is not visited twice.
// A full turn visits at most last + 1 positions, the walk's start included;
// a crossing not found within them is not on the outline at all.
struct BackwardWalk {
    qsizetype last;
    qsizetype Step(qsizetype position) const { return position == 0 ? last - 1 : position - 1; }
    qsizetype TurnLength() const { return last + 1; }
};

}  // namespace

BOOL CGeometry::AddPointsPolygon(const CArray<CDPoint>& points, CArray<CDPoint>& polygon) const
{
    if (points.IsEmpty() || polygon.IsEmpty()) {
        return FALSE;
    }
    CArray<CDPoint> outline;
    outline.Add(polygon[0]);
    for (qsizetype k = 0; k + 1 < polygon.GetSize(); ++k) {
        const CDPoint& start = polygon[k];
        const CDPoint& end = polygon[k + 1];
        CArray<CDPoint> onEdge;
        for (const CDPoint& point : points) {
            if (point != start && point != end && PtOnSegment(start, end, point)) {
                onEdge.Add(point);
            }
        }
        // Points that cannot be ordered along the edge are left out.
        if (!onEdge.IsEmpty() && SortPoints(start, end, onEdge)) {
            outline.Append(onEdge);
        }
        outline.Add(end);
    }
    polygon = outline;
    return TRUE;
}

BOOL CGeometry::RegionXorProcess(const CArray<CDPoint>& other, CArray<CDPoint>& target,
                                 CArray<CDPoint>& crossings) const
{
    if (other.IsEmpty() || target.IsEmpty() || crossings.IsEmpty()) {
        return FALSE;
    }
    CArray<CDPoint> targetWork(target);
    CArray<CDPoint> otherWork(other);
    AddPointsPolygon(crossings, targetWork);
    AddPointsPolygon(crossings, otherWork);
    if (otherWork.GetSize() < 2) {
        return FALSE;
    }
    SortPoints(target, crossings);

    // The new outline is built apart, so a walk that fails leaves the target
    // as it was passed in.
    CArray<CDPoint> result;
    const BackwardWalk walk{otherWork.GetSize() - 1};
    qsizetype ahead = 0;          // position in targetWork
    qsizetype back = walk.last;   // position in otherWork
    qsizetype first = 0;          // first crossing still to be reached
    bool alongTarget = true;

    const bool startsInside = PtInPolygon(other, targetWork[0]) != 0;
    if (startsInside) {
        // The target's part before the first crossing lies inside other.
        const qsizetype found = FindPoint(targetWork, crossings[0], 0);
        if (found >= 0) {
            ahead = found;
            first = 1;
        }
    }

    for (qsizetype c = first; c < crossings.GetSize(); ++c) {
        const CDPoint& crossing = crossings[c];
        if (alongTarget) {
            // When the crossing is not on the target the rest of it is
            // appended and the position stays where it was.
            for (qsizetype index = ahead; index < targetWork.GetSize(); ++index) {
                result.Add(targetWork[index]);
                if (targetWork[index] == crossing) {
                    ahead = index;
                    break;
                }
            }
            // Find the crossing on other without appending; continue beyond it.
            bool found = false;
            for (qsizetype steps = 0; steps < walk.TurnLength() && !found; ++steps) {
                found = otherWork[back] == crossing;
                back = walk.Step(back);
            }
            if (!found) {
                return FALSE;
            }
        } else {
            bool found = false;
            for (qsizetype steps = 0; steps < walk.TurnLength(); ++steps) {
                result.Add(otherWork[back]);
                if (otherWork[back] == crossing) {
                    found = true;
                    break;
                }
                back = walk.Step(back);
            }
            if (!found) {
                return FALSE;
            }
            if (back == 0) {
                back = walk.last;
            }
            const qsizetype onTarget = FindPoint(targetWork, crossing, ahead);
            if (onTarget >= 0) {
                ahead = onTarget + 1;
            }
        }
        alongTarget = !alongTarget;
    }

    if (!startsInside) {
        for (; ahead < targetWork.GetSize(); ++ahead) {
            result.Add(targetWork[ahead]);
        }
    } else {
        // Close along other, down to the first crossing without wrapping.
        bool closed = false;
        for (; back >= 0 && !closed; --back) {
            result.Add(otherWork[back]);
            closed = otherWork[back] == crossings[0];
        }
        if (!closed) {
            return FALSE;
        }
    }
    target = result;
    return TRUE;
}

BOOL CGeometry::PolygonXorPolygon(CArray<CDPoint>& a, CArray<CDPoint>& b) const
{
    if (!NormalizePolygon(a) || !NormalizePolygon(b)) {
        return FALSE;
    }
    CArray<CDPoint> crossings;
    if (!PtIntersectRgn(a, b, crossings)) {
        return FALSE;
    }
    // Both differences are taken from the normalised inputs and stored only
    // when both walks succeed.
    CArray<CDPoint> aMinusB(a);
    CArray<CDPoint> bMinusA(b);
    if (!RegionXorProcess(b, aMinusB, crossings) || !RegionXorProcess(a, bMinusA, crossings)) {
        return FALSE;
    }
    a = aMinusB;
    b = bMinusA;
    return TRUE;
}
