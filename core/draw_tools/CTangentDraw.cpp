#include "core/draw_tools/CTangentDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/geometry/CGeoCircle.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CArray.h"

VRD_IMPLEMENT_DYNCREATE(CTangentDraw, CDataDraw)

namespace {

constexpr DRAWTYPE kTangentTwoCircleType = 33;
// The second pick adds to the first one's selection (the Ctrl flag).
constexpr UINT kTangentAddPick = 8;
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
    if (!CGeoCircle().PtTangent(circle, start, touching) || touching.GetSize() < 2) {
        return FALSE;
    }
    const CDPoint first = touching[0];
    const CDPoint second = touching[1];
    const double toFirst = CGeometry().GetLineLength(pointer, first);
    const double toSecond = CGeometry().GetLineLength(pointer, second);
    const CDPoint& touch = toSecond >= toFirst ? first : second;
    m_drawSline.SetDSline(start, touch, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    m_bSlineReverse = m_drawSline.NormalizeSline();
    return TRUE;
}

BOOL CTangentDraw::CalcTwoCircleTangent(const CDCircle& circle1, const CDCircle& circle2, const CDPoint& pointer)
{
    if (circle1.IsCircleEmpty() || circle2.IsCircleEmpty()) {
        return FALSE;
    }
    CDSline tangent;
    if (!CGeoCircle().PtTangentTwoCircle(circle1, circle2, pointer, tangent)) {
        return FALSE;
    }
    m_drawSline.SetDSline(tangent.StartPt(), tangent.EndPt(), LayerCode(), ColorCode(), PenTypeCode(),
                          PenWidthCode(), FALSE);
    m_bSlineReverse = m_drawSline.NormalizeSline();
    return TRUE;
}

BOOL CTangentDraw::IsEmptyDrawData() const
{
    return m_drawSline.IsSlineEmpty();
}

CDSline CTangentDraw::TangentFor(const CDPoint& pointer)
{
    const BOOL found = IsTwoCircleType() ? CalcTwoCircleTangent(m_circle1, m_circle2, pointer)
                                         : CalcPointTangent(m_circle1, Pick1(), pointer);
    if (!found) {
        m_drawSline.SetDSlineEmpty();
        m_bSlineReverse = FALSE;
    }
    return m_drawSline;
}

// ----- Band and prompts ---------------------------------------------------

void CTangentDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (!IsRubberBandOn()) {
        return;
    }
    CDSline previous = TangentFor(BandPrevious());
    CDSline current = TangentFor(BandCurrent());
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

void CTangentDraw::ShowFirstPrompt(ToolView* view)
{
    ShowPrompt(view, IsTwoCircleType() ? CoreStrings::kPromptSelectFirstCircle : CoreStrings::kPromptSelectCircle,
               ToolName());
}

void CTangentDraw::TakeCircles(ToolView* view)
{
    InitializeDrawCode(view);
    m_circle1 = DatumCircle1();
    m_circle1.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    if (IsTwoCircleType()) {
        m_circle2 = DatumCircle2();
        m_circle2.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    }
    CrossCursorOn();
    SetAdhereGridState(view->IsViewOnGrid());
}

void CTangentDraw::StartDirection(ToolView* view)
{
    SetDrawStep(static_cast<DRAWSTEP>(Step::direction));
    SetRubberBandOn(TRUE);
    ShowPrompt(view, CoreStrings::kPromptDirection, ToolName());
}

void CTangentDraw::StartPicking(ToolView* view)
{
    ShowFirstPrompt(view);
    CrossCursorOff();
    SetAdhereGridState(FALSE);
}

// ----- Events -------------------------------------------------------------

void CTangentDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    m_bSlineReverse = FALSE;
    m_drawSline.SetDSlineEmpty();
}

void CTangentDraw::StartDialog(ToolView* view)
{
    const UINT picked = IsSelectedData(view);
    if (picked == kTangentPickedCircle && !IsTwoCircleType()) {
        TakeCircles(view);
        SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
        ShowPrompt(view, CoreStrings::kPromptStartPoint, ToolName());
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

void CTangentDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

void CTangentDraw::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle: {
        if (!SelectOneDatumData(view, flags, point)) {
            CancelSelectedData(view);
        }
        const UINT picked = IsSelectedData(view);
        if (picked == kTangentPickedCircle && !IsTwoCircleType()) {
            ShowPrompt(view, CoreStrings::kPromptStartPoint, ToolName());
            TakeCircles(view);
            SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
            view->Invalidate();
        } else if (picked == kTangentPickedCircle) {
            ShowPrompt(view, CoreStrings::kPromptSelectSecondCircle, ToolName());
            SetDrawStep(static_cast<DRAWSTEP>(Step::secondCircle));
            BandPrevious() = point;
            view->Invalidate();
        } else {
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
            CancelSelectedData(view);
            SelectOneDatumData(view, 0, BandPrevious());
            ShowPrompt(view, CoreStrings::kPromptSelectSecondCircle, ToolName());
        }
        view->Invalidate();
        break;
    case Step::startPoint:
        Pick1() = point;
        if (m_circle1.PtInCircle(point)) {
            return;
        }
        BandCurrent() = point;
        BandPrevious() = point;
        StartDirection(view);
        view->Invalidate();
        break;
    case Step::direction: {
        BandCurrent() = point;
        const CDSline tangent = TangentFor(point);
        ElementBatch batch;
        batch.Add(tangent, ElementBatch::Arrows::Current(m_bSlineReverse));
        if (CVrdDoc* doc = view->GetDocument()) {
            batch.StoreInto(*doc);
        }
        InitializeFunc(view);
        CancelSelectedData(view);
        StartPicking(view);
        ChangeStateDatumPoint(FALSE);
        view->Invalidate();
        break;
    }
    }
}

void CTangentDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CTangentDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CTangentDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle:
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        break;
    case Step::direction:
        if (!IsTwoCircleType()) {
            // Back to the start point: circle 1 stays.
            if (IsRubberBandOn()) {
                DrawBandOnClient(view, kRubberBandErase);
            }
            SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
            ShowPrompt(view, CoreStrings::kPromptStartPoint, ToolName());
            break;
        }
        [[fallthrough]];
    case Step::secondCircle:
    case Step::startPoint:
        SetRubberBandOn(FALSE);
        CancelSelectedData(view);
        StartPicking(view);
        break;
    }
}

void CTangentDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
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
