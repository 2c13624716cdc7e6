/*
 * Collects clicked vertices, shows them as a rubber band and stores one line per segment. The step
 * and the vertex list drive the events: the first left click leaves the idle step, later ones add
 * vertices, and the handlers set BandCurrent before they ask for a band drawing. Erasing means
 * drawing the same figure again, so BandPrevious and the list must describe what is on the screen.
 * Space and a double click meet in FinishChain, whose StoreElements call comes back through
 * InitializeFunc and empties the list. Drawing for other tools overwrites m_drawCline but leaves
 * the vertices alone.
 */
#include "core/draw_tools/CClineDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDSline.h"
#include "platform/CDC.h"
#include "platform/CPen.h"

VRD_IMPLEMENT_DYNCREATE(CClineDraw, CDataDraw)

namespace {

// Built on the first call and then shared by the prompts of both steps.
const QString& ContinuousLineName()
{
    static const QString name = QStringLiteral("連続線");
    return name;
}

}  // namespace

// ----- Working polyline ---------------------------------------------------

void CClineDraw::SetDrawClineData(const CDCline& polyline)
{
    m_drawCline.SetDCline(polyline);
}

// Uses the codes the tool holds, not those the document has at this moment, so a chain is stored
// with the codes read at its first click.
void CClineDraw::SetDrawClineData(const CDPointArray& points)
{
    m_drawCline.SetDCline(points, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
}

BOOL CClineDraw::IsEmptyDrawData() const
{
    return m_drawCline.IsClineEmpty();
}

// The result tells whether a vertex is left, not whether one was removed: a single vertex is
// dropped too, but the answer is FALSE and last stays untouched. From three vertices the size goes
// to 2 and last becomes the vertex at index 1.
BOOL CClineDraw::CancelClinePoints(CDPoint& last)
{
    const qsizetype count = m_aClinePoints.GetSize();
    if (count == 0) {
        return FALSE;
    }
    m_aClinePoints.SetSize(count - 1);
    if (count == 1) {
        return FALSE;
    }
    last = m_aClinePoints[count - 2];
    if (IsShowCrossCursor()) {
        SetDatumPoint(last);
    }
    return TRUE;
}

// The count is capped by the list, and a count of 0 gives just the point. With vertices A, B, C
// and band point P, a count of 2 gives A, B, P and leaves C out.
CDCline CClineDraw::ChainTo(const CDPoint& point, qsizetype vertexCount) const
{
    CDPointArray points;
    for (qsizetype i = 0; i < vertexCount && i < m_aClinePoints.GetSize(); ++i) {
        points.Add(m_aClinePoints[i]);
    }
    points.Add(point);
    CDCline chain;
    chain.SetDCline(points, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    return chain;
}

// ----- Drawing for other tools --------------------------------------------

void CClineDraw::DrawContinuousLine(ToolView* view, CDC* pDC, const CDCline& polyline, COLORREF color, BOOL fill,
                                    COLORREF fillColor)
{
    SetDrawClineData(polyline);
    DrawPolylineWithOwnPen(view, pDC, color, fill, fillColor);
}

void CClineDraw::DrawContinuousLine(ToolView* view, CDC* pDC, const CDPointArray& points, COLORREF color,
                                    BOOL fill, COLORREF fillColor)
{
    SetDrawClineData(points);
    DrawPolylineWithOwnPen(view, pDC, color, fill, fillColor);
}

void CClineDraw::DrawPolylineWithOwnPen(ToolView* view, CDC* pDC, COLORREF color, BOOL fill, COLORREF fillColor)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!pDC || !doc) {
        return;
    }
    CDrawLayer layer;
    if (!doc->SearchLayerData(m_drawCline.LayerCode(), layer)) {
        return;
    }
    // Colour code 0 is in no table: the pen then takes the colour given.
    const UINT colorCode = color == 0 ? m_drawCline.ColorCode() : 0;
    CPen* pen = doc->SelectDrawPen(colorCode, 1, m_drawCline.TypeCode(), m_drawCline.WidthCode(), FALSE, color);
    if (!pen) {
        return;
    }
    // A negative scale would become a huge number as UINT, so it is cut to 0.
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    // The size comes from the document's draw scale here, while the band in DrawBandFigures uses
    // the scale of the layer.
    const UINT drawScale = DocumentPainting::DeviceDrawScale(doc->DrawScale());
    CPen* previousPen = pDC->SelectObject(pen);
    m_drawCline.InitializeDrawElements(windowScale, drawScale, layer);
    m_drawCline.DrawShape(pDC, windowScale, drawScale, drawScale, 0, color, fill, fillColor);
    pDC->SelectObject(previousPen);
}

