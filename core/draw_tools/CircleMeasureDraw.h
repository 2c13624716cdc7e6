#pragma once
// The common part of the radius and the diameter dimension tools: a picked
// circle or arc (an arc counts through its whole circle), then a position
// whose direction from the centre decides where the dimension points. The
// subclass builds its own dimension from the circle and the position into
// the working dimension it owns. A click or a cursor exactly on the centre
// is ignored; a right press abandons the pick; only another command ends
// the tool.

#include "core/draw_tools/CMeasureDraw.h"

class CircleMeasureElement;

class CircleMeasureDraw : public CMeasureDraw {
    VRD_DECLARE_DYNAMIC(CircleMeasureDraw)
public:
    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // arrowInOut2: the in/out code of the second arrow (the diameter has
    // one, the radius none).
    explicit CircleMeasureDraw(UINT arrowInOut2) : m_arrowInOut2(arrowInOut2) {}
    CircleMeasureDraw(DRAWTYPE type, UINT arrowInOut2) : CMeasureDraw(type), m_arrowInOut2(arrowInOut2) {}

    // --- What the subclass builds ---
    // Its dimension of the circle towards the point into the working
    // dimension; emptied when the point is the centre.
    virtual void BuildTowards(const CDCircle& circle, const CDPoint& point) = 0;
    virtual CircleMeasureElement& WorkingMeasure() = 0;
    virtual void EmptyWorkingMeasure() = 0;
    // Stores the working dimension (StoreDimension).
    virtual void StoreWorkingMeasure(ToolView* view) = 0;
    // The whole circle of an arc.
    static CDCircle WholeCircle(const CDArc& arc);
    // The end of the radius from the centre towards the point; FALSE for
    // the centre itself.
    static BOOL RadiusEndTowards(const CDCircle& circle, const CDPoint& point, CDPoint& end);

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

    UINT m_arrowInOut2 = 0;
    int m_bCircle = 0;
    int m_bArc = 0;
};
