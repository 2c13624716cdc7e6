/*
 * Draws a number of evenly spaced parallels on one side of a base, which is either a picked line
 * or arc or a line drawn with two clicks; m_bSpecifyElement tells which. The steps run start,
 * baseEnd, side, and a picked base skips baseEnd. Left clicks move forward, right clicks move back
 * or reopen the dialog. IntervalLinesFor and IntervalArcsFor compute the figures for the rubber
 * band, the kept lists and the stored result alike. The kept lists tell a mouse move whether the
 * side has changed; StoreResult computes its figures afresh from the clicked point.
 */
#include "core/draw_tools/CIntervalDraw.h"

#include "core/dialogs/CIntervalDlg.h"
#include "core/dialogs/RangeWarning.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "platform/Profile.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CIntervalDraw, CParallelDraw)

namespace {

// Codes of IsSelectedData the picked base may have.
constexpr UINT kIntervalPickedNothing = 0;

}  // namespace

QString CIntervalDraw::ToolName() const
{
    return QStringLiteral("等間隔線");
}

// Profile key under which RunIntervalDialog writes the choice to draw with the selected element's
// attributes.
QString CIntervalDraw::SelectAttrEntry() const
{
    return QStringLiteral("SelectAttrInter");
}

void CIntervalDraw::ShowConditionPrompt(ToolView* view) const
{
    ShowPrompt(view, CoreStrings::kPromptCondition, ToolName(), ToolName());
}

// ----- Constructions ------------------------------------------------------

void CIntervalDraw::IntervalLinesFor(const CDSline& datum, int side, double spacing, unsigned number,
                                     std::vector<CDSline>& lines) const
{
    lines.clear();
    if (datum.IsSlineEmpty()) {
        return;
    }
    // The sign carries the side: with spacing 10 and number 3 the distances are 10, 20, 30 on the
    // left and -10, -20, -30 on the other side. Each is measured from the base and not from the
    // line before, so rounding does not add up.
    const double direction = side == kLeftOrInside ? 1.0 : -1.0;
    lines.reserve(number);
    for (unsigned k = 1; k <= number; ++k) {
        const double distance = direction * k * spacing;
        CDPoint start;
        CDPoint end;
        OffsetPoint(datum, datum.StartPt(), distance, start);
        OffsetPoint(datum, datum.EndPt(), distance, end);
        CDSline line(start, end);
        TakeNewCodes(datum, line);
        lines.push_back(line);
    }
}

// Unlike the lines, the distance stays positive here and the side comes from the point, which
// OffsetDatumArc receives. A distance for which it fails is skipped and the loop goes on, so the
// list can end up shorter than number, or empty.
void CIntervalDraw::IntervalArcsFor(const CDArc& datum, const CDPoint& point, double spacing, unsigned number,
                                    std::vector<CDArc>& arcs) const
{
    arcs.clear();
    for (unsigned k = 1; k <= number; ++k) {
        CDArc arc;
        if (!OffsetDatumArc(datum, point, k * spacing, arc)) {
            continue;
        }
        TakeNewCodes(datum, arc);
        if (arc.NormalizeArc()) {
            arc.SetDArc(arc.CenterPt(), arc.Radius(), 0, arc.StartAngle(), arc.SweepAngle());
        }
        arcs.push_back(arc);
    }
}

// TRUE means the kept lines were rebuilt and a shown band is out of date. An empty base empties
// the list, while zero spacing, zero number or an unchanged side leave it as it was.
BOOL CIntervalDraw::SetDrawIntervalLines(double spacing, const CDSline& datum, const CDPoint& point, unsigned number)
{
    if (datum.IsSlineEmpty()) {
        m_intervalSlines.clear();
        return FALSE;
    }
    if (spacing == 0.0 || number == 0) {
        return FALSE;
    }
    const int side = LineSideOf(datum, point);
    if (IsFirstBand()) {
        // m_nDatumSide may still hold the side of an earlier base, so the first call for a new
        // base skips the comparison and builds in any case.
        SetFirstBand(FALSE);
    } else if (side == m_nDatumSide) {
        return FALSE;
    }
    m_nDatumSide = side;
    IntervalLinesFor(datum, side, spacing, number, m_intervalSlines);
    return TRUE;
}

