#pragma once
// The radius dimension tool (type 39): a picked circle or arc, then a
// position whose direction from the centre decides where the dimension
// points. It builds the dimension line from the centre to the circle in
// that direction (an arc counts through its whole circle), one arrow on
// the circle and the radius as value text along the line. A click or a
// cursor exactly on the centre is ignored; only another command ends it.

#include "core/draw_tools/CircleMeasureDraw.h"
#include "figures/elements/CRadiusMeasure.h"

class CRadiusMeasureDraw : public CircleMeasureDraw {
    VRD_DECLARE_DYNCREATE(CRadiusMeasureDraw)
public:
    CRadiusMeasureDraw() : CircleMeasureDraw(0) {}
    explicit CRadiusMeasureDraw(DRAWTYPE type) : CircleMeasureDraw(type, 0) {}

    // --- Working dimension ---
    // The dimension of the circle (or the arc's circle) towards the point;
    // emptied when the point is the centre.
    void SetDrawRadiusMeasureData(const CDCircle& circle, const CDPoint& point);
    void SetDrawRadiusMeasureData(const CDArc& arc, const CDPoint& point) { BuildTowards(WholeCircle(arc), point); }
    void SetDrawRadiusMeasureData(const CRadiusMeasure& measure) { m_drawMeasure.SetRadiusMeasure(measure); }
    const CRadiusMeasure& GetDrawRadiusMeasureData() const { return m_drawMeasure; }
    BOOL IsEmptyDrawData() const override;

    // --- Drawing for other tools (pen and raster operation as the caller set them) ---
    // A copy of the dimension in its own colours at the scale of its layer;
    // nothing when the document lacks that layer.
    void DrawRadiusMeasure(ToolView* view, CDC* pDC, const CRadiusMeasure& measure);

protected:
    void BuildTowards(const CDCircle& circle, const CDPoint& point) override { SetDrawRadiusMeasureData(circle, point); }
    CircleMeasureElement& WorkingMeasure() override { return m_drawMeasure; }
    void EmptyWorkingMeasure() override { m_drawMeasure.SetRadiusMeasureEmpty(); }
    void StoreWorkingMeasure(ToolView* view) override { StoreDimension(view, m_drawMeasure); }

private:
    CRadiusMeasure m_drawMeasure;
};
