/*
 * Keeps one vertex as plain values, filled by reading groups, by a Set method or by copying, and
 * adjusted through the Change methods. The Set methods differ in the marker text they store, which
 * GetSubClassMarker3 gives back to tell a 2D vertex from a 3D polyline one. Copy and Equals come
 * in pairs: one takes any entity, the other a vertex and handles the fields declared here.
 */
#pragma once
// A VERTEX entity of an old-style polyline: point, widths, bulge, flags,
// mesh indices and identifier. Read only: writes nothing.

#include "dxf/CDxfEntities.h"

class CDxfVertex : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfVertex)
public:
    CDxfVertex() : CDxfEntities("VERTEX", "AcDbVertex") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // Writes nothing and returns 1.
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfVertex& source);
    virtual BOOL Equals(const CDxfVertex& other) const;

    // --- Setting and changes (every value is stored) ---
    void SetDxf2dVertex(const QString& handle, const QString& layerName, const CTriDPoint& point);
    void SetDxf3dPolylineVertex(const QString& handle, const QString& layerName, const CTriDPoint& point);
    // The Change methods return 1 whatever the value, so the result says nothing about whether the
    // value makes sense.
    BOOL ChangeBeginWidth(double width);
    BOOL ChangeEndWidth(double width);
    BOOL ChangeBulge(double bulge);
    BOOL ChangeFitCurveDirect(double direction);
    BOOL ChangeVertexFlag(LONG flag);
    BOOL ChangePolyMeshIndex1(LONG index);
    BOOL ChangePolyMeshIndex2(LONG index);
    BOOL ChangePolyMeshIndex3(LONG index);
    BOOL ChangePolyMeshIndex4(LONG index);

    // --- Values ---
    const QString& GetSubClassMarker3() const { return m_marker3.Text(); }
    const CTriDPoint& GetVertexPoint() const { return m_point; }
    double GetBeginWidth() const { return m_beginWidth; }
    double GetEndWidth() const { return m_endWidth; }
    double GetBulge() const { return m_bulge; }
    LONG GetVertexFlag() const { return m_vertexFlag; }
    double GetFitCurveDirect() const { return m_fitCurveDirect; }
    LONG GetPolyMeshIndex1() const { return m_meshIndex[0]; }
    LONG GetPolyMeshIndex2() const { return m_meshIndex[1]; }
    LONG GetPolyMeshIndex3() const { return m_meshIndex[2]; }
    LONG GetPolyMeshIndex4() const { return m_meshIndex[3]; }
    // No Change method sets the identifier: it stays 0 until a group 91 is read or another vertex
    // is copied in.
    LONG GetVertexIdentifier() const { return m_vertexIdentifier; }

protected:
    void ReadOwnGroup(CDxfFile& file) override;

private:
    DxfSharedText m_marker3;        // 100 read after the common part
    CTriDPoint m_point;             // 10, 20, 30
    // The zero defaults are what a new vertex reports for groups its record leaves out.
    double m_beginWidth = 0.0;      // 40
    double m_endWidth = 0.0;        // 41
    double m_bulge = 0.0;           // 42
    LONG m_vertexFlag = 0;          // 70
    double m_fitCurveDirect = 0.0;  // 50
    // Slot 0 holds group 71, so the method names count from 1 and the slots from 0.
    LONG m_meshIndex[4] = {};       // 71 .. 74
    LONG m_vertexIdentifier = 0;    // 91
};
