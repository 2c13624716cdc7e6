/*
 * Holds one line entity and moves it between memory and a DXF file. Reading goes through
 * ReadEntity, with ReadOwnGroup taking the groups that belong to the line, and writing puts the
 * base class part first and the line's own groups after it. The overloads on the base type go
 * through CopyAs and EqualsAs.
 */
#include "dxf/CDxfLine.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfLine, CDxfEntities)

BOOL CDxfLine::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfLine::IsDataEmpty() const
{
    return CDxfEntities::IsDataEmpty() || m_start == m_end;
}

BOOL CDxfLine::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfLine::Copy(const CDxfLine& source)
{
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfLine::Equals(const CDxfLine& other) const
{
    return m_start == other.m_start && m_end == other.m_end && m_thickness == other.m_thickness &&
           CDxfEntities::Equals(other);
}

BOOL CDxfLine::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

void CDxfLine::ReadOwnGroup(CDxfFile& file)
{
    if (file.GetGroupCode() == 39) {
        m_thickness = RealOf(file);
        return;
    }
    // The chain stops at the first reader that accepts the group, so the result itself is not
    // needed.
    ReadPointGroup(file, 10, m_start) || ReadPointGroup(file, 11, m_end) || ReadVectorGroup(file);
}

BOOL CDxfLine::WriteDxfData(CDxfFile* file)
{
    if (!CDxfEntities::WriteDxfData(file)) {
        return 0;
    }
    // A thickness of 0 is left out, matching the member's default.
    if (m_thickness != 0.0 && !file->WriteReal(39, m_thickness)) {
        return 0;
    }
    return WritePoint(file, 10, m_start) && WritePoint(file, 11, m_end) && WriteVector(file);
}

void CDxfLine::SetDxfLine(const QString& handle, const QString& layerName, const CTriDPoint& start,
                          const CTriDPoint& end, double thickness)
{
    SetDxfEntities(handle, layerName);
    m_start = start;
    m_end = end;
    m_thickness = thickness;
}
