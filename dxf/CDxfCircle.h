#pragma once
// A CIRCLE entity: centre, radius and thickness. Base of ARC.

#include "dxf/CDxfEntities.h"

class CDxfCircle : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfCircle)
public:
    CDxfCircle() : CDxfEntities("CIRCLE", "AcDbCircle") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    // Also empty when the radius is exactly 0.
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // Common part, [39], 10, 20, 30, 40, [210, 220, 230].
    BOOL WriteDxfData(CDxfFile* file) override;
    // The circle fields and the common part only.
    virtual BOOL Copy(const CDxfCircle& source);
    virtual BOOL Equals(const CDxfCircle& other) const;

    // --- Values ---
    void SetDxfCircle(const QString& handle, const QString& layerName, const CTriDPoint& center, double radius,
                      double thickness);
    const CTriDPoint& GetCenterPoint() const { return m_center; }
    double GetRadius() const { return m_radius; }
    double GetThickness() const { return m_thickness; }

protected:
    CDxfCircle(const char* keyword, const char* marker2) : CDxfEntities(keyword, marker2) {}
    void ReadOwnGroup(CDxfFile& file) override;
    BOOL SameCircle(const CDxfCircle& other) const;

    CTriDPoint m_center;       // 10, 20, 30
    double m_radius = 0.0;     // 40
    double m_thickness = 0.0;  // 39
};
