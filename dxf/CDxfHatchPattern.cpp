#include "dxf/CDxfHatchPattern.h"

#include "dxf/DxfArrayCompare.h"

VRD_IMPLEMENT_DYNCREATE(CDxfHatchPattern, CObject)

BOOL CDxfHatchPattern::Copy(const CDxfHatchPattern& source)
{
    // A whole-value copy: missing dash lengths in the source go away here
    // too, so that the copy compares equal to its source.
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfHatchPattern::IsDataEmpty() const
{
    return 0;
}

BOOL CDxfHatchPattern::Equals(const CDxfHatchPattern& other) const
{
    return this == &other ||
           (Geo::IsEqual(m_angle, other.m_angle) && m_basePoint == other.m_basePoint && m_offset == other.m_offset &&
            m_dashCount == other.m_dashCount &&
            DxfArrayCompare::SameOptionalArrays(m_dashLengths, other.m_dashLengths));
}

BOOL CDxfHatchPattern::ReadDxfData(CDxfFile* file)
{
    return file != nullptr;
}

BOOL CDxfHatchPattern::WriteDxfData(CDxfFile* file)
{
    return 1;
}

void CDxfHatchPattern::SetHatchPattern(double angle, const CDPoint& basePoint, const CDSize& offset,
                                       qint16 dashCount)
{
    m_angle = angle;
    m_basePoint = basePoint;
    m_offset = offset;
    m_dashCount = dashCount;
}
