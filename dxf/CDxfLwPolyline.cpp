/*
 * Holds a lightweight polyline and moves it between memory and a DXF file. Vertices and
 * identifiers are parallel lists, while start widths, end widths and bulges sit in maps keyed by
 * identifier, so a value is reached by turning a position into an identifier first. During
 * reading, each width or bulge goes to the identifier read last, and bulges are also kept by
 * vertex position. A map may be absent, present but empty, or filled, and comparison tells these
 * states apart. The stored vertex count is independent of the list sizes until writing checks it.
 */
#include "dxf/CDxfLwPolyline.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfLwPolyline, CDxfEntities)

namespace {

using VertexValueMap = CDxfLwPolyline::VertexValueMap;

// Removes the entries but leaves the map in existence; an absent map stays absent.
void EmptyIfPresent(std::optional<VertexValueMap>& map)
{
    if (map) {
        map->RemoveAll();
    }
}

// The target is emptied before the source is read, so the two must not be the same map. An absent
// source leaves an existing target empty rather than absent.
void CopyMap(std::optional<VertexValueMap>& target, const std::optional<VertexValueMap>& source)
{
    EmptyIfPresent(target);
    if (!source) {
        return;
    }
    if (!target) {
        target.emplace();
    }
    source->ForEach([&target](LONG key, double value) { target->SetAt(key, value); });
}

bool SameMaps(const std::optional<VertexValueMap>& a, const std::optional<VertexValueMap>& b)
{
    // An absent map equals only another absent one; an existing map without entries counts as
    // different.
    if (!a || !b) {
        return !a && !b;
    }
    if (a->GetCount() != b->GetCount()) {
        return false;
    }
    // With equal counts, finding each key of a in b with the same value is enough, and b needs no
    // pass of its own. Maps {1: 0.5} and {2: 0.5} have equal counts but fail at the lookup of key
    // 1.
    bool same = true;
    a->ForEach([&](LONG key, double value) {
        double other = 0.0;
        if (!b->Lookup(key, other) || other != value) {
            same = false;
        }
    });
    return same;
}

// Returns 0.0 for an absent map, for an unknown identifier and for a stored 0.0, so callers cannot
// tell these apart.
double ValueOf(const std::optional<VertexValueMap>& map, LONG vertexId)
{
    double value = 0.0;
    if (map && map->Lookup(vertexId, value)) {
        return value;
    }
    return 0.0;
}

}  // namespace

CDxfLwPolyline& CDxfLwPolyline::operator=(const CDxfLwPolyline& source)
{
    Copy(source);
    return *this;
}

BOOL CDxfLwPolyline::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfLwPolyline::IsDataEmpty() const
{
    // Both tests are needed because the count comes from the file or the caller and may be nonzero
    // while no vertex is held.
    return CDxfEntities::IsDataEmpty() || m_numberOfVertices == 0 || m_vertices.IsEmpty();
}

BOOL CDxfLwPolyline::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfLwPolyline::Copy(const CDxfLwPolyline& source)
{
    // Without this exit CopyMap would empty its own source, and a self-assignment through
    // operator= would lose the widths and bulges.
    if (&source == this) {
        return 1;
    }
    CDxfEntities::Copy(source);
    m_numberOfVertices = source.m_numberOfVertices;
    m_polylineFlag = source.m_polylineFlag;
    m_constantWidth = source.m_constantWidth;
    m_elevation = source.m_elevation;
    m_thickness = source.m_thickness;
    m_vertices = source.m_vertices;
    m_vertexIds = source.m_vertexIds;
    CopyMap(m_beginWidths, source.m_beginWidths);
    CopyMap(m_endWidths, source.m_endWidths);
    CopyMap(m_bulges, source.m_bulges);
    return 1;
}

