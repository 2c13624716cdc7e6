/*
 * Turns and places the selection through left clicks: base point, reference direction, placement
 * and new direction, after which a commit returns to placing. The events share the working points:
 * 0 is the current centre, 3 the mouse point the preview was last drawn for, 4 the newest mouse
 * point. The copies keep their shifts and turns from one event to the next, so while the direction
 * is chosen m_dRotAngle must match the turn the preview has given them. The preview is drawn in
 * not-XOR mode, where a second identical drawing removes the first, so m_bTmpShown has to tell
 * whether the copies are on the screen.
 */
#include "core/edit_tools/CRotation.h"

#include "core/document/CVrdDoc.h"
#include "core/draw_tools/CSlineDraw.h"
#include "core/view/CSelectData.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CDC.h"

#include <type_traits>

VRD_IMPLEMENT_DYNCREATE(CRotation, CBasicEdit)

UINT CRotation::c_rotationDelay = 0;

namespace {

// Groups keep their placement data and solid fills have no geometry of
// their own: neither is turned.
template <class T>
constexpr bool kTurned = !std::is_same_v<T, CHatchPaint> && !std::is_same_v<T, CCompFigure>;

double RotationDirectionAngle(const CDPoint& from, const CDPoint& to)
{
    return CGeometry().GetLineAngle(from, to);
}

// The preview draws only while the current layer has a record.
bool RotationLayerKnown(ToolView* view)
{
    const CVrdDoc* doc = view->GetDocument();
    CDrawLayer layer;
    return doc && doc->SearchLayerData(doc->LayerCode(), layer);
}

}  // namespace

CRotation::CRotation() = default;

CRotation::CRotation(EDITTYPE type) : CBasicEdit(type) {}

CRotation::~CRotation() = default;

QString CRotation::ToolName() const
{
    return ClassType() == kRotateMove ? QStringLiteral("回転移動") : QStringLiteral("回転複写");
}

void CRotation::InitializeFunc(ToolView* view)
{
    CBasicEdit::InitializeFunc(view);
    m_dRotAngle = 0.0;
    m_dBaseAngle = 0.0;
}

void CRotation::DataShiftRotation(ToolView* view, const CDPoint& centre, double angle)
{
    m_copies.ForEachMap([&]<class T>(ElementMap<T>& map) {
        if constexpr (kTurned<T>) {
            // The centre is converted for each copy because layers can differ in scale; the angle
            // is the same at every scale and is passed on as it is.
            map.ForEach([&](UINT, T& copy) { copy.RotatePoint(CalcDatumPoint(view, &copy, centre), angle); });
        }
    });
}

// ----- Preview ------------------------------------------------------------

void CRotation::DrawDirectionLine(ToolView* view, CDC* pDC, const CDPoint& to) const
{
    const CVrdDoc* doc = view->GetDocument();
    // A line of no length is never drawn, so its erasing never leaves a dot.
    if (!pDC || !doc || to == m_workingPoints[0]) {
        return;
    }
    CSlineDraw drawer;
    drawer.DrawSingleLine(view, pDC, CDSline(m_workingPoints[0], to, doc->LayerCode(), 0, 1, 1, 0),
                          m_rubberBandColor);
}

