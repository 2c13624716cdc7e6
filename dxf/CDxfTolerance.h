#pragma once
// A TOLERANCE entity (feature control frame): dimension style, the
// tolerance string, insertion point and X-axis direction.

#include "dxf/CDxfEntities.h"

class CDxfTolerance : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfTolerance)
public:
    CDxfTolerance() : CDxfEntities("TOLERANCE", "AcDbFcf") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    // Also empty when the string is empty or the X axis is (0, 0, 0).
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // Common part, 3, 10, 20, 30, 1, 11, 21, 31.
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfTolerance& source);
    virtual BOOL Equals(const CDxfTolerance& other) const;

    // --- Values ---
    void SetDxfTolerance(const QString& handle, const QString& layerName, const QString& styleName,
                         const QString& toleranceString, const CTriDPoint& insertPoint, const CTriDPoint& xAxis);
    const QString& GetDimensionStyleName() const { return m_styleName; }
    const QString& GetToleranceString() const { return m_toleranceString; }
    const CTriDPoint& GetInsertPoint() const { return m_insertPoint; }
    const CTriDPoint& GetXaxisDirectionVector() const { return m_xAxis; }

protected:
    void ReadOwnGroup(CDxfFile& file) override;

private:
    QString m_styleName;                  // 3
    QString m_toleranceString;            // 1
    CTriDPoint m_insertPoint;             // 10, 20, 30
    CTriDPoint m_xAxis{1.0, 0.0, 0.0};    // 11, 21, 31
};
