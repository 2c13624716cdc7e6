/*
 * Draws lines at a typed angle to a picked datum line. Picking exactly one line opens the angle
 * dialog, and a valid angle moves the tool on to the start point. The clicks for start and end are
 * handled by the base class, while BuildLineFor supplies the working line for a pointer position
 * from the datum, Pick1 and m_dAngle. Those values must therefore be set before a line is built.
 */
#include "core/draw_tools/CAngleLineDraw.h"

#include "core/dialogs/COneElement.h"
#include "core/dialogs/RangeWarning.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/geometry/CDSize.h"
#include "figures/geometry/CGeoLine.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CAngleLineDraw, DatumLineDraw)

namespace {

constexpr UINT kAnglePickedLine = 1;
constexpr double kAngleLineLimit = 360.0;

const QString& AngleLineName()
{
    static const QString name = QStringLiteral("角度線");
    return name;
}

}  // namespace

// ----- Working line -------------------------------------------------------

BOOL CAngleLineDraw::CalcAngleLine(const CDSline& datum, const CDPoint& start, const CDPoint& pointer, double angle)
{
    if (datum.IsSlineEmpty()) {
        return FALSE;
    }
    CDSline turned(datum);
    // Moves the copy so that its start lands on the new start: from a datum start of (10, 5) to a
    // start of (3, 1) the shift is (7, 4). The turn that follows is about this same point, so the
    // line still passes through it.
    turned -= CDSize(datum.StartPtX() - start.X(), datum.StartPtY() - start.Y());
    turned.RotatePoint(start, angle);
    CDPoint foot;
    // For a horizontal datum, an angle of 90, a start of (2, 0) and a pointer at (5, 7), the
    // turned line is x = 2 and the foot is (2, 7). Without a foot the working line stays
    // unchanged.
    if (!CGeoLine().PtPerpendicToLine(turned, pointer, foot)) {
        return FALSE;
    }
    return SetWorkingLine(start, foot);
}

BOOL CAngleLineDraw::BuildLineFor(const CDPoint& pointer)
{
    return CalcAngleLine(DatumSline1(), Pick1(), pointer, m_dAngle);
}

// ----- Prompts ------------------------------------------------------------

QString CAngleLineDraw::ToolName() const
{
    return AngleLineName();
}

void CAngleLineDraw::ShowFirstPrompt(ToolView* view)
{
    ShowStepPrompt(view, CoreStrings::kPromptSelectLine);
}

// ----- Dialog -------------------------------------------------------------

void CAngleLineDraw::RunAngleDialog(ToolView* view)
{
    const QString fieldName = QStringLiteral("角度");
    COneElement dialog;
    dialog.SetOneElTitle(AngleLineName());
    dialog.SetOneElDataTitle(fieldName);
    dialog.SetOneElDataUnit(QStringLiteral("度"));
    dialog.SetOneElData(m_dAngle);
    dialog.SetOneElExFuncString(QString());
    // DoModal answers only OK or Cancel, so the loop ends at the first Cancel.
    while (dialog.DoModal() == IDOK) {
        const double value = dialog.OneElementData();
        // NaN passes neither comparison: it is refused too.
        if (!(value >= -kAngleLineLimit && value <= kAngleLineLimit)) {
            RangeWarning::Show(fieldName, QStringLiteral("-360.0 ～ 360.0 の"));
            dialog.SetOneElData(m_dAngle);
            continue;
        }
        // Stored only once it has passed the range test, so a refused value or Cancel leaves the
        // earlier angle in place.
        m_dAngle = value;
        InitializeDrawCode(view);
        SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
        TakePointsWithCrossCursor(view);
        ShowStepPrompt(view, CoreStrings::kPromptStartPoint);
        return;
    }
    InitializeFunc(view);
    CancelSelectedData(view);
    view->DefaultCommand();
}

// ----- Events -------------------------------------------------------------

void CAngleLineDraw::StartDialog(ToolView* view)
{
    // This is reached after a pick and again when the right button steps back from the start
    // point. A selection of exactly one line goes straight to the dialog; anything else is dropped
    // and the pick starts over.
    const UINT picked = IsSelectedData(view);
    if (picked == kAnglePickedLine) {
        ShowStepPrompt(view, CoreStrings::kPromptAngle);
        RunAngleDialog(view);
        return;
    }
    PickWithPlainCursor();
    if (picked != 0) {
        CancelSelectedData(view);
    }
    ShowFirstPrompt(view);
}

void CAngleLineDraw::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle: {
        const UINT picked = PickDatum(view, flags, point);
        if (picked == kAnglePickedLine) {
            StartDialog(view);
        } else if (picked != 0) {
            // Something was picked, but not a single line, so the selection is cleared before the
            // user is asked again.
            InitializeFunc(view);
            CancelSelectedData(view);
            ShowFirstPrompt(view);
        } else {
            ShowFirstPrompt(view);
        }
        view->Invalidate();
        break;
    }
    case Step::startPoint: ClickLineStart(view, point); break;
    // Datum and angle stay for the next line.
    case Step::endPoint: ClickLineEnd(view, point); break;
    }
}

void CAngleLineDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle: PickWithPlainCursor(); break;
    case Step::startPoint:
        ShowStepPrompt(view, CoreStrings::kPromptAngle);
        StartDialog(view);
        break;
    case Step::endPoint:
        // The band is erased while the step is still endPoint, before the state it was drawn in
        // changes.
        if (IsRubberBandOn()) {
            DrawBandOnClient(view, kRubberBandErase);
        }
        SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
        SetRubberBandOn(FALSE);
        ShowStepPrompt(view, CoreStrings::kPromptStartPoint);
        break;
    }
}

void CAngleLineDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    // A press at endPoint has already stepped back to startPoint, so its release finds a step
    // other than idle and the tool goes on.
    if (CurrentStep() == Step::idle) {
        view->DefaultCommand();
    }
}