// ----- Band and prompts ---------------------------------------------------

void CClineDraw::RubberBand(ToolView* view, CDC* pDC)
{
    const qsizetype count = m_aClinePoints.GetSize();
    // The band point moves on to the current point after every drawing
    // that leaves a band there, so that the next erasure draws exactly the
    // figure on the screen even when a click or a right press lands
    // elsewhere than the last mouse move.
    switch (RubberBandMode()) {
    case kRubberBandRedraw: {
        // This figure is on the screen already, so drawing it takes it off before the current one
        // appears. When both are equal the figure goes off and on again and stays visible.
        CDCline previous = ChainTo(BandPrevious(), count);
        CDCline current = ChainTo(BandCurrent(), count);
        DrawBandFigures(view, pDC, {&previous, &current});
        BandPrevious() = BandCurrent();
        break;
    }
    case kRubberBandCommit: {
        // The band as it was before the vertex just added.
        CDCline previous = ChainTo(BandPrevious(), count - 1);
        // The new vertex is in the list by now: after a click at C the figure erased is A, B, old
        // band point, and this one is A, B, C, C, whose repeated end adds no segment.
        CDCline current = ChainTo(BandCurrent(), count);
        DrawBandFigures(view, pDC, {&previous, &current});
        BandPrevious() = BandCurrent();
        break;
    }
    case kRubberBandErase: {
        // Built before the vertex is dropped, since it has to match the figure on the screen.
        CDCline previous = ChainTo(BandPrevious(), count);
        CDPoint last;
        CancelClinePoints(last);
        // The size is read again because count still includes the dropped vertex.
        CDCline current = ChainTo(BandCurrent(), m_aClinePoints.GetSize());
        DrawBandFigures(view, pDC, {&previous, &current});
        BandPrevious() = BandCurrent();
        break;
    }
    case kRubberBandDraw: {
        // A repaint has wiped the old band, so there is nothing to erase.
        CDCline current = ChainTo(BandCurrent(), count);
        DrawBandFigures(view, pDC, {&current});
        break;
    }
    default:
        break;
    }
}

void CClineDraw::ShowStepPrompt(ToolView* view, Step step) const
{
    switch (step) {
    case Step::idle:
        ShowPrompt(view, CoreStrings::kPromptStartPoint, ContinuousLineName());
        break;
    case Step::vertices:
        ShowPrompt(view, CoreStrings::kPromptMiddlePointOrFinish, ContinuousLineName());
        break;
    }
}

void CClineDraw::ShowFirstPrompt(ToolView* view)
{
    ShowStepPrompt(view, Step::idle);
}

// ----- Finishing ----------------------------------------------------------

void CClineDraw::FinishChain(ToolView* view)
{
    // Rebuilt from the vertices alone, so the moving band point is not stored.
    SetDrawClineData(m_aClinePoints);
    CDSlineArray segments;
    m_drawCline.ElementSlines(segments);
    ElementBatch batch;
    // With no segments last is -1 and the loop is skipped; the empty batch still resets the tool
    // through StoreElements.
    const qsizetype last = segments.GetSize() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        ElementBatch::Arrows arrows = ElementBatch::Arrows::None();
        // A lone segment is first and last at once, so it is tested before the other cases. Of
        // three segments, index 0 gets the start arrow, 1 none and 2 the end arrow.
        if (i == 0 && i == last) {
            arrows = ElementBatch::Arrows::Current(FALSE);
        } else if (i == 0) {
            arrows = ElementBatch::Arrows::CurrentStartOnly();
        } else if (i == last) {
            arrows = ElementBatch::Arrows::CurrentEndOnly();
        }
        batch.Add(segments[i], arrows);
    }
    StoreElements(view, batch);
}

