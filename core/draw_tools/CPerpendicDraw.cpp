/*
 * Draws lines perpendicular to a picked line, circle or arc. TakeDatum turns a selection code into
 * the stored datum and moves the tool on to the start point, called from StartDialog for something
 * already selected or from the first click. BuildLineFor then chooses the calculation by the two
 * datum flags. Both calculations find a foot on the datum, and SetLineToFoot turns that foot into
 * the working line.
 */
#include "core/draw_tools/CPerpendicDraw.h"

#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/elements/CDArc.h"
#include "figures/geometry/CGeoCircle.h"
#include "figures/geometry/CGeoLine.h"

VRD_IMPLEMENT_DYNCREATE(CPerpendicDraw, DatumLineDraw)

namespace {

constexpr UINT kPerpPickedLine = 1;
constexpr UINT kPerpPickedCircle = 5;
constexpr UINT kPerpPickedArc = 7;

const QString& PerpendicularName()
{
    static const QString name = QStringLiteral("垂線");
    return name;
}

}  // namespace

// ----- Working line -------------------------------------------------------

BOOL CPerpendicDraw::SetLineToFoot(const CDPoint& start, const CDPoint& foot, const CDPoint& pointer)
{
    // A start on the datum gives foot == start: no direction, no line.
    CDPoint end;
    // The line through start and foot carries the result, and end is the pointer's own foot on it.
    // With start (0,5), foot (0,0) and pointer (3,2) the end is (0,2), so the line need not reach
    // the datum.
    if (!CGeoLine().PtPerpendicToLine(start, foot, pointer, end)) {
        return FALSE;
    }
    return SetWorkingLine(start, end);
}

BOOL CPerpendicDraw::CalcPerpendicToLine(const CDSline& datum, const CDPoint& start, const CDPoint& pointer)
{
    if (datum.IsSlineEmpty()) {
        return FALSE;
    }
    CDPoint foot;
    if (!CGeoLine().PtPerpendicToLine(datum, start, foot)) {
        return FALSE;
    }
    return SetLineToFoot(start, foot, pointer);
}

BOOL CPerpendicDraw::CalcPerpendicToCircle(const CDCircle& datum, const CDPoint& start, const CDPoint& pointer)
{
    if (datum.IsCircleEmpty()) {
        return FALSE;
    }
    CDPoint foot;
    if (!CGeoCircle().PtNormalLine(datum, start, foot)) {
        return FALSE;
    }
    return SetLineToFoot(start, foot, pointer);
}

BOOL CPerpendicDraw::BuildLineFor(const CDPoint& pointer)
{
    if (m_bLineDatum) {
        return CalcPerpendicToLine(m_datumLine, Pick1(), pointer);
    }
    if (m_bCircleDatum) {
        return CalcPerpendicToCircle(m_datumCircle, Pick1(), pointer);
    }
    return FALSE;
}

// ----- Prompts ------------------------------------------------------------

QString CPerpendicDraw::ToolName() const
{
    return PerpendicularName();
}

void CPerpendicDraw::ShowFirstPrompt(ToolView* view)
{
    ShowStepPrompt(view, CoreStrings::kPromptSelectLineOrArc);
}

// ----- Datum --------------------------------------------------------------

BOOL CPerpendicDraw::TakeDatum(ToolView* view, UINT picked)
{
    switch (picked) {
    case kPerpPickedLine:
        m_bLineDatum = TRUE;
        m_datumLine = DatumSline1();
        break;
    case kPerpPickedCircle:
        m_bCircleDatum = TRUE;
        m_datumCircle = DatumCircle1();
        break;
    case kPerpPickedArc:
        // The arc is kept as its whole circle under the circle flag, so BuildLineFor needs no
        // third case.
        m_bCircleDatum = TRUE;
        DatumArc().CopyArcToCircle(m_datumCircle);
        break;
    default:
        // A code for some other element resets the tool and drops that selection. Code 0 skips the
        // reset and only repeats the prompt.
        if (picked != 0) {
            InitializeFunc(view);
            CancelSelectedData(view);
        }
        ShowFirstPrompt(view);
        return FALSE;
    }
    InitializeDrawCode(view);
    SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
    TakePointsWithCrossCursor(view);
    ShowStepPrompt(view, CoreStrings::kPromptStartPoint);
    return TRUE;
}

// ----- Events -------------------------------------------------------------

void CPerpendicDraw::InitializeFunc(ToolView* view)
{
    DatumLineDraw::InitializeFunc(view);
    // Only the flags are cleared; the stored line and circle are not read while these are FALSE.
    // BuildLineFor tests the line flag first, so one left set would hide a circle taken later.
    m_bLineDatum = FALSE;
    m_bCircleDatum = FALSE;
}

void CPerpendicDraw::StartDialog(ToolView* view)
{
    // A datum already held is kept, and the current selection is not looked at again.
    if (m_bLineDatum || m_bCircleDatum) {
        return;
    }
    if (!TakeDatum(view, IsSelectedData(view))) {
        PickWithPlainCursor();
    }
}

void CPerpendicDraw::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle: {
        const UINT picked = PickDatum(view, flags, point);
        TakeDatum(view, picked);
        // A refused element needs the repaint too, because TakeDatum has just dropped its
        // selection.
        if (picked != 0) {
            view->Invalidate();
        }
        break;
    }
    case Step::startPoint: ClickLineStart(view, point); break;
    // The datum stays for the next line.
    case Step::endPoint: ClickLineEnd(view, point); break;
    }
}

void CPerpendicDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle: PickWithPlainCursor(); break;
    case Step::startPoint:
        SetRubberBandOn(FALSE);
        CancelSelectedData(view);
        ShowFirstPrompt(view);
        PickWithPlainCursor();
        break;
    case Step::endPoint:
        // Back to the start point; the release clears the band flag.
        if (IsRubberBandOn()) {
            DrawBandOnClient(view, kRubberBandErase);
        }
        // The datum flags stay set, so the next start point uses the same datum.
        SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
        ShowStepPrompt(view, CoreStrings::kPromptStartPoint);
        break;
    }
}
