/*
 * Builds an ellipse either from a centre, the end of the first axis and a third point, or from two
 * opposite corners of a rectangle; the draw type chooses the way. Mouse clicks move the step
 * forward, mouse moves redraw the rubber band, and the last click rebuilds the working ellipse
 * from the picks and stores it if it is not empty. The band uses that same working ellipse as
 * scratch space, and a band is erased by drawing its figures a second time from unchanged picks
 * and band point. A right press steps back or switches the band off, and the release reads that
 * flag to reset the tool.
 */
#include "core/draw_tools/CEllipseDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/draw_tools/CRectanDraw.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CDRect.h"
#include "figures/geometry/CGeoLine.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CEllipseDraw, CDataDraw)

namespace {

constexpr DRAWTYPE kRectangleEllipseType = 21;

}  // namespace

bool CEllipseDraw::IsRectangleTool() const
{
    // Every type other than 21 is treated as the axis tool, both here and wherever the events,
    // prompts and band ask.
    return GetDrawType() == kRectangleEllipseType;
}

QString CEllipseDraw::ToolName() const
{
    return IsRectangleTool() ? QStringLiteral("矩形内接楕円") : QStringLiteral("長短径指定楕円");
}

// ----- Working ellipse ----------------------------------------------------

void CEllipseDraw::SetDrawEllipseData(const CDEllipse& ellipse)
{
    m_drawEllipse.SetDEllipse(ellipse);
}

void CEllipseDraw::SetDrawEllipseData(const CDPoint& centre, double radiusX, double radiusY, double rotAngle)
{
    // The ellipse takes the tool's current codes, whereas the overload that copies an ellipse
    // keeps the codes of its source.
    m_drawEllipse.SetDEllipse(centre, radiusX, radiusY, rotAngle, LayerCode(), ColorCode(), PenTypeCode(),
                              PenWidthCode(), FALSE);
}

void CEllipseDraw::SetDrawEllipseData(const CDPoint& centre, const CDPoint& axisPoint, const CDPoint& otherAxisPoint)
{
    // The first axis gives radius X and the rotation, even when it is the shorter one. Of the
    // other point only the distance counts, so callers pass a point already brought onto the
    // second axis. For a centre (0, 0), an axis end (3, 4) and another end (-8, 6), the radii are
    // 5 and 10.
    const double radiusX = std::hypot(axisPoint.X() - centre.X(), axisPoint.Y() - centre.Y());
    const double radiusY = std::hypot(otherAxisPoint.X() - centre.X(), otherAxisPoint.Y() - centre.Y());
    SetDrawEllipseData(centre, radiusX, radiusY, CGeometry().GetLineAngle(centre, axisPoint));
}

void CEllipseDraw::SetDrawEllipseData(const CDPoint& corner1, const CDPoint& corner2)
{
    CDRect rect;
    rect.SetDRect(corner1, corner2);
    // Sorting the sides lets the corners come in either order and keeps the half sizes below from
    // turning negative. Corners (10, 20) and (50, 40) give the centre (30, 30) and radii 20 and
    // 10.
    rect.NormalizeDRect();
    const CDPoint centre = rect.CenterPoint();
    SetDrawEllipseData(centre, rect.Right() - centre.X(), rect.Bottom() - centre.Y(), 0.0);
}

BOOL CEllipseDraw::IsEmptyDrawData() const
{
    return m_drawEllipse.IsEllipseEmpty();
}

CDPoint CEllipseDraw::OtherAxisPoint(const CDPoint& centre, const CDPoint& axisPoint, const CDPoint& point) const
{
    // The first axis is turned a quarter about the centre, and the point is dropped at a right
    // angle onto it. With the centre (0, 0), the axis end (10, 0) and the point (3, 4), the foot
    // is (0, 4) and the second radius becomes 4.
    CDSline secondAxis(centre, axisPoint);
    secondAxis.RotatePoint(centre, 90.0);
    CDPoint foot(0.0, 0.0);
    if (!CGeoLine().PtPerpendicToLine(secondAxis, point, foot)) {
        return CDPoint(0.0, 0.0);
    }
    return foot;
}