// Follows the same rules as SetDrawIntervalLines, except that the side test for an arc also takes
// the spacing.
BOOL CIntervalDraw::SetDrawIntervalArcs(double spacing, const CDArc& datum, const CDPoint& point, unsigned number)
{
    if (datum.IsArcEmpty()) {
        m_intervalArcs.clear();
        return FALSE;
    }
    if (spacing == 0.0 || number == 0) {
        return FALSE;
    }
    const int side = ArcSideOf(datum, point, spacing);
    if (IsFirstBand()) {
        SetFirstBand(FALSE);
    } else if (side == m_nDatumSide) {
        return FALSE;
    }
    m_nDatumSide = side;
    IntervalArcsFor(datum, point, spacing, number, m_intervalArcs);
    return TRUE;
}

// Leaves out untouched when there are no arcs.
BOOL CIntervalDraw::GetDrawIntervalArcs(std::vector<CDArc>& out) const
{
    if (m_intervalArcs.empty()) {
        return FALSE;
    }
    out = m_intervalArcs;
    return TRUE;
}

BOOL CIntervalDraw::IsEmptyDrawData() const
{
    return m_intervalSlines.empty() && m_intervalArcs.empty();
}

BOOL CIntervalDraw::BuildForCurrent()
{
    // Whatever is not a line base goes to the arc branch, where an empty arc gives FALSE.
    if (m_bDatumSline) {
        return SetDrawIntervalLines(m_dIntervalValue, DatumLine(), BandCurrent(), m_nIntervalNumber);
    }
    return SetDrawIntervalArcs(m_dIntervalValue, DatumArcCopy(), BandCurrent(), m_nIntervalNumber);
}

// ----- Band ---------------------------------------------------------------

void CIntervalDraw::RubberBand(ToolView* view, CDC* pDC)
{
    const int mode = RubberBandMode();
    if (mode != kRubberBandRedraw && mode != kRubberBandErase && mode != kRubberBandDraw) {
        return;
    }
    // Redraw needs both sets, erase just the old one and draw just the new one. The old set is
    // drawn from BandPrevious, the new one from BandCurrent.
    const bool drawOld = mode != kRubberBandDraw;
    const bool drawNew = mode != kRubberBandErase;
    if (StepNow() == IntervalStep::baseEnd) {
        CDSline previous(Pick1(), BandPrevious());
        CDSline current(Pick1(), BandCurrent());
        previous.NormalizeSline();
        current.NormalizeSline();
        if (drawOld) {
            DrawShownBandFigures(view, pDC, {&previous});
        }
        if (drawNew) {
            DrawShownBandFigures(view, pDC, {&current});
        }
    } else if (StepNow() == IntervalStep::side && (m_bDatumSline || m_bDatumArc)) {
        // A drawn base stays on the screen: drawn as often as the lines are
        // drawn over it, an odd number of times for every mode.
        if (!m_bSpecifyElement && m_bDatumSline) {
            // Draw and erase each draw the base once; redraw draws it twice, once for the old set
            // and once for the new.
            CDSline base = DatumLine();
            DrawShownBandFigures(view, pDC, {&base});
            if (mode == kRubberBandRedraw) {
                DrawShownBandFigures(view, pDC, {&base});
            }
        }
        std::vector<CDSline> lines;
        std::vector<CDArc> arcs;
        for (const bool old : {true, false}) {
            if ((old && !drawOld) || (!old && !drawNew)) {
                continue;
            }
            const CDPoint& point = old ? BandPrevious() : BandCurrent();
            if (m_bDatumSline) {
                // Computed from the band point instead of read from m_intervalSlines, because that
                // list already holds the new side when a redraw has to draw the old one.
                IntervalLinesFor(DatumLine(), LineSideOf(DatumLine(), point), m_dIntervalValue, m_nIntervalNumber,
                                 lines);
                for (CDSline& line : lines) {
                    DrawShownBandFigures(view, pDC, {&line});
                }
            } else {
                IntervalArcsFor(DatumArcCopy(), point, m_dIntervalValue, m_nIntervalNumber, arcs);
                for (CDArc& arc : arcs) {
                    DrawShownBandFigures(view, pDC, {&arc});
                }
            }
        }
    } else {
        // In other steps there is no band, so the band point and the shown flag stay as they are.
        return;
    }
    // The band now stands at the current point.
    if (mode != kRubberBandErase) {
        BandPrevious() = BandCurrent();
    }
    m_bandShown = mode != kRubberBandErase;
}