BOOL CDxfLwPolyline::Equals(const CDxfLwPolyline& other) const
{
    // The list sizes are compared before the loops, which index both objects with the same i.
    if (m_numberOfVertices != other.m_numberOfVertices || m_polylineFlag != other.m_polylineFlag ||
        m_constantWidth != other.m_constantWidth || m_elevation != other.m_elevation ||
        m_thickness != other.m_thickness || m_vertices.GetSize() != other.m_vertices.GetSize() ||
        m_vertexIds.GetSize() != other.m_vertexIds.GetSize()) {
        return 0;
    }
    for (qsizetype i = 0; i < m_vertices.GetSize(); ++i) {
        if (m_vertices[i] != other.m_vertices[i]) {
            return 0;
        }
    }
    for (qsizetype i = 0; i < m_vertexIds.GetSize(); ++i) {
        if (m_vertexIds[i] != other.m_vertexIds[i]) {
            return 0;
        }
    }
    return SameMaps(m_beginWidths, other.m_beginWidths) && SameMaps(m_endWidths, other.m_endWidths) &&
           SameMaps(m_bulges, other.m_bulges) && CDxfEntities::Equals(other);
}

BOOL CDxfLwPolyline::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

// Prepares for a read: the lists grow by appending, so vertices of an earlier read would otherwise
// precede the new ones. Count, flag, widths, elevation and thickness are not touched here.
void CDxfLwPolyline::BeginOwnGroups()
{
    m_vertices.RemoveAll();
    m_vertexIds.RemoveAll();
    EmptyIfPresent(m_beginWidths);
    EmptyIfPresent(m_endWidths);
    EmptyIfPresent(m_bulges);
    m_bulgesByPosition.RemoveAll();
    m_pendingVertex.SetDPoint(0.0, 0.0);
}

double CDxfLwPolyline::GetBulgeAt(qsizetype index) const
{
    // The array reaches only to the last vertex that had a 42 group. With four vertices and one
    // bulge after the second it has two entries, so positions 2 and 3 take the 0.0 branch.
    return index >= 0 && index < m_bulgesByPosition.GetSize() ? m_bulgesByPosition[index] : 0.0;
}

void CDxfLwPolyline::StoreVertexValue(std::optional<VertexValueMap>& map, double value)
{
    // The map is created even if no identifier has been read, so its existence alone records that
    // such a group occurred.
    if (!map) {
        map.emplace();
    }
    // A width or bulge belongs to the last identifier; before the first 91
    // group there is none to hang it on.
    if (!m_vertexIds.IsEmpty()) {
        map->SetAt(m_vertexIds[m_vertexIds.GetUpperBound()], value);
    }
}

void CDxfLwPolyline::ReadOwnGroup(CDxfFile& file)
{
    switch (file.GetGroupCode()) {
    case 10:
        m_pendingVertex.SetX(RealOf(file));
        break;
    case 20:
        // The y value completes the vertex, so 10 has to come before 20. The reset afterwards
        // keeps an x from leaking into the next vertex: a 20 without its own 10 gets x = 0.
        m_pendingVertex.SetY(RealOf(file));
        m_vertices.Add(m_pendingVertex);
        m_pendingVertex.SetDPoint(0.0, 0.0);
        break;
    case 91:
        m_vertexIds.Add(IntOf(file));
        break;
    case 40:
        StoreVertexValue(m_beginWidths, RealOf(file));
        break;
    case 41:
        StoreVertexValue(m_endWidths, RealOf(file));
        break;
    case 42: {
        const double bulge = RealOf(file);
        StoreVertexValue(m_bulges, bulge);
        // One slot per vertex read, so the array never outgrows the vertices.
        if (!m_vertices.IsEmpty()) {
            // Pads the vertices that had no bulge. If the first 42 group follows the third vertex
            // with value 1.0, the array becomes 0, 0, 0 and then 0, 0, 1.0. A second 42 after the
            // same vertex overwrites the slot.
            while (m_bulgesByPosition.GetSize() < m_vertices.GetSize()) {
                m_bulgesByPosition.Add(0.0);
            }
            m_bulgesByPosition[m_vertices.GetUpperBound()] = bulge;
        }
        break;
    }
    case 38:
        m_elevation = RealOf(file);
        break;
    case 39:
        m_thickness = RealOf(file);
        break;
    case 43:
        m_constantWidth = RealOf(file);
        break;
    case 70:
        m_polylineFlag = IntOf(file);
        break;
    case 90:
        m_numberOfVertices = IntOf(file);
        break;
    default:
        ReadVectorGroup(file);
        break;
    }
}

