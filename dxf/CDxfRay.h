#pragma once
// A RAY entity: a start point and a unit direction; the import draws it as a
// long segment from the start outwards (ChangeLineSegment).

#include "dxf/CDxfEntities.h"

class CDxfLine;

class CDxfRay : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfRay)
public:
    CDxfRay() : CDxfEntities("RAY", "AcDbRay") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    // Also empty when the direction is (0, 0, 0) within 0.0001.
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // Common part, 10, 20, 30, 11, 21, 31 (no thickness, no extrusion).
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfRay& source);
    virtual BOOL Equals(const CDxfRay& other) const;

    // --- Values ---
    void SetDxfRay(const QString& handle, const QString& layerName, const CTriDPoint& point,
                    const CTriDPoint& direction);
    const CTriDPoint& GetStartPoint() const { return m_point; }
    const CTriDPoint& GetUnitDirectionVector() const { return m_direction; }

    // --- Conversion ---
    // Gives the line this record's handle and layer, the far segment in the
    // xy plane (x or y at 3276700 or -3276800) and thickness 0.
    void ChangeLineSegment(CDxfLine& line) const;

protected:
    void ReadOwnGroup(CDxfFile& file) override;

private:
    CTriDPoint m_point;      // 10, 20, 30
    CTriDPoint m_direction;  // 11, 21, 31
};
