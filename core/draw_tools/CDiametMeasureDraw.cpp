/*
 * Turns a circle and a direction point into a diameter dimension held in m_drawMeasure, which the
 * base tool reaches through WorkingMeasure to show and store. Drawing a dimension for another tool
 * goes through the same member.
 */
#include "core/draw_tools/CDiametMeasureDraw.h"

#include "figures/elements/CJChar.h"

VRD_IMPLEMENT_DYNCREATE(CDiametMeasureDraw, CircleMeasureDraw)

void CDiametMeasureDraw::SetDrawDiametMeasureData(const CDCircle& circle, const CDPoint& point)
{
    CDPoint end;
    // Without a direction there is no diameter to build, so the old dimension is emptied rather
    // than left to be shown or stored for the wrong position.
    if (!RadiusEndTowards(circle, point, end)) {
        m_drawMeasure.SetDiametMeasureEmpty();
        return;
    }
    // The opposite end of the diameter through the centre.
    const CDPoint centre = circle.CenterPt();
    // Mirrors the end through the centre: centre (10, 10) and end (13, 14) give start (7, 6).
    const CDPoint start(2.0 * centre.X() - end.X(), 2.0 * centre.Y() - end.Y());
    const CDSline line(start, end);
    CJChar value;
    SetMeasureValue(2.0 * circle.Radius(), line, value);
    m_drawMeasure.SetDiametMeasure(line, GetDrawArrowCode1(), GetDrawArrowIOCode1(), start, GetDrawArrowMag1(),
                                   GetDrawArrowCode2(), GetDrawArrowIOCode2(), end, GetDrawArrowMag2(),
                                   IsDrawValue(), value, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(),
                                   MeasureFontCode(), 0);
}

BOOL CDiametMeasureDraw::IsEmptyDrawData() const
{
    return m_drawMeasure.IsDiametMeasureEmpty();
}

void CDiametMeasureDraw::DrawDiametMeasure(ToolView* view, CDC* pDC, const CDiametMeasure& measure)
{
    // Replaces the working dimension, so whatever was being built in this tool object is lost.
    m_drawMeasure.SetDiametMeasure(measure);
    DrawAtLayerScale(view, pDC, m_drawMeasure);
}
