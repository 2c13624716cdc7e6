/*
 * Copies, compares, reads and writes a leader line with its vertices. ReadEntity in the base
 * drives reading: BeginOwnGroups empties the vertex list, then ReadOwnGroup gathers coordinates in
 * m_pendingVertex and appends a vertex at its 30 group. The vertex count from group 76 is stored
 * apart from the list, so the two can differ; emptiness, comparison and writing look at both.
 */
#include "dxf/CDxfLeader.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfLeader, CDxfEntities)

namespace {

// Takes one component of a size whose groups lie ten apart, and returns false for a foreign code
// so that the caller can try the next size. With base 212, code 222 sets CY and code 213 is
// refused.
bool ReadSizeGroup(int code, int baseCode, double value, CTriDSize& size)
{
    if (code == baseCode) {
        size.SetCX(value);
    } else if (code == baseCode + 10) {
        size.SetCY(value);
    } else if (code == baseCode + 20) {
        size.SetCZ(value);
    } else {
        return false;
    }
    return true;
}

BOOL WriteSize(CDxfFile* file, int baseCode, const CTriDSize& size)
{
    return file->WriteReal(baseCode, size.CX()) && file->WriteReal(baseCode + 10, size.CY()) &&
           file->WriteReal(baseCode + 20, size.CZ());
}

}  // namespace

BOOL CDxfLeader::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfLeader::IsDataEmpty() const
{
    // Count and list are independent, so both are tested: two vertices with a count of 0 are still
    // empty.
    return CDxfEntities::IsDataEmpty() || m_styleName.isEmpty() || m_numberOfVertices == 0 ||
           m_vertices.IsEmpty();
}

