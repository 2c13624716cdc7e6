/*
 * Reads, copies, compares and fills in one polyline vertex. ReadDxfData leaves the reading to
 * ReadEntity, and ReadOwnGroup stores the value of the file's current group in the field its code
 * belongs to. The two Set methods fill in the common part, the point and the marker text, and the
 * Change methods then store single values without checking them.
 */
#include "dxf/CDxfVertex.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfVertex, CDxfEntities)

BOOL CDxfVertex::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfVertex::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfVertex::Copy(const CDxfVertex& source)
{
    // Copying a vertex onto itself is passed over and still reports success.
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfVertex::Equals(const CDxfVertex& other) const
{
    for (int i = 0; i < 4; ++i) {
        if (m_meshIndex[i] != other.m_meshIndex[i]) {
            return 0;
        }
    }
    // Widths, bulge and direction are compared as plain doubles, so values that differ by a
    // rounding error make the vertices unequal.
    return m_marker3 == other.m_marker3 && m_point == other.m_point && m_beginWidth == other.m_beginWidth &&
           m_endWidth == other.m_endWidth && m_bulge == other.m_bulge && m_vertexFlag == other.m_vertexFlag &&
           m_fitCurveDirect == other.m_fitCurveDirect && m_vertexIdentifier == other.m_vertexIdentifier &&
           CDxfEntities::Equals(other);
}

BOOL CDxfVertex::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

void CDxfVertex::ReadOwnGroup(CDxfFile& file)
{
    const int code = file.GetGroupCode();
    switch (code) {
    case 40:
        m_beginWidth = RealOf(file);
        break;
    case 41:
        m_endWidth = RealOf(file);
        break;
    case 42:
        m_bulge = RealOf(file);
        break;
    case 50:
        m_fitCurveDirect = RealOf(file);
        break;
    case 70:
        m_vertexFlag = IntOf(file);
        break;
    case 71:
    case 72:
    case 73:
    case 74:
        // The slot is the code less 71: code 73 goes to slot 2, which GetPolyMeshIndex3 returns.
        m_meshIndex[code - 71] = IntOf(file);
        break;
    case 91:
        m_vertexIdentifier = IntOf(file);
        break;
    case 100:
        AssignSharedText(file, m_marker3);
        break;
    default:
        // Codes without a case are offered to the point. The result is not looked at, so a code
        // that is no part of the point causes no error.
        ReadPointGroup(file, 10, m_point);
        break;
    }
}

BOOL CDxfVertex::WriteDxfData(CDxfFile* file)
{
    // Success is reported without touching the file, so a caller that stops at a 0 carries on.
    return 1;
}

void CDxfVertex::SetDxf2dVertex(const QString& handle, const QString& layerName, const CTriDPoint& point)
{
    // Widths, bulge, flag, direction and mesh indices keep their values here, so a reused vertex
    // carries the old ones over.
    SetDxfEntities(handle, layerName);
    m_point = point;
    m_marker3 = DxfSharedText::FromLiteral("AcDb2dVertex");
}

void CDxfVertex::SetDxf3dPolylineVertex(const QString& handle, const QString& layerName, const CTriDPoint& point)
{
    SetDxfEntities(handle, layerName);
    m_point = point;
    m_marker3 = DxfSharedText::FromLiteral("AcDb3dPolylineVertex");
}

BOOL CDxfVertex::ChangeBeginWidth(double width)
{
    m_beginWidth = width;
    return 1;
}

BOOL CDxfVertex::ChangeEndWidth(double width)
{
    m_endWidth = width;
    return 1;
}

BOOL CDxfVertex::ChangeBulge(double bulge)
{
    m_bulge = bulge;
    return 1;
}

BOOL CDxfVertex::ChangeFitCurveDirect(double direction)
{
    m_fitCurveDirect = direction;
    return 1;
}

BOOL CDxfVertex::ChangeVertexFlag(LONG flag)
{
    m_vertexFlag = flag;
    return 1;
}

BOOL CDxfVertex::ChangePolyMeshIndex1(LONG index)
{
    m_meshIndex[0] = index;
    return 1;
}

BOOL CDxfVertex::ChangePolyMeshIndex2(LONG index)
{
    m_meshIndex[1] = index;
    return 1;
}

BOOL CDxfVertex::ChangePolyMeshIndex3(LONG index)
{
    m_meshIndex[2] = index;
    return 1;
}

BOOL CDxfVertex::ChangePolyMeshIndex4(LONG index)
{
    m_meshIndex[3] = index;
    return 1;
}