void CRotation::DrawTempData(ToolView* view, CDC* pDC, const CDPoint& point)
{
    // Without a layer record the context is dropped but the mode below still runs, so the copies,
    // the angle and the last point keep up with the mouse.
    CDC* dc = RotationLayerKnown(view) ? pDC : nullptr;
    const int previousRop = dc ? dc->SetROP2(R2_NOTXORPEN) : 0;
    const auto drawCopies = [&] {
        if (dc) {
            DrawingProcEdit(view, dc, m_rubberBandColor);
        }
    };
    const Step step = RotationStep();
    switch (m_rubberBandMode) {
    case kRubberBandRedraw:
        // Drawing the line to point 3 again removes it, so point 3 may take the new position only
        // at the end of the case.
        DrawDirectionLine(view, dc, m_workingPoints[3]);
        DrawDirectionLine(view, dc, point);
        if (step == Step::direction) {
            // The copies are erased before they turn, because the erasing draws them from their
            // present coordinates.
            if (m_bTmpShown) {
                drawCopies();
            }
            // The last preview turn is taken back before the new one is applied. With 30 degrees
            // applied and the mouse now at 45, the copies turn by -30 and then by 45, which leaves
            // them 15 degrees further on.
            DataShiftRotation(view, m_workingPoints[0], -m_dRotAngle);
            m_dRotAngle = RotationDirectionAngle(m_workingPoints[0], point);
            DataShiftRotation(view, m_workingPoints[0], m_dRotAngle);
            drawCopies();
            m_bTmpShown = TRUE;
        }
        m_workingPoints[3] = point;
        break;
    case kTurnBack:
        drawCopies();
        DataShiftRotation(view, m_workingPoints[0], -m_dRotAngle);
        drawCopies();
        break;
    case kCarry:
        // The same order as for a turn: erase, change, draw. A mouse going from (10, 10) to (14,
        // 9) carries the copies by (4, -1), so point 3 must be where they were last carried to.
        drawCopies();
        DataShiftParallel(view, m_workingPoints[3], point);
        drawCopies();
        m_workingPoints[3] = point;
        break;
    case kRubberBandErase:
        drawCopies();
        break;
    case kRubberBandDraw:
        // What the next move erases: the direction line to the previous
        // mouse point and the copies where they stand.
        if (step == Step::reference || step == Step::direction) {
            DrawDirectionLine(view, dc, m_workingPoints[3]);
        }
        if (step != Step::reference && m_bTmpShown) {
            drawCopies();
        }
        break;
    default:
        break;
    }
    if (dc) {
        dc->SetROP2(previousRop);
    }
}

void CRotation::RedrawTmpData(ToolView* view, CDC* pDC)
{
    if (RotationStep() == Step::basePoint || !m_bTmpDraw) {
        return;
    }
    // The mode is borrowed for this one drawing and put back, so a repaint between two mouse
    // events does not change it.
    const int kept = m_rubberBandMode;
    m_rubberBandMode = kRubberBandDraw;
    DrawTempData(view, pDC, m_workingPoints[4]);
    m_rubberBandMode = kept;
}

void CRotation::DrawRotationOnClient(ToolView* view, int mode)
{
    // The redraw and carry modes take their target from point 4, so callers store the mouse point
    // there first. If no client context is to be had, the copies still move or turn and only the
    // drawing is left out.
    m_rubberBandMode = mode;
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (dc) {
        view->OnPrepareDC(dc.get());
    }
    DrawTempData(view, dc.get(), m_workingPoints[4]);
}

// ----- Steps --------------------------------------------------------------

void CRotation::ShowRotationPrompt(ToolView* view, Step step) const
{
    switch (step) {
    case Step::basePoint:
        ShowPrompt(view, CoreStrings::kPromptBasePoint, ToolName());
        break;
    case Step::reference:
    case Step::direction:
        ShowPrompt(view, CoreStrings::kPromptDirection, ToolName());
        break;
    case Step::place:
        ShowPrompt(view,
                   ClassType() == kRotateMove ? CoreStrings::kPromptDestination : CoreStrings::kPromptPlacePosition,
                   ToolName());
        break;
    }
}

void CRotation::PlaceCopies(ToolView* view, const CDPoint& placement)
{
    SaveSelectedData(view);
    // The shift comes first because the turn is about the placement, where the base point must
    // already lie. With a reference of 30 degrees the copies turn by -30 here, and a later
    // direction of 90 brings the whole turn to 60.
    DataShiftParallel(view, m_ptBase, placement);
    DataShiftRotation(view, placement, -m_dBaseAngle);
}

