/*
 * Copies, compares, reads and writes one block reference. Reading starts in ReadEntity of the base
 * and comes back through ReadOwnGroup for the groups that belong to this entity; writing runs
 * straight from the common part to the vector groups. Optional groups are left out at their usual
 * value, which works because a new object already holds those values.
 */
#include "dxf/CDxfInsert.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfInsert, CDxfEntities)

BOOL CDxfInsert::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfInsert::IsDataEmpty() const
{
    return CDxfEntities::IsDataEmpty() || m_blockName.isEmpty();
}

BOOL CDxfInsert::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfInsert::Copy(const CDxfInsert& source)
{
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfInsert::Equals(const CDxfInsert& other) const
{
    // Scales, angle and spacings are compared exactly, without a tolerance: 1.0 and 1.0000001 make
    // two inserts differ.
    return m_attributesFollow == other.m_attributesFollow && m_blockName == other.m_blockName &&
           m_insertPoint == other.m_insertPoint && m_xScale == other.m_xScale && m_yScale == other.m_yScale &&
           m_zScale == other.m_zScale && m_rotationAngle == other.m_rotationAngle &&
           m_columnCount == other.m_columnCount && m_rowCount == other.m_rowCount &&
           m_columnSpacing == other.m_columnSpacing && m_rowSpacing == other.m_rowSpacing &&
           CDxfEntities::Equals(other);
}

BOOL CDxfInsert::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

// Sets just the member of the current group. A group that is absent from the record leaves its
// member untouched, so in a new object the initial value stands for it.
void CDxfInsert::ReadOwnGroup(CDxfFile& file)
{
    switch (file.GetGroupCode()) {
    case 2:
        m_blockName = TextOf(file);
        break;
    case 41:
        m_xScale = RealOf(file);
        break;
    case 42:
        m_yScale = RealOf(file);
        break;
    case 43:
        m_zScale = RealOf(file);
        break;
    case 44:
        m_columnSpacing = RealOf(file);
        break;
    case 45:
        m_rowSpacing = RealOf(file);
        break;
    case 50:
        m_rotationAngle = RealOf(file);
        break;
    case 66:
        m_attributesFollow = IntOf(file);
        break;
    case 70:
        m_columnCount = IntOf(file);
        break;
    case 71:
        m_rowCount = IntOf(file);
        break;
    default:
        // The || serves as a short circuit: the vector is tried when the group is not part of the
        // insertion point. The result is dropped, so a group that neither takes is ignored.
        ReadPointGroup(file, 10, m_insertPoint) || ReadVectorGroup(file);
        break;
    }
}

BOOL CDxfInsert::WriteDxfData(CDxfFile* file)
{
    if (!CDxfEntities::WriteDxfData(file)) {
        return 0;
    }
    if (m_attributesFollow != 0 && !file->WriteInt(66, m_attributesFollow)) {
        return 0;
    }
    if (!(file->WriteString(2, m_blockName) && WritePoint(file, 10, m_insertPoint))) {
        return 0;
    }
    // Each usual value must equal the member's initial value in the class. With scales 2.0, 1.0,
    // 1.0 and angle 0.0 the loop writes 41/2.0 alone, and a new object reading that gets the other
    // three from its initialisers.
    const struct {
        int code;
        double value;
        double usual;
    } reals[] = {{41, m_xScale, 1.0}, {42, m_yScale, 1.0}, {43, m_zScale, 1.0}, {50, m_rotationAngle, 0.0}};
    for (const auto& real : reals) {
        if (real.value != real.usual && !file->WriteReal(real.code, real.value)) {
            return 0;
        }
    }
    if (m_columnCount != 1 && !file->WriteInt(70, m_columnCount)) {
        return 0;
    }
    if (m_rowCount != 1 && !file->WriteInt(71, m_rowCount)) {
        return 0;
    }
    // Spacings are tested apart from the counts, so a spacing of 5.0 is written even with a single
    // column.
    if (m_columnSpacing != 0.0 && !file->WriteReal(44, m_columnSpacing)) {
        return 0;
    }
    if (m_rowSpacing != 0.0 && !file->WriteReal(45, m_rowSpacing)) {
        return 0;
    }
    return WriteVector(file);
}

// Replaces all values this class adds, so a reused object keeps none of its earlier ones. Nothing
// is checked: an empty block name is accepted and makes IsDataEmpty true.
void CDxfInsert::SetDxfInsert(const QString& handle, const QString& layerName, const QString& blockName,
                              const CTriDPoint& insertPoint, LONG attributesFollow, double xScale, double yScale,
                              double zScale, double rotationAngle, LONG columnCount, LONG rowCount,
                              double columnSpacing, double rowSpacing)
{
    SetDxfEntities(handle, layerName);
    m_blockName = blockName;
    m_insertPoint = insertPoint;
    m_attributesFollow = attributesFollow;
    m_xScale = xScale;
    m_yScale = yScale;
    m_zScale = zScale;
    m_rotationAngle = rotationAngle;
    m_columnCount = columnCount;
    m_rowCount = rowCount;
    m_columnSpacing = columnSpacing;
    m_rowSpacing = rowSpacing;
}
