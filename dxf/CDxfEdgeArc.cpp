/*
 * Holds the geometry of an arc edge and compares it within a tolerance. The untyped Copy and
 * Equals go through the base class templates to the typed pair.
 */
#include "dxf/CDxfEdgeArc.h"

#include "figures/geometry/Tolerance.h"

VRD_IMPLEMENT_DYNCREATE(CDxfEdgeArc, CDxfEdge)

BOOL CDxfEdgeArc::Copy(const CDxfEdge& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfEdgeArc::IsDataEmpty() const
{
    // Angles are compared as plain numbers, so 0 to 360 is a full circle and not empty, while 90
    // to 90 is empty.
    return Geo::IsZero(m_radius) || Geo::IsEqual(m_endAngle, m_startAngle) || CDxfEdge::IsDataEmpty();
}

BOOL CDxfEdgeArc::Equals(const CDxfEdge& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfEdgeArc::Copy(const CDxfEdgeArc& source)
{
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfEdgeArc::Equals(const CDxfEdgeArc& other) const
{
    return this == &other ||
           (m_centre == other.m_centre && Geo::IsEqual(m_radius, other.m_radius) &&
            Geo::IsEqual(m_startAngle, other.m_startAngle) && Geo::IsEqual(m_endAngle, other.m_endAngle) &&
            m_counterClockwise == other.m_counterClockwise && CDxfEdge::Equals(other));
}

void CDxfEdgeArc::SetEdgeArc(const CDPoint& centre, double radius, double startAngle, double endAngle,
                             qint16 counterClockwise)
{
    // An edge still of type 0 counts as empty after this call until SetEdgeType is used.
    m_centre = centre;
    m_radius = radius;
    m_startAngle = startAngle;
    m_endAngle = endAngle;
    m_counterClockwise = counterClockwise;
}
