#pragma once
// What the dimensions and the leader share in drawing and transforming: the
// drawing colour of their parts, the direction and drawing of an arrowhead,
// the value text's two looks, mirroring a point, and the ratio by which an
// arrowhead scales under an uneven resize.

#include "platform/WinTypes.h"

class CDC;
class CDPoint;
class CDrawLayer;
class CFigureData;
class CJChar;

class MeasureDrawing {
public:
    // The layer record of the part's layer code (default when missing) and
    // the drawing colour: the pen colour, else the part's colour code (0,
    // black, when the colour tables do not hold it).
    static COLORREF PartColor(const CFigureData& part, COLORREF penColor, CDrawLayer& layer);

    // Codes whose shape has no direction (the dot markers) and the integral
    // symbol, which takes the line's direction without a half turn.
    static bool IsDotArrow(UINT arrowCode) { return arrowCode == 3 || arrowCode == 4 || arrowCode == 7; }
    static bool IsIntegralArrow(UINT arrowCode) { return arrowCode == 8; }
    // The angle an arrowhead is drawn at: theta turned by 180 degrees when
    // the in/out code is the one that turns it.
    static double ArrowAngle(double theta, UINT inOutCode, UINT turningCode);

    // Draws arrowhead `arrowCode` of the arrow table with the colour, pen
    // type and pen width codes of `codes`, its datum at `point`; dots ignore
    // the angles, the integral symbol takes theta, every other shape
    // `turnedAngle`. Nothing when the code or its pen width is not in the
    // tables.
    static void DrawArrow(CDC* pDC, UINT wndScale, UINT drwScale, UINT arrowCode, const CFigureData& codes,
                          const CDPoint& point, double magnification, double theta, double turnedAngle,
                          COLORREF color, const CDrawLayer& layer);

    // The value text as characters in the colour when the fill switch and
    // the shown flag are both set, else as its outline in the fill colour.
    static void DrawValue(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale,
                          CJChar& text, BOOL shown, int fill, COLORREF color, COLORREF fillColor);

    // q turned by 180 degrees about its foot on the line a b; unchanged when
    // a equals b.
    static void MirrorPoint(const CDPoint& a, const CDPoint& b, CDPoint& q);
    // kx when ky is greater than kx, else ky.
    static double SmallerRatio(double ratioX, double ratioY) { return ratioY > ratioX ? ratioX : ratioY; }
};
