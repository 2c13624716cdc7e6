#pragma once
// A brush: how areas are filled (solid, hatched, or not at all). Hatch
// patterns are aligned to the device context's brush origin.

#include "platform/CGdiObject.h"

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color);

    // Creation; FALSE for bad arguments or when the brush already exists.
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int hatch, COLORREF color);
    BOOL CreateBrushIndirect(const LOGBRUSH* logBrush);
    BOOL CreateStockObject(int index);

    BOOL GetLogBrush(LOGBRUSH* logBrush) const;
    const LOGBRUSH& GetSpec() const { return m_spec; }

private:
    void ReleaseContents() override { m_spec = LOGBRUSH(); }
    LOGBRUSH m_spec;
};
