/*
 * Supplies what the dimension tools share: reading the dimension style, turning a value into text,
 * starting a dimension and drawing its preview. A tool begins through BeginTwoPointDimension or
 * PickDimensionDatum; both run BeginDimension, which reads the style again and gives the working
 * figure its codes. Mouse moves then reach DrawBandAt, where a callback of the tool rebuilds the
 * figure for a given point. InitializeFunc resets the element switches, so they hold the style's
 * values only after InitializeElement has run.
 */
#include "core/draw_tools/CMeasureDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/document/MeasureStyleKeys.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CJChar.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CDC.h"
#include "platform/Messages.h"
#include "platform/Profile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

VRD_IMPLEMENT_DYNCREATE(CMeasureDraw, CDataDraw)

namespace {

// The dimension-style page stores "Places" as any unsigned number; more
// than 9 places would overflow the fraction's digits and mean nothing on a
// drawing, fewer than 0 none.
constexpr int kMaxPlaces = 9;

// The text of every dimension value: base point bottom centre, horizontal.
constexpr UINT kValueBasePoint = 2;
constexpr UINT kValueDirection = 1;

// Integral parts beyond this print as this: a double that large has no
// digits below the thousands left anyway, and converting beyond the
// 64-bit range is undefined.
constexpr double kLargestIntegral = 9.0e18;

// Makes the cast to 64 bits defined for every double. Only NaN differs from itself, and it becomes
// 0; the rest is clamped before the cast, so 1e300 yields 9.0e18.
std::int64_t SaturatedInteger(double value)
{
    if (!(value == value)) {
        return 0;
    }
    return static_cast<std::int64_t>(std::clamp(value, -kLargestIntegral, kLargestIntegral));
}

// 1,234,567: groups of three digits from the right, "," between them.
QString GroupedDigits(std::uint64_t magnitude)
{
    // Collects the groups lowest first: 1234567 gives 567, 234, 1. The loop body runs at least
    // once, so 0 still gives one group and prints as "0".
    std::vector<int> groups;
    do {
        groups.push_back(static_cast<int>(magnitude % 1000));
        magnitude /= 1000;
    } while (magnitude > 0);
    // Only the leading group prints without padding. The others are filled to three digits, so
    // 1005 becomes "1,005" and not "1,5".
    QString text = QString::number(groups.back());
    for (auto group = groups.rbegin() + 1; group != groups.rend(); ++group) {
        text += QLatin1Char(',') + QStringLiteral("%1").arg(*group, 3, 10, QLatin1Char('0'));
    }
    return text;
}

}  // namespace

// ----- Element switches ---------------------------------------------------

void CMeasureDraw::SetDrawStateAssist(int shown1, int shown2)
{
    m_bDrawAssist1 = shown1;
    m_bDrawAssist2 = shown2;
}

void CMeasureDraw::SetDrawStateArrow1(UINT code, UINT inOut, double magnification)
{
    m_nArrowCode1 = code;
    m_nArrowIOCode1 = inOut;
    m_dArrowMag1 = magnification;
}

void CMeasureDraw::SetDrawStateArrow2(UINT code, UINT inOut, double magnification)
{
    m_nArrowCode2 = code;
    m_nArrowIOCode2 = inOut;
    m_dArrowMag2 = magnification;
}

void CMeasureDraw::SetDrawMeasureData(int shown1, int shown2, UINT code1, UINT inOut1, double magnification1,
                                      UINT code2, UINT inOut2, double magnification2, int valueShown)
{
    SetDrawStateAssist(shown1, shown2);
    SetDrawStateArrow1(code1, inOut1, magnification1);
    SetDrawStateArrow2(code2, inOut2, magnification2);
    SetDrawStateValue(valueShown);
}

void CMeasureDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    // Hides extension lines and value and sets both arrows to code 1 at magnification 1.0. The
    // values in m_style are not touched.
    SetDrawMeasureData(0, 0, 1, 0, 1.0, 1, 0, 1.0, 0);
}

// ----- Style --------------------------------------------------------------

void CMeasureDraw::InitializeElement()
{
    using namespace MeasureStyleKeys;
    const auto flag = [](const ProfileSwitch& key) { return key.Read() ? TRUE : FALSE; };
    // Everything is read from the profile on each call, so a changed setting takes effect with the
    // next dimension.
    m_style.height = kHeight.Read();
    m_style.width = kWidth.Read();
    m_style.space = kSpace.Read();
    m_style.italic = flag(kItalic);
    m_style.bold = flag(kWeight);
    const QString face = kFontFaceName.Read();
    // Without the global code table the font code falls back to 0.
    m_nMeasureFonCode = CDrawCode::c_pCode ? CDrawCode::c_pCode->SearchFontsCode(face) : 0;
    m_style.places = kPlaces.Read();
    m_style.units = kUnits.Read();
    m_style.zeroVisible = flag(kZeroVis);
    m_style.comma = flag(kComma);
    m_style.roundState = kRoundState.Read();
    // Replaces the arrow codes InitializeFunc had set. The inside/outside codes and the value
    // switch are not read here; BeginDimension sets them.
    m_nArrowCode1 = static_cast<UINT>(kArrowType1.Read());
    m_nArrowCode2 = static_cast<UINT>(kArrowType2.Read());
    m_dArrowMag1 = kArrowMag1.Read();
    m_dArrowMag2 = kArrowMag2.Read();
    m_style.arrowVisible1 = flag(kArrowVisible1);
    m_style.arrowVisible2 = flag(kArrowVisible2);
    // These gaps stay unscaled here; the linear dimension tool multiplies them by the scale of the
    // current layer before use.
    m_style.assistOffset = kAssistOffset.Read();
    m_style.assistOverHeight = kAssistOverHeight.Read();
    m_style.valueFloat = kValueFloat.Read();
    m_bDrawAssist1 = kShowAssistLine1.Read() != 0 ? 1 : 0;
    m_bDrawAssist2 = kShowAssistLine2.Read() != 0 ? 1 : 0;
}

