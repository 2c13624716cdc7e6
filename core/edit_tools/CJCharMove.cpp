/*
 * Moves one text, either by dragging it or by placing its insertion point with a second click, and
 * shows a preview on the way. OnPick copies the selected text into m_pMoveChar and enters the
 * moving step; mouse moves then only change the working points, and MovedText derives the shifted
 * text from the untouched copy each time. In m_workingPoints, slot 0 is the press, slot 3 the
 * place where the preview was last drawn and slot 4 the pointer. StoreMovedText writes the result
 * and needs the selection still in place.
 */
#include "core/edit_tools/CJCharMove.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/edit_tools/CJCharEdit.h"
#include "core/edit_tools/SelectedText.h"
#include "core/view/ToolView.h"
#include "platform/CDC.h"

VRD_IMPLEMENT_DYNCREATE(CJCharMove, CDataEdit)

CJCharMove::CJCharMove() = default;

CJCharMove::CJCharMove(EDITTYPE type) : CDataEdit(type) {}

CJCharMove::~CJCharMove() = default;

void CJCharMove::InitializeFunc(ToolView* view)
{
    CDataEdit::InitializeFunc(view);
    // The empty working text also makes RubberBand return at once, so no preview is drawn until
    // the next pick.
    m_pMoveChar.SetCharEmpty();
}

void CJCharMove::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (MoveStep() == Step::pick) {
        OnPick(view, flags, point);
        view->Invalidate();
        return;
    }
    // A drag is stored by the button release, so a further press while moving is ignored for that
    // type.
    if (ClassType() != kPlaceBasePoint) {
        return;
    }
    // The placement click.
    CJChar placed(m_pMoveChar);
    placed.ChangeTextPoint(CalcDatumPoint(view, &m_pMoveChar, point));
    // Storing comes before the reset and the deselection because StoreMovedText finds its target
    // through the selection.
    StoreMovedText(view, placed);
    InitializeFunc(view);
    CancelSelectedData(view);
    CrossCursorOff();
    SetAdhereGridState(FALSE);
    ChangeStateDatumPoint(FALSE);
    view->Invalidate();
}

void CJCharMove::OnPick(ToolView* view, UINT flags, const CDPoint& point)
{
    if (!SelectOneDatumData(view, flags, point, CJCharEdit::kTextKinds)) {
        CancelSelectedData(view);
    }
    const UINT picked = IsSelectedData(view);
    if (picked == kPickedNone) {
        return;
    }
    const SelectedText found = view->GetDocument() ? SelectedText::FindOne(*view->GetDocument()) : SelectedText();
    if (!found.IsFound()) {
        InitializeFunc(view);
        CancelSelectedData(view);
        return;
    }
    m_pMoveChar.SetChar(found.Text());
    m_nCharID = found.Id();
    m_edStep = static_cast<EDITSTEP>(Step::moving);
    m_bTmpDraw = TRUE;
    // All three points start at the press. The repaint that follows the pick draws the preview at
    // slot 4, and the first mouse move erases it at slot 3, so the two must agree.
    m_workingPoints[0] = point;
    m_workingPoints[3] = point;
    m_workingPoints[4] = point;
    if (ClassType() == kPlaceBasePoint) {
        CrossCursorOn();
        SetAdhereGridState(view->IsViewOnGrid());
        ChangeStateDatumPoint(TRUE);
    }
}

void CJCharMove::OnLButtonUp(ToolView* view, UINT, const CDPoint& point)
{
    // For the placement type the release of the picking click must do nothing; otherwise that one
    // click would both pick and place.
    if (MoveStep() != Step::moving || ClassType() != kDragText) {
        return;
    }
    StoreMovedText(view, MovedText(view, point));
    InitializeFunc(view);
    CancelSelectedData(view);
    view->Invalidate();
}

void CJCharMove::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!m_bTmpDraw) {
        return;
    }
    // Only slot 4 changes here. Slot 3 must keep the old position until RubberBand has erased the
    // preview there.
    m_workingPoints[4] = point;
    m_rubberBandMode = kRubberBandRedraw;
    RubberBandOnClient(view);
}

