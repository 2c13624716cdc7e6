/*
 * Collects the groups of a dimension into one flat set of fields shared by all kinds of dimension,
 * so a field whose group is absent keeps the value it had. ReadDxfData leaves the loop to
 * ReadEntity, BeginOwnGroups prepares the marker state, and ReadOwnGroup sorts each group by its
 * code. The block name and the type decide whether the result is usable, since IsDataEmpty tests
 * both.
 */
#include "dxf/CDxfDimension.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfDimension, CDxfEntities)

BOOL CDxfDimension::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfDimension::IsDataEmpty() const
{
    // Type 0 is valid; the initial -1 shows that no group 70 has been stored.
    return CDxfEntities::IsDataEmpty() || m_blockName.isEmpty() || m_dimensionType < 0;
}

BOOL CDxfDimension::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfDimension::Copy(const CDxfDimension& source)
{
    // The assignment carries the base class fields along with the dimension's own.
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfDimension::Equals(const CDxfDimension& other) const
{
    // The real values are compared exactly, so a measurement that differs only by rounding makes
    // two dimensions unequal.
    return m_versionNumber == other.m_versionNumber && m_blockName == other.m_blockName &&
           m_definitionPoint == other.m_definitionPoint && m_textMiddle == other.m_textMiddle &&
           m_dimensionType == other.m_dimensionType && m_attachmentPoint == other.m_attachmentPoint &&
           m_lineSpacingStyle == other.m_lineSpacingStyle && m_lineSpacingFactor == other.m_lineSpacingFactor &&
           m_measurement == other.m_measurement && m_textEntered == other.m_textEntered &&
           m_textRotation == other.m_textRotation && m_horizontalDirection == other.m_horizontalDirection &&
           m_styleName == other.m_styleName && m_marker3 == other.m_marker3 &&
           m_clonesInsertPoint == other.m_clonesInsertPoint && m_linearPoint1 == other.m_linearPoint1 &&
           m_linearPoint2 == other.m_linearPoint2 && m_diameterPoint == other.m_diameterPoint &&
           m_arcPoint == other.m_arcPoint && m_dimensionAngle == other.m_dimensionAngle &&
           m_extensionAngle == other.m_extensionAngle && m_marker4 == other.m_marker4 &&
           m_leaderLength == other.m_leaderLength && CDxfEntities::Equals(other);
}

BOOL CDxfDimension::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

void CDxfDimension::BeginOwnGroups()
{
    // ReadOwnGroup takes an empty m_marker3 to mean that no own marker has come yet. Without this
    // reset, a second read into the same object would put its first marker into m_marker4.
    m_marker3.clear();
}

void CDxfDimension::ReadOwnGroup(CDxfFile& file)
{
    switch (file.GetGroupCode()) {
    case 1:
        m_textEntered = TextOf(file);
        break;
    case 2:
        m_blockName = TextOf(file);
        break;
    case 3:
        m_styleName = TextOf(file);
        break;
    case 40:
        m_leaderLength = RealOf(file);
        break;
    case 41:
        m_lineSpacingFactor = RealOf(file);
        break;
    case 42:
        m_measurement = RealOf(file);
        break;
    case 50:
        m_dimensionAngle = RealOf(file);
        break;
    case 51:
        m_horizontalDirection = RealOf(file);
        break;
    case 52:
        m_extensionAngle = RealOf(file);
        break;
    case 53:
        m_textRotation = RealOf(file);
        break;
    case 70:
        m_dimensionType = IntOf(file);
        break;
    case 71:
        m_attachmentPoint = IntOf(file);
        break;
    case 72:
        m_lineSpacingStyle = IntOf(file);
        break;
    case 280:
        m_versionNumber = IntOf(file);
        break;
    // With AcDbAlignedDimension followed by AcDbRotatedDimension, the first goes to m_marker3 and
    // the second to m_marker4. A third would replace the second.
    case 100:
        (m_marker3.isEmpty() ? m_marker3 : m_marker4) = TextOf(file);
        break;
    default:
        // Each helper is tried only when those before it returned false, so a group is offered on
        // until one accepts it. The result of the chain is not used, and a group that nobody
        // accepts is dropped.
        ReadPointGroup(file, 10, m_definitionPoint) || ReadPointGroup(file, 11, m_textMiddle) ||
            ReadPointGroup(file, 12, m_clonesInsertPoint) || ReadPointGroup(file, 13, m_linearPoint1) ||
            ReadPointGroup(file, 14, m_linearPoint2) || ReadPointGroup(file, 15, m_diameterPoint) ||
            ReadPointGroup(file, 16, m_arcPoint) || ReadVectorGroup(file);
        break;
    }
}

BOOL CDxfDimension::WriteDxfData(CDxfFile* file)
{
    return 1;
}
