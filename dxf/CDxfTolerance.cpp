/*
 * Converts TOLERANCE entities between DXF groups and members. ReadDxfData hands the work to the
 * inherited ReadEntity, and ReadOwnGroup sorts the entity's own groups by code, so their order in
 * the file does not matter. WriteDxfData sends the same four values after the common part.
 */
#include "dxf/CDxfTolerance.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfTolerance, CDxfEntities)

BOOL CDxfTolerance::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfTolerance::IsDataEmpty() const
{
    // A zero vector gives no direction to lay the frame along. A new object has the axis (1, 0,
    // 0), so it is the missing string that makes it empty.
    return CDxfEntities::IsDataEmpty() || m_toleranceString.isEmpty() || m_xAxis == CTriDPoint(0.0, 0.0, 0.0);
}

BOOL CDxfTolerance::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfTolerance::Copy(const CDxfTolerance& source)
{
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfTolerance::Equals(const CDxfTolerance& other) const
{
    return m_styleName == other.m_styleName && m_toleranceString == other.m_toleranceString &&
           m_insertPoint == other.m_insertPoint && m_xAxis == other.m_xAxis && CDxfEntities::Equals(other);
}

BOOL CDxfTolerance::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

void CDxfTolerance::ReadOwnGroup(CDxfFile& file)
{
    switch (file.GetGroupCode()) {
    case 1:
        // Kept as TextOf returns it, without the escape decoding that CDxfText applies to its
        // value.
        m_toleranceString = TextOf(file);
        break;
    case 3:
        m_styleName = TextOf(file);
        break;
    default:
        // The first reader that takes the group ends the chain.
        ReadPointGroup(file, 10, m_insertPoint) || ReadPointGroup(file, 11, m_xAxis) || ReadVectorGroup(file);
        break;
    }
}

BOOL CDxfTolerance::WriteDxfData(CDxfFile* file)
{
    return CDxfEntities::WriteDxfData(file) && file->WriteString(3, m_styleName) &&
           WritePoint(file, 10, m_insertPoint) && file->WriteString(1, m_toleranceString) &&
           WritePoint(file, 11, m_xAxis);
}

void CDxfTolerance::SetDxfTolerance(const QString& handle, const QString& layerName, const QString& styleName,
                                    const QString& toleranceString, const CTriDPoint& insertPoint,
                                    const CTriDPoint& xAxis)
{
    // The values are stored unchecked; an xAxis of (0, 0, 0) is accepted here and makes
    // IsDataEmpty return true.
    SetDxfEntities(handle, layerName);
    m_styleName = styleName;
    m_toleranceString = toleranceString;
    m_insertPoint = insertPoint;
    m_xAxis = xAxis;
}
