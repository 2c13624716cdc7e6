/*
 * Builds the solid on the trace record, which holds the corners and does the copying and
 * comparing. SetDxfSolid forwards its values unchanged, and IsSolidTriangle derives the shape from
 * the corners.
 */
#include "dxf/CDxfSolid.h"

VRD_IMPLEMENT_DYNCREATE(CDxfSolid, CDxfTrace)

BOOL CDxfSolid::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfSolid::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfSolid::Copy(const CDxfSolid& source)
{
    return CDxfTrace::Copy(source);
}

BOOL CDxfSolid::Equals(const CDxfSolid& other) const
{
    return CDxfTrace::Equals(other);
}

void CDxfSolid::SetDxfSolid(const QString& handle, const QString& layerName, const CTriDPoint& first,
                            const CTriDPoint& second, const CTriDPoint& third, const CTriDPoint& fourth,
                            double thickness)
{
    SetDxfTrace(handle, layerName, first, second, third, fourth, thickness);
}

// No separate triangle flag is kept, so changing a corner can change the answer. Indices 2 and 3
// are the third and fourth corners.
BOOL CDxfSolid::IsSolidTriangle() const
{
    return m_corners[2] == m_corners[3] ? 1 : 0;
}