// Called right after InitializeDrawCode when a new ellipse begins, so the emptied ellipse gets the
// codes in force for this pick.
void CEllipseDraw::ResetWorkingEllipse()
{
    m_drawEllipse.SetDEllipseEmpty();
    m_drawEllipse.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
}

// ----- Drawing for other tools --------------------------------------------

void CEllipseDraw::DrawEllipse(ToolView* view, CDC* pDC, const CDEllipse& ellipse, COLORREF color, BOOL paint,
                               COLORREF paintColor)
{
    // This overwrites the working ellipse. The last click builds it again from the picks before
    // storing, so drawing for another tool does not change what gets stored.
    SetDrawEllipseData(ellipse);
    DrawWorkingEllipse(view, pDC, color, paint, paintColor);
}

void CEllipseDraw::DrawEllipse(ToolView* view, CDC* pDC, const CDPoint& centre, double radiusX, double radiusY,
                               double rotAngle, COLORREF color, BOOL paint, COLORREF paintColor)
{
    SetDrawEllipseData(centre, radiusX, radiusY, rotAngle);
    DrawWorkingEllipse(view, pDC, color, paint, paintColor);
}

void CEllipseDraw::DrawWorkingEllipse(ToolView* view, CDC* pDC, COLORREF color, BOOL paint, COLORREF paintColor)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!pDC || !doc) {
        return;
    }
    CDrawLayer layer;
    // The layer is that of the working ellipse: the given ellipse's own layer after a copy, the
    // tool's layer after the setter with radii. Without it there is no scale to draw at.
    if (!doc->SearchLayerData(m_drawEllipse.LayerCode(), layer)) {
        return;
    }
    // Held at 0 because a negative value would become a huge one as UINT.
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    m_drawEllipse.InitializeDrawElements(windowScale, layerScale, layer);
    m_drawEllipse.DrawShape(pDC, windowScale, layerScale, layerScale, 0, color, paint, paintColor);
}

// ----- Band and prompts ---------------------------------------------------

namespace {

// The band's figures for one point; the ones a step does not use stay empty.
struct EllipseBandFigures {
    CDSline axisLine;
    CDSline otherLine;
    // Filled by the rectangle tool only, as the two lines above are by the axis tool only.
    CDCline outline;
    CDEllipse ellipse;
};

}  // namespace

// Redraw and erase modes work on the figures of the last step, commit mode and mode 5 on the
// single line from the centre in the second-point step, and the draw mode looks at the step to
// choose. A caller must therefore pick a mode that suits the current step.
void CEllipseDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (CurrentStep() == Step::idle) {
        return;
    }
    const auto construction = [this](const CDPoint& from, const CDPoint& to) {
        return CDSline(from, to, LayerCode(), ColorCode(), 1, 1, FALSE);
    };
    // The figures of the last step; building them leaves the ellipse of
    // the point in the working ellipse.
    const auto lastStepFigures = [&](const CDPoint& point) {
        EllipseBandFigures figures;
        if (IsRectangleTool()) {
            // A local rectangle tool serves only to build the outline from the same two corners;
            // nothing of it outlives this call.
            CRectanDraw rectangle;
            rectangle.SetDrawRectanData(Pick1(), point);
            figures.outline = rectangle.GetDrawClineData();
            SetDrawEllipseData(Pick1(), point);
        } else {
            const CDPoint other = OtherAxisPoint(Pick1(), Pick2(), point);
            figures.axisLine = construction(Pick1(), Pick2());
            figures.otherLine = construction(Pick1(), other);
            SetDrawEllipseData(Pick1(), Pick2(), other);
        }
        figures.ellipse = m_drawEllipse;
        return figures;
    };
    const auto draw = [&](EllipseBandFigures& figures) {
        DrawShownBandFigures(view, pDC, {&figures.axisLine, &figures.otherLine, &figures.outline, &figures.ellipse});
    };
    switch (RubberBandMode()) {
    case kRubberBandRedraw: {
        // Built in this order so that the working ellipse is left holding the ellipse of the
        // current point.
        EllipseBandFigures previous = lastStepFigures(BandPrevious());
        EllipseBandFigures current = lastStepFigures(BandCurrent());
        draw(previous);
        draw(current);
        // From here on the current figures are the ones on the screen, and the next redraw must
        // repeat them to remove them.
        BandPrevious() = BandCurrent();
        break;
    }
    case kRubberBandCommit: {
        CDSline previous = construction(Pick1(), BandPrevious());
        CDSline current = construction(Pick1(), BandCurrent());
        DrawShownBandFigures(view, pDC, {&previous, &current});
        BandPrevious() = BandCurrent();
        break;
    }
    case kRubberBandErase: {
        EllipseBandFigures previous = lastStepFigures(BandPrevious());
        draw(previous);
        break;
    }
    case kRubberBandMode5: {
        // Drawn to the previous point, not the current one. The same mode removes a line that is
        // shown there, or brings one up when the caller has just moved the previous point.
        CDSline previous = construction(Pick1(), BandPrevious());
        DrawShownBandFigures(view, pDC, {&previous});
        break;
    }
    case kRubberBandDraw:
        if (CurrentStep() == Step::secondPoint) {
            CDSline current = construction(Pick1(), BandCurrent());
            DrawShownBandFigures(view, pDC, {&current});
        } else {
            EllipseBandFigures current = lastStepFigures(BandCurrent());
            draw(current);
        }
        break;
    default:
        break;
    }
}

