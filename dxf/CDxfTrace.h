#pragma once
// A TRACE entity: four corners and a thickness. Base of SOLID, which has
// the same groups.

#include "dxf/CDxfEntities.h"

class CDxfTrace : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfTrace)
public:
    CDxfTrace() : CDxfEntities("TRACE", "AcDbTrace") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    // Also empty when the first and second corner coincide within 0.0001.
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // Common part, 10 .. 30, 11 .. 31, 12 .. 32, 13 .. 33, [39], [210, 220, 230].
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfTrace& source);
    virtual BOOL Equals(const CDxfTrace& other) const;

    // --- Values ---
    void SetDxfTrace(const QString& handle, const QString& layerName, const CTriDPoint& first,
                     const CTriDPoint& second, const CTriDPoint& third, const CTriDPoint& fourth, double thickness);
    const CTriDPoint& GetFirstPoint() const { return m_corners[0]; }
    const CTriDPoint& GetSecondPoint() const { return m_corners[1]; }
    const CTriDPoint& GetThirdPoint() const { return m_corners[2]; }
    const CTriDPoint& GetFourthPoint() const { return m_corners[3]; }
    double GetThickness() const { return m_thickness; }

protected:
    CDxfTrace(const char* keyword, const char* marker2) : CDxfEntities(keyword, marker2) {}
    void ReadOwnGroup(CDxfFile& file) override;

    CTriDPoint m_corners[4];   // 10/20/30, 11/21/31, 12/22/32, 13/23/33
    double m_thickness = 0.0;  // 39
};