// ----- Dialog -------------------------------------------------------------

BOOL CIntervalDraw::RunIntervalDialog()
{
    // One dialog object serves the whole loop: a refused entry is set back to the last accepted
    // value and the dialog is shown again. The members change only after all the checks pass, so
    // Cancel keeps the former settings.
    CIntervalDlg dialog;
    dialog.SetSpecifyElement(m_bSpecifyElement ? 1 : 0);
    dialog.SetIntervalNumber(m_nIntervalNumber);
    dialog.SetIntervalValue(m_dIntervalValue);
    dialog.SetOneElExFuncState(SelectAttr() ? 1 : 0);
    dialog.SetOneElExFuncString(QStringLiteral("選択されたデータの属性で作図"));
    const QString numberName = QStringLiteral("本数");
    while (dialog.DoModal() == IDOK) {
        const double spacing = dialog.GetIntervalValue();
        // NaN passes a plain "<= 0" test and would place lines nowhere.
        if (!std::isfinite(spacing) || spacing <= 0.0) {
            // Infinity is refused here as well, since it would pass a test for being above 0.
            RangeWarning::Show(QStringLiteral("平行間隔"), QStringLiteral("0.0 より大きな"));
            dialog.SetIntervalValue(m_dIntervalValue);
            continue;
        }
        if (dialog.GetIntervalNumber() == 0) {
            RangeWarning::Show(numberName, QStringLiteral("1 以上の"));
            dialog.SetIntervalNumber(m_nIntervalNumber);
            continue;
        }
        // The band and the stored result build one figure per count, so this bound also limits the
        // work of every redraw.
        if (dialog.GetIntervalNumber() > kMaxIntervalNumber) {
            RangeWarning::Show(numberName, QStringLiteral("1 以上 %1 以下の").arg(kMaxIntervalNumber));
            dialog.SetIntervalNumber(m_nIntervalNumber);
            continue;
        }
        m_bSpecifyElement = dialog.IsSpecifyElement() != 0 ? TRUE : FALSE;
        m_dIntervalValue = spacing;
        m_nIntervalNumber = dialog.GetIntervalNumber();
        SetSelectAttr(dialog.IsExFuncState() != 0 ? TRUE : FALSE);
        Profile::WriteProfileInt(QStringLiteral("ExFunc"), SelectAttrEntry(), SelectAttr() ? 1 : 0);
        return TRUE;
    }
    return FALSE;
}

void CIntervalDraw::StartDialog(ToolView* view)
{
    // An element selected before the tool was started can serve as the base, which then spares the
    // user the picking step.
    if (!m_bDatumSline && !m_bDatumArc) {
        TakeSelectedDatum(view);
    }
    if (!RunIntervalDialog()) {
        InitializeFunc(view);
        CancelSelectedData(view);
        view->DefaultCommand();
        return;
    }
    if (!m_bSpecifyElement) {
        CancelSelectedData(view);
        // A base taken from the selection above must not stay in force when the user is about to
        // draw one.
        m_bDatumSline = FALSE;
        m_bDatumArc = FALSE;
        EnterPointMode(view);
        ShowPrompt(view, CoreStrings::kPromptStartPoint, ToolName());
        return;
    }
    if (m_bDatumSline || m_bDatumArc) {
        EnterSideStep(view);
        return;
    }
    EnterPickingMode();
    ShowPrompt(view, CoreStrings::kPromptSelectLineOrArc, ToolName());
}

