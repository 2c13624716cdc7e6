/*
 * Keeps the two end points of a straight boundary edge; untyped records pass through CopyAs and
 * EqualsAs, and the edge type is left to the base class.
 */
#include "dxf/CDxfEdgeLine.h"

VRD_IMPLEMENT_DYNCREATE(CDxfEdgeLine, CDxfEdge)

BOOL CDxfEdgeLine::Copy(const CDxfEdge& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfEdgeLine::IsDataEmpty() const
{
    return m_start == m_end || CDxfEdge::IsDataEmpty();
}

BOOL CDxfEdgeLine::Equals(const CDxfEdge& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfEdgeLine::Copy(const CDxfEdgeLine& source)
{
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfEdgeLine::Equals(const CDxfEdgeLine& other) const
{
    // The identity test lets an edge equal itself without comparing points.
    return this == &other || (m_start == other.m_start && m_end == other.m_end && CDxfEdge::Equals(other));
}

void CDxfEdgeLine::SetEdgeLine(const CDPoint& start, const CDPoint& end)
{
    m_start = start;
    m_end = end;
}
