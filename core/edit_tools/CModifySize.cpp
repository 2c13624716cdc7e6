/*
 * Resizes the selected figures about a base point by a single ratio. Once the selection is made, a
 * click fixes the base point and takes working copies; the ratio then comes from the dialog or
 * from two lengths drawn with clicks. DataShiftMagnif scales the copies, the confirm step shows
 * them, and the next left click writes them to the document. The step in m_edStep decides what a
 * click, a right click or a repaint does. Scaling changes the copies in place, so SaveSelectedData
 * must take fresh ones before another ratio is applied.
 */
#include "core/edit_tools/CModifySize.h"

#include "core/dialogs/CSizeMagDlg.h"
#include "core/dialogs/RangeWarning.h"
#include "core/document/CVrdDoc.h"
#include "core/draw_tools/CSlineDraw.h"
#include "core/view/CSelectData.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "platform/CDC.h"

#include <cmath>
#include <type_traits>

VRD_IMPLEMENT_DYNCREATE(CModifySize, CBasicEdit)

namespace {

// Tested with if constexpr, so the ModifySize call is not even compiled for the two excluded
// types, and their copies stay unscaled.
template <class T>
constexpr bool kResized = !std::is_same_v<T, CHatchPaint> && !std::is_same_v<T, CCompFigure>;

const QString kResizeReferenceLength = QStringLiteral("参照する長さ");
const QString kResizeResultLength = QStringLiteral("サイズ変更後の長さ");

double ResizeDistance(const CDPoint& a, const CDPoint& b)
{
    return std::hypot(b.X() - a.X(), b.Y() - a.Y());
}

// False without a document or when the search for its current layer fails; StartDialog then opens
// nothing and DrawTempData draws nothing.
bool ResizeCurrentLayer(ToolView* view, CDrawLayer& layer)
{
    const CVrdDoc* doc = view->GetDocument();
    return doc && doc->SearchLayerData(doc->LayerCode(), layer);
}

}  // namespace

CModifySize::CModifySize() = default;

CModifySize::CModifySize(EDITTYPE type) : CBasicEdit(type) {}

CModifySize::~CModifySize() = default;

QString CModifySize::ToolName() const
{
    return ClassType() == kByMagnification ? QStringLiteral("倍率指定") : QStringLiteral("参照指定");
}

void CModifySize::InitializeFunc(ToolView* view)
{
    CBasicEdit::InitializeFunc(view);
    m_dRefLength = 0.0;
}

// The ratio applies to the copies as they stand: 2 and then 3 on the same copies would give six
// times the size. The base goes through CalcDatumPoint for each copy, because copies on different
// layers can need different coordinates for the same point.
void CModifySize::DataShiftMagnif(ToolView* view, const CDPoint& base, double ratio)
{
    m_copies.ForEachMap([&]<class T>(ElementMap<T>& map) {
        if constexpr (kResized<T>) {
            map.ForEach([&](UINT, T& copy) { copy.ModifySize(CalcDatumPoint(view, &copy, base), ratio); });
        }
    });
}