// With SelectAttr on, the base keeps its own codes; otherwise GiveDatumToolCodes replaces them.
// InitializeDrawCode runs first so that the tool's codes are current by then, and TakeNewCodes
// later works from the base for each new figure.
void CIntervalDraw::EnterSideStep(ToolView* view)
{
    InitializeDrawCode(view);
    if (!SelectAttr()) {
        GiveDatumToolCodes();
    }
    SetIntervalStep(IntervalStep::side);
    SetRubberBandOn(TRUE);
    EnterPointMode(view);
    ShowPrompt(view, CoreStrings::kPromptDirection, ToolName());
}

// ----- Events -------------------------------------------------------------

void CIntervalDraw::InitializeFunc(ToolView* view)
{
    // Both lists are emptied whichever kind the base had, so IsEmptyDrawData is TRUE after a
    // reset.
    CParallelDraw::InitializeFunc(view);
    m_intervalSlines.clear();
    m_intervalArcs.clear();
}

void CIntervalDraw::PickBase(ToolView* view, UINT flags, const CDPoint& point)
{
    if (!SelectOneDatumData(view, flags, point)) {
        CancelSelectedData(view);
    }
    // A click that hits nothing repeats the prompt and leaves the tool in its start step.
    if (IsSelectedData(view) == kIntervalPickedNothing) {
        ShowPrompt(view, CoreStrings::kPromptSelectLineOrArc, ToolName());
        return;
    }
    // Something was selected but cannot be a base: the user is told, and the selection is dropped
    // so that the next click starts clean.
    if (!TakeSelectedDatum(view)) {
        ShowNotLineOrArc();
        InitializeFunc(view);
        CancelSelectedData(view);
        ShowPrompt(view, CoreStrings::kPromptSelectLineOrArc, ToolName());
        view->Invalidate();
        return;
    }
    BandPrevious() = point;
    BandCurrent() = point;
    EnterSideStep(view);
    view->Invalidate();
}

void CIntervalDraw::TakeBaseEnd(ToolView* view, const CDPoint& point)
{
    Pick3() = point;
    BandCurrent() = point;
    // A base without length has no side, so a click exactly on the start point is ignored and the
    // tool goes on waiting for the end point.
    if (point == Pick1()) {
        return;
    }
    // Must come before the step changes: RubberBand draws the old base line only during baseEnd,
    // and from Pick1 and BandPrevious.
    if (m_bandShown) {
        DrawBandOnClient(view, kRubberBandErase);
    }
    DatumLine().SetDSline(Pick1(), point, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    // Normalising may reverse the line against the order of the clicks. The result is kept because
    // StoreResult passes it on for the arrows of the new lines.
    m_bVectorReverse = DatumLine().NormalizeSline();
    m_bDatumSline = TRUE;
    SetIntervalStep(IntervalStep::side);
    // Set before BuildForCurrent, which would otherwise compare with the side left from an earlier
    // base and might build nothing.
    SetFirstBand(TRUE);
    BuildForCurrent();
    BandPrevious() = point;
    ShowPrompt(view, CoreStrings::kPromptDirection, ToolName());
    view->Invalidate();
}

void CIntervalDraw::StoreResult(ToolView* view)
{
    const bool alongLine = m_bDatumSline != FALSE;
    std::vector<CDSline> lines;
    std::vector<CDArc> arcs;
    // The click itself decides the side through BandCurrent, so the result is right even if no
    // mouse move came before it.
    if (alongLine) {
        IntervalLinesFor(DatumLine(), LineSideOf(DatumLine(), BandCurrent()), m_dIntervalValue, m_nIntervalNumber,
                         lines);
    } else {
        IntervalArcsFor(DatumArcCopy(), BandCurrent(), m_dIntervalValue, m_nIntervalNumber, arcs);
    }
    ElementBatch batch;
    for (const CDSline& line : lines) {
        batch.Add(line, ElementBatch::Arrows::Current(m_bVectorReverse));
    }
    for (const CDArc& arc : arcs) {
        batch.Add(arc, ElementBatch::Arrows::Current(FALSE));
    }
    // The batch is filled and stored before InitializeFunc resets the tool, as the figures and
    // m_bVectorReverse come from the current base. Without a document nothing is stored, but the
    // reset still follows.
    if (CVrdDoc* doc = view->GetDocument()) {
        batch.StoreInto(*doc);
    }
    InitializeFunc(view);
    CancelSelectedData(view);
    // The tool asks for the next base at once, without showing the dialog again.
    if (m_bSpecifyElement) {
        ShowPrompt(view, CoreStrings::kPromptSelectLineOrArc, ToolName());
        EnterPickingMode();
    } else {
        ShowPrompt(view, CoreStrings::kPromptStartPoint, ToolName());
    }
    view->Invalidate();
}

void CIntervalDraw::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (StepNow()) {
    case IntervalStep::start:
        if (m_bSpecifyElement) {
            PickBase(view, flags, point);
            break;
        }
        // The codes are settled at the first click, and TakeBaseEnd gives them to the finished
        // base line.
        InitializeDrawCode(view);
        DatumLine().SetDSlineEmpty();
        DatumLine().SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        SetIntervalStep(IntervalStep::baseEnd);
        SetRubberBandOn(TRUE);
        Pick1() = point;
        // All points start at the click, so the band begins with no length and grows with the
        // first move.
        BandPrevious() = point;
        BandCurrent() = point;
        ShowPrompt(view, CoreStrings::kPromptEndPoint, ToolName());
        break;
    case IntervalStep::baseEnd:
        TakeBaseEnd(view, point);
        break;
    case IntervalStep::side:
        BandCurrent() = point;
        StoreResult(view);
        break;
    }
}

