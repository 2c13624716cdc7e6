/*
 * Reads, writes and compares a POINT record on top of the common entity part. Reading goes through
 * ReadEntity, with ReadOwnGroup storing the groups specific to a point. Writing runs in a fixed
 * group order and leaves out thickness and angle when they are zero.
 */
#include "dxf/CDxfPoint.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfPoint, CDxfEntities)

BOOL CDxfPoint::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfPoint::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfPoint::Copy(const CDxfPoint& source)
{
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfPoint::Equals(const CDxfPoint& other) const
{
    return m_point == other.m_point && m_thickness == other.m_thickness &&
           m_angleOfXaxis == other.m_angleOfXaxis && CDxfEntities::Equals(other);
}

BOOL CDxfPoint::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

void CDxfPoint::ReadOwnGroup(CDxfFile& file)
{
    switch (file.GetGroupCode()) {
    case 39:
        m_thickness = RealOf(file);
        break;
    case 50:
        m_angleOfXaxis = RealOf(file);
        break;
    default:
        // The vector group is tried only if the code was not part of the point; a code neither
        // accepts leaves the point's own fields unchanged.
        ReadPointGroup(file, 10, m_point) || ReadVectorGroup(file);
        break;
    }
}

BOOL CDxfPoint::WriteDxfData(CDxfFile* file)
{
    if (!(CDxfEntities::WriteDxfData(file) && WritePoint(file, 10, m_point))) {
        return 0;
    }
    // A new record starts with thickness 0.0, so the omitted group still reads back as the same
    // value.
    if (m_thickness != 0.0 && !file->WriteReal(39, m_thickness)) {
        return 0;
    }
    if (!WriteVector(file)) {
        return 0;
    }
    // A zero angle counts as success without a write.
    return m_angleOfXaxis == 0.0 || file->WriteReal(50, m_angleOfXaxis);
}

void CDxfPoint::SetDxfPoint(const QString& handle, const QString& layerName, const CTriDPoint& point,
                            double thickness, double angleOfXaxis)
{
    SetDxfEntities(handle, layerName);
    m_point = point;
    m_thickness = thickness;
    m_angleOfXaxis = angleOfXaxis;
}