// ----- Value text ---------------------------------------------------------

void CMeasureDraw::ConvertValueToString(double value, QString& text, ValueKind kind) const
{
    // Only lengths are converted. A length of 12345 becomes 1234.5 with units 1 and 12.345 with
    // units 2; any other setting leaves it unchanged.
    if (kind == ValueKind::length) {
        if (m_style.units == 1) {
            value /= 10.0;
        } else if (m_style.units == 2) {
            value /= 1000.0;
        }
    }
    const int places = std::clamp(m_style.places, 0, kMaxPlaces);
    const CGeometry geometry;
    // The rounding functions take the decimal position as a negative number, so two places are
    // passed as -2. Any state other than 2 or 3 rounds off.
    double rounded = 0.0;
    switch (m_style.roundState) {
    case 2: rounded = geometry.RoundDown(value, -places); break;
    case 3: rounded = geometry.RoundUp(value, -places); break;
    default: rounded = geometry.RoundOff(value, -places); break;
    }
    if (!m_style.comma) {
        if (places != 0) {
            // Trailing zeros are kept: 12.5 with two places prints as "12.50".
            text = QString::asprintf("%.*f", places, rounded);
        } else {
            text = QString::number(SaturatedInteger(std::floor(rounded + 0.5)));
        }
        return;
    }
    // Grouping needs whole part and fraction apart: 1234.5 with two places splits into 1234 and
    // 0.5, then prints as "1,234.50".
    const double integral = std::trunc(rounded);
    const double fraction = rounded - integral;
    const std::int64_t signedIntegral = SaturatedInteger(integral);
    std::uint64_t magnitude = signedIntegral < 0 ? 0 - static_cast<std::uint64_t>(signedIntegral)
                                                 : static_cast<std::uint64_t>(signedIntegral);
    if (places == 0) {
        text = GroupedDigits(magnitude);
        return;
    }
    // Ten to the power of places; the clamp above keeps it at 1,000,000,000 or less.
    std::int64_t scale = 1;
    for (int i = 0; i < places; ++i) {
        scale *= 10;
    }
    std::int64_t digits = SaturatedInteger(std::floor(std::fabs(fraction) * static_cast<double>(scale) + 0.5));
    // A fraction a hair below 1 rounds up to a whole unit: carry it.
    if (digits >= scale) {
        // The fraction is below 1, so the digits can reach the scale but not pass it, and one
        // carry is enough. With two places, 999.9999999 gives 100 digits, which become 0 while 999
        // turns into 1000: "1,000.00".
        digits -= scale;
        ++magnitude;
    }
    // The fraction is filled with zeros on the left, so 5 hundredths print as "05" and not as "5".
    text = GroupedDigits(magnitude) + QLatin1Char('.')
           + QStringLiteral("%1").arg(static_cast<qlonglong>(digits), places, 10, QLatin1Char('0'));
}

void CMeasureDraw::SetValueText(CJChar& text, const QString& value, const CDPoint& position, double angle) const
{
    text.SetChar(value, position, m_style.height, m_style.width, m_style.space, 0.0, angle, 0.0, kValueBasePoint,
                 kValueDirection, m_style.bold, m_style.italic, FALSE, FALSE);
}

void CMeasureDraw::SetMeasureValue(double value, const CDSline& segment, CJChar& text) const
{
    // A segment of no length gives the text no direction, and a value of 0 is not shown; in both
    // cases an earlier text is cleared.
    if (value == 0.0 || segment.StartPt() == segment.EndPt()) {
        text.SetCharEmpty();
        return;
    }
    QString digits;
    ConvertValueToString(value, digits);
    const CDPoint start = segment.StartPt();
    const CDPoint end = segment.EndPt();
    // The text stands on the middle of the segment itself; the value gap of the style is not added
    // here.
    const CDPoint middle((start.X() + end.X()) / 2.0, (start.Y() + end.Y()) / 2.0);
    SetValueText(text, digits, middle, CGeometry().GetLineAngle(start, end));
}

// ----- Click pattern ------------------------------------------------------

