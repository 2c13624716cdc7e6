/*
 * Draws tangent lines from picked circles, either from a start point to one circle or between two
 * circles. The draw step carries the state: a click or an existing selection yields the circles,
 * TakeCircles copies them into the tool, and StartDirection turns on the band. From then on
 * BuildLineFor computes the working line for a pointer position from the copied circles and, for
 * one circle, the start point in Pick1. TakeCircles and the start point must therefore come before
 * the direction step. Right presses go back a step or give up the selection.
 */
#include "core/draw_tools/CTangentDraw.h"

#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/geometry/CGeoCircle.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CArray.h"

VRD_IMPLEMENT_DYNCREATE(CTangentDraw, DatumLineDraw)

namespace {

constexpr DRAWTYPE kTangentTwoCircleType = 33;
// The second pick adds to the first one's selection (the Ctrl flag).
constexpr UINT kTangentAddPick = 8;
// The results of IsSelectedData that the tool can use: one circle or two. Another non-zero result
// is a selection that does not fit and gets cancelled.
constexpr UINT kTangentPickedCircle = 5;
constexpr UINT kTangentPickedTwoCircles = 6;

}  // namespace

bool CTangentDraw::IsTwoCircleType() const
{
    return GetDrawType() == kTangentTwoCircleType;
}

QString CTangentDraw::ToolName() const
{
    return IsTwoCircleType() ? QStringLiteral("２円接線") : QStringLiteral("単円接線");
}

// ----- Working line -------------------------------------------------------

BOOL CTangentDraw::CalcPointTangent(const CDCircle& circle, const CDPoint& start, const CDPoint& pointer)
{
    if (circle.IsCircleEmpty()) {
        return FALSE;
    }
    CArray<CDPoint> touching;
    // Both touching points are read below, so a result with fewer than two ends here and leaves
    // the working line as it was.
    if (!CGeoCircle().PtTangent(circle, start, touching) || touching.GetSize() < 2) {
        return FALSE;
    }
    const CDPoint first = touching[0];
    const CDPoint second = touching[1];
    const double toFirst = CGeometry().GetLineLength(pointer, first);
    const double toSecond = CGeometry().GetLineLength(pointer, second);
    // The distances are measured from the pointer, not from the start. With 30 to the first point
    // and 50 to the second, 50 >= 30 picks the first; with 50 and 30 the second wins.
    return SetWorkingLine(start, toSecond >= toFirst ? first : second);
}

BOOL CTangentDraw::CalcTwoCircleTangent(const CDCircle& circle1, const CDCircle& circle2, const CDPoint& pointer)
{
    if (circle1.IsCircleEmpty() || circle2.IsCircleEmpty()) {
        return FALSE;
    }
    CDSline tangent;
    // The result goes into a local line first, so a failed search leaves the working line
    // unchanged.
    if (!CGeoCircle().PtTangentTwoCircle(circle1, circle2, pointer, tangent)) {
        return FALSE;
    }
    return SetWorkingLine(tangent.StartPt(), tangent.EndPt());
}

BOOL CTangentDraw::BuildLineFor(const CDPoint& pointer)
{
    // Pick1 matters for the single circle only; the two-circle tangent has no start point, and the
    // pointer alone chooses among the candidates.
    return IsTwoCircleType() ? CalcTwoCircleTangent(m_circle1, m_circle2, pointer)
                             : CalcPointTangent(m_circle1, Pick1(), pointer);
}

// ----- Prompts and steps --------------------------------------------------

void CTangentDraw::ShowFirstPrompt(ToolView* view)
{
    ShowPrompt(view, IsTwoCircleType() ? CoreStrings::kPromptSelectFirstCircle : CoreStrings::kPromptSelectCircle,
               ToolName());
}

void CTangentDraw::TakeCircles(ToolView* view)
{
    // The document's codes are read first, because the circles take them over in the lines below.
    InitializeDrawCode(view);
    m_circle1 = DatumCircle1();
    m_circle1.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    // The single-circle tool leaves circle 2 alone, as BuildLineFor does not read it for that
    // type.
    if (IsTwoCircleType()) {
        m_circle2 = DatumCircle2();
        m_circle2.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    }
    TakePointsWithCrossCursor(view);
}

