/*
 * Keeps one working line and its reversal flag, and recomputes both from a pointer position
 * whenever the band is drawn or a line is stored. LineFor is the single way in: it calls the
 * subclass's BuildLineFor, which fills the line through SetWorkingLine. The band flag, not the
 * step, decides whether pointer moves redraw anything. StoreLineAt passes the finished line to an
 * ElementBatch together with the arrow order taken from the flag.
 */
#include "core/draw_tools/DatumLineDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"

VRD_IMPLEMENT_DYNAMIC(DatumLineDraw, CDataDraw)

// ----- Working line -------------------------------------------------------

BOOL DatumLineDraw::IsEmptyDrawData() const
{
    return m_drawSline.IsSlineEmpty();
}

BOOL DatumLineDraw::SetWorkingLine(const CDPoint& start, const CDPoint& end)
{
    m_drawSline.SetDSline(start, end, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    // The flag is kept because normalising may swap the ends, and the arrow codes must then be
    // swapped as well.
    m_bSlineReverse = m_drawSline.NormalizeSline();
    return TRUE;
}

CDSline DatumLineDraw::LineFor(const CDPoint& pointer)
{
    // Without this reset, a position that has no line would show or store the one built for an
    // earlier position.
    if (!BuildLineFor(pointer)) {
        m_drawSline.SetDSlineEmpty();
        m_bSlineReverse = FALSE;
    }
    return m_drawSline;
}

// ----- Steps shared by the tools ------------------------------------------

void DatumLineDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (!IsRubberBandOn()) {
        return;
    }
    // Both calls overwrite the working line, so the results are held as copies. The current
    // position comes last and is the one the working line and its flag describe afterwards.
    CDSline previous = LineFor(BandPrevious());
    CDSline current = LineFor(BandCurrent());
    switch (RubberBandMode()) {
    case kRubberBandRedraw:
        DrawShownBandFigures(view, pDC, {&previous, &current});
        BandPrevious() = BandCurrent();
        break;
    case kRubberBandErase: DrawShownBandFigures(view, pDC, {&previous}); break;
    case kRubberBandDraw: DrawShownBandFigures(view, pDC, {&current}); break;
    default: break;
    }
}

void DatumLineDraw::ShowStepPrompt(ToolView* view, UINT id) const
{
    ShowPrompt(view, id, ToolName());
}

UINT DatumLineDraw::PickDatum(ToolView* view, UINT flags, const CDPoint& point)
{
    // When the selection fails, the old one is cancelled first, so the kind returned does not
    // describe an earlier pick.
    if (!SelectOneDatumData(view, flags, point)) {
        CancelSelectedData(view);
    }
    return IsSelectedData(view);
}

void DatumLineDraw::ClickLineStart(ToolView* view, const CDPoint& point)
{
    SetDrawStep(kLineEndStep);
    SetRubberBandOn(TRUE);
    Pick1() = point;
    BandCurrent() = point;
    BandPrevious() = point;
    ShowStepPrompt(view, CoreStrings::kPromptEndPoint);
}

void DatumLineDraw::ClickLineEnd(ToolView* view, const CDPoint& point)
{
    // Stored first, while Pick1() and the step still belong to this line.
    StoreLineAt(view, point);
    SetDrawStep(kLineStartStep);
    SetRubberBandOn(FALSE);
    ShowStepPrompt(view, CoreStrings::kPromptStartPoint);
    view->Invalidate();
}

void DatumLineDraw::StoreLineAt(ToolView* view, const CDPoint& point)
{
    BandCurrent() = point;
    // Must run before the batch is filled, because it also sets m_bSlineReverse for this point.
    const CDSline line = LineFor(point);
    ElementBatch batch;
    batch.Add(line, ElementBatch::Arrows::Current(m_bSlineReverse));
    if (CVrdDoc* doc = view->GetDocument()) {
        batch.StoreInto(*doc);
    }
}

// ----- Events -------------------------------------------------------------

void DatumLineDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    m_bSlineReverse = FALSE;
    m_drawSline.SetDSlineEmpty();
}

void DatumLineDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

void DatumLineDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void DatumLineDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void DatumLineDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    if (GetDrawStep() == kStepIdle) {
        view->DefaultCommand();
        return;
    }
    // Leaving a started line takes two releases: the first switches the band off and keeps the
    // step, the second finds it off and starts the tool again.
    if (IsRubberBandOn()) {
        SetRubberBandOn(FALSE);
        return;
    }
    InitializeFunc(view);
    view->Invalidate();
}
