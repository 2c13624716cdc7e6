#pragma once
// The arc area tool (type 50): the centre, the start point, then a point
// whose ray ends the arc, which runs counter-clockwise from the start. The
// outline is the one arc; its area is the segment between arc and chord.

#include "core/draw_tools/CAreaDraw.h"
#include "figures/elements/CDArc.h"

class CAreaArcDraw : public CAreaDraw {
    VRD_DECLARE_DYNCREATE(CAreaArcDraw)
public:
    CAreaArcDraw() = default;
    explicit CAreaArcDraw(DRAWTYPE type) : CAreaDraw(type) {}

    // The working arc about c through s, counter-clockwise to the ray
    // through e (sweep in [0, 360)), direction flag 0, the tool's codes.
    void SetAreaArcData(const CDPoint& c, const CDPoint& s, const CDPoint& e);
    // The working outline becomes the working arc, shown.
    void SetAreaData();

    BOOL IsEmptyDrawData() const override;
    void InitializeFunc(ToolView* view) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    enum class Step : DRAWSTEP { idle = kStepIdle, startPoint = 4, endAngle = 5 };

    BandFigures BandFiguresAt(const CDPoint& point) override;

private:
    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    CDArc ArcTo(const CDPoint& c, const CDPoint& s, const CDPoint& e) const;

    CDArc m_areaArc;
};
