/*
 * Turns five left clicks into an elliptic arc and shows a rubber band between them. Each accepted
 * click checks its point, erases the old band, keeps the pick and enters the next step, which
 * draws its own band at the click. The band's figures are computed afresh from the current step,
 * the picks and a band point, and erasing means drawing the same figures again, so a band has to
 * be erased before the step or a pick it depends on changes. The working ellipse of the base class
 * and the working arc are scratch results that the band overwrites, so the last click rebuilds the
 * arc before storing it.
 */
#include "core/draw_tools/CEllipseArcDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CGeoCircle.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CEllipseArcDraw, CEllipseDraw)

namespace {

const QString& EllipseArcToolName()
{
    static const QString name = QStringLiteral("楕円弧");
    return name;
}

// The direction of the point from the centre less the rotation, in [0, 360).
double ParameterAngle(const CDPoint& centre, const CDPoint& point, double rotation)
{
    // Both angles are in degrees, and a single correction is enough while each lies in [0, 360). A
    // point in direction 30 with a rotation of 50 gives -20, which becomes 340.
    double angle = CGeometry().GetLineAngle(centre, point) - rotation;
    if (angle < 0.0) {
        angle += 360.0;
    }
    return angle;
}

}  // namespace

// ----- Working arc --------------------------------------------------------

void CEllipseArcDraw::SetDrawEllipseArcData(const CDPoint& centre, const CDPoint& axisPoint,
                                            const CDPoint& otherAxisPoint, const CDPoint& startPoint,
                                            const CDPoint& endPoint)
{
    const double radiusX = std::hypot(axisPoint.X() - centre.X(), axisPoint.Y() - centre.Y());
    const double radiusY = std::hypot(otherAxisPoint.X() - centre.X(), otherAxisPoint.Y() - centre.Y());
    const double rotation = CGeometry().GetLineAngle(centre, axisPoint);
    // The direction less the rotation goes in directly as the parameter angle, without allowing
    // for the flattening of the ellipse. With radii 10 and 5, no rotation and a point at 45
    // degrees, the arc starts near (7.07, 3.54) from the centre, not where the 45 degree ray meets
    // the ellipse. This is the same projection that ConstructionLines shows. The angles are
    // measured from the first axis, whichever radius is larger.
    m_drawEllipseArc.SetDEllipseArc(centre, radiusX, radiusY, rotation, 0, ParameterAngle(centre, startPoint, rotation),
                                    ParameterAngle(centre, endPoint, rotation), LayerCode(), ColorCode(),
                                    PenTypeCode(), PenWidthCode(), FALSE);
}

void CEllipseArcDraw::SetDrawEllipseArcData(const CDEllipseArc& arc)
{
    // The copy brings its own layer and pen codes, so DrawWorkingArc then looks up the layer of
    // the given arc and not that of the tool.
    m_drawEllipseArc.SetDEllipseArc(arc);
    m_drawEllipseArc.NormalizeEllipseArc();
}

void CEllipseArcDraw::SetDrawEllipseArcData(const CDPoint& centre, double radiusX, double radiusY, double rotAngle,
                                            int direction, double startAngle, double endAngle)
{
    m_drawEllipseArc.SetDEllipseArc(centre, radiusX, radiusY, rotAngle, direction, startAngle, endAngle, LayerCode(),
                                    ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    m_drawEllipseArc.NormalizeEllipseArc();
}

BOOL CEllipseArcDraw::IsEmptyDrawData() const
{
    return m_drawEllipseArc.IsEllipseArcEmpty();
}

// ----- Drawing for other tools --------------------------------------------

void CEllipseArcDraw::DrawEllipseArc(ToolView* view, CDC* pDC, const CDEllipseArc& arc, COLORREF color)
{
    // This replaces the working arc. A pick in progress does not suffer, because the band and the
    // last click build the arc again from the picked points.
    SetDrawEllipseArcData(arc);
    DrawWorkingArc(view, pDC, color);
}

void CEllipseArcDraw::DrawEllipseArc(ToolView* view, CDC* pDC, const CDPoint& centre, double radiusX, double radiusY,
                                     double rotAngle, int direction, double startAngle, double endAngle,
                                     COLORREF color)
{
    SetDrawEllipseArcData(centre, radiusX, radiusY, rotAngle, direction, startAngle, endAngle);
    DrawWorkingArc(view, pDC, color);
}

void CEllipseArcDraw::DrawWorkingArc(ToolView* view, CDC* pDC, COLORREF color)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!pDC || !doc) {
        return;
    }
    CDrawLayer layer;
    if (!doc->SearchLayerData(m_drawEllipseArc.LayerCode(), layer)) {
        return;
    }
    // A negative scale would wrap to a huge number in the cast to UINT, so it is held at 0.
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    // The drawing elements are prepared with the same window and layer scale that DrawShape
    // receives; keep the two calls in this order and their scales equal.
    m_drawEllipseArc.InitializeDrawElements(windowScale, layerScale, layer);
    m_drawEllipseArc.DrawShape(pDC, windowScale, layerScale, layerScale, 0, color, 0, 0);
}

