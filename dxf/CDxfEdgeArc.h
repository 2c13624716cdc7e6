#pragma once
// A circular-arc edge of a HATCH boundary path (edge type 2): centre,
// radius, start and end angle as the file gives them, and the
// counter-clockwise flag. Empty when the radius is within 0.0001 of 0, the
// end angle within 0.0001 of the start angle, or the edge type is 0.

#include "dxf/CDxfEdge.h"

#include "figures/geometry/CDPoint.h"

class CDxfEdgeArc : public CDxfEdge {
    VRD_DECLARE_DYNCREATE(CDxfEdgeArc)
public:
    CDxfEdgeArc() = default;

    // --- Record operations ---
    BOOL Copy(const CDxfEdge& source) override;
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEdge& other) const override;
    virtual BOOL Copy(const CDxfEdgeArc& source);
    virtual BOOL Equals(const CDxfEdgeArc& other) const;

    // --- Setting (no checks; the edge type stays) ---
    void SetEdgeArc(const CDPoint& centre, double radius, double startAngle, double endAngle,
                    qint16 counterClockwise);

private:
    CDPoint m_centre;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    qint16 m_counterClockwise = 0;
};
