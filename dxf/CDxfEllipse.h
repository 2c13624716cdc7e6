#pragma once
// An ELLIPSE entity: centre, end of the major axis relative to the centre,
// axis ratio and start and end parameter in radians.

#include "dxf/CDxfEntities.h"

class CDxfEllipse : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfEllipse)
public:
    CDxfEllipse() : CDxfEntities("ELLIPSE", "AcDbEllipse") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    // Also empty when the parameters are exactly equal (a default ellipse).
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // Common part, 10, 20, 30, 11, 21, 31, [210, 220, 230], 40, 41, 42.
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfEllipse& source);
    virtual BOOL Equals(const CDxfEllipse& other) const;

    // --- Values ---
    void SetDxfEllipse(const QString& handle, const QString& layerName, const CTriDPoint& center,
                       const CTriDPoint& majorAxisEnd, double ratio, double beginParameter, double endParameter);
    const CTriDPoint& GetCenterPoint() const { return m_center; }
    const CTriDPoint& GetBasePoint() const { return m_majorAxisEnd; }
    double GetRatio() const { return m_ratio; }
    double GetBeginAngle() const { return m_beginParameter; }
    double GetEndAngle() const { return m_endParameter; }
    // 1 unless the parameters run from 0 to 2 pi, each within 0.0001.
    BOOL IsEllipseArc() const;

protected:
    void ReadOwnGroup(CDxfFile& file) override;

private:
    CTriDPoint m_center;            // 10, 20, 30
    CTriDPoint m_majorAxisEnd;      // 11, 21, 31
    double m_ratio = 1.0;           // 40
    double m_beginParameter = 0.0;  // 41
    double m_endParameter = 0.0;    // 42
};
