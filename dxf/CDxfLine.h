#pragma once
// A LINE entity: start and end point and thickness. Also the target into
// which rays and construction lines turn themselves for the import.

#include "dxf/CDxfEntities.h"

class CDxfLine : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfLine)
public:
    CDxfLine() : CDxfEntities("LINE", "AcDbLine") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    // Also empty when start and end coincide within 0.0001.
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // Common part, [39], 10, 20, 30, 11, 21, 31, [210, 220, 230].
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfLine& source);
    virtual BOOL Equals(const CDxfLine& other) const;

    // --- Values ---
    void SetDxfLine(const QString& handle, const QString& layerName, const CTriDPoint& start, const CTriDPoint& end,
                    double thickness);
    const CTriDPoint& GetStartPoint() const { return m_start; }
    const CTriDPoint& GetEndPoint() const { return m_end; }
    double GetThickness() const { return m_thickness; }

protected:
    void ReadOwnGroup(CDxfFile& file) override;

private:
    CTriDPoint m_start;        // 10, 20, 30
    CTriDPoint m_end;          // 11, 21, 31
    double m_thickness = 0.0;  // 39
};
