/*
 * Builds an angle dimension either from a centre and two points or from two picked lines and a
 * position. Both ways end in BuildFromArcEnds, which puts the arc, the value text, the assist
 * lines and the arrows into m_drawMeasure. The band and the final store both get their figure
 * through BuildAt, so the stored dimension follows the same rules as the one shown. The steps run
 * from idle over second to position, and RubberBand chooses what to draw by the current step.
 */
#include "core/draw_tools/CAngleMeasureDraw.h"

#include "core/draw_tools/CArcDraw.h"
#include "core/view/ToolView.h"
#include "figures/elements/CJChar.h"
#include "figures/geometry/CGeoLine.h"
#include "platform/Messages.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CAngleMeasureDraw, CMeasureDraw)

namespace {

// IsSelectedData: one line, two lines.
constexpr UINT kPickedLine = 1;
constexpr UINT kPickedTwoLines = 2;
// The mouse flag with which the second line joins the selection.
constexpr UINT kAddToSelection = 8;

const QString& FirstLineMessage()
{
    static const QString text = QStringLiteral("１つ目の線分を選択してください。");
    return text;
}

const QString& SecondLineMessage()
{
    static const QString text = QStringLiteral("２つ目の線分を選択してください。");
    return text;
}

// The point at the distance from the origin in the direction (degrees).
CDPoint PointInDirection(const CDPoint& origin, double distance, double degrees)
{
    // std::acos(-1.0) is pi. A distance of 2 at 90 degrees gives a point 2 above the origin.
    const double radians = degrees * std::acos(-1.0) / 180.0;
    return CDPoint(origin.X() + distance * std::cos(radians), origin.Y() + distance * std::sin(radians));
}

// The direction of the ray of the line from the crossing: towards the
// line's end, or towards its start.
double RayDirection(const CDSline& line, bool startSide)
{
    const double direction = CGeometry().GetLineAngle(line.StartPt(), line.EndPt());
    if (!startSide) {
        return direction;
    }
    const double turned = direction + 180.0;
    // Keeps the result below 360 for a direction below 360: 270 turned by 180 is 450, which
    // becomes 90.
    return turned >= 360.0 ? turned - 360.0 : turned;
}

}  // namespace

// ----- Working dimension --------------------------------------------------

void CAngleMeasureDraw::SetDrawAngleMeasureData(const CDPoint& centre, const CDPoint& start, const CDPoint& position)
{
    // A point on the centre gives no direction, so the dimension is emptied and the one built
    // before is not shown in its place.
    if (start == centre || position == centre) {
        m_drawMeasure.SetAngleMeasureEmpty();
        return;
    }
    const double radius = std::hypot(start.X() - centre.X(), start.Y() - centre.Y());
    // The position gives only the direction; the radius comes from the start. With the centre at
    // (0, 0), the start at (3, 4) and the position at (0, 20), the radius is 5 and the end is (0,
    // 5).
    const CDPoint end = PointInDirection(centre, radius, CGeometry().GetLineAngle(centre, position));
    BuildFromArcEnds(centre, start, end);
}

void CAngleMeasureDraw::SetDrawAngleMeasureData(const CDSline& line1, const CDSline& line2, const CDPoint& position)
{
    const CGeoLine geometry;
    CDPoint crossing;
    // Without a crossing there is no centre for the arc, and m_drawMeasure keeps what it held.
    if (geometry.IsParallel(line1, line2) || !geometry.PtIntersection(line1, line2, crossing)) {
        return;
    }
    // The two lines cut the plane into four sectors, and this tells which one holds the position.
    // A result outside the four values leaves the dimension unchanged.
    const CROSSSIDE side = geometry.IsSideIntersect(line1, line2, position);
    if (side < SS_START_START || side > SS_END_END) {
        return;
    }
    const double radius = std::hypot(position.X() - crossing.X(), position.Y() - crossing.Y());
    // The first half of the side's name belongs to line1 and the second half to line2.
    // SS_START_END therefore takes the ray towards the start of line1 and the one towards the end
    // of line2.
    const double direction1 = RayDirection(line1, side == SS_START_START || side == SS_START_END);
    const double direction2 = RayDirection(line2, side == SS_START_START || side == SS_END_START);
    const CDPoint ray1 = PointInDirection(crossing, radius, direction1);
    const CDPoint ray2 = PointInDirection(crossing, radius, direction2);
    // The arc runs counter-clockwise through the sector, below 180 degrees.
    const double spread = std::fabs(direction1 - direction2);
    // The rays are swapped when going counter-clockwise from ray1 to ray2 would take the long way
    // round. Directions 80 and 20 give an arc from 20 to 80; directions 10 and 350 have a spread
    // of 340, so the arc runs from 350 to 10 and covers 20 degrees.
    if ((spread < 180.0 && direction1 > direction2) || (spread > 180.0 && direction2 > direction1)) {
        BuildFromArcEnds(crossing, ray2, ray1);
    } else {
        BuildFromArcEnds(crossing, ray1, ray2);
    }
}

