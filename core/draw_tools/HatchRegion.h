#pragma once
// The area a hatching fills, in display millimetres: the union of its frame
// shapes combined with its island shapes by exclusive or. Membership is an
// exact test on the shapes (winding-rule polygon, disc, circular segment,
// arc chain), so the answer does not depend on any view, zoom or device;
// memory grows with the outlines' points only. Shared by the hatching tools
// and the hatching explode.

#include "figures/elements/CCompoundCurve.h"
#include "figures/geometry/CDPoint.h"
#include "figures/geometry/CDRect.h"

#include <vector>

class HatchRegion {
public:
    // --- Building (each FALSE, with nothing added, for a shape that encloses nothing) ---
    // The polygon of the polyline's points, filled by the non-zero winding rule.
    BOOL AddFrame(const CDCline& polyline);
    // The circle's disc.
    BOOL AddFrame(const CDCircle& circle);
    // The circular segment between the arc and its chord.
    BOOL AddFrame(const CDArc& arc);
    // The union of the discs of the arcs without the direction flag minus the
    // union of the discs of the arcs with it.
    BOOL AddFrame(const CDArcArray& arcs);
    // The same shapes as islands: each flips membership inside it.
    BOOL XorIsland(const CDCline& polyline);
    BOOL XorIsland(const CDCircle& circle);
    BOOL XorIsland(const CDArc& arc);
    void Clear();

    // --- Queries ---
    BOOL IsEmpty() const { return m_frames.empty() ? TRUE : FALSE; }
    BOOL PtInRegion(const CDPoint& point) const;
    // A box holding the whole region (normalised: top is the smaller y);
    // the empty rectangle for an empty region.
    CDRect BoundingBox() const;

private:
    enum class ShapeKind { Polygon, Disc, Segment, ArcChain };
    struct Disc {
        CDPoint centre;
        double radius = 0.0;
    };
    struct Shape {
        ShapeKind kind = ShapeKind::Polygon;
        std::vector<CDPoint> points;
        Disc disc;
        CDArc arc;
        std::vector<Disc> added;
        std::vector<Disc> removed;
        CDRect box;
    };

    static bool MakeShape(const CDCline& polyline, Shape& shape);
    static bool MakeShape(const CDCircle& circle, Shape& shape);
    static bool MakeShape(const CDArc& arc, Shape& shape);
    static bool Contains(const Shape& shape, const CDPoint& point);

    std::vector<Shape> m_frames;
    std::vector<Shape> m_islands;
};
