/*
 * Builds a radius dimension from the centre of a circle to its edge in the direction of a point,
 * keeping it in m_drawMeasure as the working dimension.
 */
#include "core/draw_tools/CRadiusMeasureDraw.h"

#include "figures/elements/CJChar.h"

VRD_IMPLEMENT_DYNCREATE(CRadiusMeasureDraw, CircleMeasureDraw)

void CRadiusMeasureDraw::SetDrawRadiusMeasureData(const CDCircle& circle, const CDPoint& point)
{
    CDPoint end;
    if (!RadiusEndTowards(circle, point, end)) {
        m_drawMeasure.SetRadiusMeasureEmpty();
        return;
    }
    // With centre (0,0), radius 5 and point (6,8) the line ends at (3,4).
    const CDSline line(circle.CenterPt(), end);
    CJChar value;
    SetMeasureValue(circle.Radius(), line, value);
    m_drawMeasure.SetRadiusMeasure(line, GetDrawArrowCode1(), GetDrawArrowIOCode1(), end, GetDrawArrowMag1(),
                                   IsDrawValue(), value, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(),
                                   MeasureFontCode(), 0);
}

BOOL CRadiusMeasureDraw::IsEmptyDrawData() const
{
    return m_drawMeasure.IsRadiusMeasureEmpty();
}

void CRadiusMeasureDraw::DrawRadiusMeasure(ToolView* view, CDC* pDC, const CRadiusMeasure& measure)
{
    // The given dimension replaces the working one, which is lost.
    m_drawMeasure.SetRadiusMeasure(measure);
    DrawAtLayerScale(view, pDC, m_drawMeasure);
}