void CMeasureDraw::BeginDimension(ToolView* view, UINT inOut1, UINT inOut2, CFigureData& working)
{
    // The order matters: the draw codes and the style are read first, because SetAllAttribute at
    // the end copies the resulting codes into the working figure.
    InitializeDrawCode(view);
    InitializeElement();
    m_nArrowIOCode1 = inOut1;
    m_nArrowIOCode2 = inOut2;
    // InitializeFunc had switched the value off; from the first click on it is shown.
    m_bDrawValue = 1;
    working.SetAllAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), MeasureFontCode(), 0);
}

void CMeasureDraw::BeginTwoPointDimension(ToolView* view, const CDPoint& point, CFigureData& working)
{
    BeginDimension(view, 1, 1, working);
    SetRubberBandOn(TRUE);
    // Both band points start on the pick, so the band begins as a segment of no length.
    Pick1() = point;
    BandPrevious() = point;
    BandCurrent() = point;
}

void CMeasureDraw::MoveTwoPointBand(ToolView* view, const CDPoint& point, DRAWSTEP secondPointStep)
{
    if (!IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    // The second point follows the pointer only during its own step; in later steps it stays fixed
    // while the band moves on. It is set before drawing because the figure built there may read
    // it.
    if (GetDrawStep() == secondPointStep) {
        Pick2() = point;
    }
    DrawBandOnClient(view, kRubberBandRedraw);
}

UINT CMeasureDraw::PickDimensionDatum(ToolView* view, UINT flags, const CDPoint& point, UINT inOut2,
                                      CFigureData& working, std::initializer_list<UINT> accepted,
                                      const QString& wrongPick)
{
    BeginDimension(view, 1, inOut2, working);
    // The preview shows no extension lines; the final click reads the
    // style again for the stored dimension.
    SetDrawStateAssist(0, 0);
    // A failed pick also drops what was selected, so nothing from an earlier pick is taken as the
    // datum.
    if (!SelectOneDatumData(view, flags, point)) {
        CancelSelectedData(view);
    }
    const UINT picked = IsSelectedData(view);
    if (picked == 0) {
        return 0;
    }
    // An element of the wrong kind is reported here, and the tool starts over through the virtual
    // InitializeFunc, so the reset of the derived tool runs as well. The caller gets 0 just as for
    // an empty pick and has nothing more to report.
    if (std::find(accepted.begin(), accepted.end(), picked) == accepted.end()) {
        Messages::ShowMessage(wrongPick);
        InitializeFunc(view);
        view->Invalidate();
        return 0;
    }
    return picked;
}

// ----- Drawing ------------------------------------------------------------

void CMeasureDraw::DrawAtLayerScale(ToolView* view, CDC* pDC, CFigureData& dimension) const
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDrawLayer layer;
    // The scale is that of the layer stored in the dimension, which may differ from the tool's
    // current layer.
    if (!pDC || !doc || !doc->SearchLayerData(dimension.LayerCode(), layer)) {
        return;
    }
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    // Prepares the figure with the same scales DrawShape receives next.
    dimension.InitializeDrawElements(windowScale, layerScale, layer);
    dimension.DrawShape(pDC, windowScale, layerScale, layerScale, 0, 0, 0, 0);
}

void CMeasureDraw::DrawBandAt(ToolView* view, CDC* pDC, const std::function<CFigureData*(const CDPoint&)>& figureAt)
{
    switch (RubberBandMode()) {
    case kRubberBandRedraw:
        // The callback may return the same working figure both times, so the figure for the
        // previous point has to be drawn before the one for the current point is built. This order
        // also leaves the working figure at the latest position.
        DrawShownBandFigures(view, pDC, {figureAt(BandPrevious())});
        DrawShownBandFigures(view, pDC, {figureAt(BandCurrent())});
        BandPrevious() = BandCurrent();
        break;
    case kRubberBandErase: DrawShownBandFigures(view, pDC, {figureAt(BandPrevious())}); break;
    case kRubberBandDraw: DrawShownBandFigures(view, pDC, {figureAt(BandCurrent())}); break;
    // Nothing is drawn; the call is made only because it rebuilds the working figure for the
    // current point.
    case kRubberBandMode6: figureAt(BandCurrent()); break;
    default: break;
    }
}

void CMeasureDraw::DrawSegmentBand(ToolView* view, CDC* pDC)
{
    // Lives outside the callback, since the pointer returned there is still used for drawing after
    // the callback has ended.
    CDSline segment;
    DrawBandAt(view, pDC, [this, &segment](const CDPoint& point) {
        segment = CDSline(Pick1(), point, LayerCode(), ColorCode(), 1, 1, FALSE);
        segment.NormalizeSline();
        return &segment;
    });
}

BOOL CMeasureDraw::CurrentLayerScale(ToolView* view, double& scale) const
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDrawLayer layer;
    if (!doc || !doc->SearchLayerData(LayerCode(), layer)) {
        return FALSE;
    }
    // This is the full scale with its fraction, for computing with drawing sizes; DrawAtLayerScale
    // uses the truncated one.
    scale = layer.LayerScale();
    return TRUE;
}
