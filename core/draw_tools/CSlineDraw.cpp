/*
 * Draws one straight line from two clicks and lends the same drawing to other tools. The first
 * left click fixes the start point and turns the band on, mouse moves redraw the band, and the
 * second click stores the line. The step tells the two clicks apart and also decides what a right
 * click does: it abandons a started line, or leaves the tool when none is started. Both the stored
 * line and the lines drawn for other tools pass through the working line, which is normalised as
 * it is set, with the swap remembered in a flag.
 */
#include "core/draw_tools/CSlineDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "platform/CDC.h"
#include "platform/CPen.h"

VRD_IMPLEMENT_DYNCREATE(CSlineDraw, CDataDraw)

namespace {

const QString& SingleLineName()
{
    static const QString name = QStringLiteral("直線");
    return name;
}

}  // namespace

// ----- Working line -------------------------------------------------------

void CSlineDraw::SetDrawSlineData(const CDSline& line)
{
    m_drawSline.SetDSline(line);
    // The flag must be taken from this same call, because afterwards the line itself no longer
    // shows which end the user drew first. For example, (100, 0) to (0, 0) becomes (0, 0) to (100,
    // 0) and the flag is TRUE.
    m_bSlineReverse = m_drawSline.NormalizeSline();
}

void CSlineDraw::SetDrawSlineData(const CDPoint& start, const CDPoint& end)
{
    m_drawSline.SetDSline(start, end, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    m_bSlineReverse = m_drawSline.NormalizeSline();
}

BOOL CSlineDraw::IsEmptyDrawData() const
{
    return m_drawSline.IsSlineEmpty();
}

// Builds a separate line for the band and leaves the working line alone, so IsEmptyDrawData still
// reports empty while the end point is being chosen. The swap result is dropped because the band
// shows no arrows.
CDSline CSlineDraw::LineTo(const CDPoint& end) const
{
    CDSline line(Pick1(), end, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    line.NormalizeSline();
    return line;
}

// ----- Drawing for other tools --------------------------------------------

void CSlineDraw::DrawSingleLine(ToolView* view, CDC* pDC, const CDSline& line, COLORREF color)
{
    // This replaces both the working line and its reverse flag, so whatever the tool held before
    // is lost to the caller's line.
    SetDrawSlineData(line);
    DrawLineWithOwnPen(view, pDC, color);
}

void CSlineDraw::DrawSingleLine(ToolView* view, CDC* pDC, const CDPoint& start, const CDPoint& end,
                                COLORREF color)
{
    SetDrawSlineData(start, end);
    DrawLineWithOwnPen(view, pDC, color);
}

void CSlineDraw::DrawLineWithOwnPen(ToolView* view, CDC* pDC, COLORREF color)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!pDC || !doc) {
        return;
    }
    CDrawLayer layer;
    if (!doc->SearchLayerData(m_drawSline.LayerCode(), layer)) {
        return;
    }
    // Colour code 0 is in no table: the pen then takes the colour given.
    const UINT colorCode = color == 0 ? m_drawSline.ColorCode() : 0;
    CPen* pen = doc->SelectDrawPen(colorCode, 1, m_drawSline.TypeCode(), m_drawSline.WidthCode(), FALSE, color);
    if (!pen) {
        return;
    }
    // A negative scale becomes 0 before the cast; cast directly, -1 would turn into a huge
    // unsigned value.
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    // The document's scale serves for both scale arguments of DrawShape; the layer is passed on
    // but its own scale is not read here.
    const UINT drawScale = DocumentPainting::DeviceDrawScale(doc->DrawScale());
    CPen* previousPen = pDC->SelectObject(pen);
    m_drawSline.InitializeDrawElements(windowScale, drawScale, layer);
    m_drawSline.DrawShape(pDC, windowScale, drawScale, drawScale, 0, color, 0, 0);
    // The context goes back to the caller with the pen it came with. The raster operation is never
    // touched, so the caller's choice applies.
    pDC->SelectObject(previousPen);
}

// ----- Band and prompts ---------------------------------------------------

void CSlineDraw::RubberBand(ToolView* view, CDC* pDC)
{
    // Erasing is done by drawing the previous line a second time. A move therefore draws the old
    // and the new line together and then records the new one as previous, so that the next move or
    // erase hits exactly the line on the screen.
    CDSline previous = LineTo(BandPrevious());
    CDSline current = LineTo(BandCurrent());
    switch (RubberBandMode()) {
    case kRubberBandRedraw:
        DrawBandFigures(view, pDC, {&previous, &current});
        BandPrevious() = BandCurrent();
        break;
    case kRubberBandErase:
        DrawBandFigures(view, pDC, {&previous});
        break;
    case kRubberBandDraw:
        DrawBandFigures(view, pDC, {&current});
        break;
    default:
        break;
    }
}

void CSlineDraw::ShowStepPrompt(ToolView* view, Step step) const
{
    switch (step) {
    case Step::idle:
        ShowPrompt(view, CoreStrings::kPromptStartPoint, SingleLineName());
        break;
    case Step::endPoint:
        ShowPrompt(view, CoreStrings::kPromptEndPoint, SingleLineName());
        break;
    }
}

void CSlineDraw::ShowFirstPrompt(ToolView* view)
{
    ShowStepPrompt(view, Step::idle);
}

// ----- Events -------------------------------------------------------------

void CSlineDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    m_bSlineReverse = FALSE;
    m_drawSline.SetDSlineEmpty();
    CancelSelectedData(view);
}

void CSlineDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

void CSlineDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        // The codes have to be read first: the attributes set below and each band line built by
        // LineTo use them.
        InitializeDrawCode(view);
        m_drawSline.SetDSlineEmpty();
        m_drawSline.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        ChangeStateDatumPoint(TRUE);
        SetDrawStep(static_cast<DRAWSTEP>(Step::endPoint));
        SetRubberBandOn(TRUE);
        Pick1() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        ShowStepPrompt(view, Step::endPoint);
        break;
    case Step::endPoint: {
        BandCurrent() = point;
        // A second click on the start point would give a line of zero length. It is ignored, and
        // the tool stays in this step with the band still on.
        if (point == Pick1()) {
            return;
        }
        SetDrawSlineData(Pick1(), point);
        ElementBatch batch;
        // The swap flag goes along with the line so that the arrow codes can stay at the ends
        // where the user drew them.
        batch.Add(m_drawSline, ElementBatch::Arrows::Current(m_bSlineReverse));
        StoreElements(view, batch);
        break;
    }
    }
}

void CSlineDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CSlineDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CSlineDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle:
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        break;
    case Step::endPoint:
        // A band already erased by an earlier press is not drawn back.
        if (IsRubberBandOn()) {
            DrawBandOnClient(view, kRubberBandErase);
        }
        // The step is left at endPoint on purpose. OnRButtonUp reads it to tell an abandoned line
        // from a right click without one; were it idle already, the release would run the default
        // command instead of only resetting the tool.
        SetRubberBandOn(FALSE);
        ShowStepPrompt(view, Step::idle);
        ChangeStateDatumPoint(FALSE);
        break;
    }
}

void CSlineDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::endPoint:
        InitializeFunc(view);
        view->Invalidate();
        break;
    case Step::idle:
        view->DefaultCommand();
        break;
    }
}
