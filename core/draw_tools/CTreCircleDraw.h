#pragma once
// The three-point circle tool (type 14): the circle through three clicked
// points; a third point on the line of the first two is ignored.

#include "core/draw_tools/CCircleDraw.h"

class CTreCircleDraw : public CCircleDraw {
    VRD_DECLARE_DYNCREATE(CTreCircleDraw)
public:
    CTreCircleDraw() = default;
    explicit CTreCircleDraw(DRAWTYPE type) : CCircleDraw(type) {}

    // --- Events ---
    void StartDialog(ToolView* view) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    Kind ToolKind() const override;
    // Mode 1 moves the band, 2 draws the line of step 4, 4 erases the
    // band, 7 draws it after a repaint.
    void RubberBand(ToolView* view, CDC* pDC) override;

private:
    void ShowStepPrompt(ToolView* view, Step step) const;
};
