#pragma once
// The rectangle area tool (type 47): two opposite corners give a closed
// polyline, oriented counter-clockwise, stored as a hatching outline. A
// corner within 0.0001 of the first corner's x or y would give a flat
// outline and is ignored.

#include "core/draw_tools/CAreaDraw.h"
#include "figures/elements/CDCline.h"

class CAreaRectDraw : public CAreaDraw {
    VRD_DECLARE_DYNCREATE(CAreaRectDraw)
public:
    CAreaRectDraw() = default;
    explicit CAreaRectDraw(DRAWTYPE type) : CAreaDraw(type) {}

    // The working polyline: the rectangle p1, (p2.x, p1.y), p2, (p1.x, p2.y),
    // p1 with the tool's codes, oriented counter-clockwise.
    void SetAreaRectData(const CDPoint& p1, const CDPoint& p2);
    // The working outline becomes the working polyline, shown.
    void SetAreaData();
    const CDCline& AreaCline() const { return m_areaCline; }

    BOOL IsEmptyDrawData() const override;
    void InitializeFunc(ToolView* view) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    enum class Step : DRAWSTEP { idle = kStepIdle, secondCorner = 5 };

    BandFigures BandFiguresAt(const CDPoint& point) override;

private:
    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    CDCline RectangleTo(const CDPoint& corner) const;

    CDCline m_areaCline;
};
