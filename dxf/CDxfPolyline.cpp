/*
 * Keeps the head record of an old-style polyline, filled from a file or by the setters.
 * ReadDxfData goes through ReadEntity, and ReadOwnGroup sorts the polyline's groups into fields
 * without checking their values. The Change methods do check: they return 0 and leave the field as
 * it was when a value is refused. Since writing is a no-op, changes made here reach other code
 * through the getters, not through WriteDxfData.
 */
#include "dxf/CDxfPolyline.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfPolyline, CDxfEntities)

namespace {

// Zero is accepted. On refusal the field keeps its previous value, so a caller may ignore the
// result without losing the old setting.
BOOL StoreIfNotNegative(double value, double& field)
{
    if (value < 0.0) {
        return 0;
    }
    field = value;
    return 1;
}

// The same rule for counts and densities; the argument type selects the overload.
BOOL StoreIfNotNegative(LONG value, LONG& field)
{
    if (value < 0) {
        return 0;
    }
    field = value;
    return 1;
}

}  // namespace

BOOL CDxfPolyline::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfPolyline::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfPolyline::Copy(const CDxfPolyline& source)
{
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfPolyline::Equals(const CDxfPolyline& other) const
{
    return m_nextPointFlag == other.m_nextPointFlag && m_elevation == other.m_elevation &&
           m_thickness == other.m_thickness && m_polylineFlag == other.m_polylineFlag &&
           m_beginWidth == other.m_beginWidth && m_endWidth == other.m_endWidth &&
           m_vertexNumberM == other.m_vertexNumberM && m_vertexNumberN == other.m_vertexNumberN &&
           m_surfaceDensityM == other.m_surfaceDensityM && m_surfaceDensityN == other.m_surfaceDensityN &&
           m_curveType == other.m_curveType && CDxfEntities::Equals(other);
}

BOOL CDxfPolyline::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

// Values are stored as the file gives them. A flag of 9 (8 + 1) can therefore arrive here although
// ChangePolylineFlag would refuse it, and code using the getters must expect combined bits and
// negative counts.
void CDxfPolyline::ReadOwnGroup(CDxfFile& file)
{
    switch (file.GetGroupCode()) {
    case 39:
        m_thickness = RealOf(file);
        break;
    case 40:
        m_beginWidth = RealOf(file);
        break;
    case 41:
        m_endWidth = RealOf(file);
        break;
    case 66:
        m_nextPointFlag = IntOf(file);
        break;
    case 70:
        m_polylineFlag = IntOf(file);
        break;
    case 71:
        m_vertexNumberM = IntOf(file);
        break;
    case 72:
        m_vertexNumberN = IntOf(file);
        break;
    case 73:
        m_surfaceDensityM = IntOf(file);
        break;
    case 74:
        m_surfaceDensityN = IntOf(file);
        break;
    case 75:
        m_curveType = IntOf(file);
        break;
    default:
        // Group 10 and its companions go to the elevation point; the extrusion vector is tried
        // only when the code is not one of those.
        ReadPointGroup(file, 10, m_elevation) || ReadVectorGroup(file);
        break;
    }
}

// Returning 1 lets a caller that checks the result carry on, though the file receives nothing.
BOOL CDxfPolyline::WriteDxfData(CDxfFile* file)
{
    return 1;
}

void CDxfPolyline::SetDxf2dPolyline(const QString& handle, const QString& layerName, double elevation)
{
    SetDxfEntities(handle, layerName);
    // The x and y of the point keep whatever they held before.
    m_elevation.SetZ(elevation);
}

// Shares the handle, layer and elevation steps with the 2D setter, then replaces the
// AcDb2dPolyline marker given by the constructor.
void CDxfPolyline::SetDxf3dPolyline(const QString& handle, const QString& layerName, double elevation)
{
    SetDxf2dPolyline(handle, layerName, elevation);
    m_entityType = DxfSharedText::FromLiteral("POLYLINE");
    m_marker2 = DxfSharedText::FromLiteral("AcDb3dPolyline");
}

BOOL CDxfPolyline::ChangeThickness(double thickness)
{
    return StoreIfNotNegative(thickness, m_thickness);
}

BOOL CDxfPolyline::ChangeBeginWidth(double width)
{
    return StoreIfNotNegative(width, m_beginWidth);
}

BOOL CDxfPolyline::ChangeEndWidth(double width)
{
    return StoreIfNotNegative(width, m_endWidth);
}

BOOL CDxfPolyline::ChangeVertexNumberM(LONG count)
{
    return StoreIfNotNegative(count, m_vertexNumberM);
}

BOOL CDxfPolyline::ChangeVertexNumberN(LONG count)
{
    return StoreIfNotNegative(count, m_vertexNumberN);
}

BOOL CDxfPolyline::ChangeSurfaceDensityM(LONG density)
{
    return StoreIfNotNegative(density, m_surfaceDensityM);
}

BOOL CDxfPolyline::ChangeSurfaceDensityN(LONG density)
{
    return StoreIfNotNegative(density, m_surfaceDensityN);
}

// A power of two shares no bits with the number below it: 8 & 7 is 0 and passes, 9 & 8 is 8 and is
// refused. Zero passes too. The range tests come first, so flag - 1 is not evaluated for a
// negative flag and cannot overflow.
BOOL CDxfPolyline::ChangePolylineFlag(LONG flag)
{
    // A single flag bit at a time, as the export sets them.
    const bool singleBit = flag >= 0 && flag <= 128 && (flag & (flag - 1)) == 0;
    if (!singleBit) {
        return 0;
    }
    m_polylineFlag = flag;
    return 1;
}

BOOL CDxfPolyline::ChangeCurveType(LONG type)
{
    // The accepted types are a set, not a range: 7 is refused and the earlier type stays.
    if (type != 0 && type != 5 && type != 6 && type != 8) {
        return 0;
    }
    m_curveType = type;
    return 1;
}