void CIntervalDraw::OnLButtonDblClk(ToolView*, UINT, const CDPoint&) {}

void CIntervalDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    // This advances even on moves that draw nothing. For lines that does no harm: the set depends
    // on the point only through its side, so any point on the same side yields the figures now on
    // screen.
    BandPrevious() = BandCurrent();
    BandCurrent() = point;
    switch (StepNow()) {
    case IntervalStep::start:
        break;
    case IntervalStep::baseEnd:
        DrawBandOnClient(view, m_bandShown ? kRubberBandRedraw : kRubberBandDraw);
        break;
    case IntervalStep::side: {
        // The set only changes when the mouse crosses the base.
        const BOOL changed = BuildForCurrent();
        // The kept set has been brought up to date by now, even when the band is switched off.
        if (!IsRubberBandOn()) {
            break;
        }
        // Tested ahead of changed because TakeBaseEnd has already built a set: the first move may
        // report no change although nothing has been drawn yet.
        if (!m_bandShown) {
            DrawBandOnClient(view, kRubberBandDraw);
        } else if (changed) {
            DrawBandOnClient(view, kRubberBandRedraw);
        }
        break;
    }
    }
}

// A wheel turn counts as a mouse move to the reported point, so the band follows it.
void CIntervalDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CIntervalDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    // Erased while step, base and band points still describe what is on screen; the cases below
    // change them.
    if (m_bandShown) {
        DrawBandOnClient(view, kRubberBandErase);
    }
    switch (StepNow()) {
    case IntervalStep::start:
        InitializeFunc(view);
        ShowConditionPrompt(view);
        StartDialog(view);
        break;
    case IntervalStep::baseEnd:
        InitializeFunc(view);
        ShowPrompt(view, CoreStrings::kPromptStartPoint, ToolName());
        view->Invalidate();
        break;
    case IntervalStep::side:
        BandCurrent() = point;
        // A picked base has no end point to choose again, so the tool restarts at the dialog; a
        // drawn base goes back one step and asks for its end point.
        if (m_bSpecifyElement) {
            InitializeFunc(view);
            ShowConditionPrompt(view);
            StartDialog(view);
            break;
        }
        SetIntervalStep(IntervalStep::baseEnd);
        Pick1() = DatumLine().StartPt();
        BandPrevious() = point;
        ShowPrompt(view, CoreStrings::kPromptEndPoint, ToolName());
        view->Invalidate();
        break;
    }
}

// The step back is done when the button goes down, so its release does nothing.
void CIntervalDraw::OnRButtonUp(ToolView*, UINT, const CDPoint&) {}
