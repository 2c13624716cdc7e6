#pragma once
// The older point calculator: lengths, angles, rotations, products and
// perpendicular feet of framework points (CPoint, CSize: 32-bit integers,
// integer angles in tenths of a degree) and of CDPoint / CDSize, and the
// intersection tests of lines, polylines, circles and arcs. It owns one
// CCalculate for its integer rotation; otherwise it holds no state.
// Creatable by class name; not copyable.

#include "figures/geometry/CDPoint.h"
#include "figures/geometry/CDSize.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <memory>

class CCalculate;
class CDArc;
class CDCircle;
class CDCline;
class CDSline;

class CGeo : public CObject {
    VRD_DECLARE_DYNCREATE(CGeo)
public:
    CGeo();
    ~CGeo() override;
    CGeo(const CGeo&) = delete;
    CGeo& operator=(const CGeo&) = delete;

    // --- Lengths and angles (angles in degrees, [0, 360)) ---
    LONG GetLength(const CPoint& p1, const CPoint& p2) const;   // rounded half up
    double GetLength(const CDPoint& p1, const CDPoint& p2) const;
    double GetAngle(const CPoint& p1, const CPoint& p2) const;
    double GetAngle(const CDPoint& p1, const CDPoint& p2) const;

    // --- Moving p (changed in place) ---
    // Integer form: tenths of a degree, results rounded half up.
    void RotatePoint(LONG angleTenths, const CPoint& centre, CPoint& p) const;
    void RotatePoint(double angle, const CDPoint& centre, CDPoint& p) const;
    // p := base + (p - base) * ratio
    void MovePtMagnif(LONG ratio, const CPoint& base, CPoint& p) const;
    void MovePtMagnif(double ratio, const CDPoint& base, CDPoint& p) const;

    // --- Products (of p2 - p1 and p3 - p1, or of two vectors) ---
    LONGLONG DotProduct(const CPoint& p1, const CPoint& p2, const CPoint& p3) const;
    double DotProduct(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3) const;
    LONGLONG DotProduct(const CPoint& a, const CPoint& b) const;
    LONGLONG DotProduct(const CSize& a, const CSize& b) const;
    double DotProduct(const CDPoint& a, const CDPoint& b) const;
    double DotProduct(const CDSize& a, const CDSize& b) const;
    LONGLONG CrossProduct(const CPoint& p1, const CPoint& p2, const CPoint& p3) const;
    double CrossProduct(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3) const;
    LONGLONG CrossProduct(const CPoint& a, const CPoint& b) const;
    LONGLONG CrossProduct(const CSize& a, const CSize& b) const;
    double CrossProduct(const CDPoint& a, const CDPoint& b) const;
    double CrossProduct(const CDSize& a, const CDSize& b) const;

    // --- Distance from q to the infinite line p1 p2 ---
    // For p1 equal to p2 the line is a point: the distance to p1.
    LONG GetLengthPtToLine(const CPoint& p1, const CPoint& p2, const CPoint& q) const;
    double GetLengthPtToLine(const CDPoint& p1, const CDPoint& p2, const CDPoint& q) const;

    // --- Directions of two lines (dot or cross product snapped to 0) ---
    BOOL IsOrthogonal(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3, const CDPoint& p4) const;
    BOOL IsOrthogonal(const CDSline& line1, const CDSline& line2) const;
    BOOL IsParallel(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3, const CDPoint& p4) const;
    BOOL IsParallel(const CDSline& line1, const CDSline& line2) const;

    // --- Intersection tests ---
    // Joined end to end without overlapping (as CGeoLine::IsJoinLine).
    BOOL IsJoin(const CDSline& line1, const CDSline& line2) const;
    BOOL IsIntersected(const CDSline& line1, const CDSline& line2) const;
    BOOL IsIntersected(const CDCline& polyline, const CDSline& line) const;
    // The infinite line reaches the circle and the segment is not wholly inside.
    BOOL IsIntersected(const CDCircle& circle, const CDSline& line) const;
    BOOL IsIntersected(const CDCircle& circle1, const CDCircle& circle2) const;
    BOOL IsIntersected(const CDArc& arc, const CDSline& line) const;
    BOOL IsIntersected(const CDArc& arc1, const CDArc& arc2) const;

    // --- Foot of the perpendicular from q; FALSE when p1 equals p2 ---
    BOOL PtPerpendicToLine(const CDPoint& p1, const CDPoint& p2, const CDPoint& q, CDPoint& foot) const;
    BOOL PtPerpendicToLine(const CDSline& line, const CDPoint& q, CDPoint& foot) const;

private:
    // The arc's chord turned towards +X, and the end-on-chord side test.
    BOOL EndOnChordSide(const CDArc& arc, const CDPoint& other) const;

    std::unique_ptr<CCalculate> m_pCalculate;
};
