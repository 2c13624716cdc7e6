/*
 * Copies, compares, reads, writes and sets an arc on top of its circle. The overloads taking a
 * CDxfEntities go through CopyAs and EqualsAs, the typed ones work on the arc's own fields and the
 * inherited ones. ReadOwnGroup keeps groups 50, 51 and 100 and leaves the rest to the circle.
 * SetDxfArc normalizes its angles, while angles read from a file are stored as they come.
 */
#include "dxf/CDxfArc.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfArc, CDxfCircle)

namespace {

// -90 gives 270 and 360 gives 0, but 810 only comes down to 450.
double NormalizeOnce(double degrees)
{
    if (degrees < 0.0) {
        return degrees + 360.0;
    }
    if (degrees >= 360.0) {
        return degrees - 360.0;
    }
    return degrees;
}

}  // namespace

BOOL CDxfArc::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfArc::IsDataEmpty() const
{
    // SetDxfArc turns a full turn from 0 to 360 into 0 and 0, which counts as empty here.
    return CDxfEntities::IsDataEmpty() || m_beginAngle == m_endAngle || m_radius == 0.0;
}

BOOL CDxfArc::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfArc::Copy(const CDxfArc& source)
{
    if (&source != this) {
        CDxfCircle::Copy(source);
        m_marker3 = source.m_marker3;
        m_beginAngle = source.m_beginAngle;
        m_endAngle = source.m_endAngle;
    }
    return 1;
}

BOOL CDxfArc::Equals(const CDxfArc& other) const
{
    return m_marker3 == other.m_marker3 && m_beginAngle == other.m_beginAngle && m_endAngle == other.m_endAngle &&
           SameCircle(other) && CDxfEntities::Equals(other);
}

BOOL CDxfArc::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

void CDxfArc::ReadOwnGroup(CDxfFile& file)
{
    switch (file.GetGroupCode()) {
    case 50:
        m_beginAngle = RealOf(file);
        break;
    case 51:
        m_endAngle = RealOf(file);
        break;
    case 100:
        // Each 100 that arrives here replaces the marker, so the last one stays.
        AssignSharedText(file, m_marker3);
        break;
    default:
        CDxfCircle::ReadOwnGroup(file);
        break;
    }
}

BOOL CDxfArc::WriteDxfData(CDxfFile* file)
{
    if (!CDxfEntities::WriteDxfData(file)) {
        return 0;
    }
    if (m_thickness != 0.0 && !file->WriteReal(39, m_thickness)) {
        return 0;
    }
    return WritePoint(file, 10, m_center) && file->WriteReal(40, m_radius) && file->WriteString(100, m_marker3.Text()) &&
           file->WriteReal(50, m_beginAngle) && file->WriteReal(51, m_endAngle) && WriteVector(file);
}

void CDxfArc::SetDxfArc(const QString& handle, const QString& layerName, const CTriDPoint& center, double radius,
                        double beginAngle, double endAngle, double thickness)
{
    SetDxfCircle(handle, layerName, center, radius, thickness);
    m_beginAngle = NormalizeOnce(beginAngle);
    m_endAngle = NormalizeOnce(endAngle);
}
