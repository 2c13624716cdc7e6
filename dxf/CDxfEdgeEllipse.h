#pragma once
// An elliptic-arc edge of a HATCH boundary path (edge type 3): centre, end
// point of the major axis relative to the centre, ratio of minor to major
// axis, start and end angle, counter-clockwise flag. Empty when the major
// axis is (0, 0), the ratio is within 0.0001 of 0, the end angle within
// 0.0001 of the start angle, or the edge type is 0.

#include "dxf/CDxfEdge.h"

#include "figures/geometry/CDPoint.h"

class CDxfEdgeEllipse : public CDxfEdge {
    VRD_DECLARE_DYNCREATE(CDxfEdgeEllipse)
public:
    CDxfEdgeEllipse() = default;

    // --- Record operations ---
    BOOL Copy(const CDxfEdge& source) override;
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEdge& other) const override;
    virtual BOOL Copy(const CDxfEdgeEllipse& source);
    virtual BOOL Equals(const CDxfEdgeEllipse& other) const;

    // --- Setting (no checks; the edge type stays) ---
    void SetEdgeEllipse(const CDPoint& centre, const CDPoint& majorAxisEnd, double ratio, double startAngle,
                        double endAngle, qint16 counterClockwise);

private:
    CDPoint m_centre;
    CDPoint m_majorAxisEnd;
    double m_ratio = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    qint16 m_counterClockwise = 0;
};
