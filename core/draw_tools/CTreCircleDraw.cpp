/*
 * Builds a circle from three left clicks and previews it between them. The first two clicks go
 * into Pick1() and Pick2(); the third computes the circle into the shared working member
 * m_drawCircle and hands it to an ElementBatch. RubberBand reads the same picks, the current step
 * and the two band positions, so the handlers must erase or draw the band while those still
 * describe the figures wanted. A right press goes back one step, and the release after it
 * completes the cancel when only the first point was set.
 */
#include "core/draw_tools/CTreCircleDraw.h"

#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/elements/CDSline.h"

VRD_IMPLEMENT_DYNCREATE(CTreCircleDraw, CCircleDraw)

CCircleDraw::Kind CTreCircleDraw::ToolKind() const
{
    return {u"円：３点指示", nullptr, CoreStrings::kPromptFirstPoint};
}

// The step is passed in, not read from the tool, because OnRButtonDown shows the idle prompt while
// the draw step is still secondPoint.
void CTreCircleDraw::ShowStepPrompt(ToolView* view, Step step) const
{
    switch (step) {
    case Step::idle:
        ShowPrompt(view, CoreStrings::kPromptFirstPoint, ToolName());
        break;
    case Step::secondPoint:
        ShowPrompt(view, CoreStrings::kPromptSecondPoint, ToolName());
        break;
    case Step::lastPoint:
        ShowPrompt(view, CoreStrings::kPromptThirdPoint, ToolName());
        break;
    }
}

// ----- Band ---------------------------------------------------------------

void CTreCircleDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (CurrentStep() == Step::idle) {
        return;
    }
    const auto lineOf = [this](const CDPoint& from, const CDPoint& to) {
        CDSline line(from, to, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        line.NormalizeSline();
        return line;
    };
    const bool lastStep = CurrentStep() == Step::lastPoint;
    // Step 4: the line from the first point. Step 5: the two lines and the
    // circle through the three points (none for points on one line).
    CDSline previousFirst = lineOf(Pick1(), lastStep ? Pick2() : BandPrevious());
    CDSline currentFirst = lineOf(Pick1(), lastStep ? Pick2() : BandCurrent());
    // These stay default-constructed in step 4, where only the first line exists, so the lists
    // below can name the same figures in both steps.
    CDSline previousSecond;
    CDSline currentSecond;
    CDCircle previousCircle;
    CDCircle currentCircle;
    if (lastStep) {
        previousSecond = lineOf(Pick2(), BandPrevious());
        currentSecond = lineOf(Pick2(), BandCurrent());
        // Each call writes its result to m_drawCircle, so the circle for the previous position is
        // copied out before the next call replaces it.
        SetDrawTreCircleData(Pick1(), Pick2(), BandPrevious());
        previousCircle = m_drawCircle;
        SetDrawTreCircleData(Pick1(), Pick2(), BandCurrent());
        currentCircle = m_drawCircle;
    }
    switch (RubberBandMode()) {
    case kRubberBandRedraw:
        DrawShownBandFigures(view, pDC, {&previousFirst, &previousSecond, &previousCircle, &currentFirst,
                                         &currentSecond, &currentCircle});
        // The position just drawn becomes the one to erase next. A band moved from (10,0) to
        // (20,0) leaves (20,0) as previous, and a later move to (30,0) replaces that one.
        BandPrevious() = BandCurrent();
        break;
    // Used after a right press has gone back to step 4, when only the line from the first point to
    // the pointer is wanted.
    case kRubberBandMode2:
        DrawShownBandFigures(view, pDC, {&currentFirst});
        break;
    case kRubberBandErase:
        DrawShownBandFigures(view, pDC, {&previousFirst, &previousSecond, &previousCircle});
        break;
    case kRubberBandDraw:
        DrawShownBandFigures(view, pDC, {&currentFirst, &currentSecond, &currentCircle});
        break;
    default:
        break;
    }
}

// ----- Events -------------------------------------------------------------

void CTreCircleDraw::StartDialog(ToolView*) {}

void CTreCircleDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        InitializeDrawCode(view);
        ResetWorkingCircle();
        ChangeStateDatumPoint(TRUE);
        SetDrawStep(static_cast<DRAWSTEP>(Step::secondPoint));
        SetRubberBandOn(TRUE);
        SetFirstBand(FALSE);
        Pick1() = point;
        // Both band positions start on the click, so the band begins as a line of no length.
        BandPrevious() = point;
        BandCurrent() = point;
        ShowStepPrompt(view, Step::secondPoint);
        break;
    case Step::secondPoint:
        // A second click on the first point gives no direction and is ignored; step and band stay
        // as they are.
        if (point == Pick1()) {
            return;
        }
        Pick2() = point;
        // The line of step 4 gives way to the figures of step 5.
        if (IsRubberBandOn()) {
            // The erase must come before the step and BandPrevious() change: RubberBand chooses
            // its figures by the step, and would otherwise erase the step 5 figures instead of the
            // line on screen.
            DrawBandOnClient(view, kRubberBandErase);
        }
        // A right press may have switched the band off while the step stayed at secondPoint, so it
        // is switched on again here.
        SetRubberBandOn(TRUE);
        SetDrawStep(static_cast<DRAWSTEP>(Step::lastPoint));
        BandPrevious() = point;
        BandCurrent() = point;
        DrawBandOnClient(view, kRubberBandDraw);
        ShowStepPrompt(view, Step::lastPoint);
        break;
    case Step::lastPoint: {
        BandCurrent() = point;
        if (point == Pick2()) {
            return;
        }
        SetDrawTreCircleData(Pick1(), Pick2(), point);
        // No circle passes through the three points, for example when they lie on one line. The
        // step is kept, so the user can click another third point.
        if (IsEmptyDrawData()) {
            return;
        }
        ElementBatch batch;
        batch.Add(m_drawCircle);
        StoreElements(view, batch);
        break;
    }
    }
}

void CTreCircleDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        break;
    case Step::secondPoint:
        // A band already erased by an earlier press is not drawn back.
        if (IsRubberBandOn()) {
            DrawBandOnClient(view, kRubberBandErase);
        }
        // The step stays at secondPoint. The cleared flag is what tells OnRButtonUp to reset the
        // tool.
        SetRubberBandOn(FALSE);
        ShowStepPrompt(view, Step::idle);
        ChangeStateDatumPoint(FALSE);
        break;
    case Step::lastPoint:
        // Erased while the step is still lastPoint, so that both lines and the circle are taken
        // off; the step goes back only afterwards.
        DrawBandOnClient(view, kRubberBandErase);
        SetDrawStep(static_cast<DRAWSTEP>(Step::secondPoint));
        InitializeDrawCode(view);
        ResetWorkingCircle();
        // Both positions move to the pointer, so the next redraw erases exactly the line drawn
        // below.
        BandCurrent() = point;
        BandPrevious() = point;
        DrawBandOnClient(view, kRubberBandMode2);
        ShowStepPrompt(view, Step::secondPoint);
        if (IsShowCrossCursor()) {
            SetDatumPoint(Pick1());
        }
        break;
    }
}

void CTreCircleDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle:
        view->DefaultCommand();
        break;
    case Step::secondPoint:
        // A band that is off means the press cancelled the first point. A band that is on means
        // the press came back from lastPoint, and this release must not also throw away the first
        // point.
        if (!IsRubberBandOn()) {
            InitializeFunc(view);
            view->Invalidate();
        }
        break;
    case Step::lastPoint:
        break;
    }
}
