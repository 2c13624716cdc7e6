#pragma once
// A LEADER entity: dimension style, arrowhead, path and creation flags,
// hook line, annotation size, the vertices and the annotation offsets. The
// vertex count (76) is kept as given and sizes nothing; writing refuses a
// count above the vertices held with CInvalidArgException before any group.

#include "dxf/CDxfEntities.h"

#include "figures/geometry/CTriDSize.h"
#include "platform/CArray.h"

class CDxfLeader : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfLeader)
public:
    CDxfLeader() : CDxfEntities("LEADER", "AcDbLeader") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    // Also empty without style name, with a count of 0 or without vertices.
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEntities& other) const override;
    // A vertex is kept when its 30 group arrives.
    BOOL ReadDxfData(CDxfFile* file) override;
    // Common part, 3, [71], [72], [73], 74, [75], 40, 41, 76, the vertices,
    // 77, [340], [210..], [211..], [212..], [213..].
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfLeader& source);
    virtual BOOL Equals(const CDxfLeader& other) const;

    // --- Setting ---
    // Also hook-line flags 0, annotation size 1.0 x 1.0, colour 256, no
    // annotation, horizontal direction (1, 1, 1) and offsets (0, 0, 0).
    void SetDxfLeader(const QString& handle, const QString& layerName, const QString& styleName,
                      LONG numberOfVertices, const CArray<CTriDPoint>& vertices, LONG arrowHeadFlag,
                      LONG pathType, LONG creationFlag);
    // The handle of the MTEXT that annotates the leader (group 340).
    void ChangeAnnotationHandle(const QString& handle) { m_annotationHandle = handle; }

    // --- Values ---
    const QString& GetStyleName() const { return m_styleName; }
    LONG GetArrowHeadFlag() const { return m_arrowHeadFlag; }
    LONG GetLeaderPathType() const { return m_pathType; }
    LONG GetLeaderCreationFlag() const { return m_creationFlag; }
    LONG GetHooklineDirectionFlag() const { return m_hooklineDirection; }
    LONG GetHooklineFlag() const { return m_hooklineFlag; }
    double GetTextAnnotationHeight() const { return m_annotationHeight; }
    double GetTextAnnotationWidth() const { return m_annotationWidth; }
    LONG GetNumberOfVertices() const { return m_numberOfVertices; }
    // 0 when the index is outside the vertices held.
    BOOL GetVertex(qsizetype index, CTriDPoint& vertex) const;
    qsizetype GetVertexCount() const { return m_vertices.GetSize(); }
    LONG GetColorOfByblock() const { return m_byBlockColor; }
    const QString& GetHardRefAnnotation() const { return m_annotationHandle; }
    const CTriDPoint& GetHorizontalDirection() const { return m_horizontalDirection; }
    const CTriDSize& GetOffsetBlockInsertPoint() const { return m_blockOffset; }
    const CTriDSize& GetOffsetAnnotationPoint() const { return m_annotationOffset; }

protected:
    void BeginOwnGroups() override;
    void ReadOwnGroup(CDxfFile& file) override;

private:
    QString m_styleName;               // 3
    LONG m_arrowHeadFlag = 1;          // 71
    LONG m_pathType = 0;               // 72
    LONG m_creationFlag = 3;           // 73
    LONG m_hooklineDirection = 0;      // 74
    LONG m_hooklineFlag = 0;           // 75
    double m_annotationHeight = 0.0;   // 40
    double m_annotationWidth = 0.0;    // 41
    LONG m_numberOfVertices = 0;       // 76
    CArray<CTriDPoint> m_vertices;     // 10, 20, 30
    LONG m_byBlockColor = 0;           // 77
    QString m_annotationHandle;        // 340
    CTriDPoint m_horizontalDirection;  // 211, 221, 231
    CTriDSize m_blockOffset;           // 212, 222, 232
    CTriDSize m_annotationOffset;      // 213, 223, 233
    CTriDPoint m_pendingVertex;        // while reading
};
