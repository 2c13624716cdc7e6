/*
 * Stretches lines and moves other elements from a base point to a destination. Left drags select;
 * line ends outside the first window that selects something are recorded as fixed, and a right
 * release ends the selection. m_copies keeps the elements unmoved, and both the preview and the
 * final write take a moved set from MovedCopies, so offsets do not add up over mouse moves. Point
 * 0 is the first window's corner and later the base point, 3 the target drawn last and 4 the
 * newest target. After a move, or a right release at the destination step, the tool returns to
 * selecting.
 */
#include "core/edit_tools/CTipMoveEdit.h"

#include "core/dialogs/CTwoElement.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CSelectData.h"
#include "core/view/CoreStrings.h"
#include "core/view/MarkerFrame.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"
#include "platform/CDC.h"
#include "platform/CPen.h"

#include <type_traits>

VRD_IMPLEMENT_DYNCREATE(CTipMoveEdit, CDataEdit)

namespace {

// The name every prompt and the amounts dialog carry.
constexpr const char16_t* kTipMoveName = u"端点移動";
constexpr UINT kTipMoveSpaceKey = 0x20;
// The key flag of a key held down (an auto-repeat).
constexpr UINT kTipMoveAutoRepeat = 0x4000;

// Kinds that the move takes along; compound figures, hatchings and
// outlines stay where they are.
template <class T>
constexpr bool kTipMoved = !ElementKindTraits<T>::isHatching && !ElementKindTraits<T>::isCompound
                           && ElementKindTraits<T>::kind != ElementKind::compoundCurve;

}  // namespace

CTipMoveEdit::CTipMoveEdit() = default;

CTipMoveEdit::CTipMoveEdit(EDITTYPE type) : CDataEdit(type) {}

CTipMoveEdit::~CTipMoveEdit() = default;

void CTipMoveEdit::InitializeFunc(ToolView* view)
{
    CDataEdit::InitializeFunc(view);
    // Only the flag is cleared. m_sizeInputMove keeps its value, so the dialog offers the last
    // amounts again, but they have no effect until they are confirmed.
    m_bInputMove = FALSE;
    m_mapFixedPoint.clear();
    InitSelectDataTable();
    m_bFirstWindow = TRUE;
    // Every start begins with the selection, as its prompt says, even when
    // elements are selected already: otherwise the first click would be
    // taken as the base point of a move of nothing.
    m_bSelecting = TRUE;
}

void CTipMoveEdit::InitSelectDataTable()
{
    m_copies.RemoveAll();
}

// ----- The selection and the move -------------------------------------------

BOOL CTipMoveEdit::CopySelection(ToolView* view)
{
    const CVrdDoc* doc = view->GetDocument();
    CUIntArray ids;
    // Without an id list the copies of an earlier call stay as they are, and FALSE makes
    // SetSelectedObjPoint stop.
    if (!doc || !doc->SelectDataIDArray(ids)) {
        return FALSE;
    }
    InitSelectDataTable();
    for (qsizetype i = 0; i < ids.GetSize(); ++i) {
        const UINT id = ids[i];
        // The kind behind an id is found by trial: the stores ask the document for it as their own
        // type until one succeeds. Kinds that stay put answer false, so such an element gets no
        // copy even though it is selected.
        m_copies.AnyMap([&]<class T>(ElementMap<T>& map) {
            if constexpr (!kTipMoved<T>) {
                return false;
            } else {
                T copy;
                if (!doc->GetDrawData(id, copy)) {
                    return false;
                }
                // Copies are held unselected; MoveTipData sets the state again from the stored
                // element.
                copy.ChangeSelectState(0);
                map.SetAt(id, copy);
                return true;
            }
        });
    }
    return TRUE;
}