BOOL CDxfLeader::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfLeader::Copy(const CDxfLeader& source)
{
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfLeader::Equals(const CDxfLeader& other) const
{
    // Sizes must match before the loop, which indexes both lists with the same i. m_pendingVertex
    // is left out of the comparison because it is working state of the reader.
    if (m_vertices.GetSize() != other.m_vertices.GetSize()) {
        return 0;
    }
    for (qsizetype i = 0; i < m_vertices.GetSize(); ++i) {
        if (m_vertices[i] != other.m_vertices[i]) {
            return 0;
        }
    }
    return m_styleName == other.m_styleName && m_arrowHeadFlag == other.m_arrowHeadFlag &&
           m_pathType == other.m_pathType && m_creationFlag == other.m_creationFlag &&
           m_hooklineDirection == other.m_hooklineDirection && m_hooklineFlag == other.m_hooklineFlag &&
           m_annotationHeight == other.m_annotationHeight && m_annotationWidth == other.m_annotationWidth &&
           m_numberOfVertices == other.m_numberOfVertices && m_byBlockColor == other.m_byBlockColor &&
           m_annotationHandle == other.m_annotationHandle && m_horizontalDirection == other.m_horizontalDirection &&
           m_blockOffset == other.m_blockOffset && m_annotationOffset == other.m_annotationOffset &&
           CDxfEntities::Equals(other);
}

BOOL CDxfLeader::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

// Vertices are appended while reading, so without this a second read into the same object would
// add to the old list. Clearing the pending vertex drops coordinates left over from a record that
// ended without a 30 group.
void CDxfLeader::BeginOwnGroups()
{
    m_vertices.RemoveAll();
    m_pendingVertex.SetTriDPoint(0.0, 0.0, 0.0);
}

void CDxfLeader::ReadOwnGroup(CDxfFile& file)
{
    const int code = file.GetGroupCode();
    switch (code) {
    case 3:
        m_styleName = TextOf(file);
        break;
    case 10:
        m_pendingVertex.SetX(RealOf(file));
        break;
    case 20:
        m_pendingVertex.SetY(RealOf(file));
        break;
    case 30:
        m_pendingVertex.SetZ(RealOf(file));
        // The 30 group closes a vertex, so it has to come after 10 and 20. For 10/1.0, 20/2.0,
        // 30/0.0 the list gains (1, 2, 0). The reset afterwards keeps these coordinates out of the
        // next vertex should it lack a 10 or 20 group.
        m_vertices.Add(m_pendingVertex);
        m_pendingVertex.SetTriDPoint(0.0, 0.0, 0.0);
        break;
    case 40:
        m_annotationHeight = RealOf(file);
        break;
    case 41:
        m_annotationWidth = RealOf(file);
        break;
    case 71:
        m_arrowHeadFlag = IntOf(file);
        break;
    case 72:
        m_pathType = IntOf(file);
        break;
    case 73:
        m_creationFlag = IntOf(file);
        break;
    case 74:
        m_hooklineDirection = IntOf(file);
        break;
    case 75:
        m_hooklineFlag = IntOf(file);
        break;
    case 76:
        // Stored as given; it neither reserves nor trims the vertex list.
        m_numberOfVertices = IntOf(file);
        break;
    case 77:
        m_byBlockColor = IntOf(file);
        break;
    case 340:
        m_annotationHandle = TextOf(file);
        break;
    default:
        // The candidates are tried in turn until one accepts the code. Their code sets do not
        // overlap: 211, 221, 231 for the direction, 212, 222, 232 and 213, 223, 233 for the two
        // offsets.
        ReadPointGroup(file, 211, m_horizontalDirection) || ReadVectorGroup(file) ||
            ReadSizeGroup(code, 212, RealOf(file), m_blockOffset) ||
            ReadSizeGroup(code, 213, RealOf(file), m_annotationOffset);
        break;
    }
}

BOOL CDxfLeader::WriteDxfData(CDxfFile* file)
{
    // Checked before the first group, so a refused record leaves no half
    // entity in the file.
    if (m_numberOfVertices > m_vertices.GetSize()) {
        // The loop below indexes the list up to the count, so a count of 3 with 2 vertices would
        // run past the end. A smaller count is allowed: 2 with 3 held writes the first two.
        throw CInvalidArgException(QStringLiteral("LEADER vertex count %1 exceeds the %2 vertices held")
                                       .arg(m_numberOfVertices)
                                       .arg(m_vertices.GetSize()));
    }
    if (!(CDxfEntities::WriteDxfData(file) && file->WriteString(3, m_styleName))) {
        return 0;
    }
    // The values left out here, 1, 0 and 3 for groups 71, 72 and 73, are the initial values of the
    // members, so a new object reads back the same flags.
    if (m_arrowHeadFlag != 1 && !file->WriteInt(71, m_arrowHeadFlag)) {
        return 0;
    }
    if (m_pathType != 0 && !file->WriteInt(72, m_pathType)) {
        return 0;
    }
    if (m_creationFlag != 3 && !file->WriteInt(73, m_creationFlag)) {
        return 0;
    }
    if (!file->WriteInt(74, m_hooklineDirection)) {
        return 0;
    }
    // Group 74 is always written, but the hook line flag follows only when the direction is not 0.
    if (m_hooklineDirection != 0 && !file->WriteInt(75, m_hooklineFlag)) {
        return 0;
    }
    if (!(file->WriteReal(40, m_annotationHeight) && file->WriteReal(41, m_annotationWidth) &&
          file->WriteInt(76, m_numberOfVertices))) {
        return 0;
    }
    // Runs to the count rather than to the list size, so that the vertices written agree with
    // group 76.
    for (qsizetype i = 0; i < m_numberOfVertices; ++i) {
        if (!WritePoint(file, 10, m_vertices[i])) {
            return 0;
        }
    }
    if (!file->WriteInt(77, m_byBlockColor)) {
        return 0;
    }
    // An empty handle refers to no annotation, so the group is left out rather than written blank.
    if (!m_annotationHandle.isEmpty() && !file->WriteString(340, m_annotationHandle)) {
        return 0;
    }
    if (!WriteVector(file)) {
        return 0;
    }
    // (1, 1, 1) is the value SetDxfLeader stores, so a leader set up there and not changed has no
    // 211 groups.
    if (m_horizontalDirection != CTriDPoint(1.0, 1.0, 1.0) && !WritePoint(file, 211, m_horizontalDirection)) {
        return 0;
    }
    const CTriDSize none(0.0, 0.0, 0.0);
    if (m_blockOffset != none && !WriteSize(file, 212, m_blockOffset)) {
        return 0;
    }
    // A zero offset counts as success without writing; otherwise the result is that of the last
    // write.
    return m_annotationOffset == none || WriteSize(file, 213, m_annotationOffset);
}

// Count and vertices are not checked against each other here; a count that is too large shows up
// as an exception on writing. The annotation handle is cleared, so ChangeAnnotationHandle has to
// be called after this, not before.
void CDxfLeader::SetDxfLeader(const QString& handle, const QString& layerName, const QString& styleName,
                              LONG numberOfVertices, const CArray<CTriDPoint>& vertices, LONG arrowHeadFlag,
                              LONG pathType, LONG creationFlag)
{
    SetDxfEntities(handle, layerName);
    m_styleName = styleName;
    m_numberOfVertices = numberOfVertices;
    m_vertices = vertices;
    m_arrowHeadFlag = arrowHeadFlag;
    m_pathType = pathType;
    m_creationFlag = creationFlag;
    m_hooklineDirection = 0;
    m_hooklineFlag = 0;
    m_annotationHeight = 1.0;
    m_annotationWidth = 1.0;
    m_byBlockColor = 256;
    m_annotationHandle.clear();
    m_horizontalDirection.SetTriDPoint(1.0, 1.0, 1.0);
    m_blockOffset.SetTriDSize(0.0, 0.0, 0.0);
    m_annotationOffset.SetTriDSize(0.0, 0.0, 0.0);
}

BOOL CDxfLeader::GetVertex(qsizetype index, CTriDPoint& vertex) const
{
    // The limit is the list held, not the count from group 76: with count 2 and 3 vertices, index
    // 2 still succeeds. On failure the output argument is left unchanged.
    if (index < 0 || index >= m_vertices.GetSize()) {
        return 0;
    }
    vertex = m_vertices[index];
    return 1;
}