void CAngleMeasureDraw::BuildFromArcEnds(const CDPoint& centre, const CDPoint& start, const CDPoint& end)
{
    CArcDraw arcTool;
    arcTool.SetDrawArcData(centre, start, end);
    // Copied because arcTool, which owns the arc, lives only for this call.
    const CDArc arc(*arcTool.GetDrawArcData());
    CJChar value;
    SetMeasureValue(arc, centre, start, end, value);
    m_drawMeasure.SetAngleMeasure(arc, IsDrawAssist1(), centre, CDSline(centre, start), IsDrawAssist2(), centre,
                                  CDSline(centre, end), GetDrawArrowCode1(), GetDrawArrowIOCode1(), start,
                                  GetDrawArrowMag1(), GetDrawArrowCode2(), GetDrawArrowIOCode2(), end,
                                  GetDrawArrowMag2(), IsDrawValue(), value, LayerCode(), ColorCode(), PenTypeCode(),
                                  PenWidthCode(), MeasureFontCode(), 0);
}

void CAngleMeasureDraw::SetMeasureValue(const CDArc& arc, const CDPoint& centre, const CDPoint& start,
                                        const CDPoint& end, CJChar& text) const
{
    // Equal ends span no angle, so the text is emptied instead of showing a value.
    if (start == end) {
        text.SetCharEmpty();
        return;
    }
    const CGeometry geometry;
    // Measured counter-clockwise from start to end. A start at 350 and an end at 10 give -340,
    // which becomes 20 after adding 360.
    double angle = geometry.GetLineAngle(centre, end) - geometry.GetLineAngle(centre, start);
    if (angle < 0.0) {
        angle += 360.0;
    }
    QString digits;
    ConvertValueToString(angle, digits, ValueKind::angle);
    // The text stands at right angles to the radius through the middle of the arc. A middle angle
    // of 90 gives level text at 0, and one of 30 gives -60, which becomes 300.
    double textAngle = arc.MiddleAngle() - 90.0;
    if (textAngle < 0.0) {
        textAngle += 360.0;
    }
    SetValueText(text, digits, arc.MiddlePt(), textAngle);
}

BOOL CAngleMeasureDraw::IsEmptyDrawData() const
{
    return m_drawMeasure.IsAngleMeasureEmpty();
}

// ----- Drawing for other tools --------------------------------------------

void CAngleMeasureDraw::DrawAngleMeasure(ToolView* view, CDC* pDC, const CAngleMeasure& measure)
{
    // The given dimension is copied into the working one, so drawing for another tool replaces
    // what this tool had built.
    m_drawMeasure.SetAngleMeasure(measure);
    DrawAtLayerScale(view, pDC, m_drawMeasure);
}

void CAngleMeasureDraw::DrawAngleMeasure(ToolView* view, CDC* pDC, const CDPoint& centre, const CDPoint& start,
                                         const CDPoint& position)
{
    SetDrawAngleMeasureData(centre, start, position);
    DrawAtLayerScale(view, pDC, m_drawMeasure);
}

// ----- Band ---------------------------------------------------------------

void CAngleMeasureDraw::BuildAt(const CDPoint& position)
{
    if (IsTwoLines()) {
        SetDrawAngleMeasureData(m_line1, m_line2, position);
    } else {
        SetDrawAngleMeasureData(Pick1(), Pick2(), position);
    }
}

void CAngleMeasureDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (CurrentStep() == Step::second) {
        // The form with two lines has no segment to show while it waits for the second line.
        if (!IsTwoLines()) {
            DrawSegmentBand(view, pDC);
        }
        return;
    }
    if (CurrentStep() != Step::position) {
        return;
    }
    // The callback rebuilds m_drawMeasure and returns its address, so the figure for one position
    // is overwritten by the next and must be drawn before the next call.
    DrawBandAt(view, pDC, [this](const CDPoint& position) {
        BuildAt(position);
        return &m_drawMeasure;
    });
}

// ----- Events -------------------------------------------------------------

void CAngleMeasureDraw::InitializeFunc(ToolView* view)
{
    CMeasureDraw::InitializeFunc(view);
    // The lines are emptied along with the dimension, so nothing from the last use can enter the
    // next one.
    m_drawMeasure.SetAngleMeasureEmpty();
    m_line1.SetDSlineEmpty();
    m_line2.SetDSlineEmpty();
    CancelSelectedData(view);
}

void CAngleMeasureDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    // StoreAt sets mode 6 before it stores, and a repaint in that mode leaves the band out.
    if (RubberBandMode() != kRubberBandMode6) {
        RedrawBand(view, pDC);
    }
}

void CAngleMeasureDraw::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (IsTwoLines()) {
        ClickTwoLines(view, flags, point);
    } else {
        ClickAtCentre(view, point);
    }
}

void CAngleMeasureDraw::ClickAtCentre(ToolView* view, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        BeginTwoPointDimension(view, point, m_drawMeasure);
        SetStep(Step::second);
        break;
    case Step::second:
        // Erased before the step changes, because RubberBand picks its figure by the step. After
        // SetStep it would draw the dimension and leave the segment on the screen.
        DrawBandOnClient(view, kRubberBandErase);
        SetStep(Step::position);
        Pick2() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        DrawBandOnClient(view, kRubberBandDraw);
        break;
    case Step::position:
        BandCurrent() = point;
        // A position on the centre gives no direction, so the click is ignored and the tool stays
        // at this step.
        if (point == Pick1()) {
            return;
        }
        StoreAt(view, point);
        break;
    }
}

void CAngleMeasureDraw::ClickTwoLines(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        if (PickDimensionDatum(view, flags, point, 1, m_drawMeasure, {kPickedLine}, FirstLineMessage()) != 0) {
            SetStep(Step::second);
            // Keeps the place of the first pick, from which the first line is selected again if
            // the second pick fails.
            BandPrevious() = point;
        }
        break;
    case Step::second:
        SelectSndDatumData(view, kAddToSelection, point);
        // Anything but exactly two lines is refused, including a second click that adds no line.
        // The whole selection is then cleared and the first line picked anew, so the tool stays at
        // this step with one line held.
        if (IsSelectedData(view) != kPickedTwoLines) {
            Messages::ShowMessage(SecondLineMessage());
            CancelSelectedData(view);
            SelectOneDatumData(view, 0, BandPrevious());
            view->Invalidate();
            break;
        }
        SetStep(Step::position);
        SetRubberBandOn(TRUE);
        BandPrevious() = point;
        BandCurrent() = point;
        // Copied and normalised before the band is drawn, since BuildAt reads these members.
        // Normalising the copies leaves the picked datum lines as they are.
        m_line1 = DatumSline1();
        m_line2 = DatumSline2();
        m_line1.NormalizeSline();
        m_line2.NormalizeSline();
        DrawBandOnClient(view, kRubberBandDraw);
        break;
    case Step::position: StoreAt(view, point); break;
    }
}

void CAngleMeasureDraw::StoreAt(ToolView* view, const CDPoint& position)
{
    // Set before storing, so that a repaint during the store does not draw the band again.
    SetRubberBandMode(kRubberBandMode6);
    StoreDimensionAt(view, position, m_drawMeasure, [this](const CDPoint& at) { BuildAt(at); });
}

void CAngleMeasureDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    MoveTwoPointBand(view, point, static_cast<DRAWSTEP>(Step::second));
}

void CAngleMeasureDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CAngleMeasureDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    if (CurrentStep() != Step::position) {
        return;
    }
    // Erased while the step, the points and the lines are still set, since RubberBand has to
    // rebuild the same figure to remove it. InitializeFunc empties them afterwards.
    DrawBandOnClient(view, kRubberBandErase);
    InitializeFunc(view);
    view->Invalidate();
}