BOOL CDxfLwPolyline::WriteDxfData(CDxfFile* file)
{
    // Checked before the first group, so a refused record leaves no half
    // entity in the file.
    if (m_numberOfVertices > m_vertices.GetSize() ||
        (!m_vertexIds.IsEmpty() && m_numberOfVertices > m_vertexIds.GetSize())) {
        // Five announced vertices with four held end here. An empty identifier list is accepted,
        // and then only the vertices limit the count.
        throw CInvalidArgException(QStringLiteral("LWPOLYLINE vertex count %1 exceeds the %2 vertices held")
                                       .arg(m_numberOfVertices)
                                       .arg(m_vertices.GetSize()));
    }
    if (!(CDxfEntities::WriteDxfData(file) && file->WriteInt(90, m_numberOfVertices) &&
          file->WriteInt(70, m_polylineFlag) && file->WriteReal(43, m_constantWidth))) {
        return 0;
    }
    if (m_elevation != 0.0 && !file->WriteReal(38, m_elevation)) {
        return 0;
    }
    if (m_thickness != 0.0 && !file->WriteReal(39, m_thickness)) {
        return 0;
    }
    // The check above keeps i inside the vertices and, if there are any, the identifiers. A count
    // below the number held writes just the first vertices.
    for (qsizetype i = 0; i < m_numberOfVertices; ++i) {
        if (!(file->WriteReal(10, m_vertices[i].X()) && file->WriteReal(20, m_vertices[i].Y()))) {
            return 0;
        }
        // Without identifiers there is no key for the maps, so only the coordinates are written.
        if (m_vertexIds.IsEmpty()) {
            continue;
        }
        const LONG vertexId = m_vertexIds[i];
        double value = 0.0;
        // A missing map or key just skips the group; the method gives up only when a value was
        // found and its write failed.
        if (m_beginWidths && m_beginWidths->Lookup(vertexId, value) && !file->WriteReal(40, value)) {
            return 0;
        }
        if (m_endWidths && m_endWidths->Lookup(vertexId, value) && !file->WriteReal(41, value)) {
            return 0;
        }
        if (m_bulges && m_bulges->Lookup(vertexId, value) && !file->WriteReal(42, value)) {
            return 0;
        }
    }
    return WriteVector(file);
}

void CDxfLwPolyline::SetDxfLwPolyline(const QString& handle, const QString& layerName, LONG numberOfVertices,
                                      const CArray<CDPoint>& vertices, LONG polylineFlag)
{
    if (vertices.IsEmpty()) {
        return;
    }
    SetDxfEntities(handle, layerName);
    // Taken as passed and not compared with the array; a count that is too large shows up only
    // when WriteDxfData throws.
    m_numberOfVertices = numberOfVertices;
    m_polylineFlag = polylineFlag;
    m_constantWidth = 0.0;
    m_elevation = 0.0;
    m_thickness = 0.0;
    m_vertices = vertices;
    m_vertexIds.RemoveAll();
    // Three vertices get the identifiers 1, 2 and 3, so position 0 has identifier 1. Identifier
    // and index must not be mixed up when calling the width and bulge getters.
    for (qsizetype i = 0; i < vertices.GetSize(); ++i) {
        m_vertexIds.Add(static_cast<LONG>(i + 1));
    }
    EmptyIfPresent(m_beginWidths);
    EmptyIfPresent(m_endWidths);
    EmptyIfPresent(m_bulges);
}

BOOL CDxfLwPolyline::GetVertex(qsizetype index, CDPoint& vertex) const
{
    if (index < 0 || index >= m_vertices.GetSize()) {
        return 0;
    }
    vertex = m_vertices[index];
    return 1;
}

LONG CDxfLwPolyline::GetVertexID(qsizetype index) const
{
    if (index < 0 || index >= m_vertexIds.GetSize()) {
        return -1;
    }
    return m_vertexIds[index];
}

// Expects an identifier as returned by GetVertexID, not a position in the vertex list.
double CDxfLwPolyline::GetBeginWidth(LONG vertexId) const
{
    return ValueOf(m_beginWidths, vertexId);
}

double CDxfLwPolyline::GetEndWidth(LONG vertexId) const
{
    return ValueOf(m_endWidths, vertexId);
}

double CDxfLwPolyline::GetBulge(LONG vertexId) const
{
    return ValueOf(m_bulges, vertexId);
}
