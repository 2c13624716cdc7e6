#pragma once
// The linear dimension tool (type 36): two measured points, then the
// position of the dimension line. It builds two extension lines, a
// dimension line parallel to the measured points and as long, an arrow at
// each end and the length as value text; the gaps of the style are paper
// millimetres times the current layer's scale. The tool owns its working
// dimension, which always holds the dimension of the latest position.

#include "core/draw_tools/CMeasureDraw.h"
#include "figures/elements/CLineMeasure.h"

class CLineMeasureDraw : public CMeasureDraw {
    VRD_DECLARE_DYNCREATE(CLineMeasureDraw)
public:
    CLineMeasureDraw() = default;
    explicit CLineMeasureDraw(DRAWTYPE type) : CMeasureDraw(type) {}

    // --- Working dimension ---
    // Builds the dimension of the measured points and the position; FALSE,
    // and the working dimension kept, when nothing can be built (equal
    // points, the current layer missing from the document).
    BOOL SetDrawLineMeasureData(ToolView* view, const CDPoint& point1, const CDPoint& point2,
                                const CDPoint& position);
    void SetDrawLineMeasureData(const CLineMeasure& measure) { m_drawMeasure.SetLineMeasure(measure); }
    const CLineMeasure& GetDrawLineMeasureData() const { return m_drawMeasure; }
    BOOL IsEmptyDrawData() const override;

    // --- Drawing for other tools (pen and raster operation as the caller set them) ---
    // The working dimension, made a copy of the given one or built from
    // the points, in its own colours at the scale of its layer; nothing
    // when the document lacks that layer.
    void DrawLineMeasure(ToolView* view, CDC* pDC, const CLineMeasure& measure);
    void DrawLineMeasure(ToolView* view, CDC* pDC, const CDPoint& point1, const CDPoint& point2,
                         const CDPoint& position);

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // Step 4: the segment from the first point to the cursor; step 5: the
    // dimension at the cursor. Modes 1, 4 and 7 of the base.
    void RubberBand(ToolView* view, CDC* pDC) override;

private:
    enum class Step : DRAWSTEP { idle = kStepIdle, secondPoint = 4, position = 5 };

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    void SetStep(Step step) { SetDrawStep(static_cast<DRAWSTEP>(step)); }

    CLineMeasure m_drawMeasure;
};
