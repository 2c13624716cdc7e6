#include "core/draw_tools/CPerpendicDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/elements/CDArc.h"
#include "figures/geometry/CGeoCircle.h"
#include "figures/geometry/CGeoLine.h"

VRD_IMPLEMENT_DYNCREATE(CPerpendicDraw, CDataDraw)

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
    if (!CGeoLine().PtPerpendicToLine(start, foot, pointer, end)) {
        return FALSE;
    }
    m_drawSline.SetDSline(start, end, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    m_bSlineReverse = m_drawSline.NormalizeSline();
    return TRUE;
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

BOOL CPerpendicDraw::IsEmptyDrawData() const
{
    return m_drawSline.IsSlineEmpty();
}

CDSline CPerpendicDraw::LineFor(const CDPoint& pointer)
{
    BOOL found = FALSE;
    if (m_bLineDatum) {
        found = CalcPerpendicToLine(m_datumLine, Pick1(), pointer);
    } else if (m_bCircleDatum) {
        found = CalcPerpendicToCircle(m_datumCircle, Pick1(), pointer);
    }
    if (!found) {
        m_drawSline.SetDSlineEmpty();
        m_bSlineReverse = FALSE;
    }
    return m_drawSline;
}

// ----- Band and prompts ---------------------------------------------------

void CPerpendicDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (!IsRubberBandOn()) {
        return;
    }
    CDSline previous = LineFor(BandPrevious());
    CDSline current = LineFor(BandCurrent());
    switch (RubberBandMode()) {
    case kRubberBandRedraw:
        DrawShownBandFigures(view, pDC, {&previous, &current});
        BandPrevious() = BandCurrent();
        break;
    case kRubberBandErase:
        DrawShownBandFigures(view, pDC, {&previous});
        break;
    case kRubberBandDraw:
        DrawShownBandFigures(view, pDC, {&current});
        break;
    default:
        break;
    }
}

void CPerpendicDraw::ShowStepPrompt(ToolView* view, UINT id) const
{
    ShowPrompt(view, id, PerpendicularName());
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
        m_bCircleDatum = TRUE;
        DatumArc().CopyArcToCircle(m_datumCircle);
        break;
    default:
        if (picked != 0) {
            InitializeFunc(view);
            CancelSelectedData(view);
        }
        ShowFirstPrompt(view);
        return FALSE;
    }
    InitializeDrawCode(view);
    SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
    CrossCursorOn();
    SetAdhereGridState(view->IsViewOnGrid());
    ShowStepPrompt(view, CoreStrings::kPromptStartPoint);
    return TRUE;
}

// ----- Events -------------------------------------------------------------

void CPerpendicDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    m_bSlineReverse = FALSE;
    m_bLineDatum = FALSE;
    m_bCircleDatum = FALSE;
    m_drawSline.SetDSlineEmpty();
}

void CPerpendicDraw::StartDialog(ToolView* view)
{
    if (m_bLineDatum || m_bCircleDatum) {
        return;
    }
    if (!TakeDatum(view, IsSelectedData(view))) {
        CrossCursorOff();
        SetAdhereGridState(FALSE);
    }
}

void CPerpendicDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

void CPerpendicDraw::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle: {
        if (!SelectOneDatumData(view, flags, point)) {
            CancelSelectedData(view);
        }
        const UINT picked = IsSelectedData(view);
        TakeDatum(view, picked);
        if (picked != 0) {
            view->Invalidate();
        }
        break;
    }
    case Step::startPoint:
        SetDrawStep(static_cast<DRAWSTEP>(Step::endPoint));
        SetRubberBandOn(TRUE);
        Pick1() = point;
        BandCurrent() = point;
        BandPrevious() = point;
        ShowStepPrompt(view, CoreStrings::kPromptEndPoint);
        break;
    case Step::endPoint: {
        BandCurrent() = point;
        const CDSline line = LineFor(point);
        ElementBatch batch;
        batch.Add(line, ElementBatch::Arrows::Current(m_bSlineReverse));
        if (CVrdDoc* doc = view->GetDocument()) {
            batch.StoreInto(*doc);
        }
        // The datum stays for the next line.
        SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
        SetRubberBandOn(FALSE);
        ShowStepPrompt(view, CoreStrings::kPromptStartPoint);
        view->Invalidate();
        break;
    }
    }
}

void CPerpendicDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CPerpendicDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CPerpendicDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle:
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        break;
    case Step::startPoint:
        SetRubberBandOn(FALSE);
        CancelSelectedData(view);
        ShowFirstPrompt(view);
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        break;
    case Step::endPoint:
        // Back to the start point; the release clears the band flag.
        if (IsRubberBandOn()) {
            DrawBandOnClient(view, kRubberBandErase);
        }
        SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
        ShowStepPrompt(view, CoreStrings::kPromptStartPoint);
        break;
    }
}

void CPerpendicDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    if (CurrentStep() == Step::idle) {
        view->DefaultCommand();
        return;
    }
    if (IsRubberBandOn()) {
        SetRubberBandOn(FALSE);
        return;
    }
    InitializeFunc(view);
    view->Invalidate();
}
