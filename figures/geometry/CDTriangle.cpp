/*
 * Holds a triangle for use in a mesh: three vertices in a fixed order and, for each edge, a
 * pointer to the neighbour across it. The setters pass through Settle, which drops straight
 * triangles, clears the neighbours and orders the vertices; the inside test relies on that order.
 * ValidateAdjacent then links two triangles along a shared edge. Edge i runs from vertex i to
 * vertex (i + 1) % 3 throughout, so reordering vertices while links exist would attach neighbours
 * to the wrong edges.
 */
#include "figures/geometry/CDTriangle.h"

#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/CGeometry.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"

#include <cmath>
#include <utility>

VRD_IMPLEMENT_SERIAL(CDTriangle, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

double Snap(double value) { return Geo::IsZero(value) ? 0.0 : value; }

double Cross(const CDPoint& origin, const CDPoint& a, const CDPoint& b)
{
    // Twice the signed area of the three points, positive when they turn counter-clockwise with Y
    // up.
    return CGeometry().CrossProduct(a - origin, b - origin);
}

// The edge from a to b in normal order (CDSline::NormalizeSline).
CDSline NormalEdge(const CDPoint& a, const CDPoint& b)
{
    // Two neighbours with the same turning sense run along their shared edge in opposite
    // directions, so both edges are put in one order before they are compared.
    CDSline line(a, b);
    line.NormalizeSline();
    return line;
}

}  // namespace

CDTriangle::CDTriangle(const CDTriangle& other) : CObject()
{
    Copy(other);
}

CDTriangle& CDTriangle::operator=(const CDTriangle& other)
{
    Copy(other);
    return *this;
}

void CDTriangle::SetDTriangle(double x0, double y0, double x1, double y1, double x2, double y2)
{
    SetDTriangle(CDPoint(x0, y0), CDPoint(x1, y1), CDPoint(x2, y2));
}

void CDTriangle::SetDTriangle(const CDPoint& p0, const CDPoint& p1, const CDPoint& p2)
{
    m_vertexes.RemoveAll();
    m_vertexes.Add(p0);
    m_vertexes.Add(p1);
    m_vertexes.Add(p2);
    Settle();
}

void CDTriangle::SetDTriangle(const CArray<CDPoint, const CDPoint&>& points)
{
    m_vertexes.Copy(points);
    // Any count other than three leaves the triangle empty.
    if (m_vertexes.GetSize() != 3) {
        m_vertexes.RemoveAll();
        return;
    }
    Settle();
}

void CDTriangle::Settle()
{
    // Three points on one line, such as (0, 0), (1, 1), (2, 2), enclose no area and have no
    // turning sense to normalize, so the triangle becomes empty instead.
    if (IsVertexStraight()) {
        m_vertexes.RemoveAll();
        return;
    }
    // Links are reset before the vertices are reordered, because reordering renumbers the edges.
    InitializeAdjacent();
    NormalizeDTriangle();
}

BOOL CDTriangle::GetVertexes(CArray<CDPoint, const CDPoint&>& points) const
{
    if (IsEmpty()) {
        return FALSE;
    }
    points.Copy(m_vertexes);
    return TRUE;
}

BOOL CDTriangle::GetVertex(int index, CDPoint& point) const
{
    if (IsEmpty() || index < 0 || index >= m_vertexes.GetSize()) {
        return FALSE;
    }
    point = m_vertexes[index];
    return TRUE;
}

