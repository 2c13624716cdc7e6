/*
 * Reads, writes, copies and compares an ellipse entity on top of the common entity part. Reading
 * runs through the shared loop of ReadEntity, which hands each group after the common ones to
 * ReadOwnGroup.
 */
#include "dxf/CDxfEllipse.h"

#include "dxf/CDxfFile.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CDxfEllipse, CDxfEntities)

BOOL CDxfEllipse::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfEllipse::IsDataEmpty() const
{
    // The parameters are compared exactly, without the 0.0001 tolerance of IsEllipseArc.
    return CDxfEntities::IsDataEmpty() || m_beginParameter == m_endParameter;
}

BOOL CDxfEllipse::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfEllipse::Copy(const CDxfEllipse& source)
{
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfEllipse::Equals(const CDxfEllipse& other) const
{
    return m_center == other.m_center && m_majorAxisEnd == other.m_majorAxisEnd && m_ratio == other.m_ratio &&
           m_beginParameter == other.m_beginParameter && m_endParameter == other.m_endParameter &&
           CDxfEntities::Equals(other);
}

BOOL CDxfEllipse::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

void CDxfEllipse::ReadOwnGroup(CDxfFile& file)
{
    switch (file.GetGroupCode()) {
    case 40:
        m_ratio = RealOf(file);
        break;
    case 41:
        m_beginParameter = RealOf(file);
        break;
    case 42:
        m_endParameter = RealOf(file);
        break;
    default:
        // The || chain stops at the first helper that takes the code; a code that none of them
        // takes is dropped.
        ReadPointGroup(file, 10, m_center) || ReadPointGroup(file, 11, m_majorAxisEnd) || ReadVectorGroup(file);
        break;
    }
}

BOOL CDxfEllipse::WriteDxfData(CDxfFile* file)
{
    // The common part comes first and returns 0 for a null file, so the later calls through the
    // pointer are not reached. The chain also stops at the first failed write.
    return CDxfEntities::WriteDxfData(file) && WritePoint(file, 10, m_center) &&
           WritePoint(file, 11, m_majorAxisEnd) && WriteVector(file) && file->WriteReal(40, m_ratio) &&
           file->WriteReal(41, m_beginParameter) && file->WriteReal(42, m_endParameter);
}

void CDxfEllipse::SetDxfEllipse(const QString& handle, const QString& layerName, const CTriDPoint& center,
                                const CTriDPoint& majorAxisEnd, double ratio, double beginParameter,
                                double endParameter)
{
    SetDxfEntities(handle, layerName);
    m_center = center;
    m_majorAxisEnd = majorAxisEnd;
    m_ratio = ratio;
    m_beginParameter = beginParameter;
    m_endParameter = endParameter;
}

BOOL CDxfEllipse::IsEllipseArc() const
{
    // acos(-1) is pi. A range of 0 to 6.2832 differs from 2 pi by about 0.000015 and gives 0; pi
    // to 3 pi gives 1, because the start must lie near 0.
    const double fullTurn = 2.0 * std::acos(-1.0);
    if (std::fabs(m_beginParameter) >= 0.0001) {
        return 1;
    }
    return std::fabs(m_endParameter - fullTurn) >= 0.0001 ? 1 : 0;
}