void CTipMoveEdit::SetSelectedObjPoint(ToolView* view)
{
    const CVrdDoc* doc = view->GetDocument();
    // If nothing could be copied, m_bFirstWindow stays set and the next window counts as the first
    // again.
    if (!CopySelection(view)) {
        return;
    }
    // Lines added by later windows get no fixed ends, so they move whole.
    if (!m_bFirstWindow) {
        return;
    }
    m_bFirstWindow = FALSE;
    // The window in each line's layer coordinates, so that a line on a
    // layer of another scale is tested where it shows.
    m_copies.Map<CDSline>().ForEach([&](UINT id, const CDSline& line) {
        CDRect window(CalcDatumPoint(view, &line, m_rcFirstWindow.TopLeft()),
                      CalcDatumPoint(view, &line, m_rcFirstWindow.BottomRight()));
        window.NormalizeDRect();
        // Each fixed point is kept twice: in layer coordinates for putting the end back, and in
        // document coordinates for its mark. At a ratio of 2 the layer point (20, 5) is marked at
        // (40, 10).
        const double toScreen = ToolScales::LayerToDocumentRatio(*doc, line.LayerCode());
        const auto fix = [&](LineEnd end, const CDPoint& point) {
            // An end inside the window is left out of the map and will move. With a window from
            // (0, 0) to (10, 10), a line from (5, 5) to (20, 5) has its start free and its end
            // fixed.
            if (!window.PtInDRect(point)) {
                m_mapFixedPoint[{id, end}] = {point, CDPoint(point.X() * toScreen, point.Y() * toScreen)};
            }
        };
        fix(LineEnd::start, line.StartPt());
        fix(LineEnd::end, line.EndPt());
    });
}

EditCopyStores CTipMoveEdit::MovedCopies(ToolView* view, const CDPoint& target) const
{
    EditCopyStores moved = m_copies;
    const CDSize offset = target - m_workingPoints[0];
    moved.ForEachMap([&]<class T>(ElementMap<T>& map) {
        if constexpr (kTipMoved<T>) {
            map.ForEach([&](UINT id, T& copy) {
                // The whole element is shifted first and the fixed ends are then put back, which
                // is what stretches a line. An offset of (3, 0) turns (5, 5)-(20, 5) with a fixed
                // end into (8, 5)-(20, 5). A line that crosses the window with both ends outside
                // has both put back and stays where it was.
                copy += CalcMoveSize(view, &copy, offset);
                if constexpr (std::is_same_v<T, CDSline>) {
                    if (const auto start = m_mapFixedPoint.find({id, LineEnd::start}); start != m_mapFixedPoint.end()) {
                        copy.MoveStartPt(start->second.atLayer);
                    }
                    if (const auto end = m_mapFixedPoint.find({id, LineEnd::end}); end != m_mapFixedPoint.end()) {
                        copy.MoveEndPt(end->second.atLayer);
                    }
                }
            });
        }
    });
    return moved;
}

void CTipMoveEdit::MoveTipData(ToolView* view, const CDPoint& target)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    EditCopyStores moved = MovedCopies(view, target);
    moved.ForEachMap([&]<class T>(ElementMap<T>& map) {
        map.ForEach([&](UINT id, T& copy) {
            // The copy takes over the stored element's selected state before replacing it, so the
            // write itself does not deselect anything; BackToSelection cancels the selection
            // afterwards.
            const CFigureData* stored = doc->GetDrawData(id);
            if (stored && stored->IsDataSelect()) {
                copy.ChangeSelectState(1);
            }
            doc->ChangeDrawData(id, copy);
        });
    });
}

BOOL CTipMoveEdit::StartInputDialog(ToolView* view)
{
    CTwoElement dialog;
    dialog.SetTwoElTitle(QString::fromUtf16(kTipMoveName));
    dialog.SetTwoElDataTitle1(QStringLiteral("Ｘ移動量"));
    dialog.SetTwoElDataTitle2(QStringLiteral("Ｙ移動量"));
    dialog.SetTwoElDataUnit1(QStringLiteral("mm"));
    dialog.SetTwoElDataUnit2(QStringLiteral("mm"));
    dialog.SetTwoElData1(m_sizeInputMove.CX());
    dialog.SetTwoElData2(m_sizeInputMove.CY());
    if (dialog.DoModal() != IDOK) {
        // Cancelling leaves the earlier amounts and the flag as they were and hands over to the
        // default command instead of going on with the mouse.
        view->DefaultCommand();
        return FALSE;
    }
    m_sizeInputMove = CDSize(dialog.TwoElementData1(), dialog.TwoElementData2());
    m_bInputMove = TRUE;
    // The preview shows at the typed place from the repaint on.
    m_workingPoints[4] = Destination(m_workingPoints[4]);
    // The repaint draws at point 4 and the next move erases at point 3, so the two must agree.
    m_workingPoints[3] = m_workingPoints[4];
    return TRUE;
}

CDPoint CTipMoveEdit::Destination(const CDPoint& point) const
{
    // Once amounts are confirmed the mouse position no longer counts: a base point of (100, 50)
    // with 20 and -5 typed gives (120, 45) wherever the click falls.
    return m_bInputMove ? m_workingPoints[0] + m_sizeInputMove : point;
}

// ----- Drawing ----------------------------------------------------------------