void CTangentDraw::StartDirection(ToolView* view)
{
    SetDrawStep(static_cast<DRAWSTEP>(Step::direction));
    SetRubberBandOn(TRUE);
    ShowStepPrompt(view, CoreStrings::kPromptDirection);
}

void CTangentDraw::StartPicking(ToolView* view)
{
    ShowFirstPrompt(view);
    PickWithPlainCursor();
}

// ----- Events -------------------------------------------------------------

void CTangentDraw::StartDialog(ToolView* view)
{
    // Circles selected before the tool started are used at once: one circle skips to the start
    // point, two skip to the direction. A selection that does not fit the type is dropped and
    // picking starts from nothing.
    const UINT picked = IsSelectedData(view);
    if (picked == kTangentPickedCircle && !IsTwoCircleType()) {
        TakeCircles(view);
        SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
        ShowStepPrompt(view, CoreStrings::kPromptStartPoint);
        return;
    }
    if (picked == kTangentPickedTwoCircles && IsTwoCircleType()) {
        TakeCircles(view);
        StartDirection(view);
        return;
    }
    if (picked != 0) {
        InitializeFunc(view);
        CancelSelectedData(view);
    }
    StartPicking(view);
}

void CTangentDraw::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle: {
        const UINT picked = PickDatum(view, flags, point);
        if (picked == kTangentPickedCircle && !IsTwoCircleType()) {
            ShowStepPrompt(view, CoreStrings::kPromptStartPoint);
            TakeCircles(view);
            SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
            view->Invalidate();
        } else if (picked == kTangentPickedCircle) {
            ShowStepPrompt(view, CoreStrings::kPromptSelectSecondCircle);
            SetDrawStep(static_cast<DRAWSTEP>(Step::secondCircle));
            // No band runs in this step, so the previous band point keeps the position of the
            // first pick. A failed second pick uses it to select circle 1 again.
            BandPrevious() = point;
            view->Invalidate();
        } else {
            // A result of 0 means nothing is selected, so there is nothing to cancel; only the
            // prompt is shown again.
            if (picked != 0) {
                InitializeFunc(view);
                CancelSelectedData(view);
                view->Invalidate();
            }
            ShowFirstPrompt(view);
        }
        break;
    }
    case Step::secondCircle:
        SelectSndDatumData(view, kTangentAddPick, point);
        if (IsSelectedData(view) == kTangentPickedTwoCircles) {
            TakeCircles(view);
            StartDirection(view);
            BandCurrent() = point;
            BandPrevious() = point;
        } else {
            // The failed pick may have changed the selection, so it is cleared and circle 1 picked
            // anew at its remembered position, without the add flag. The step stays, and the user
            // can try another second circle.
            CancelSelectedData(view);
            SelectOneDatumData(view, 0, BandPrevious());
            ShowStepPrompt(view, CoreStrings::kPromptSelectSecondCircle);
        }
        view->Invalidate();
        break;
    case Step::startPoint:
        Pick1() = point;
        // From inside the circle there is no tangent. The click is ignored and the step stays, so
        // the next click simply overwrites Pick1.
        if (m_circle1.PtInCircle(point)) {
            return;
        }
        BandCurrent() = point;
        BandPrevious() = point;
        StartDirection(view);
        view->Invalidate();
        break;
    case Step::direction:
        StoreLineAt(view, point);
        InitializeFunc(view);
        CancelSelectedData(view);
        StartPicking(view);
        ChangeStateDatumPoint(FALSE);
        view->Invalidate();
        break;
    }
}

void CTangentDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle: PickWithPlainCursor(); break;
    case Step::direction:
        if (!IsTwoCircleType()) {
            // Back to the start point: circle 1 stays.
            if (IsRubberBandOn()) {
                DrawBandOnClient(view, kRubberBandErase);
            }
            // The copied circle is still valid, so the next click sets a new start point without
            // another pick.
            SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
            ShowStepPrompt(view, CoreStrings::kPromptStartPoint);
            break;
        }
        // The two-circle tool has no start point to go back to, so a right press here gives up
        // both circles, as in the earlier steps.
        [[fallthrough]];
    case Step::secondCircle:
    case Step::startPoint:
        SetRubberBandOn(FALSE);
        CancelSelectedData(view);
        StartPicking(view);
        break;
    }
}
