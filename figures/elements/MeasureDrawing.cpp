/*
 * Stateless helpers for drawing dimensions: they pick a part's colour and layer, turn and draw
 * arrowheads, draw the value text and mirror points. PartColor supplies the colour and layer that
 * DrawArrow takes, and ArrowAngle can supply its turned angle.
 */
#include "figures/elements/MeasureDrawing.h"

#include "figures/codes/CArrowShape.h"
#include "figures/codes/CDrawCode.h"
#include "figures/elements/CJChar.h"
#include "figures/geometry/CGeoLine.h"

// The layer is looked up even when penColor overrides the colour, because callers receive it
// through the reference.
COLORREF MeasureDrawing::PartColor(const CFigureData& part, COLORREF penColor, CDrawLayer& layer)
{
    CDrawColor color;
    if (CDrawCode::c_pCode != nullptr) {
        CDrawCode::c_pCode->SearchLayerData(part.LayerCode(), layer);
        CDrawCode::c_pCode->SearchColorData(part.ColorCode(), color);
    }
    return penColor != 0 ? penColor : color.GetColor();
}

double MeasureDrawing::ArrowAngle(double theta, UINT inOutCode, UINT turningCode)
{
    // The sum is not reduced: 270 turned gives 450.
    return inOutCode == turningCode ? theta + 180.0 : theta;
}

void MeasureDrawing::DrawArrow(CDC* pDC, UINT wndScale, UINT drwScale, UINT arrowCode, const CFigureData& codes,
                               const CDPoint& point, double magnification, double theta, double turnedAngle,
                               COLORREF color, const CDrawLayer& layer)
{
    CArrowShape arrow;
    if (CDrawCode::c_pCode == nullptr || !CDrawCode::c_pCode->SearchArrowData(arrowCode, arrow)) {
        return;
    }
    arrow.SetDrawArrowAttribute(codes.ColorCode(), codes.TypeCode(), codes.WidthCode());
    // The shape decides which angle counts: a dot takes none, an integral arrow takes theta, and a
    // polyline arrow takes turnedAngle.
    if (IsDotArrow(arrowCode)) {
        arrow.DrawArrowCircle(pDC, wndScale, drwScale, point, magnification, color, layer);
    } else if (IsIntegralArrow(arrowCode)) {
        arrow.DrawArrowIntegral(pDC, wndScale, drwScale, point, magnification, theta, color, layer);
    } else {
        arrow.DrawArrowPolyline(pDC, wndScale, drwScale, point, magnification, turnedAngle, color, layer);
    }
}

void MeasureDrawing::DrawValue(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale,
                               CJChar& text, BOOL shown, int fill, COLORREF color, COLORREF fillColor)
{
    // Both branches draw the text; only the first passes color on, the second passes fillColor
    // instead.
    if (fill && shown) {
        text.DrawShape(pDC, wndScale, drwScale, layerScale, 0, color, 0, 0);
    } else {
        text.DrawShape(pDC, wndScale, drwScale, layerScale, 0, 0, 1, fillColor);
    }
}

void MeasureDrawing::MirrorPoint(const CDPoint& a, const CDPoint& b, CDPoint& q)
{
    CDPoint foot;
    if (!CGeoLine().PtPerpendicToLine(a, b, q, foot)) {
        return;
    }
    // The foot is the midpoint between q and its image: q (3, 4) with foot (3, 0) becomes (3, -4).
    // Without a foot, q stays unchanged.
    q = CDPoint(2.0 * foot.X() - q.X(), 2.0 * foot.Y() - q.Y());
}
