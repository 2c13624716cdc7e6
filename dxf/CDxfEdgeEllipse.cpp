/*
 * Holds the geometry of an elliptic edge, with the short axis given as a ratio of the long one. As
 * with the arc, untyped calls are routed to the typed pair, and SetEdgeEllipse leaves the edge
 * type to be set separately.
 */
#include "dxf/CDxfEdgeEllipse.h"

#include "figures/geometry/Tolerance.h"

VRD_IMPLEMENT_DYNCREATE(CDxfEdgeEllipse, CDxfEdge)

BOOL CDxfEdgeEllipse::Copy(const CDxfEdge& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfEdgeEllipse::IsDataEmpty() const
{
    // The axis end is an offset from the centre, so (0, 0) means an axis without length wherever
    // the centre lies.
    return m_majorAxisEnd == CDPoint(0.0, 0.0) || Geo::IsZero(m_ratio) || Geo::IsEqual(m_endAngle, m_startAngle) ||
           CDxfEdge::IsDataEmpty();
}

BOOL CDxfEdgeEllipse::Equals(const CDxfEdge& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfEdgeEllipse::Copy(const CDxfEdgeEllipse& source)
{
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfEdgeEllipse::Equals(const CDxfEdgeEllipse& other) const
{
    // Ratio and angles may differ within the tolerance, but the direction flag must match exactly.
    return this == &other ||
           (m_centre == other.m_centre && m_majorAxisEnd == other.m_majorAxisEnd &&
            Geo::IsEqual(m_ratio, other.m_ratio) && Geo::IsEqual(m_startAngle, other.m_startAngle) &&
            Geo::IsEqual(m_endAngle, other.m_endAngle) && m_counterClockwise == other.m_counterClockwise &&
            CDxfEdge::Equals(other));
}

void CDxfEdgeEllipse::SetEdgeEllipse(const CDPoint& centre, const CDPoint& majorAxisEnd, double ratio,
                                     double startAngle, double endAngle, qint16 counterClockwise)
{
    m_centre = centre;
    m_majorAxisEnd = majorAxisEnd;
    m_ratio = ratio;
    m_startAngle = startAngle;
    m_endAngle = endAngle;
    m_counterClockwise = counterClockwise;
}
