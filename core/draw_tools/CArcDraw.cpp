/*
 * Turns three clicks into an arc and shows a moving preview between them. The first two left
 * clicks store their point, advance the step and set both band points; mouse moves then redraw the
 * band, and the last click builds the working arc and hands it to StoreArc. Figures are taken off
 * the screen by drawing them a second time, so BandPrevious must match what is shown and the step
 * may change only after the old figures are gone. The working arc is shared: the band, the last
 * click and DrawArc all overwrite it.
 */
#include "core/draw_tools/CArcDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CDC.h"
#include "platform/CPen.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CArcDraw, CDataDraw)

namespace {

const QString& ArcToolName()
{
    static const QString name = QStringLiteral("円弧：半径任意");
    return name;
}

const QString& ArcWord()
{
    static const QString word = QStringLiteral("円弧");
    return word;
}

}  // namespace

// ----- Working arc --------------------------------------------------------

void CArcDraw::SetDrawArcData(const CDArc& arc)
{
    m_drawArc.SetDArc(arc);
    m_bArcReverse = m_drawArc.NormalizeArc();
}

void CArcDraw::SetDrawArcData(const CDPoint& centre, double radius, int direction, double start, double sweep)
{
    m_drawArc.SetDArc(centre, radius, direction, start, sweep, LayerCode(), ColorCode(), PenTypeCode(),
                      PenWidthCode(), FALSE);
    m_bArcReverse = m_drawArc.NormalizeArc();
}

// Negative angles are first raised by a full turn, then a negative difference gains one too, which
// keeps the sweep counter-clockwise. A start at 350 and an end at 20 degrees give 20 - 350 = -330,
// so the sweep becomes 30. Equal directions give 0 and not 360, so a full circle cannot be built
// here.
void CArcDraw::SetDrawArcData(const CDPoint& centre, const CDPoint& start, const CDPoint& end)
{
    const CGeometry geometry;
    const double radius = std::hypot(start.X() - centre.X(), start.Y() - centre.Y());
    double startAngle = geometry.GetLineAngle(centre, start);
    double endAngle = geometry.GetLineAngle(centre, end);
    if (geometry.DiscrimSub(startAngle, 0.0) < 0.0) {
        startAngle += 360.0;
    }
    if (geometry.DiscrimSub(endAngle, 0.0) < 0.0) {
        endAngle += 360.0;
    }
    double sweep = endAngle - startAngle;
    if (geometry.DiscrimSub(endAngle, startAngle) < 0.0) {
        sweep += 360.0;
    }
    m_drawArc.SetDArc(centre, radius, 0, startAngle, sweep, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(),
                      FALSE);
}

BOOL CArcDraw::IsEmptyDrawData() const
{
    return m_drawArc.IsArcEmpty();
}

// ----- Drawing for other tools --------------------------------------------

void CArcDraw::DrawArc(ToolView* view, CDC* pDC, const CDArc& arc, COLORREF color)
{
    SetDrawArcData(arc);
    DrawWorkingArc(view, pDC, color);
}

void CArcDraw::DrawArc(ToolView* view, CDC* pDC, const CDPoint& centre, double radius, int direction, double start,
                       double sweep, COLORREF color)
{
    SetDrawArcData(centre, radius, direction, start, sweep);
    DrawWorkingArc(view, pDC, color);
}

// Returns before touching the device context when the document, layer or pen is missing, so the
// caller's pen then stays selected. A colour of 0 stands for the arc's own colour, which means
// that black cannot be forced through this parameter.
void CArcDraw::DrawWorkingArc(ToolView* view, CDC* pDC, COLORREF color)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!pDC || !doc) {
        return;
    }
    CDrawLayer layer;
    if (!doc->SearchLayerData(m_drawArc.LayerCode(), layer)) {
        return;
    }
    // Colour code 0 is in no table: the pen then takes the colour given.
    const UINT colorCode = color == 0 ? m_drawArc.ColorCode() : 0;
    CPen* pen = doc->SelectDrawPen(colorCode, 1, m_drawArc.TypeCode(), m_drawArc.WidthCode(), FALSE, color);
    if (!pen) {
        return;
    }
    // A negative scale is clamped before the cast; -1 would otherwise become a huge unsigned
    // value.
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT drawScale = DocumentPainting::DeviceDrawScale(doc->DrawScale());
    CPen* previousPen = pDC->SelectObject(pen);
    m_drawArc.InitializeDrawElements(windowScale, drawScale, layer);
    m_drawArc.DrawShape(pDC, windowScale, drawScale, drawScale, 0, color, 0, 0);
    // The pen comes from the document, so it is only deselected here and not deleted.
    pDC->SelectObject(previousPen);
}

