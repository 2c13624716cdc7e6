#pragma once
// The solid fill tool (type 45): at the area dialog's decide button one
// solid fill per frame of the command, each with all its hollow-outs.

#include "core/draw_tools/CHatchDraw.h"
#include "figures/elements/CHatchPaint.h"

class CHatchPaintDraw : public CHatchDraw {
    VRD_DECLARE_DYNCREATE(CHatchPaintDraw)
public:
    CHatchPaintDraw() = default;
    explicit CHatchPaintDraw(DRAWTYPE type) : CHatchDraw(type) {}

    // The working fill: the frame and hollow-outs with the tool's layer and colour.
    void SetDrawHatchPaintData(UINT frameId, UINT hollowOutCount, const CUIntArray& hollowOutIds);
    const CHatchPaint& HatchPaint() const { return m_hatchPaint; }

    BOOL IsEmptyDrawData() const override;
    void StartDialog(ToolView* view) override;

private:
    CHatchPaint m_hatchPaint;
};
