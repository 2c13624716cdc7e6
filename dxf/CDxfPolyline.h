#pragma once
// A POLYLINE entity, the head of an old-style polyline: flags, default
// widths, mesh counts and the elevation. Its VERTEX records and the closing
// SEQEND follow it as records of their own. Read only: writes nothing.

#include "dxf/CDxfEntities.h"

class CDxfPolyline : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfPolyline)
public:
    CDxfPolyline() : CDxfEntities("POLYLINE", "AcDb2dPolyline") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // Writes nothing and returns 1.
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfPolyline& source);
    virtual BOOL Equals(const CDxfPolyline& other) const;

    // --- Setting and checked changes (1 stored, 0 refused) ---
    // Sets only the z of the elevation point.
    void SetDxf2dPolyline(const QString& handle, const QString& layerName, double elevation);
    void SetDxf3dPolyline(const QString& handle, const QString& layerName, double elevation);
    BOOL ChangeThickness(double thickness);
    BOOL ChangeBeginWidth(double width);
    BOOL ChangeEndWidth(double width);
    BOOL ChangeVertexNumberM(LONG count);
    BOOL ChangeVertexNumberN(LONG count);
    BOOL ChangeSurfaceDensityM(LONG density);
    BOOL ChangeSurfaceDensityN(LONG density);
    // 0 or one single bit of 1 .. 128; combinations are refused.
    BOOL ChangePolylineFlag(LONG flag);
    // 0, 5, 6 or 8.
    BOOL ChangeCurveType(LONG type);

    // --- Values ---
    LONG GetNextPointFlag() const { return m_nextPointFlag; }
    double GetPolyAltitude() const { return m_elevation.Z(); }
    double GetThickness() const { return m_thickness; }
    LONG GetPolylineFlag() const { return m_polylineFlag; }
    double GetBeginWidth() const { return m_beginWidth; }
    double GetEndWidth() const { return m_endWidth; }
    LONG GetVertexNumberM() const { return m_vertexNumberM; }
    LONG GetVertexNumberN() const { return m_vertexNumberN; }
    LONG GetSurfaceDensityM() const { return m_surfaceDensityM; }
    LONG GetSurfaceDensityN() const { return m_surfaceDensityN; }
    LONG GetCurveType() const { return m_curveType; }

protected:
    void ReadOwnGroup(CDxfFile& file) override;

private:
    LONG m_nextPointFlag = 1;      // 66
    CTriDPoint m_elevation;        // 10, 20, 30 (only z matters)
    double m_thickness = 0.0;      // 39
    LONG m_polylineFlag = 0;       // 70
    double m_beginWidth = 0.0;     // 40
    double m_endWidth = 0.0;       // 41
    LONG m_vertexNumberM = 0;      // 71
    LONG m_vertexNumberN = 0;      // 72
    LONG m_surfaceDensityM = 0;    // 73
    LONG m_surfaceDensityN = 0;    // 74
    LONG m_curveType = 0;          // 75
};