void CJCharMove::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CJCharMove::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    InitializeFunc(view);
    if (ClassType() == kPlaceBasePoint) {
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        ChangeStateDatumPoint(FALSE);
    }
    view->DefaultCommand();
}

void CJCharMove::RedrawTmpData(ToolView* view, CDC* pDC)
{
    if (MoveStep() == Step::pick) {
        return;
    }
    // A repaint has wiped the old preview, so one copy is drawn without erasing first. The mode is
    // put back afterwards.
    const int mode = m_rubberBandMode;
    m_rubberBandMode = kRubberBandDraw;
    RubberBand(view, pDC);
    m_rubberBandMode = mode;
}

CJChar CJCharMove::MovedText(ToolView* view, const CDPoint& to) const
{
    CJChar moved(m_pMoveChar);
    if (ClassType() == kPlaceBasePoint) {
        moved.ChangeTextPoint(CalcDatumPoint(view, &m_pMoveChar, to));
    } else {
        // Both ends are converted before subtracting, so the text keeps its distance to the
        // pointer. A press at (10, 10) and a pointer at (14, 7), once converted, shift the text by
        // (4, -3).
        const CDPoint from = CalcDatumPoint(view, &m_pMoveChar, m_workingPoints[0]);
        const CDPoint at = CalcDatumPoint(view, &m_pMoveChar, to);
        moved += CDSize(at.X() - from.X(), at.Y() - from.Y());
    }
    return moved;
}

void CJCharMove::StoreMovedText(ToolView* view, const CJChar& text)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    // The target is searched again instead of being taken from m_nCharID. If it is no longer
    // found, nothing is stored and no undo step is opened.
    const SelectedText found = SelectedText::FindOne(*doc);
    if (!found.IsFound()) {
        return;
    }
    m_nCharID = found.Id();
    doc->SetUndoList();
    found.Store(*doc, text);
}

void CJCharMove::RubberBandOnClient(ToolView* view)
{
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (!dc) {
        return;
    }
    view->OnPrepareDC(dc.get());
    RubberBand(view, dc.get());
}

void CJCharMove::RubberBand(ToolView* view, CDC* pDC)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDrawLayer layer;
    // This test stands before any change to the device context, so returning here leaves nothing
    // to restore.
    if (!pDC || !doc || m_pMoveChar.IsCharEmpty() || !doc->SearchLayerData(m_pMoveChar.LayerCode(), layer)) {
        return;
    }
    // With this raster operation, drawing the same shape twice brings back the pixels beneath it.
    // The redraw branch therefore draws at the old position first and then at the new one.
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    CPen* pen = doc->SelectDrawPen(0, 1, 1, 1, FALSE, m_rubberBandColor);
    CPen* previousPen = pen ? pDC->SelectObject(pen) : nullptr;
    if (m_rubberBandMode == kRubberBandRedraw) {
        DrawPreview(view, pDC, MovedText(view, m_workingPoints[3]));
        DrawPreview(view, pDC, MovedText(view, m_workingPoints[4]));
        m_workingPoints[3] = m_workingPoints[4];
    } else if (m_rubberBandMode == kRubberBandDraw) {
        DrawPreview(view, pDC, MovedText(view, m_workingPoints[4]));
    }
    if (previousPen) {
        pDC->SelectObject(previousPen);
    }
    pDC->SetROP2(previousRop);
}

void CJCharMove::DrawPreview(ToolView* view, CDC* pDC, const CJChar& text) const
{
    CVrdDoc* doc = view->GetDocument();
    CDrawLayer layer;
    if (!doc->SearchLayerData(text.LayerCode(), layer)) {
        return;
    }
    // Preparing the draw elements works on a copy, since the text passed in is const.
    CJChar copy(text);
    const UINT windowScale = CVrdDoc::kWindowScale;
    const UINT drawScale = DocumentPainting::DeviceDrawScale(doc->DrawScale());
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    copy.InitializeDrawElements(windowScale, drawScale, layer);
    // The outline (fill switch on), so that drawing it twice erases it.
    copy.DrawShape(pDC, windowScale, drawScale, layerScale, 0, m_rubberBandColor, 1, m_rubberBandColor);
}
