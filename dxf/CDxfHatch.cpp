/*
 * Fills a hatch from its DXF groups, one group per ReadOwnGroup call, with the group code choosing
 * the field. Codes 10, 20 and 30 depend on what came before, through m_elevationOpen and
 * m_pendingPoint, so BeginOwnGroups has to run before the first group of a record. Scalar groups
 * may come in any order, and a repeated one overwrites the earlier value.
 */
#include "dxf/CDxfHatch.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfHatch, CDxfEntities)

BOOL CDxfHatch::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfHatch::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfHatch::Copy(const CDxfHatch& source)
{
    return CDxfEntities::Copy(source);
}

BOOL CDxfHatch::Equals(const CDxfHatch& other) const
{
    return CDxfEntities::Equals(other);
}

BOOL CDxfHatch::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

void CDxfHatch::BeginOwnGroups()
{
    m_points.RemoveAll();
    m_pendingPoint.SetDPoint(0.0, 0.0);
    m_elevationOpen = true;
}

void CDxfHatch::ReadOwnGroup(CDxfFile& file)
{
    // 16-bit fields keep the low 16 bits of the value, as a 16-bit group does.
    const auto int16Of = [&file]() { return static_cast<qint16>(IntOf(file)); };
    switch (file.GetGroupCode()) {
    // With groups 10=0, 20=0, 30=5, 10=1, 20=2, the elevation becomes (0, 0, 5) and the list gets
    // (1, 2).
    case 10:
        (m_elevationOpen ? static_cast<CDPoint&>(m_elevation) : m_pendingPoint).SetX(RealOf(file));
        break;
    case 20:
        if (m_elevationOpen) {
            m_elevation.SetY(RealOf(file));
        } else {
            m_pendingPoint.SetY(RealOf(file));
            // The Y completes a point, so an X alone never reaches the list.
            m_points.Add(m_pendingPoint);
            // Clearing the pair makes a 20 without its own 10 give X 0, not the previous point's
            // X.
            m_pendingPoint.SetDPoint(0.0, 0.0);
        }
        break;
    case 30:
        if (m_elevationOpen) {
            m_elevation.SetZ(RealOf(file));
            // Until this first 30, every 10 and 20 overwrites the elevation; later 30s are
            // ignored.
            m_elevationOpen = false;
        }
        break;
    case 2:
        m_patternName = TextOf(file);
        break;
    case 470:
        m_gradientName = TextOf(file);
        break;
    case 41:
        m_patternScale = RealOf(file);
        break;
    case 47:
        m_pixelSize = RealOf(file);
        break;
    case 52:
        m_patternAngle = RealOf(file);
        break;
    case 460:
        m_gradientAngle = RealOf(file);
        break;
    case 461:
        m_gradientShift = RealOf(file);
        break;
    case 462:
        m_colorTint = RealOf(file);
        break;
    case 463:
        m_gradientReservedReal = RealOf(file);
        break;
    case 11:
        m_last11 = RealOf(file);
        break;
    case 63:
        // A value of 40000 is stored as -25536.
        m_patternFillColor = int16Of();
        break;
    case 70:
        m_solidFill = int16Of();
        break;
    case 71:
        m_associativity = int16Of();
        break;
    case 73:
        m_last73 = int16Of();
        break;
    case 75:
        m_hatchStyle = int16Of();
        break;
    case 76:
        m_patternType = int16Of();
        break;
    case 77:
        m_patternDouble = int16Of();
        break;
    case 78:
        m_patternLineCount = int16Of();
        break;
    case 91:
        m_boundaryPathCount = IntOf(file);
        break;
    case 98:
        m_seedPointCount = IntOf(file);
        break;
    case 99:
        m_degenerateCount = IntOf(file);
        break;
    case 450:
        m_gradientFlag = IntOf(file);
        break;
    case 451:
        m_gradientReserved = IntOf(file);
        break;
    case 452:
        m_gradientColors = IntOf(file);
        break;
    case 453:
        m_gradientColorCount = IntOf(file);
        break;
    default:
        ReadVectorGroup(file);
        break;
    }
}

BOOL CDxfHatch::WriteDxfData(CDxfFile* file)
{
    // The file pointer is not used, so null is accepted here.
    return 1;
}
