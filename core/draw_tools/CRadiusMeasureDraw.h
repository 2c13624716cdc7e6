#pragma once
// The radius dimension tool (type 39): a picked circle or arc, then a
// position whose direction from the centre decides where the dimension
// points. It builds the dimension line from the centre to the circle in
// that direction (an arc counts through its whole circle), one arrow on
// the circle and the radius as value text along the line. A click or a
// cursor exactly on the centre is ignored; only another command ends it.

#include "core/draw_tools/CMeasureDraw.h"
#include "figures/elements/CRadiusMeasure.h"

class CRadiusMeasureDraw : public CMeasureDraw {
    VRD_DECLARE_DYNCREATE(CRadiusMeasureDraw)
public:
    CRadiusMeasureDraw() = default;
    explicit CRadiusMeasureDraw(DRAWTYPE type) : CMeasureDraw(type) {}

    // --- Working dimension ---
    // The dimension of the circle (or the arc's circle) towards the point;
    // emptied when the point is the centre.
    void SetDrawRadiusMeasureData(const CDCircle& circle, const CDPoint& point);
    void SetDrawRadiusMeasureData(const CDArc& arc, const CDPoint& point);
    void SetDrawRadiusMeasureData(const CRadiusMeasure& measure) { m_drawMeasure.SetRadiusMeasure(measure); }
    const CRadiusMeasure& GetDrawRadiusMeasureData() const { return m_drawMeasure; }
    BOOL IsEmptyDrawData() const override;

    // --- Drawing for other tools (pen and raster operation as the caller set them) ---
    // A copy of the dimension in its own colours at the scale of its layer;
    // nothing when the document lacks that layer.
    void DrawRadiusMeasure(ToolView* view, CDC* pDC, const CRadiusMeasure& measure);

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // Step 5: the dimension of the picked figure at the cursor; modes 1, 4
    // and 7 of the base.
    void RubberBand(ToolView* view, CDC* pDC) override;

private:
    enum class Step : DRAWSTEP { idle = kStepIdle, position = 5 };

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    void SetStep(Step step) { SetDrawStep(static_cast<DRAWSTEP>(step)); }
    // TRUE when the point is the centre of the picked figure (the origin
    // while nothing is picked).
    BOOL IsMousePtCentPt(const CDPoint& point) const;
    // The dimension of the picked figure towards the point.
    void BuildAt(const CDPoint& point);
    void DrawWorkingMeasure(ToolView* view, CDC* pDC);

    int m_bCircle = 0;
    int m_bArc = 0;
    CRadiusMeasure m_drawMeasure;
};