void CModifySize::StartDialog(ToolView* view)
{
    CDrawLayer layer;
    if (ClassType() != kByMagnification || IsDataSelecting(view) || !ResizeCurrentLayer(view, layer)) {
        return;
    }
    // Runs until a value is accepted or the dialog is cancelled. Each round builds the dialog from
    // the members, which change only after the check, so a refused value is replaced by the last
    // accepted one.
    for (;;) {
        CSizeMagDlg dialog;
        dialog.SetStateDirect(m_bStateDirect);
        dialog.SetScaleNumber(m_nScaleNumber);
        dialog.SetSizeMagnif(m_dSizeMagnif, static_cast<long>(layer.LayerScale()));
        if (dialog.DoModal() != IDOK) {
            GetSelecter()->CancelAllData(view);
            InitializeFunc(view);
            view->DefaultCommand();
            return;
        }
        // 0 would collapse the selection onto the base point, a negative
        // value turn it over, and 1/0 give no coordinates at all.
        const double magnification = dialog.GetSizeMagnif();
        if (!std::isfinite(magnification) || magnification <= 0.0) {
            RangeWarning::Show(QStringLiteral("倍率"), QStringLiteral("0.0 より大きな"));
            continue;
        }
        m_bStateDirect = dialog.IsStateDirect();
        m_nScaleNumber = dialog.GetSelectedScale();
        m_dSizeMagnif = magnification;
        break;
    }
    // The same state that a drawn resize reaches at its last point. Without m_bTmpShown,
    // RedrawTmpData would skip the copies; the repaint itself is requested by OnLButtonDown after
    // this returns.
    SetSizeStep(Step::confirm);
    m_bTmpDraw = TRUE;
    m_bTmpShown = TRUE;
    DataShiftMagnif(view, m_ptBase, m_dSizeMagnif);
    ShowSizePrompt(view, Step::confirm);
}

// ----- Preview ------------------------------------------------------------

const CDPoint& CModifySize::LengthStart() const
{
    // Point 0 starts the reference length and point 1 the resized one. They are held apart so that
    // a step back can resume either line from its own start.
    return SizeStep() == Step::resizedEnd ? m_workingPoints[1] : m_workingPoints[0];
}

void CModifySize::DrawLengthLine(ToolView* view, CDC* pDC, const CDPoint& to) const
{
    const CVrdDoc* doc = view->GetDocument();
    // A line of no length is never drawn, so its erasing never leaves a dot.
    if (!pDC || !doc || to == LengthStart()) {
        return;
    }
    CSlineDraw drawer;
    drawer.DrawSingleLine(view, pDC, CDSline(LengthStart(), to, doc->LayerCode(), 0, 1, 1, 0), m_rubberBandColor);
}

void CModifySize::DrawTempData(ToolView* view, CDC* pDC, const CDPoint& point)
{
    CDrawLayer layer;
    CDC* dc = ResizeCurrentLayer(view, layer) ? pDC : nullptr;
    // With R2_NOTXORPEN, drawing the same line twice restores the pixels, which is how lines are
    // erased here. The 0 is never set on a DC, as the restore below also needs one.
    const int previousRop = dc ? dc->SetROP2(R2_NOTXORPEN) : 0;
    const bool drawingLength = SizeStep() == Step::referenceEnd || SizeStep() == Step::resizedEnd;
    switch (m_rubberBandMode) {
    case kRubberBandRedraw:
        if (drawingLength) {
            // Point 3 is the end of the line now on screen. With the start at (0,0), point 3 at
            // (5,0) and the mouse at (8,0), the first call removes the line to (5,0) and the
            // second draws the one to (8,0).
            DrawLengthLine(view, dc, m_workingPoints[3]);
            DrawLengthLine(view, dc, point);
        }
        // OnMouseMove has already put the mouse position in point 4, so this records the line just
        // drawn as the next one to erase.
        m_workingPoints[3] = m_workingPoints[4];
        break;
    case kRubberBandErase:
    case kRubberBandDraw:
        // What the next move erases: the line to the previous mouse point.
        if (drawingLength) {
            DrawLengthLine(view, dc, m_workingPoints[3]);
        } else if (SizeStep() == Step::confirm && dc) {
            // The copies are drawn in these two modes only; a mouse move at the confirmation uses
            // the redraw mode and leaves them alone.
            DrawingProcEdit(view, dc, m_rubberBandColor);
        }
        break;
    default:
        break;
    }
    if (dc) {
        dc->SetROP2(previousRop);
    }
}