BOOL CTipMoveEdit::DrawFixedPoint(CDC* pDC) const
{
    // The marks are drawn in the context's own mode and not in not-XOR, so drawing them again does
    // not erase them.
    if (!pDC || m_mapFixedPoint.empty()) {
        return FALSE;
    }
    CPen pen(PS_SOLID, 1, m_rubberBandColor);
    CPen* previous = pDC->SelectObject(&pen);
    for (const auto& [key, fixed] : m_mapFixedPoint) {
        const MarkerFrame frame(pDC, RealSizeToScaleSize(fixed.onScreen));
        pDC->MoveTo(frame.At(-kMarkHalf, -kMarkHalf));
        pDC->LineTo(frame.At(kMarkHalf, kMarkHalf));
        pDC->MoveTo(frame.At(kMarkHalf, -kMarkHalf));
        pDC->LineTo(frame.At(-kMarkHalf, kMarkHalf));
        // The first corner is repeated to close the outline, hence five points for four corners.
        const CPoint diamond[] = {frame.At(0, -kMarkHalf), frame.At(-kMarkHalf, 0), frame.At(0, kMarkHalf),
                                  frame.At(kMarkHalf, 0), frame.At(0, -kMarkHalf)};
        pDC->Polyline(diamond, 5);
    }
    // The old pen goes back before the local one is destroyed at the end of the method, so the
    // context is not left holding it.
    pDC->SelectObject(previous);
    return TRUE;
}

void CTipMoveEdit::RubberBand(ToolView* view, CDC* pDC)
{
    if (!pDC) {
        return;
    }
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    switch (m_rubberBandMode) {
    case kRubberBandRedraw: {
        // Drawing the set at point 3 again erases it, provided it was drawn from exactly that
        // point. When points 3 and 4 are equal the two drawings cancel out and the screen stays as
        // it was.
        EditCopyStores previous = MovedCopies(view, m_workingPoints[3]);
        CBasicEdit::DrawCopies(view, pDC, previous, m_rubberBandColor);
        EditCopyStores last = MovedCopies(view, m_workingPoints[4]);
        CBasicEdit::DrawCopies(view, pDC, last, m_rubberBandColor);
        m_workingPoints[3] = m_workingPoints[4];
        break;
    }
    case kRubberBandDraw: {
        EditCopyStores last = MovedCopies(view, m_workingPoints[4]);
        CBasicEdit::DrawCopies(view, pDC, last, m_rubberBandColor);
        break;
    }
    default:
        break;
    }
    pDC->SetROP2(previousRop);
}

void CTipMoveEdit::RedrawTmpData(ToolView* view, CDC* pDC)
{
    if (IsDataSelecting(view)) {
        GetSelecter()->RedrawTmpData(view, pDC);
    }
    if (!m_bFirstWindow) {
        DrawFixedPoint(pDC);
    }
    if (CurrentStep() != Step::basePoint) {
        // As the repaint starts from an empty picture, one drawing at point 4 is enough. The mode
        // is put back so that the repaint leaves no trace in the tool's state.
        const int kept = m_rubberBandMode;
        m_rubberBandMode = kRubberBandDraw;
        RubberBand(view, pDC);
        m_rubberBandMode = kept;
    }
}

void CTipMoveEdit::DrawOnClient(ToolView* view, int mode)
{
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (!dc) {
        return;
    }
    view->OnPrepareDC(dc.get());
    // Mode 0 leaves the preview alone and only freshens the marks. They come after the rubber band
    // because its lines can run across them.
    if (mode != 0) {
        m_rubberBandMode = mode;
        RubberBand(view, dc.get());
    }
    if (!m_bFirstWindow) {
        DrawFixedPoint(dc.get());
    }
}

// ----- Events -------------------------------------------------------------------

void CTipMoveEdit::BackToSelection(ToolView* view)
{
    CrossCursorOff();
    SetAdhereGridState(FALSE);
    CancelSelectedData(view);
    // This drops the copies, the fixed ends and the typed-amounts flag, so a caller that still
    // needs them, such as the destination click, must finish its write first.
    InitializeFunc(view);
    ShowPrompt(view, CoreStrings::kPromptSelectElementsRightClick, QString::fromUtf16(kTipMoveName));
    view->Invalidate();
    ChangeStateDatumPoint(FALSE);
}

