#pragma once
// A cell of a Delaunay triangulation: three vertices in normal order (P0 the
// vertex with the smallest x, then smallest y; P0, P1, P2 counter-clockwise)
// and one neighbour slot per edge (edge i runs from Pi to P(i+1) mod 3).
// Collinear vertices leave the triangle empty. Neighbours are not owned:
// the owner of the triangles keeps linked triangles alive. Record: the
// vertex array, then the neighbour slots as an object array, so storing one
// triangle stores the triangles reachable from it.

#include "figures/geometry/CDPoint.h"
#include "platform/CArray.h"
#include "platform/CObArray.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

class CDCircle;
class CDSline;
class CDTriangle;

using CDTriangleArray = CTypedPtrArray<CObArray, CDTriangle*>;

class CDTriangle : public CObject {
    VRD_DECLARE_SERIAL(CDTriangle)
public:
    CDTriangle() = default;
    CDTriangle(const CDTriangle& other);
    CDTriangle& operator=(const CDTriangle& other);
    ~CDTriangle() override = default;

    // --- Vertices (collinear points leave the triangle empty) ---
    void SetDTriangle(double x0, double y0, double x1, double y1, double x2, double y2);
    void SetDTriangle(const CDPoint& p0, const CDPoint& p1, const CDPoint& p2);
    // Expects exactly three points; any other count leaves the triangle empty.
    void SetDTriangle(const CArray<CDPoint, const CDPoint&>& points);
    BOOL GetVertexes(CArray<CDPoint, const CDPoint&>& points) const;
    BOOL GetVertex(int index, CDPoint& point) const;
    BOOL IsVertex(const CDPoint& point) const;

    // --- Neighbours ---
    BOOL IsAdjacent() const;
    // Edge numbers with (without) a neighbour, ascending; FALSE when there
    // is none or the slots were never set up.
    BOOL HasAdjacent(CArray<int, int>& edges) const;
    BOOL HasBoundary(CArray<int, int>& edges) const;
    CDTriangle* GetAdjacentTriangle(int edge) const;
    void RemoveAdjacentTriangle(int edge);
    // Links both triangles across their one shared edge; FALSE (nothing
    // linked) when they share none, share two, or cross.
    BOOL ValidateAdjacent(CDTriangle& other);
    // A vertex of either lies strictly inside the other (not for neighbours).
    BOOL ValidateOverlap(const CDTriangle& other) const;

    // --- Geometry ---
    // The edge in normal order, codes 1.
    BOOL GetEdge(int edge, CDSline* line) const;
    BOOL GetCircumcircle(CDCircle* circle) const;
    // Inside; with onBoundary nonzero the edges count as inside.
    BOOL PtInTriangle(const CDPoint& point, int onBoundary) const;
    // The line crosses an edge properly (not along it, not at an end).
    BOOL IsLineIntersected(const CDSline* line) const;

    // --- Whole triangle ---
    virtual void SetEmpty();
    virtual void Copy(const CDTriangle& other);
    virtual BOOL IsEmpty() const;
    // Vertices equal within the tolerance and the very same neighbours.
    virtual BOOL Equals(const CDTriangle& other) const;
    bool operator==(const CDTriangle& other) const { return Equals(other) != 0; }
    bool operator!=(const CDTriangle& other) const { return !Equals(other); }

    void Serialize(CArchive& ar) override;

protected:
    void InitializeAdjacent();
    BOOL IsVertexStraight() const;
    void NormalizeDTriangle();

private:
    void Settle();
    BOOL ListEdges(bool withNeighbour, CArray<int, int>& edges) const;

    CArray<CDPoint, const CDPoint&> m_vertexes;
    CDTriangleArray m_adjacent;
};