void CModifySize::RedrawTmpData(ToolView* view, CDC* pDC)
{
    const bool drawingLength = SizeStep() == Step::referenceEnd || SizeStep() == Step::resizedEnd;
    if (!drawingLength && !(SizeStep() == Step::confirm && m_bTmpShown)) {
        return;
    }
    // A repaint has wiped the old line, so the redraw mode would bring it back instead of erasing
    // it. The draw mode draws just the line to point 3, which the next move then erases.
    const int kept = m_rubberBandMode;
    m_rubberBandMode = kRubberBandDraw;
    DrawTempData(view, pDC, m_workingPoints[4]);
    m_rubberBandMode = kept;
}

void CModifySize::DrawSizeOnClient(ToolView* view, int mode)
{
    m_rubberBandMode = mode;
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (dc) {
        view->OnPrepareDC(dc.get());
    }
    // Without a client DC this still runs with null: nothing is drawn, but in redraw mode point 3
    // keeps following the mouse.
    DrawTempData(view, dc.get(), m_workingPoints[4]);
}

// ----- Steps --------------------------------------------------------------

void CModifySize::ShowSizePrompt(ToolView* view, Step step) const
{
    switch (step) {
    case Step::basePoint:
        ShowPrompt(view, CoreStrings::kPromptBasePoint, ToolName());
        break;
    case Step::referenceStart:
        ShowPrompt(view, CoreStrings::kPromptStartPointOf, ToolName(), kResizeReferenceLength);
        break;
    case Step::referenceEnd:
        ShowPrompt(view, CoreStrings::kPromptEndPointOf, ToolName(), kResizeReferenceLength);
        break;
    case Step::resizedStart:
        ShowPrompt(view, CoreStrings::kPromptStartPointOf, ToolName(), kResizeResultLength);
        break;
    case Step::resizedEnd:
        ShowPrompt(view, CoreStrings::kPromptEndPointOf, ToolName(), kResizeResultLength);
        break;
    case Step::confirm:
        ShowPrompt(view, CoreStrings::kPromptConfirm, ToolName(), QStringLiteral("サイズを変更します"));
        break;
    }
}

void CModifySize::Commit(ToolView* view)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    // Comes before MoveSelectedData so that the undo step is opened ahead of the change it has to
    // cover.
    doc->SetUndoList();
    MoveSelectedData(view);
    GetSelecter()->CancelAllData(view);
    CrossCursorOff();
    SetAdhereGridState(FALSE);
    InitializeFunc(view);
    ShowSelectPrompt(view);
    view->Invalidate();
}

void CModifySize::OnReferenceClick(ToolView* view, const CDPoint& point)
{
    switch (SizeStep()) {
    case Step::basePoint:
    case Step::confirm:
        break;
    case Step::referenceStart:
        SetSizeStep(Step::referenceEnd);
        m_bTmpDraw = TRUE;
        // All three points start on the click, so the first move has only a line of no length to
        // erase, which DrawLengthLine skips. An old point 3 would put a stray line on screen.
        m_workingPoints[0] = point;
        m_workingPoints[3] = point;
        m_workingPoints[4] = point;
        ShowSizePrompt(view, Step::referenceEnd);
        break;
    case Step::referenceEnd:
        m_workingPoints[4] = point;
        // An end on top of the start is ignored and the step stays, since this length later
        // divides the resized one and must not be 0.
        if (point == m_workingPoints[0]) {
            return;
        }
        SetSizeStep(Step::resizedStart);
        m_dRefLength = ResizeDistance(m_workingPoints[0], point);
        ShowSizePrompt(view, Step::resizedStart);
        view->Invalidate();
        break;
    case Step::resizedStart:
        SetSizeStep(Step::resizedEnd);
        m_workingPoints[1] = point;
        m_workingPoints[3] = point;
        m_workingPoints[4] = point;
        ShowSizePrompt(view, Step::resizedEnd);
        break;
    case Step::resizedEnd:
        m_workingPoints[4] = point;
        // Refused as well, because a resized length of 0 would give the ratio 0.
        if (point == m_workingPoints[1]) {
            return;
        }
        SetSizeStep(Step::confirm);
        m_bTmpShown = TRUE;
        // A reference from (0,0) to (30,40) is 50 long, so a resized length of 100 gives the ratio
        // 2 and one of 25 gives 0.5.
        m_dSizeMagnif = ResizeDistance(m_workingPoints[1], point) / m_dRefLength;
        DataShiftMagnif(view, m_ptBase, m_dSizeMagnif);
        ShowSizePrompt(view, Step::confirm);
        view->Invalidate();
        break;
    }
}