void CTipMoveEdit::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    if (IsDataSelecting(view)) {
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        CSelectData* selecter = GetSelecter();
        selecter->InitializeFunc(view);
        selecter->SetSelectDataType(SELECT_POINTCROSS);
        // Later windows of a cycle add to the selection by the control-key rule.
        selecter->OnLButtonDown(view, m_bFirstWindow ? flags : kControlKey, point);
        if (m_bFirstWindow) {
            // The rectangle is settled on release; until then point 0 holds the pressed corner. It
            // is free for that because the base point is chosen only after the selection.
            m_rcFirstWindow.SetDRectEmpty();
            m_workingPoints[0] = point;
        }
        return;
    }
    switch (CurrentStep()) {
    case Step::basePoint:
        ChangeStateDatumPoint(TRUE);
        // The step changes before the repaint, which then draws the preview. With all three points
        // equal the first preview has an offset of 0 and lies on the elements themselves.
        SetStep(Step::destination);
        m_bTmpDraw = TRUE;
        m_workingPoints[0] = point;
        m_workingPoints[3] = point;
        m_workingPoints[4] = point;
        ShowPrompt(view, CoreStrings::kPromptDestination, QString::fromUtf16(kTipMoveName));
        view->Invalidate();
        break;
    case Step::destination: {
        doc->SetUndoList();
        // After typed amounts the click merely confirms, and the preview and the written result
        // share the same target.
        const CDPoint target = Destination(point);
        m_workingPoints[4] = target;
        MoveTipData(view, target);
        BackToSelection(view);
        break;
    }
    }
}

void CTipMoveEdit::OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point)
{
    if (!IsDataSelecting(view)) {
        return;
    }
    const BOOL first = m_bFirstWindow;
    GetSelecter()->OnLButtonUp(view, first ? flags : kControlKey, point);
    if (first) {
        m_rcFirstWindow = CDRect(m_workingPoints[0], point);
        // The drag may run in any direction: one from (10, 8) to (2, 3) becomes 2 to 10 in X and 3
        // to 8 in Y. The rectangle must be ready before SetSelectedObjPoint tests the line ends
        // against it.
        m_rcFirstWindow.NormalizeDRect();
    }
    SetSelectedObjPoint(view);
    view->Invalidate();
}

void CTipMoveEdit::OnMouseMove(ToolView* view, UINT flags, const CDPoint& point)
{
    if (IsDataSelecting(view)) {
        GetSelecter()->OnMouseMove(view, flags, point);
        // The marks are drawn again once the selecter has handled the move, so that they end up on
        // top.
        DrawOnClient(view, 0);
        return;
    }
    if (CurrentStep() != Step::destination || !m_bTmpDraw) {
        DrawOnClient(view, 0);
        return;
    }
    // With typed amounts each move yields the same target, so the preview stays in place while the
    // mouse wanders.
    m_workingPoints[4] = Destination(point);
    DrawOnClient(view, kRubberBandRedraw);
}

void CTipMoveEdit::OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point)
{
    if (IsDataSelecting(view)) {
        GetSelecter()->OnMouseWheel(view, flags, delta, point);
        DrawOnClient(view, 0);
        return;
    }
    // The wheel counts as a move to its point, so the preview follows the mouse after a zoom too.
    OnMouseMove(view, flags, point);
}

void CTipMoveEdit::OnKeyDown(ToolView* view, UINT key, UINT, UINT flags)
{
    // A held space bar opens the dialog once, since its repeats are ignored. Amounts are taken
    // only at the destination step because they are measured from the base point.
    if (key != kTipMoveSpaceKey || (flags & kTipMoveAutoRepeat) != 0 || IsDataSelecting(view)
        || CurrentStep() != Step::destination) {
        return;
    }
    StartInputDialog(view);
    view->Invalidate();
}

void CTipMoveEdit::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    const CVrdDoc* doc = view->GetDocument();
    if (IsDataSelecting(view)) {
        if (doc && doc->SelectDataNumber() > 0) {
            // Elements selected before the first window move whole.
            CopySelection(view);
            // From here left clicks go to the base point and the destination instead of opening
            // further windows.
            m_bSelecting = FALSE;
            CrossCursorOn();
            SetAdhereGridState(view->IsViewOnGrid());
            ShowPrompt(view, CoreStrings::kPromptBasePoint, QString::fromUtf16(kTipMoveName));
            view->Invalidate();
        } else {
            // With nothing selected there is nothing to move, so the right release leaves the
            // tool.
            InitializeFunc(view);
            view->DefaultCommand();
        }
        return;
    }
    switch (CurrentStep()) {
    case Step::basePoint:
        CancelSelectedData(view);
        InitializeFunc(view);
        view->DefaultCommand();
        break;
    case Step::destination:
        // Up to this step only copies have been shifted for the preview, so the document needs no
        // restoring.
        BackToSelection(view);
        break;
    }
}
