#pragma once
// The diameter dimension tool (type 40): a picked circle or arc, then a
// position whose direction from the centre decides where the dimension
// points. It builds the diameter through the centre towards that
// direction (an arc counts through its whole circle), an arrow at each
// end and the diameter as value text on the centre, reading towards it.
// A click or a cursor exactly on the centre is ignored; only another
// command ends it.

#include "core/draw_tools/CircleMeasureDraw.h"
#include "figures/elements/CDiametMeasure.h"

class CDiametMeasureDraw : public CircleMeasureDraw {
    VRD_DECLARE_DYNCREATE(CDiametMeasureDraw)
public:
    CDiametMeasureDraw() : CircleMeasureDraw(1) {}
    explicit CDiametMeasureDraw(DRAWTYPE type) : CircleMeasureDraw(type, 1) {}

    // --- Working dimension ---
    // The dimension of the circle (or the arc's circle) towards the point;
    // emptied when the point is the centre.
    void SetDrawDiametMeasureData(const CDCircle& circle, const CDPoint& point);
    void SetDrawDiametMeasureData(const CDArc& arc, const CDPoint& point) { BuildTowards(WholeCircle(arc), point); }
    void SetDrawDiametMeasureData(const CDiametMeasure& measure) { m_drawMeasure.SetDiametMeasure(measure); }
    const CDiametMeasure& GetDrawDiametMeasureData() const { return m_drawMeasure; }
    BOOL IsEmptyDrawData() const override;

    // --- Drawing for other tools (pen and raster operation as the caller set them) ---
    // A copy of the dimension in its own colours at the scale of its layer;
    // nothing when the document lacks that layer.
    void DrawDiametMeasure(ToolView* view, CDC* pDC, const CDiametMeasure& measure);

protected:
    void BuildTowards(const CDCircle& circle, const CDPoint& point) override { SetDrawDiametMeasureData(circle, point); }
    CircleMeasureElement& WorkingMeasure() override { return m_drawMeasure; }
    void EmptyWorkingMeasure() override { m_drawMeasure.SetDiametMeasureEmpty(); }
    void StoreWorkingMeasure(ToolView* view) override { StoreDimension(view, m_drawMeasure); }

private:
    CDiametMeasure m_drawMeasure;
};
