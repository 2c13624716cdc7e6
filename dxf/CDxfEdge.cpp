/*
 * Copies and compares a boundary edge by its type alone; subclasses call these methods for that
 * part and add their own geometry.
 */
#include "dxf/CDxfEdge.h"

VRD_IMPLEMENT_DYNCREATE(CDxfEdge, CObject)

BOOL CDxfEdge::Copy(const CDxfEdge& source)
{
    m_edgeType = source.m_edgeType;
    return 1;
}

BOOL CDxfEdge::IsDataEmpty() const
{
    return m_edgeType == kNoEdge;
}

BOOL CDxfEdge::Equals(const CDxfEdge& other) const
{
    return this == &other || m_edgeType == other.m_edgeType;
}

BOOL CDxfEdge::ReadDxfData(CDxfFile* file)
{
    return file != nullptr;
}

BOOL CDxfEdge::WriteDxfData(CDxfFile* file)
{
    return 1;
}
