#pragma once
// The angle dimension tool. Type 37 measures the angle at a picked centre,
// counter-clockwise from the direction of a second point to that of the
// position (0 up to 360 degrees); type 38 the angle between two picked
// lines in the sector that holds the position (below 180 degrees). Both
// build a dimension arc with arrows, extension lines from the centre and
// the angle as value text into the working dimension the tool owns; the
// arc comes from a private arc tool. Only another command ends them.

#include "core/draw_tools/CMeasureDraw.h"
#include "figures/elements/CAngleMeasure.h"
#include "figures/elements/CDSline.h"

class CAngleMeasureDraw : public CMeasureDraw {
    VRD_DECLARE_DYNCREATE(CAngleMeasureDraw)
public:
    static constexpr DRAWTYPE kAtCentreType = 37;
    static constexpr DRAWTYPE kTwoLinesType = 38;

    CAngleMeasureDraw() = default;
    explicit CAngleMeasureDraw(DRAWTYPE type) : CMeasureDraw(type) {}

    // --- Working dimension ---
    // The angle at the centre from the start point's direction to the
    // position's; emptied when the centre equals either point.
    void SetDrawAngleMeasureData(const CDPoint& centre, const CDPoint& start, const CDPoint& position);
    // The angle between the lines in the sector holding the position; the
    // working dimension is kept when the lines are parallel.
    void SetDrawAngleMeasureData(const CDSline& line1, const CDSline& line2, const CDPoint& position);
    void SetDrawAngleMeasureData(const CAngleMeasure& measure) { m_drawMeasure.SetAngleMeasure(measure); }
    const CAngleMeasure& GetDrawAngleMeasureData() const { return m_drawMeasure; }
    BOOL IsEmptyDrawData() const override;

    // --- Drawing for other tools (pen and raster operation as the caller set them) ---
    // The working dimension, made a copy of the given one or built from the
    // points, in its own colours at the scale of its layer; nothing when the
    // document lacks that layer.
    void DrawAngleMeasure(ToolView* view, CDC* pDC, const CAngleMeasure& measure);
    void DrawAngleMeasure(ToolView* view, CDC* pDC, const CDPoint& centre, const CDPoint& start,
                          const CDPoint& position);

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // Type 37 step 4: the segment from the centre to the cursor; step 5 of
    // both types: the dimension at the cursor. Modes 1, 4 and 7 of the
    // base; mode 6 builds without drawing.
    void RubberBand(ToolView* view, CDC* pDC) override;

private:
    enum class Step : DRAWSTEP { idle = kStepIdle, second = 4, position = 5 };

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    void SetStep(Step step) { SetDrawStep(static_cast<DRAWSTEP>(step)); }
    bool IsTwoLines() const { return GetDrawType() == kTwoLinesType; }
    // The dimension of the step-5 state at the point.
    void BuildAt(const CDPoint& position);
    // Arc, extension lines and value text from the centre, counter-
    // clockwise from the arc's start point to its end point.
    void BuildFromArcEnds(const CDPoint& centre, const CDPoint& start, const CDPoint& end);
    // The angle as text at the middle of the arc, reading along it; the
    // text is emptied when the arc's ends coincide.
    void SetMeasureValue(const CDArc& arc, const CDPoint& centre, const CDPoint& start, const CDPoint& end,
                         CJChar& text) const;

    void ClickAtCentre(ToolView* view, const CDPoint& point);
    void ClickTwoLines(ToolView* view, UINT flags, const CDPoint& point);
    // The final click: the style read again, the dimension stored.
    void StoreAt(ToolView* view, const CDPoint& position);

    CAngleMeasure m_drawMeasure;
    // The picked lines of type 38, normalised.
    CDSline m_line1;
    CDSline m_line2;
};