BOOL CDTriangle::IsVertex(const CDPoint& point) const
{
    for (const CDPoint& vertex : m_vertexes) {
        if (vertex == point) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CDTriangle::IsAdjacent() const
{
    for (CObject* neighbour : m_adjacent) {
        if (neighbour != nullptr) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CDTriangle::ListEdges(bool withNeighbour, CArray<int, int>& edges) const
{
    // With no edge slots the caller's list is left as it was; past this point its old content is
    // replaced, even when the result is FALSE.
    if (m_adjacent.IsEmpty()) {
        return FALSE;
    }
    edges.RemoveAll();
    for (qsizetype i = 0; i < m_adjacent.GetSize(); ++i) {
        // One comparison serves both queries: with a neighbour on edge 1 only, HasAdjacent lists 1
        // and HasBoundary lists 0 and 2.
        if ((m_adjacent[i] != nullptr) == withNeighbour) {
            edges.Add(static_cast<int>(i));
        }
    }
    return edges.IsEmpty() ? FALSE : TRUE;
}

BOOL CDTriangle::HasAdjacent(CArray<int, int>& edges) const { return ListEdges(true, edges); }

BOOL CDTriangle::HasBoundary(CArray<int, int>& edges) const { return ListEdges(false, edges); }

CDTriangle* CDTriangle::GetAdjacentTriangle(int edge) const
{
    if (edge < 0 || edge >= m_adjacent.GetSize()) {
        return nullptr;
    }
    return m_adjacent[edge];
}

void CDTriangle::RemoveAdjacentTriangle(int edge)
{
    if (edge >= 0 && edge < m_adjacent.GetSize()) {
        // Clears this side only; the neighbour's pointer back to this triangle has to be removed
        // there.
        m_adjacent.SetAt(edge, nullptr);
    }
}

// Compares each edge here with each edge of the other triangle. The result is TRUE only if no pair
// intersects and exactly one pair is shared.
BOOL CDTriangle::ValidateAdjacent(CDTriangle& other)
{
    if (IsEmpty() || other.IsEmpty()) {
        return FALSE;
    }
    const CGeoLine geoLine;
    const qsizetype count = m_vertexes.GetSize();
    const qsizetype otherCount = other.m_vertexes.GetSize();
    int sharedEdge = -1;
    int otherSharedEdge = -1;
    for (qsizetype i = 0; i < count; ++i) {
        const CDSline edge = NormalEdge(m_vertexes[i], m_vertexes[(i + 1) % count]);
        for (qsizetype j = 0; j < otherCount; ++j) {
            const CDSline otherEdge = NormalEdge(other.m_vertexes[j], other.m_vertexes[(j + 1) % otherCount]);
            if (geoLine.IsIntersected2(edge, otherEdge)) {
                return FALSE;
            }
            if (geoLine.IsDuplicate(edge, otherEdge) && !geoLine.IsJoinLine(edge, otherEdge)) {
                // A second shared pair means the two do not simply lie side by side along one
                // edge.
                if (sharedEdge >= 0) {
                    return FALSE;
                }
                sharedEdge = static_cast<int>(i);
                otherSharedEdge = static_cast<int>(j);
            }
        }
    }
    if (sharedEdge < 0) {
        return FALSE;
    }
    // Links are written only after all pairs have passed, so a FALSE result changes neither
    // triangle. They are plain pointers without ownership: each triangle must stay at its address
    // for as long as the other refers to it.
    m_adjacent.SetAt(sharedEdge, &other);
    other.m_adjacent.SetAt(otherSharedEdge, this);
    return TRUE;
}

BOOL CDTriangle::ValidateOverlap(const CDTriangle& other) const
{
    if (IsEmpty() || other.IsEmpty()) {
        return FALSE;
    }
    // ValidateAdjacent writes links when it succeeds, so it runs on copies, and the real triangles
    // keep their neighbours.
    CDTriangle copy(*this);
    CDTriangle otherCopy(other);
    copy.InitializeAdjacent();
    otherCopy.InitializeAdjacent();
    // Triangles that share an edge properly count as adjacent, not overlapping.
    if (copy.ValidateAdjacent(otherCopy)) {
        return FALSE;
    }
    // Vertices are tested both ways, because a small triangle inside a large one has its vertices
    // in the large one but not the reverse. Boundary points are excluded, so a mere touch at a
    // vertex is no overlap.
    for (const CDPoint& vertex : other.m_vertexes) {
        if (PtInTriangle(vertex, 0)) {
            return TRUE;
        }
    }
    for (const CDPoint& vertex : m_vertexes) {
        if (other.PtInTriangle(vertex, 0)) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CDTriangle::GetEdge(int edge, CDSline* line) const
{
    if (IsEmpty() || line == nullptr || edge < 0 || edge > 2) {
        return FALSE;
    }
    line->SetDSlineEmpty();
    line->SetDSline(m_vertexes[edge], m_vertexes[(edge + 1) % 3]);
    const CDPoint start = line->StartPt();
    const CDPoint end = line->EndPt();
    const double dx = start.X() - end.X();
    const double dy = start.Y() - end.Y();
    // Reorders the line only when it starts to the right of its end, or above it on a vertical
    // edge. An edge from (5, 0) to (2, 3) has dx 3 and is reordered.
    if ((!Geo::IsZero(dx) && dx > 0.0) || (Geo::IsZero(dx) && !Geo::IsZero(dy) && dy > 0.0)) {
        line->NormalizeSline();
    }
    return TRUE;
}

BOOL CDTriangle::GetCircumcircle(CDCircle* circle) const
{
    if (IsEmpty() || circle == nullptr) {
        return FALSE;
    }
    const double x1 = m_vertexes[0].X();
    const double y1 = m_vertexes[0].Y();
    const double x2 = m_vertexes[1].X();
    const double y2 = m_vertexes[1].Y();
    const double x3 = m_vertexes[2].X();
    const double y3 = m_vertexes[2].Y();
    // Twice the signed area, and the divisor of everything below; near zero the points lie on a
    // line and have no circumcircle.
    const double d = x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2);
    if (Geo::IsZero(d)) {
        return FALSE;
    }
    const double s1 = x1 * x1 + y1 * y1;
    const double s2 = x2 * x2 + y2 * y2;
    const double s3 = x3 * x3 + y3 * y3;
    // Solves for the centre equally far from all three vertices. For (0, 0), (4, 0), (0, 3), d is
    // 12 and the squared sums are 0, 16 and 9, so the centre is (48 / 24, 36 / 24) = (2, 1.5) and
    // the radius is the root of 6.25, 2.5.
    const double cx = (s1 * (y2 - y3) + s2 * (y3 - y1) + s3 * (y1 - y2)) / (2.0 * d);
    const double cy = (s1 * (x3 - x2) + s2 * (x1 - x3) + s3 * (x2 - x1)) / (2.0 * d);
    const double constantTerm =
        (x1 * y2 * s3 + x2 * y3 * s1 + x3 * y1 * s2 - x1 * y3 * s2 - x2 * y1 * s3 - x3 * y2 * s1) / d;
    // Rounding can take the sum a hair below zero for a tiny circle.
    const double radiusSquared = cx * cx + cy * cy + constantTerm;
    circle->SetDCircle(CDPoint(cx, cy), std::sqrt(radiusSquared > 0.0 ? radiusSquared : 0.0));
    return TRUE;
}

BOOL CDTriangle::PtInTriangle(const CDPoint& point, int onBoundary) const
{
    if (IsEmpty()) {
        return FALSE;
    }
    const qsizetype count = m_vertexes.GetSize();
    for (qsizetype i = 0; i < count; ++i) {
        // With the vertices in counter-clockwise order, an inside point lies to the left of each
        // edge. In (0, 0), (4, 0), (0, 3) the point (1, 1) gives 4, 5 and 3. The point (2, 0)
        // gives 0 on the first edge, so it counts only when onBoundary is not 0.
        const double side = Cross(m_vertexes[i], m_vertexes[(i + 1) % count], point);
        if (onBoundary == 0) {
            if (side <= 0.0 || Geo::IsZero(side)) {
                return FALSE;
            }
        } else if (side < 0.0 && !Geo::IsZero(side)) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CDTriangle::IsLineIntersected(const CDSline* line) const
{
    if (IsEmpty() || line == nullptr) {
        return FALSE;
    }
    const CGeoLine geoLine;
    const qsizetype count = m_vertexes.GetSize();
    for (qsizetype i = 0; i < count; ++i) {
        const CDSline edge = NormalEdge(m_vertexes[i], m_vertexes[(i + 1) % count]);
        if (geoLine.IsDuplicate(edge, *line)) {
            continue;
        }
        // Contact at an end point is not a crossing. The loop goes on instead of returning,
        // because a line that touches one edge may still cross another.
        if (line->PtOnLine(edge.StartPt()) || line->PtOnLine(edge.EndPt()) || edge.PtOnLine(line->StartPt()) ||
            edge.PtOnLine(line->EndPt())) {
            continue;
        }
        if (geoLine.IsIntersected2(edge, *line)) {
            return TRUE;
        }
    }
    return FALSE;
}

void CDTriangle::SetEmpty()
{
    m_vertexes.RemoveAll();
    m_adjacent.RemoveAll();
}

void CDTriangle::Copy(const CDTriangle& other)
{
    // Needed because SetEmpty below would erase the source when a triangle is assigned to itself.
    if (&other == this) {
        return;
    }
    SetEmpty();
    m_vertexes.Copy(other.m_vertexes);
    // The copy points to the same neighbours, but they still point back to the original.
    m_adjacent.Copy(other.m_adjacent);
}

BOOL CDTriangle::IsEmpty() const { return m_vertexes.IsEmpty() ? TRUE : FALSE; }

BOOL CDTriangle::Equals(const CDTriangle& other) const
{
    if (&other == this) {
        return TRUE;
    }
    if (m_vertexes.GetSize() != other.m_vertexes.GetSize() || m_adjacent.GetSize() != other.m_adjacent.GetSize()) {
        return FALSE;
    }
    for (qsizetype i = 0; i < m_vertexes.GetSize(); ++i) {
        // Comparing position by position works because normalizing gives the same three points one
        // order, whatever order they were set in.
        if (m_vertexes[i] != other.m_vertexes[i]) {
            return FALSE;
        }
    }
    for (qsizetype i = 0; i < m_adjacent.GetSize(); ++i) {
        // Neighbours are compared by address, not by shape.
        if (m_adjacent[i] != other.m_adjacent[i]) {
            return FALSE;
        }
    }
    return TRUE;
}

void CDTriangle::Serialize(CArchive& ar)
{
    // Loading does not pass through Settle, so the vertices keep their stored order.
    m_vertexes.Serialize(ar);
    m_adjacent.Serialize(ar);
}

void CDTriangle::InitializeAdjacent()
{
    m_adjacent.RemoveAll();
    for (int i = 0; i < 3; ++i) {
        m_adjacent.Add(nullptr);
    }
}

BOOL CDTriangle::IsVertexStraight() const
{
    if (m_vertexes.GetSize() < 3) {
        return FALSE;
    }
    // The tolerance applies to twice the area, not to a distance from the line.
    return Geo::IsZero(Cross(m_vertexes[0], m_vertexes[1], m_vertexes[2])) ? TRUE : FALSE;
}

void CDTriangle::NormalizeDTriangle()
{
    for (qsizetype i = 1; i <= 2; ++i) {
        // Brings the vertex with the smallest X to the front, the lower one when X is equal.
        // Snapping lets Y decide when the X values differ only by rounding. From (4, 0), (0, 3),
        // (0, 0), the first swap gives (0, 3), (4, 0), (0, 0) and the second (0, 0), (4, 0), (0,
        // 3).
        const double dx = Snap(m_vertexes[0].X() - m_vertexes[i].X());
        const double dy = Snap(m_vertexes[0].Y() - m_vertexes[i].Y());
        if (dx > 0.0 || (dx == 0.0 && dy >= 0.0)) {
            const CDPoint first = m_vertexes[0];
            m_vertexes[0] = m_vertexes[i];
            m_vertexes[i] = first;
        }
    }
    const double turn = Cross(m_vertexes[0], m_vertexes[1], m_vertexes[2]);
    // A clockwise triangle is turned round by swapping the last two vertices, which keeps the
    // first in place: (0, 0), (0, 3), (4, 0) has turn -12 and becomes (0, 0), (4, 0), (0, 3).
    if (turn < 0.0 && !Geo::IsZero(turn)) {
        const CDPoint second = m_vertexes[1];
        m_vertexes[1] = m_vertexes[2];
        m_vertexes[2] = second;
    }
}