void CEllipseDraw::ShowFirstPrompt(ToolView* view)
{
    ShowPrompt(view, IsRectangleTool() ? CoreStrings::kPromptStartPoint : CoreStrings::kPromptCentrePoint,
               ToolName());
}

void CEllipseDraw::StoreEllipse(ToolView* view)
{
    // Stores the working ellipse as it stands, so both callers rebuild it from the clicked point
    // and test it for emptiness first.
    ElementBatch batch;
    batch.Add(m_drawEllipse);
    StoreElements(view, batch);
}

// ----- Events -------------------------------------------------------------

void CEllipseDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    m_drawEllipse.SetDEllipseEmpty();
    CancelSelectedData(view);
}

void CEllipseDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    if (RubberBandMode() != kRubberBandMode6) {
        RedrawBand(view, pDC);
    }
}

void CEllipseDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    if (IsRectangleTool()) {
        OnRectangleLButtonDown(view, point);
    } else {
        OnAxisLButtonDown(view, point);
    }
}

void CEllipseDraw::OnAxisLButtonDown(ToolView* view, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        InitializeDrawCode(view);
        ResetWorkingEllipse();
        ChangeStateDatumPoint(TRUE);
        SetDrawStep(static_cast<DRAWSTEP>(Step::secondPoint));
        SetRubberBandOn(TRUE);
        Pick1() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        ShowPrompt(view, CoreStrings::kPromptSecondPoint, ToolName());
        break;
    case Step::secondPoint:
        // A second click on the centre would give an axis without length or direction, so the tool
        // keeps waiting.
        if (point == Pick1()) {
            return;
        }
        Pick2() = point;
        // The line to the mouse gives way to the first axis (the same line
        // when the mouse was last seen on the point).
        if (IsRubberBandOn()) {
            // Done before the step and band points change. Pick2 may already be set, because this
            // mode uses only the centre and the previous band point.
            DrawBandOnClient(view, kRubberBandMode5);
        }
        SetDrawStep(static_cast<DRAWSTEP>(Step::lastPoint));
        SetRubberBandOn(TRUE);
        // The band starts on the end of the first axis, whose foot on the second axis is the
        // centre, so at first the first axis is the only line with any length.
        BandPrevious() = point;
        BandCurrent() = point;
        DrawBandOnClient(view, kRubberBandDraw);
        ShowPrompt(view, CoreStrings::kPromptThirdPoint, ToolName());
        if (IsShowCrossCursor()) {
            SetDatumPoint(Pick1());
        }
        break;
    case Step::lastPoint:
        // The previous band point stays untouched, as it marks where the band on the screen was
        // drawn.
        BandCurrent() = point;
        // The centre and the end of the first axis both have their foot on the centre and would
        // leave the second radius at 0.
        if (point == Pick1() || point == Pick2()) {
            return;
        }
        // Mouse moves leave the working ellipse at the last cursor position, so it is set again
        // for the click itself.
        SetDrawEllipseData(Pick1(), Pick2(), OtherAxisPoint(Pick1(), Pick2(), point));
        if (IsEmptyDrawData()) {
            return;
        }
        StoreEllipse(view);
        break;
    }
}