void CRotation::CommitRound(ToolView* view)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    // This comes before the copy branch sets point 0 back to the base point, so the datum is the
    // placement just used.
    if (IsShowCrossCursor()) {
        SetDatumPoint(m_workingPoints[0]);
    }
    doc->SetUndoList();
    if (ClassType() == kRotateMove) {
        // The selection itself has moved, so the base point and the reference angle go with it.
        // After a turn from 30 to 90 degrees the reference is 90, and choosing 90 again in the
        // next round turns nothing.
        MoveSelectedData(view);
        SaveSelectedData(view);
        m_ptBase = m_workingPoints[0];
        m_dBaseAngle = m_dRotAngle;
    } else {
        // The originals stay where they are, so the base point and the reference angle stay too
        // and each further copy is measured from the same start. The map is emptied first so that
        // no entries of an earlier round are left in it.
        m_mapNewID.RemoveAll();
        CopySelectedData(view);
        SaveSelectedData(view);
        m_workingPoints[0] = m_ptBase;
        m_dRotAngle = m_dBaseAngle;
    }
    // The fresh copies stand at the base point; carried to the click they
    // follow the mouse from where it is.
    m_workingPoints[3] = m_workingPoints[4];
    DataShiftParallel(view, m_ptBase, m_workingPoints[3]);
    SetRotationStep(Step::place);
    ShowRotationPrompt(view, Step::place);
    // The repaint wipes the old preview and, with the flag off, does not draw the copies; they
    // come back through the move count in OnMouseMove.
    m_bTmpShown = FALSE;
    view->Invalidate();
}

void CRotation::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (IsDataSelecting(view)) {
        CBasicEdit::OnLButtonDown(view, flags, point);
        return;
    }
    switch (RotationStep()) {
    case Step::basePoint:
        ChangeStateDatumPoint(TRUE);
        SetRotationStep(Step::reference);
        m_bTmpDraw = TRUE;
        m_workingPoints[0] = point;
        m_ptBase = point;
        m_workingPoints[3] = point;
        m_workingPoints[4] = point;
        SaveSelectedData(view);
        ShowRotationPrompt(view, Step::reference);
        break;
    case Step::reference:
        // The direction line on the screen is drawn once more, which erases it.
        DrawRotationOnClient(view, kRubberBandDraw);
        // The points and the step change only after the erasing, which needs the old point 3 and
        // the step still at the reference.
        m_workingPoints[4] = point;
        m_workingPoints[3] = point;
        SetRotationStep(Step::place);
        m_dRotAngle = RotationDirectionAngle(m_workingPoints[0], point);
        m_dBaseAngle = m_dRotAngle;
        // The copies follow the mouse from here on, unturned.
        SaveSelectedData(view);
        DataShiftParallel(view, m_ptBase, point);
        ShowRotationPrompt(view, Step::place);
        if (IsShowCrossCursor()) {
            SetDatumPoint(m_workingPoints[0]);
        }
        break;
    case Step::place:
        if (m_bTmpShown) {
            // The erasing has to happen while the copies still stand where they were drawn, before
            // PlaceCopies replaces them.
            DrawRotationOnClient(view, kRubberBandErase);
        }
        SetRotationStep(Step::direction);
        m_workingPoints[0] = point;
        m_workingPoints[3] = point;
        m_workingPoints[4] = point;
        PlaceCopies(view, point);
        // PlaceCopies has already taken the reference angle off, so the first move in this step
        // has no preview turn to take back.
        m_dRotAngle = 0.0;
        m_bTmpShown = TRUE;
        // The erase mode is a single not-XOR drawing of the copies; as these are not on the screen
        // yet, it makes them appear.
        DrawRotationOnClient(view, kRubberBandErase);
        ShowRotationPrompt(view, Step::direction);
        break;
    case Step::direction:
        // The copies are turned to the clicked direction, whatever the
        // preview showed last.
        m_workingPoints[4] = point;
        DataShiftRotation(view, m_workingPoints[0], -m_dRotAngle);
        // A click on the centre gives no direction. The reference angle then cancels the turn made
        // by PlaceCopies, and the copies are committed in their original orientation.
        m_dRotAngle = point == m_workingPoints[0] ? m_dBaseAngle : RotationDirectionAngle(m_workingPoints[0], point);
        DataShiftRotation(view, m_workingPoints[0], m_dRotAngle);
        CommitRound(view);
        break;
    }
}

