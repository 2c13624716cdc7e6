/*
 * Converts TRACE entities, four corners and a thickness, between DXF groups and members. The index
 * of a corner ties everything together: corner i uses group 10 + i in both reading and writing.
 * Groups of the entity's own part that are neither thickness nor corner go to ReadVectorGroup.
 */
#include "dxf/CDxfTrace.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfTrace, CDxfEntities)

BOOL CDxfTrace::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfTrace::IsDataEmpty() const
{
    // Equal first and second corners leave the starting edge without length; the other two corners
    // are not looked at.
    return CDxfEntities::IsDataEmpty() || m_corners[0] == m_corners[1];
}

BOOL CDxfTrace::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfTrace::Copy(const CDxfTrace& source)
{
    if (&source != this) {
        // The common part is copied by the base and the rest by hand, so a new member has to be
        // added here as well as in Equals.
        CDxfEntities::Copy(source);
        for (int i = 0; i < 4; ++i) {
            m_corners[i] = source.m_corners[i];
        }
        m_thickness = source.m_thickness;
    }
    return 1;
}

BOOL CDxfTrace::Equals(const CDxfTrace& other) const
{
    for (int i = 0; i < 4; ++i) {
        if (m_corners[i] != other.m_corners[i]) {
            return 0;
        }
    }
    return m_thickness == other.m_thickness && CDxfEntities::Equals(other);
}

BOOL CDxfTrace::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

void CDxfTrace::ReadOwnGroup(CDxfFile& file)
{
    if (file.GetGroupCode() == 39) {
        m_thickness = RealOf(file);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        // The third corner, index 2, is read from groups 12, 22 and 32.
        if (ReadPointGroup(file, 10 + i, m_corners[i])) {
            return;
        }
    }
    ReadVectorGroup(file);
}

BOOL CDxfTrace::WriteDxfData(CDxfFile* file)
{
    if (!CDxfEntities::WriteDxfData(file)) {
        return 0;
    }
    for (int i = 0; i < 4; ++i) {
        if (!WritePoint(file, 10 + i, m_corners[i])) {
            return 0;
        }
    }
    // Zero is the DXF default for 39, so the group is left out then. The test is exact: 0.00001 is
    // still written.
    if (m_thickness != 0.0 && !file->WriteReal(39, m_thickness)) {
        return 0;
    }
    // The vector goes last, and its result decides the result of the whole write.
    return WriteVector(file);
}

void CDxfTrace::SetDxfTrace(const QString& handle, const QString& layerName, const CTriDPoint& first,
                            const CTriDPoint& second, const CTriDPoint& third, const CTriDPoint& fourth,
                            double thickness)
{
    SetDxfEntities(handle, layerName);
    m_corners[0] = first;
    m_corners[1] = second;
    m_corners[2] = third;
    m_corners[3] = fourth;
    m_thickness = thickness;
}
