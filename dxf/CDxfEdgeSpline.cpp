/*
 * Holds the data of a spline boundary edge and copies, compares and sets it as one value. Untyped
 * records go through CopyAs and EqualsAs to the typed pair. The counts are stored beside the
 * arrays and are not derived from them, so a caller has to keep the two in step.
 */
#include "dxf/CDxfEdgeSpline.h"

#include "dxf/DxfArrayCompare.h"

VRD_IMPLEMENT_DYNCREATE(CDxfEdgeSpline, CDxfEdge)

using DxfArrayCompare::SameArrays;
using DxfArrayCompare::SameOptionalArrays;

BOOL CDxfEdgeSpline::Copy(const CDxfEdge& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfEdgeSpline::IsDataEmpty() const
{
    // Counts and arrays are tested separately: a knot count of 0 makes the edge empty even with
    // eight knots held. The fit point count is not tested, because a spline can do without fit
    // points.
    return m_degree == 0 || m_knotCount == 0 || m_knots.IsEmpty() || m_controlPointCount == 0 ||
           m_controlPoints.IsEmpty() || CDxfEdge::IsDataEmpty();
}

BOOL CDxfEdgeSpline::Equals(const CDxfEdge& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfEdgeSpline::Copy(const CDxfEdgeSpline& source)
{
    // A whole-value copy: an optional array the source lacks goes away here
    // too, so that the copy compares equal to its source.
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfEdgeSpline::Equals(const CDxfEdgeSpline& other) const
{
    if (this == &other) {
        return 1;
    }
    // The stored counts are compared as well as the arrays, so equal knots with different knot
    // counts make unequal edges.
    return m_rational == other.m_rational && m_periodic == other.m_periodic && m_degree == other.m_degree &&
           m_knotCount == other.m_knotCount && m_controlPointCount == other.m_controlPointCount &&
           m_fitPointCount == other.m_fitPointCount && m_startTangent == other.m_startTangent &&
           m_endTangent == other.m_endTangent && SameArrays(m_knots, other.m_knots) &&
           SameArrays(m_controlPoints, other.m_controlPoints) && SameOptionalArrays(m_weights, other.m_weights) &&
           SameOptionalArrays(m_fitPoints, other.m_fitPoints) && CDxfEdge::Equals(other);
}

void CDxfEdgeSpline::SetEdgeSpline(qint16 rational, qint16 periodic, LONG degree, LONG knotCount,
                                   LONG controlPointCount, LONG fitPointCount, const CDPoint& startTangent,
                                   const CDPoint& endTangent, const CArray<double>& knots,
                                   const CArray<CDPoint>& controlPoints)
{
    m_rational = rational;
    m_periodic = periodic;
    m_degree = degree;
    m_knotCount = knotCount;
    m_controlPointCount = controlPointCount;
    m_fitPointCount = fitPointCount;
    m_startTangent = startTangent;
    m_endTangent = endTangent;
    m_knots = knots;
    m_controlPoints = controlPoints;
}