void CRotation::OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point)
{
    if (IsDataSelecting(view)) {
        GetSelecter()->OnLButtonUp(view, flags, point);
    }
}

void CRotation::OnMouseMove(ToolView* view, UINT flags, const CDPoint& point)
{
    if (IsDataSelecting(view)) {
        GetSelecter()->OnMouseMove(view, flags, point);
        return;
    }
    if (!m_bTmpDraw) {
        return;
    }
    switch (RotationStep()) {
    case Step::basePoint:
        break;
    case Step::reference:
    case Step::direction:
        m_workingPoints[4] = point;
        DrawRotationOnClient(view, kRubberBandRedraw);
        break;
    case Step::place:
        m_workingPoints[4] = point;
        // Once the copies are on the screen each move carries them at once; until then the moves
        // below only shift and count.
        if (m_bTmpShown) {
            DrawRotationOnClient(view, kCarry);
            break;
        }
        // At the start of a count the copies are rebuilt and set at point 3. This relies on point
        // 0 being equal to the base point for as long as the placement is chosen.
        if (c_rotationDelay == 0) {
            SaveSelectedData(view);
            DataShiftParallel(view, m_workingPoints[0], m_workingPoints[3]);
        }
        DataShiftParallel(view, m_workingPoints[3], point);
        m_workingPoints[3] = point;
        // The shift above is applied on the uncounted-out moves as well, so the copies are already
        // at the mouse when they are first drawn.
        if (++c_rotationDelay >= kPreviewDelay) {
            c_rotationDelay = 0;
            m_bTmpShown = TRUE;
            DrawRotationOnClient(view, kRubberBandErase);
        }
        break;
    }
}

void CRotation::OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point)
{
    if (IsDataSelecting(view)) {
        GetSelecter()->OnMouseWheel(view, flags, delta, point);
        return;
    }
    // The zoom has repainted the view, and the repaint has drawn the
    // preview again where it stands; the next move carries it on.
    if (RotationStep() != Step::basePoint) {
        // Point 3 is left alone, so the next move still erases the preview from where the repaint
        // drew it.
        m_workingPoints[4] = point;
    }
}

void CRotation::OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (IsDataSelecting(view) || RotationStep() == Step::basePoint) {
        CBasicEdit::OnRButtonDown(view, flags, point);
        return;
    }
    switch (RotationStep()) {
    case Step::basePoint:
        break;
    case Step::reference:
        InitializeFunc(view);
        ShowRotationPrompt(view, Step::basePoint);
        view->Invalidate();
        break;
    case Step::place:
        // Back to the reference direction, drawn from the base point.
        SetRotationStep(Step::reference);
        m_bTmpShown = FALSE;
        m_workingPoints[0] = m_ptBase;
        // The repaint draws the direction line to this point, and the next move erases it from
        // here.
        m_workingPoints[3] = point;
        m_workingPoints[4] = point;
        view->Invalidate();
        break;
    case Step::direction:
        // Back to placing, the copies in their saved orientation at the mouse.
        SetRotationStep(Step::place);
        m_bTmpShown = FALSE;
        m_dRotAngle = m_dBaseAngle;
        // Point 0 held the placement as the centre of the turn; OnMouseMove needs it at the base
        // point again for placing.
        m_workingPoints[0] = m_ptBase;
        m_workingPoints[3] = point;
        m_workingPoints[4] = point;
        SaveSelectedData(view);
        DataShiftParallel(view, m_ptBase, point);
        ShowRotationPrompt(view, Step::place);
        view->Invalidate();
        break;
    }
}