void CEllipseDraw::OnRectangleLButtonDown(ToolView* view, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        InitializeDrawCode(view);
        ResetWorkingEllipse();
        // Two corners are enough here, so the step goes straight from idle to the last one.
        SetDrawStep(static_cast<DRAWSTEP>(Step::lastPoint));
        SetRubberBandOn(TRUE);
        Pick1() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        ShowPrompt(view, CoreStrings::kPromptEndPoint, ToolName());
        ChangeStateDatumPoint(FALSE);
        break;
    case Step::lastPoint:
        BandCurrent() = point;
        if (point == Pick1()) {
            return;
        }
        SetDrawEllipseData(Pick1(), point);
        // Corners with the same x or the same y pass the test above but make one radius 0: (10,
        // 20) and (10, 40) give no width.
        if (IsEmptyDrawData()) {
            return;
        }
        StoreEllipse(view);
        break;
    // The rectangle tool does not enter this step; the case only completes the switch.
    case Step::secondPoint:
        break;
    }
}

void CEllipseDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn() || CurrentStep() == Step::idle) {
        return;
    }
    BandCurrent() = point;
    // In the second-point step there is no first axis yet, so only the line from the centre can
    // follow the mouse; the last step redraws all its figures.
    DrawBandOnClient(view, CurrentStep() == Step::secondPoint ? kRubberBandCommit : kRubberBandRedraw);
}

void CEllipseDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CEllipseDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        break;
    case Step::secondPoint:
        // A band already erased by an earlier press is not drawn back.
        if (IsRubberBandOn()) {
            DrawBandOnClient(view, kRubberBandMode5);
        }
        // The step is left as it is. The cleared flag stops mouse moves from drawing and tells
        // OnRButtonUp to reset the tool.
        SetRubberBandOn(FALSE);
        ShowFirstPrompt(view);
        ChangeStateDatumPoint(FALSE);
        break;
    case Step::lastPoint:
        // With one corner fixed there is no earlier step to return to, so the press abandons the
        // ellipse.
        if (IsRectangleTool()) {
            if (IsRubberBandOn()) {
                DrawBandOnClient(view, kRubberBandErase);
            }
            SetRubberBandOn(FALSE);
            ShowFirstPrompt(view);
            break;
        }
        // The erase needs the last step's figures, so it comes before the step goes back.
        DrawBandOnClient(view, kRubberBandErase);
        SetDrawStep(static_cast<DRAWSTEP>(Step::secondPoint));
        // Moved before the drawing below, which uses the previous point. The band flag stays on,
        // so releasing the button keeps the centre and the tool waits for a new axis end.
        BandPrevious() = point;
        BandCurrent() = point;
        // Shows the line from the centre to the point.
        DrawBandOnClient(view, kRubberBandMode5);
        ShowPrompt(view, CoreStrings::kPromptSecondPoint, ToolName());
        if (IsShowCrossCursor()) {
            SetDatumPoint(Pick1());
        }
        break;
    }
}

void CEllipseDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle:
        view->DefaultCommand();
        break;
    case Step::secondPoint:
    case Step::lastPoint:
        // Only a press that abandoned the ellipse leaves the band off.
        if (!IsRubberBandOn()) {
            // Resetting waits for the release. Were it done on the press, the release would
            // already find the idle step and run the default command.
            InitializeFunc(view);
            view->Invalidate();
        }
        break;
    }
}
