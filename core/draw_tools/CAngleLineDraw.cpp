#include "core/draw_tools/CAngleLineDraw.h"

#include "core/dialogs/COneElement.h"
#include "core/dialogs/RangeWarning.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/geometry/CDSize.h"
#include "figures/geometry/CGeoLine.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CAngleLineDraw, CDataDraw)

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
    turned -= CDSize(datum.StartPtX() - start.X(), datum.StartPtY() - start.Y());
    turned.RotatePoint(start, angle);
    CDPoint foot;
    if (!CGeoLine().PtPerpendicToLine(turned, pointer, foot)) {
        return FALSE;
    }
    m_drawSline.SetDSline(start, foot, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    m_bSlineReverse = m_drawSline.NormalizeSline();
    return TRUE;
}

BOOL CAngleLineDraw::IsEmptyDrawData() const
{
    return m_drawSline.IsSlineEmpty();
}

CDSline CAngleLineDraw::LineFor(const CDPoint& pointer)
{
    if (!CalcAngleLine(DatumSline1(), Pick1(), pointer, m_dAngle)) {
        m_drawSline.SetDSlineEmpty();
        m_bSlineReverse = FALSE;
    }
    return m_drawSline;
}

// ----- Band and prompts ---------------------------------------------------

void CAngleLineDraw::RubberBand(ToolView* view, CDC* pDC)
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

void CAngleLineDraw::ShowStepPrompt(ToolView* view, UINT id) const
{
    ShowPrompt(view, id, AngleLineName());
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
        m_dAngle = value;
        InitializeDrawCode(view);
        SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
        CrossCursorOn();
        SetAdhereGridState(view->IsViewOnGrid());
        ShowStepPrompt(view, CoreStrings::kPromptStartPoint);
        return;
    }
    InitializeFunc(view);
    CancelSelectedData(view);
    view->DefaultCommand();
}

// ----- Events -------------------------------------------------------------

void CAngleLineDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    m_bSlineReverse = FALSE;
    m_drawSline.SetDSlineEmpty();
}

void CAngleLineDraw::StartDialog(ToolView* view)
{
    const UINT picked = IsSelectedData(view);
    if (picked == kAnglePickedLine) {
        ShowStepPrompt(view, CoreStrings::kPromptAngle);
        RunAngleDialog(view);
        return;
    }
    CrossCursorOff();
    SetAdhereGridState(FALSE);
    if (picked != 0) {
        CancelSelectedData(view);
    }
    ShowFirstPrompt(view);
}

void CAngleLineDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

void CAngleLineDraw::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle: {
        if (!SelectOneDatumData(view, flags, point)) {
            CancelSelectedData(view);
        }
        const UINT picked = IsSelectedData(view);
        if (picked == kAnglePickedLine) {
            StartDialog(view);
        } else if (picked != 0) {
            InitializeFunc(view);
            CancelSelectedData(view);
            ShowFirstPrompt(view);
        } else {
            ShowFirstPrompt(view);
        }
        view->Invalidate();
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
        // Datum and angle stay for the next line.
        SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
        SetRubberBandOn(FALSE);
        ShowStepPrompt(view, CoreStrings::kPromptStartPoint);
        view->Invalidate();
        break;
    }
    }
}

void CAngleLineDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CAngleLineDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CAngleLineDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle:
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        break;
    case Step::startPoint:
        ShowStepPrompt(view, CoreStrings::kPromptAngle);
        StartDialog(view);
        break;
    case Step::endPoint:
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
    if (CurrentStep() == Step::idle) {
        view->DefaultCommand();
    }
}