// ----- Band and prompts ---------------------------------------------------

void CArcDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (CurrentStep() == Step::idle) {
        return;
    }
    // In the end step both lines are the fixed radius from Pick1 to Pick2 and only the arc follows
    // the cursor. In the start step the lines end at the two band points instead, so a call made
    // under the wrong step would miss the figures on the screen.
    const bool endStep = CurrentStep() == Step::endPoint;
    const CDPoint& radiusEnd = endStep ? Pick2() : BandPrevious();
    CDSline previousLine(Pick1(), radiusEnd, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    CDSline currentLine(Pick1(), endStep ? Pick2() : BandCurrent(), LayerCode(), ColorCode(), PenTypeCode(),
                        PenWidthCode(), FALSE);
    previousLine.NormalizeSline();
    currentLine.NormalizeSline();
    // The circle passes through the cursor: a centre at (1, 1) and a cursor at (4, 5) give a
    // radius of 5.
    const auto circleThrough = [this](const CDPoint& point) {
        return CDCircle(Pick1(), std::hypot(point.X() - Pick1().X(), point.Y() - Pick1().Y()), LayerCode(),
                        ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    };
    CDCircle previousCircle = circleThrough(BandPrevious());
    CDCircle currentCircle = circleThrough(BandCurrent());
    CDArc previousArc;
    CDArc currentArc;
    if (endStep) {
        // The new arc is built last, so that it stays in the working arc.
        SetDrawArcData(Pick1(), Pick2(), BandPrevious());
        // Copied at once, because the next SetDrawArcData call overwrites the working arc.
        previousArc = m_drawArc;
        SetDrawArcData(Pick1(), Pick2(), BandCurrent());
        currentArc = m_drawArc;
    }
    switch (RubberBandMode()) {
    case kRubberBandRedraw:
        DrawShownBandFigures(view, pDC, {&previousLine, &currentLine, &previousArc, &currentArc});
        // The figures just drawn become the ones to remove next time. Without this step the next
        // move would redraw the wrong position and leave traces.
        BandPrevious() = BandCurrent();
        break;
    case kRubberBandCommit:
        DrawShownBandFigures(view, pDC, {&previousLine, &currentLine, &previousCircle, &currentCircle});
        BandPrevious() = BandCurrent();
        break;
    case kRubberBandErase:
        DrawShownBandFigures(view, pDC, {&previousLine, &previousArc});
        break;
    case kRubberBandMode5:
        DrawShownBandFigures(view, pDC, {&previousLine, &previousCircle});
        break;
    case kRubberBandDraw:
        if (endStep) {
            DrawShownBandFigures(view, pDC, {&currentLine, &currentArc});
        } else {
            DrawShownBandFigures(view, pDC, {&currentLine, &currentCircle});
        }
        break;
    default:
        break;
    }
}

void CArcDraw::ShowStepPrompt(ToolView* view, Step step) const
{
    switch (step) {
    case Step::idle:
        ShowPrompt(view, CoreStrings::kPromptCentrePoint, ArcToolName());
        break;
    case Step::startPoint:
        ShowPrompt(view, CoreStrings::kPromptStartPointOf, ArcToolName(), ArcWord());
        break;
    case Step::endPoint:
        ShowPrompt(view, CoreStrings::kPromptEndPointOf, ArcToolName(), ArcWord());
        break;
    }
}

void CArcDraw::ShowFirstPrompt(ToolView* view)
{
    ShowStepPrompt(view, Step::idle);
}

void CArcDraw::StoreArc(ToolView* view)
{
    ElementBatch batch;
    // The clicks of this tool do not change the reverse flag, so it is still the FALSE from
    // InitializeFunc unless another SetDrawArcData overload has set it since.
    batch.Add(m_drawArc, ElementBatch::Arrows::Current(m_bArcReverse));
    StoreElements(view, batch);
}

// ----- Events -------------------------------------------------------------

void CArcDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    m_bArcReverse = FALSE;
    m_drawArc.SetDArcEmpty();
    CancelSelectedData(view);
}

void CArcDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

void CArcDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        // The codes are fetched once at the first click, before anything reads them, so that the
        // preview and the stored arc share the same layer, colour and pen.
        InitializeDrawCode(view);
        m_drawArc.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        ChangeStateDatumPoint(TRUE);
        SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
        SetRubberBandOn(TRUE);
        Pick1() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        ShowStepPrompt(view, Step::startPoint);
        break;
    case Step::startPoint:
        // A start point on the centre would give a radius of 0, so the click is ignored and the
        // step stays.
        if (point == Pick1()) {
            return;
        }
        Pick2() = point;
        // The old line and circle must go while the step is still startPoint, since RubberBand
        // chooses its figures by the step. A right press may have removed them already; drawing
        // them again would bring them back.
        if (IsRubberBandOn()) {
            DrawBandOnClient(view, kRubberBandMode5);
        }
        SetDrawStep(static_cast<DRAWSTEP>(Step::endPoint));
        BandPrevious() = point;
        BandCurrent() = point;
        // The arc at its start point is empty: this shows the radius line.
        DrawBandOnClient(view, kRubberBandErase);
        // A right press in the previous step may have switched the band off, and OnMouseMove
        // ignores moves while it is off.
        SetRubberBandOn(TRUE);
        ShowStepPrompt(view, Step::endPoint);
        if (IsShowCrossCursor()) {
            SetDatumPoint(Pick1());
        }
        break;
    case Step::endPoint:
        // BandPrevious is left alone, so if the click is refused below, the next move still
        // removes the arc that is on the screen.
        BandCurrent() = point;
        if (point == Pick2()) {
            return;
        }
        SetDrawArcData(Pick1(), Pick2(), point);
        // An end point can differ from Pick2 and still lie in the same direction from the centre.
        // The sweep is then 0, and an arc reported as empty is not stored; the tool keeps waiting
        // for another end point.
        if (IsEmptyDrawData()) {
            return;
        }
        StoreArc(view);
        break;
    }
}

void CArcDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn() || CurrentStep() == Step::idle) {
        return;
    }
    BandCurrent() = point;
    // The start step moves the line and circle, the end step the line and arc.
    DrawBandOnClient(view, CurrentStep() == Step::startPoint ? kRubberBandCommit : kRubberBandRedraw);
}

void CArcDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

// A right click goes back one step, shared between press and release. In the end step the press
// does all the work; in the start step it only removes the band and switches it off, and the
// release then resets the tool.
void CArcDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        break;
    case Step::startPoint:
        // A band already erased by an earlier press is not drawn back.
        if (IsRubberBandOn()) {
            DrawBandOnClient(view, kRubberBandMode5);
        }
        SetRubberBandOn(FALSE);
        ShowStepPrompt(view, Step::idle);
        ChangeStateDatumPoint(FALSE);
        break;
    case Step::endPoint:
        DrawBandOnClient(view, kRubberBandErase);
        // The step changes between the two draws: the first must remove the arc of the end step,
        // the second must show the circle of the start step.
        SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
        BandPrevious() = point;
        BandCurrent() = point;
        // Shows the radius line and the circle through the point.
        DrawBandOnClient(view, kRubberBandMode5);
        ShowStepPrompt(view, Step::startPoint);
        break;
    }
}

void CArcDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle:
        view->DefaultCommand();
        break;
    case Step::startPoint:
        // The release that follows a press in the end step also arrives here, because that press
        // has already moved the step back. The band is still on in that case, so one click does
        // not cancel two steps.
        if (!IsRubberBandOn()) {
            InitializeFunc(view);
            view->Invalidate();
        }
        break;
    case Step::endPoint:
        break;
    }
}
