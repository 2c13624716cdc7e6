#pragma once
// A straight edge of a HATCH boundary path (edge type 1): start and end
// point. Empty when the ends meet or the edge type is 0.

#include "dxf/CDxfEdge.h"

#include "figures/geometry/CDPoint.h"

class CDxfEdgeLine : public CDxfEdge {
    VRD_DECLARE_DYNCREATE(CDxfEdgeLine)
public:
    CDxfEdgeLine() = default;

    // --- Record operations ---
    BOOL Copy(const CDxfEdge& source) override;
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEdge& other) const override;
    virtual BOOL Copy(const CDxfEdgeLine& source);
    virtual BOOL Equals(const CDxfEdgeLine& other) const;

    // --- Setting (no checks; the edge type stays) ---
    void SetEdgeLine(const CDPoint& start, const CDPoint& end);

private:
    CDPoint m_start;
    CDPoint m_end;
};