void CModifySize::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (IsDataSelecting(view)) {
        CBasicEdit::OnLButtonDown(view, flags, point);
        return;
    }
    if (SizeStep() == Step::basePoint) {
        m_ptBase = point;
        // The copies must exist before StartDialog, which scales them as soon as a value is
        // accepted.
        SaveSelectedData(view);
        if (ClassType() == kByMagnification) {
            ShowPrompt(view, CoreStrings::kPromptCondition, ToolName(), QStringLiteral("サイズ変更"));
            StartDialog(view);
        } else {
            SetSizeStep(Step::referenceStart);
            ShowSizePrompt(view, Step::referenceStart);
        }
        view->Invalidate();
        return;
    }
    if (SizeStep() == Step::confirm) {
        Commit(view);
        return;
    }
    OnReferenceClick(view, point);
}

void CModifySize::OnMouseMove(ToolView* view, UINT flags, const CDPoint& point)
{
    if (IsDataSelecting(view)) {
        GetSelecter()->OnMouseMove(view, flags, point);
        return;
    }
    if (m_bTmpDraw) {
        m_workingPoints[4] = point;
        DrawSizeOnClient(view, kRubberBandRedraw);
    }
}

void CModifySize::OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point)
{
    if (IsDataSelecting(view)) {
        GetSelecter()->OnMouseWheel(view, flags, delta, point);
        return;
    }
    // Outside the selection phase the wheel counts as a move to the given point, so the rubber
    // line keeps up; delta has no use here.
    OnMouseMove(view, flags, point);
}

// Goes back one step per click. Points 0 and 1 are not cleared, so a length's end can be picked
// again from the same start.
void CModifySize::OnReferenceRight(ToolView* view, const CDPoint& point)
{
    m_workingPoints[4] = point;
    switch (SizeStep()) {
    case Step::basePoint:
        break;
    case Step::referenceStart:
        InitializeFunc(view);
        ShowSizePrompt(view, Step::basePoint);
        break;
    case Step::referenceEnd:
        SetSizeStep(Step::referenceStart);
        ShowSizePrompt(view, Step::referenceStart);
        break;
    case Step::resizedStart:
        SetSizeStep(Step::referenceEnd);
        ShowSizePrompt(view, Step::referenceEnd);
        break;
    case Step::resizedEnd:
        SetSizeStep(Step::resizedStart);
        ShowSizePrompt(view, Step::resizedStart);
        break;
    case Step::confirm:
        // The resize shown is dropped: the copies are taken again.
        m_bTmpShown = FALSE;
        // Without fresh copies the next ratio would multiply the one already applied. m_dRefLength
        // stays, so the new end point is measured against the same reference.
        SaveSelectedData(view);
        SetSizeStep(Step::resizedEnd);
        ShowSizePrompt(view, Step::resizedEnd);
        break;
    }
    view->Invalidate();
}

void CModifySize::OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (IsDataSelecting(view) || SizeStep() == Step::basePoint) {
        CBasicEdit::OnRButtonDown(view, flags, point);
        return;
    }
    // Beyond the base point this mode has only the confirmation, so one right click leads straight
    // back to the base point.
    if (ClassType() == kByMagnification) {
        m_workingPoints[4] = point;
        InitializeFunc(view);
        ShowSizePrompt(view, Step::basePoint);
        view->Invalidate();
        return;
    }
    OnReferenceRight(view, point);
}
