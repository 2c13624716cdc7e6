#pragma once
// An LWPOLYLINE entity: flags, widths, elevation, the 2D vertices, their
// identifiers (91) and, per identifier, start width, end width and bulge.
// The vertex count (90) is kept as the file or the setter gives it; it is
// never used to size anything, and writing refuses a count above the
// vertices (or identifiers) held with CInvalidArgException before any group.

#include "dxf/CDxfEntities.h"

#include "figures/geometry/CDPoint.h"
#include "platform/CArray.h"
#include "platform/CMap.h"

#include <optional>

class CDxfLwPolyline : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfLwPolyline)
public:
    // Vertex identifier -> start width, end width or bulge.
    using VertexValueMap = CMap<LONG, LONG, double, double>;

    CDxfLwPolyline() : CDxfEntities("LWPOLYLINE", "AcDbPolyline") {}
    CDxfLwPolyline(const CDxfLwPolyline&) = default;
    CDxfLwPolyline& operator=(const CDxfLwPolyline& source);

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    // Also empty when the count is 0 or no vertex is held.
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // Common part, 90, 70, 43, [38], [39], per vertex 10, 20 [40] [41] [42],
    // [210, 220, 230]. Throws CInvalidArgException, writing nothing, when the
    // count exceeds the vertices or the identifiers held.
    BOOL WriteDxfData(CDxfFile* file) override;
    // Keeps an own map that the source lacks, emptied.
    virtual BOOL Copy(const CDxfLwPolyline& source);
    virtual BOOL Equals(const CDxfLwPolyline& other) const;

    // --- Setting ---
    // Nothing changes when the array is empty; otherwise identifiers 1 .. n,
    // widths, elevation and thickness 0 and every map emptied.
    void SetDxfLwPolyline(const QString& handle, const QString& layerName, LONG numberOfVertices,
                          const CArray<CDPoint>& vertices, LONG polylineFlag);

    // --- Values ---
    LONG GetNumberOfVertices() const { return m_numberOfVertices; }
    LONG GetPolylineFlag() const { return m_polylineFlag; }
    double GetConstantWidth() const { return m_constantWidth; }
    double GetElevation() const { return m_elevation; }
    double GetThickness() const { return m_thickness; }
    // 0 when the index is outside the vertices held.
    BOOL GetVertex(qsizetype index, CDPoint& vertex) const;
    // -1 when the index is outside the identifiers held.
    LONG GetVertexID(qsizetype index) const;
    // 0 when nothing is stored under the identifier.
    double GetBeginWidth(LONG vertexId) const;
    double GetEndWidth(LONG vertexId) const;
    double GetBulge(LONG vertexId) const;
    // The bulge read after the vertex at this position (0 when none): files
    // before 2010 carry no 91 groups, so a bulge has no identifier to hang on.
    double GetBulgeAt(qsizetype index) const;
    qsizetype GetVertexCount() const { return m_vertices.GetSize(); }

protected:
    void BeginOwnGroups() override;
    void ReadOwnGroup(CDxfFile& file) override;

private:
    void StoreVertexValue(std::optional<VertexValueMap>& map, double value);

    LONG m_numberOfVertices = 0;   // 90
    LONG m_polylineFlag = 0;       // 70
    double m_constantWidth = 0.0;  // 43
    double m_elevation = 0.0;      // 38
    double m_thickness = 0.0;      // 39
    CArray<CDPoint> m_vertices;    // 10, 20
    CArray<LONG> m_vertexIds;      // 91
    std::optional<VertexValueMap> m_beginWidths;   // 40, absent until a 40 group
    std::optional<VertexValueMap> m_endWidths;     // 41
    std::optional<VertexValueMap> m_bulges;        // 42
    CArray<double> m_bulgesByPosition; // 42, by the position of the vertex before it
    CDPoint m_pendingVertex;       // while reading: x waiting for its y
};
