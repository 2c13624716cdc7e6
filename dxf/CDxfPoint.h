/*
 * Declares the point record with two layers of Copy and Equals: overrides taking the base type,
 * and overloads taking CDxfPoint that handle the actual fields. Values enter through SetDxfPoint
 * or through reading, and leave through the getters or WriteDxfData.
 */
#pragma once
// A POINT entity: location, thickness and the angle of the X axis.

#include "dxf/CDxfEntities.h"

class CDxfPoint : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfPoint)
public:
    CDxfPoint() : CDxfEntities("POINT", "AcDbPoint") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // Common part, 10, 20, 30, [39], [210, 220, 230], [50].
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfPoint& source);
    virtual BOOL Equals(const CDxfPoint& other) const;

    // --- Values ---
    void SetDxfPoint(const QString& handle, const QString& layerName, const CTriDPoint& point, double thickness,
                     double angleOfXaxis);
    const CTriDPoint& GetPoint() const { return m_point; }
    double GetThickness() const { return m_thickness; }
    double GetAngleOfXaxis() const { return m_angleOfXaxis; }

protected:
    // Handles the group the file is currently positioned on; it does not advance the file itself.
    void ReadOwnGroup(CDxfFile& file) override;

private:
    CTriDPoint m_point;         // 10, 20, 30
    // 0.0 is also the value for which WriteDxfData leaves the group out.
    double m_thickness = 0.0;   // 39
    double m_angleOfXaxis = 0.0; // 50, degrees
};
