/*
 * Adds centre, radius, thickness and extrusion vector to the common entity part. Reading is driven
 * by ReadEntity, with ReadOwnGroup storing the circle's groups, while writing sends the common
 * part first and stops at the first failure. Copying and comparing likewise pair the circle's
 * fields with the base class call.
 */
#include "dxf/CDxfCircle.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfCircle, CDxfEntities)

BOOL CDxfCircle::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfCircle::IsDataEmpty() const
{
    return CDxfEntities::IsDataEmpty() || m_radius == 0.0;
}

BOOL CDxfCircle::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfCircle::Copy(const CDxfCircle& source)
{
    if (&source != this) {
        CDxfEntities::Copy(source);
        m_center = source.m_center;
        m_radius = source.m_radius;
        m_thickness = source.m_thickness;
    }
    return 1;
}

BOOL CDxfCircle::SameCircle(const CDxfCircle& other) const
{
    // Radius and thickness must match exactly, so 1.0 and 1.0000001 differ. The common part is
    // left to the caller.
    return m_center == other.m_center && m_radius == other.m_radius && m_thickness == other.m_thickness;
}

BOOL CDxfCircle::Equals(const CDxfCircle& other) const
{
    return SameCircle(other) && CDxfEntities::Equals(other);
}

BOOL CDxfCircle::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

void CDxfCircle::ReadOwnGroup(CDxfFile& file)
{
    switch (file.GetGroupCode()) {
    case 39:
        m_thickness = RealOf(file);
        break;
    case 40:
        m_radius = RealOf(file);
        break;
    default:
        // The vector is tried only if the point helper returns false; the final result is dropped.
        ReadPointGroup(file, 10, m_center) || ReadVectorGroup(file);
        break;
    }
}

BOOL CDxfCircle::WriteDxfData(CDxfFile* file)
{
    if (!CDxfEntities::WriteDxfData(file)) {
        return 0;
    }
    // Thickness 0 is left out because it is also the member's initial value.
    if (m_thickness != 0.0 && !file->WriteReal(39, m_thickness)) {
        return 0;
    }
    return WritePoint(file, 10, m_center) && file->WriteReal(40, m_radius) && WriteVector(file);
}

void CDxfCircle::SetDxfCircle(const QString& handle, const QString& layerName, const CTriDPoint& center,
                              double radius, double thickness)
{
    SetDxfEntities(handle, layerName);
    m_center = center;
    m_radius = radius;
    m_thickness = thickness;
}
