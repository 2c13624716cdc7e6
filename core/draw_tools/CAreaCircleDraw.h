#pragma once
// The circle area tool (type 49): the centre, then a point on the circle,
// stores an outline of one arc of 360 degrees. A point on the centre is
// ignored.

#include "core/draw_tools/CAreaDraw.h"
#include "figures/elements/CDCircle.h"

class CAreaCircleDraw : public CAreaDraw {
    VRD_DECLARE_DYNCREATE(CAreaCircleDraw)
public:
    CAreaCircleDraw() = default;
    explicit CAreaCircleDraw(DRAWTYPE type) : CAreaDraw(type) {}

    // The working circle about the centre through the point, tool's codes.
    void SetAreaCircleData(const CDPoint& centre, const CDPoint& onCircle);
    // The working outline becomes the working circle, shown.
    void SetAreaData();

    BOOL IsEmptyDrawData() const override;
    void InitializeFunc(ToolView* view) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    enum class Step : DRAWSTEP { idle = kStepIdle, onCircle = 5 };

    BandFigures BandFiguresAt(const CDPoint& point) override;

private:
    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    CDCircle CircleThrough(const CDPoint& point) const;

    CDCircle m_areaCircle;
};
