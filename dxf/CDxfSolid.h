#pragma once
// A SOLID entity: a filled triangle or quadrilateral with the groups of a
// TRACE; a triangle repeats its third corner as the fourth.

#include "dxf/CDxfTrace.h"

class CDxfSolid : public CDxfTrace {
    VRD_DECLARE_DYNCREATE(CDxfSolid)
public:
    CDxfSolid() : CDxfTrace("SOLID", "AcDbTrace") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    BOOL Equals(const CDxfEntities& other) const override;
    using CDxfTrace::Copy;
    using CDxfTrace::Equals;
    // The trace copy and comparison.
    virtual BOOL Copy(const CDxfSolid& source);
    virtual BOOL Equals(const CDxfSolid& other) const;

    // --- Values ---
    void SetDxfSolid(const QString& handle, const QString& layerName, const CTriDPoint& first,
                     const CTriDPoint& second, const CTriDPoint& third, const CTriDPoint& fourth, double thickness);
    // 1 when the third and fourth corners coincide within 0.0001.
    BOOL IsSolidTriangle() const;
};