// ----- Band and prompts ---------------------------------------------------

void CEllipseArcDraw::ConstructionLines(const CDPoint& point, CDSline& radiusLine, CDSline& projectionLine) const
{
    const CDPoint& centre = Pick1();
    // Both lines start with no length at the centre, so each early return below leaves the lines
    // not yet found empty. The working ellipse must already be the reference ellipse, which
    // BandFiguresFor sees to before it calls here.
    radiusLine = CDSline(centre, centre, LayerCode(), ColorCode(), 1, 1, FALSE);
    projectionLine = radiusLine;
    CDCircle enclosing;
    CDSline majorAxis;
    if (!m_drawEllipse.CircumscribedCircle(enclosing) || !m_drawEllipse.MajorAxis(majorAxis)) {
        return;
    }
    const CGeoCircle geometry;
    CDPoint onCircle;
    // A line through the centre meets the circle on both sides; the point is passed along to
    // settle which crossing is wanted.
    if (!geometry.PtIntersection(enclosing, CDSline(centre, point), point, onCircle)) {
        return;
    }
    radiusLine.SetDSline(centre, onCircle);
    CDPoint foot;
    CDPoint onEllipse;
    // When the point lies along the major axis, the circle point is its own foot and there is no
    // direction to project in, so only the radius line is shown.
    if (!geometry.PtPerpendicToLine(majorAxis, onCircle, foot) || onCircle == foot
        || !geometry.PtIntersection(m_drawEllipse, CDSline(onCircle, foot), point, onEllipse)) {
        return;
    }
    projectionLine.SetDSline(onCircle, onEllipse);
}

// Besides returning the figures, this leaves the working ellipse, and in the last step the working
// arc, set for the given point. Callers that need those for a particular point must build them
// again.
CEllipseArcDraw::Figures CEllipseArcDraw::BandFiguresFor(const CDPoint& point)
{
    const CDPoint& centre = Pick1();
    const auto construction = [this](const CDPoint& from, const CDPoint& to) {
        return CDSline(from, to, LayerCode(), ColorCode(), 1, 1, FALSE);
    };
    Figures figures;
    switch (CurrentStep()) {
    case Step::idle:
        break;
    case Step::axisPoint:
        figures.line1 = construction(centre, point);
        break;
    case Step::otherAxisPoint: {
        // The second axis ends at the foot of the point and not at the point itself, so the band
        // shows the ellipse that a click here would give.
        const CDPoint other = OtherAxisPoint(centre, Pick2(), point);
        figures.line1 = construction(centre, Pick2());
        figures.line2 = construction(centre, other);
        SetDrawEllipseData(centre, Pick2(), other);
        figures.ellipse = m_drawEllipse;
        break;
    }
    case Step::startPoint:
        SetDrawEllipseData(centre, Pick2(), m_ptOtherAxis);
        figures.ellipse = m_drawEllipse;
        ConstructionLines(point, figures.line1, figures.line2);
        break;
    case Step::endPoint:
        SetDrawEllipseData(centre, Pick2(), m_ptOtherAxis);
        // ConstructionLines reads the working ellipse, so the reference ellipse is rebuilt first,
        // although this step shows the arc in its place.
        ConstructionLines(point, figures.line1, figures.line2);
        SetDrawEllipseArcData(centre, Pick2(), m_ptOtherAxis, m_ptStart, point);
        figures.arc = m_drawEllipseArc;
        break;
    }
    // The reference ellipse is a construction figure: drawn solid.
    figures.ellipse.SetLineAttribute(LayerCode(), ColorCode(), 1, 1, FALSE);
    return figures;
}

void CEllipseArcDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (CurrentStep() == Step::idle) {
        return;
    }
    const auto draw = [&](Figures& figures) {
        DrawShownBandFigures(view, pDC, {&figures.line1, &figures.line2, &figures.ellipse, &figures.arc});
    };
    switch (RubberBandMode()) {
    case kRubberBandRedraw: {
        // The previous figures are built before the current ones, so the working ellipse and arc
        // end up belonging to the current point.
        Figures previous = BandFiguresFor(BandPrevious());
        Figures current = BandFiguresFor(BandCurrent());
        draw(previous);
        draw(current);
        // The next redraw or erase has to repeat exactly what is now on the screen, so the
        // previous point moves on only after the drawing.
        BandPrevious() = BandCurrent();
        break;
    }
    case kRubberBandMode2:
    case kRubberBandDraw: {
        Figures current = BandFiguresFor(BandCurrent());
        draw(current);
        break;
    }
    case kRubberBandErase: {
        Figures previous = BandFiguresFor(BandPrevious());
        draw(previous);
        break;
    }
    default:
        break;
    }
}

void CEllipseArcDraw::ShowStepPrompt(ToolView* view, Step step) const
{
    switch (step) {
    case Step::idle:
        ShowPrompt(view, CoreStrings::kPromptCentrePoint, EllipseArcToolName());
        break;
    case Step::axisPoint:
        ShowPrompt(view, CoreStrings::kPromptSecondPoint, EllipseArcToolName());
        break;
    case Step::otherAxisPoint:
        ShowPrompt(view, CoreStrings::kPromptThirdPoint, EllipseArcToolName());
        break;
    case Step::startPoint:
        ShowPrompt(view, CoreStrings::kPromptStartPointOf, EllipseArcToolName(), EllipseArcToolName());
        break;
    case Step::endPoint:
        ShowPrompt(view, CoreStrings::kPromptEndPointOf, EllipseArcToolName(), EllipseArcToolName());
        break;
    }
}

void CEllipseArcDraw::ShowFirstPrompt(ToolView* view)
{
    ShowStepPrompt(view, Step::idle);
}

// Call this before changing the step or the picks its band uses: the erase recomputes the figures
// from them, and altered values would draw something else and leave the old band standing.
void CEllipseArcDraw::LeaveStep(ToolView* view)
{
    if (IsRubberBandOn()) {
        DrawBandOnClient(view, kRubberBandErase);
    }
}

// The picks of the new step must be in place already, since its band is drawn at once. Both band
// points are set to the same point, so the next mouse move takes away just what is drawn here.
void CEllipseArcDraw::EnterStep(ToolView* view, Step step, const CDPoint& point)
{
    SetDrawStep(static_cast<DRAWSTEP>(step));
    SetRubberBandOn(TRUE);
    BandPrevious() = point;
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandMode2);
    ShowStepPrompt(view, step);
}

// ----- Events -------------------------------------------------------------

void CEllipseArcDraw::InitializeFunc(ToolView* view)
{
    CEllipseDraw::InitializeFunc(view);
    m_ptOtherAxis = CDPoint(0.0, 0.0);
    m_ptStart = CDPoint(0.0, 0.0);
    m_drawEllipseArc.SetDEllipseArcEmpty();
}

void CEllipseArcDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    // A copy taken before the switch. In the idle step it still holds an old pick, but that case
    // returns without using it.
    const CDPoint centre = Pick1();
    switch (CurrentStep()) {
    case Step::idle:
        InitializeDrawCode(view);
        m_drawEllipseArc.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        ChangeStateDatumPoint(TRUE);
        SetDrawStep(static_cast<DRAWSTEP>(Step::axisPoint));
        SetRubberBandOn(TRUE);
        Pick1() = point;
        // No band is drawn yet, as a line from the centre to itself has no length; the first mouse
        // move brings up the real one.
        BandPrevious() = point;
        BandCurrent() = point;
        ShowStepPrompt(view, Step::axisPoint);
        return;
    case Step::axisPoint:
        if (point == centre) {
            return;
        }
        LeaveStep(view);
        Pick2() = point;
        EnterStep(view, Step::otherAxisPoint, point);
        break;
    case Step::otherAxisPoint: {
        // Only the current point moves. LeaveStep erases at the previous point, where the band was
        // last drawn.
        BandCurrent() = point;
        // The end of the first axis has its foot on the centre, which would make the second radius
        // 0.
        if (point == centre || point == Pick2()) {
            return;
        }
        const CDPoint other = OtherAxisPoint(centre, Pick2(), point);
        SetDrawEllipseData(centre, Pick2(), other);
        if (m_drawEllipse.IsEllipseEmpty()) {
            return;
        }
        LeaveStep(view);
        // Erasing the band has just rebuilt the working ellipse for the previous mouse point, so
        // the accepted axis end is kept on its own and the later steps rebuild the ellipse from
        // it.
        m_ptOtherAxis = other;
        EnterStep(view, Step::startPoint, point);
        break;
    }
    case Step::startPoint:
        BandCurrent() = point;
        if (point == centre) {
            return;
        }
        LeaveStep(view);
        m_ptStart = point;
        EnterStep(view, Step::endPoint, point);
        break;
    case Step::endPoint: {
        BandCurrent() = point;
        // An end on the centre has no direction, and one on the start point would give two equal
        // angles.
        if (point == centre || point == m_ptStart) {
            return;
        }
        // The working arc may still belong to the last mouse position, so it is built again from
        // the clicked point.
        SetDrawEllipseArcData(centre, Pick2(), m_ptOtherAxis, m_ptStart, point);
        if (IsEmptyDrawData()) {
            return;
        }
        // Stored as built: the start arrow at the arc's start, the end
        // arrow at its end.
        ElementBatch batch;
        batch.Add(m_drawEllipseArc, ElementBatch::Arrows::Current(FALSE));
        StoreElements(view, batch);
        return;
    }
    }
    // Reached only after the second, third or fourth click was accepted; refused points and the
    // first and last click return earlier.
    if (IsShowCrossCursor()) {
        SetDatumPoint(centre);
    }
}

void CEllipseArcDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn() || CurrentStep() == Step::idle) {
        return;
    }
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CEllipseArcDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CEllipseArcDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    // Erased while the step is still the old one, since the band's figures depend on it.
    LeaveStep(view);
    switch (CurrentStep()) {
    case Step::idle:
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        break;
    case Step::axisPoint:
        // The step stays at axisPoint and the band flag carries the message to OnRButtonUp, which
        // then resets the tool.
        SetRubberBandOn(FALSE);
        ShowFirstPrompt(view);
        ChangeStateDatumPoint(FALSE);
        break;
    case Step::otherAxisPoint:
        // EnterStep turns the band on, so the release that follows this press finds axisPoint with
        // a band and does not abandon the arc.
        EnterStep(view, Step::axisPoint, point);
        break;
    case Step::startPoint:
        EnterStep(view, Step::otherAxisPoint, point);
        break;
    case Step::endPoint:
        EnterStep(view, Step::startPoint, point);
        break;
    }
}

void CEllipseArcDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle:
        view->DefaultCommand();
        break;
    case Step::axisPoint:
        // Only a press that abandoned the arc leaves the band off.
        if (!IsRubberBandOn()) {
            InitializeFunc(view);
            view->Invalidate();
        }
        break;
    default:
        break;
    }
}