// ----- Events -------------------------------------------------------------

void CClineDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    // Has to go with the step's return to idle: the next first click adds to the list without
    // clearing it.
    m_aClinePoints.RemoveAll();
    m_drawCline.SetDClineEmpty();
    CancelSelectedData(view);
}

void CClineDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

void CClineDraw::OnKeyDown(ToolView* view, UINT key, UINT, UINT flags)
{
    // A repeat message is no new press, so a Space held down since before the chain began cannot
    // end it.
    if (CurrentStep() != Step::vertices || key != kKeySpace || (flags & kKeyRepeatFlag) != 0) {
        return;
    }
    if (m_aClinePoints.GetSize() > 0) {
        BandCurrent() = m_aClinePoints[m_aClinePoints.GetSize() - 1];
    }
    FinishChain(view);
}

void CClineDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        // The document's codes may have changed since the last reset, so they are read again for
        // the new chain.
        InitializeDrawCode(view);
        m_drawCline.SetDClineEmpty();
        m_drawCline.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        ChangeStateDatumPoint(TRUE);
        SetDrawStep(static_cast<DRAWSTEP>(Step::vertices));
        SetRubberBandOn(TRUE);
        Pick1() = point;
        // Both band points start on the vertex, so the first move erases a chain of no length and
        // not a line from an earlier place.
        BandPrevious() = point;
        BandCurrent() = point;
        m_aClinePoints.Add(point);
        ShowStepPrompt(view, Step::vertices);
        break;
    case Step::vertices:
        BandCurrent() = point;
        // Only the last vertex is compared: a zero-length segment is refused, but an earlier
        // vertex may be clicked again to close the chain.
        if (m_aClinePoints.GetSize() > 0 && point == m_aClinePoints[m_aClinePoints.GetSize() - 1]) {
            return;
        }
        if (IsShowCrossCursor()) {
            SetDatumPoint(point);
        }
        // Added before the drawing, because the commit mode takes the last vertex in the list for
        // the new one.
        m_aClinePoints.Add(point);
        DrawBandOnClient(view, kRubberBandCommit);
        break;
    }
}

void CClineDraw::OnLButtonDblClk(ToolView* view, UINT, const CDPoint&)
{
    // The press that opened the double click added the point; it is no
    // vertex of the chain.
    if (CurrentStep() != Step::vertices || m_aClinePoints.GetSize() < 3) {
        return;
    }
    CDPoint last;
    CancelClinePoints(last);
    BandCurrent() = last;
    FinishChain(view);
}

void CClineDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CClineDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CClineDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        break;
    case Step::vertices:
        if (m_aClinePoints.GetSize() == 0) {
            return;
        }
        BandCurrent() = point;
        DrawBandOnClient(view, kRubberBandErase);
        // The step stays at vertices until the button is released. If it went to idle here,
        // OnRButtonUp of the same click would take the idle branch and run DefaultCommand.
        if (m_aClinePoints.GetSize() == 0) {
            SetRubberBandOn(FALSE);
            ShowStepPrompt(view, Step::idle);
            ChangeStateDatumPoint(FALSE);
        }
        break;
    }
}

void CClineDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::vertices:
        // The press emptied the list, and the step returns to idle only now, so it takes another
        // right click to reach DefaultCommand. While vertices remain, the release does nothing.
        if (m_aClinePoints.GetSize() == 0) {
            InitializeFunc(view);
            view->Invalidate();
        }
        break;
    case Step::idle:
        view->DefaultCommand();
        break;
    }
}
