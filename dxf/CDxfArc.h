#pragma once
// An ARC entity: the circle fields, a third subclass marker ("AcDbArc") and
// start and end angle in degrees, counter-clockwise.

#include "dxf/CDxfCircle.h"

class CDxfArc : public CDxfCircle {
    VRD_DECLARE_DYNCREATE(CDxfArc)
public:
    CDxfArc() : CDxfCircle("ARC", "AcDbCircle") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    // Also empty when the angles are exactly equal or the radius is 0.
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // Common part, [39], 10, 20, 30, 40, 100 "AcDbArc", 50, 51, [210, 220, 230].
    BOOL WriteDxfData(CDxfFile* file) override;
    using CDxfCircle::Copy;
    using CDxfCircle::Equals;
    virtual BOOL Copy(const CDxfArc& source);
    virtual BOOL Equals(const CDxfArc& other) const;

    // --- Values ---
    // Each angle is brought into [0, 360) by one step of 360, so a value
    // outside [-360, 720) stays outside.
    void SetDxfArc(const QString& handle, const QString& layerName, const CTriDPoint& center, double radius,
                   double beginAngle, double endAngle, double thickness);
    const QString& GetSubClassMarker3() const { return m_marker3.Text(); }
    double GetBeginAngle() const { return m_beginAngle; }
    double GetEndAngle() const { return m_endAngle; }

protected:
    void ReadOwnGroup(CDxfFile& file) override;

private:
    DxfSharedText m_marker3 = DxfSharedText::FromLiteral("AcDbArc");  // 100 after the common part
    double m_beginAngle = 0.0;                      // 50
    double m_endAngle = 0.0;                        // 51
};
