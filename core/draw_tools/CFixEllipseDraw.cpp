/*
 * Places ellipses whose radii, and optionally rotation, come from a dialog. The dialog also picks
 * the starting step: with a typed rotation every click stores an ellipse, otherwise one click
 * fixes the centre and the next the direction. The step therefore decides what a point means, and
 * the band and the final click share one routine that reads it. After storing, the tool returns to
 * its starting step without asking again. The first-band flag tells whether an ellipse is on the
 * screen, and it must be right before anything is erased.
 */
#include "core/draw_tools/CFixEllipseDraw.h"

#include "core/dialogs/CFixEllipseDL.h"
#include "core/dialogs/RangeWarning.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CGeometry.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CFixEllipseDraw, CEllipseDraw)

namespace {

const QString& FixEllipseToolName()
{
    static const QString name = QStringLiteral("固定長楕円");
    return name;
}

}  // namespace

// ----- Working ellipse ----------------------------------------------------

void CFixEllipseDraw::SetEllipseForPoint(const CDPoint& point)
{
    // While the centre is awaited the ellipse follows the mouse unturned. With a typed rotation
    // the point is again the centre; otherwise the centre is the first pick and the point only
    // turns the ellipse. Its distance never changes the size: the default radii stay 10000 and
    // 5000 however far away the mouse is.
    if (CurrentStep() == Step::centre) {
        SetDrawEllipseData(point, m_dRadiusX, m_dRadiusY, 0.0);
    } else if (m_bFixedRotAngle) {
        SetDrawEllipseData(point, m_dRadiusX, m_dRadiusY, m_dRotAngle);
    } else {
        SetDrawEllipseData(Pick1(), m_dRadiusX, m_dRadiusY, CGeometry().GetLineAngle(Pick1(), point));
    }
}

void CFixEllipseDraw::WaitForEllipse()
{
    ResetWorkingEllipse();
    SetRubberBandOn(TRUE);
    // Marks that no ellipse is on the screen, so that the next mouse move shows one before it
    // starts erasing.
    SetFirstBand(TRUE);
}

// ----- Band and prompts ---------------------------------------------------

void CFixEllipseDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (CurrentStep() == Step::idle) {
        return;
    }
    // The direction line exists only while the direction is awaited.
    const bool withLine = CurrentStep() == Step::placement && !m_bFixedRotAngle;
    const auto line = [&](const CDPoint& point) {
        // An empty line stands in when no direction is awaited, so the figure lists below are the
        // same for every step.
        return withLine ? CDSline(Pick1(), point, LayerCode(), ColorCode(), 1, 1, FALSE) : CDSline();
    };
    CDSline previousLine = line(BandPrevious());
    CDSline currentLine = line(BandCurrent());
    // The current ellipse is built last, so that it stays in the working ellipse.
    SetEllipseForPoint(BandPrevious());
    CDEllipse previousEllipse = m_drawEllipse;
    SetEllipseForPoint(BandCurrent());
    CDEllipse currentEllipse = m_drawEllipse;
    switch (RubberBandMode()) {
    case kRubberBandRedraw:
        DrawShownBandFigures(view, pDC, {&previousLine, &previousEllipse, &currentLine, &currentEllipse});
        // Moved on only after drawing, because the previous figures are rebuilt from this point in
        // the next call.
        BandPrevious() = BandCurrent();
        break;
    case kRubberBandMode2:
        DrawShownBandFigures(view, pDC, {&currentEllipse});
        break;
    case kRubberBandErase:
        DrawShownBandFigures(view, pDC, {&previousLine, &previousEllipse});
        break;
    case kRubberBandDraw:
        // A repaint can come before the mouse has moved. Drawing the ellipse then would leave one
        // that the first move does not know about and would not take off.
        if (IsFirstBand()) {
            DrawShownBandFigures(view, pDC, {&currentLine});
        } else {
            DrawShownBandFigures(view, pDC, {&currentLine, &currentEllipse});
        }
        break;
    default:
        break;
    }
}

void CFixEllipseDraw::ShowFirstPrompt(ToolView* view)
{
    ShowPrompt(view, CoreStrings::kPromptCentrePoint, FixEllipseToolName());
}

// ----- Dialog -------------------------------------------------------------

BOOL CFixEllipseDraw::RunDialog()
{
    CFixEllipseDL dialog;
    dialog.SetFixedEllipseRadius(m_dRadiusX, m_dRadiusY);
    dialog.SetFixedEllipseRotAngle(m_dRotAngle);
    dialog.SpecifyFixedRotAng(m_bFixedRotAngle);
    // DoModal answers only OK or Cancel (Cancel when nobody presents it).
    while (dialog.DoModal() == IDOK) {
        m_bFixedRotAngle = dialog.IsSpecifiedFixRot() != 0;
        const double radiusX = dialog.FixedEllipseRadiusX();
        const double radiusY = dialog.FixedEllipseRadiusY();
        // Written so that values that are not numbers are refused too.
        const bool radiiAccepted =
            radiusX > 0.0 && radiusY > 0.0 && std::isfinite(radiusX) && std::isfinite(radiusY);
        if (radiiAccepted) {
            m_dRadiusX = radiusX;
            m_dRadiusY = radiusY;
        } else {
            RangeWarning::Show(QStringLiteral("Ｘ軸半径、Ｙ軸半径"), QStringLiteral("0.0 より大きな"));
            dialog.SetFixedEllipseRadius(m_dRadiusX, m_dRadiusY);
        }
        // The typed angle is ignored when the mouse is to give the rotation, so only the radii can
        // keep the dialog open.
        if (!m_bFixedRotAngle) {
            if (radiiAccepted) {
                SetDrawStep(static_cast<DRAWSTEP>(Step::centre));
                return TRUE;
            }
            continue;
        }
        const double angle = dialog.FixedEllipseRotAngle();
        if (!(angle >= 0.0 && angle < 360.0)) {
            RangeWarning::Show(QStringLiteral("回転角"), QStringLiteral("0.0 以上 360.0 未満の"));
            dialog.SetFixedEllipseRotAngle(m_dRotAngle);
            continue;
        }
        m_dRotAngle = angle;
        if (radiiAccepted) {
            // A typed rotation skips the centre step: the first click already completes an
            // ellipse.
            SetDrawStep(static_cast<DRAWSTEP>(Step::placement));
            return TRUE;
        }
    }
    return FALSE;
}

// ----- Events -------------------------------------------------------------

void CFixEllipseDraw::StartDialog(ToolView* view)
{
    if (!RunDialog()) {
        InitializeFunc(view);
        view->DefaultCommand();
        return;
    }
    // The codes must be current before WaitForEllipse gives them to the emptied working ellipse.
    InitializeDrawCode(view);
    WaitForEllipse();
    ShowFirstPrompt(view);
}

void CFixEllipseDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        break;
    case Step::centre: {
        // The ellipse shown at the mouse turns into the one awaiting its
        // direction (the same ellipse when the mouse was last seen here).
        const bool shown = !IsFirstBand();
        if (shown) {
            // Erased before the step changes, because the step decides how the ellipse on the
            // screen is rebuilt: here it is centred on the previous band point, afterwards it
            // would be centred on the pick.
            DrawBandOnClient(view, kRubberBandErase);
        }
        ChangeStateDatumPoint(TRUE);
        SetDrawStep(static_cast<DRAWSTEP>(Step::placement));
        Pick1() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        if (shown) {
            // Only the ellipse is drawn, as the direction line has no length yet.
            DrawBandOnClient(view, kRubberBandMode2);
        }
        ShowPrompt(view, CoreStrings::kPromptDirection, FixEllipseToolName());
        break;
    }
    case Step::placement: {
        BandCurrent() = point;
        // Built from the click itself, since the last mouse move may have been elsewhere.
        SetEllipseForPoint(point);
        ElementBatch batch;
        batch.Add(m_drawEllipse);
        if (CVrdDoc* doc = view->GetDocument()) {
            batch.StoreInto(*doc);
        }
        InitializeFunc(view);
        ShowFirstPrompt(view);
        // The step is set again after the reset, so the next click continues with the same values
        // and without the dialog.
        SetDrawStep(static_cast<DRAWSTEP>(m_bFixedRotAngle ? Step::placement : Step::centre));
        WaitForEllipse();
        BandPrevious() = point;
        view->Invalidate();
        ChangeStateDatumPoint(FALSE);
        break;
    }
    }
}

void CFixEllipseDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn() || CurrentStep() == Step::idle) {
        return;
    }
    BandCurrent() = point;
    if (IsFirstBand()) {
        // Nothing of the band is on the screen yet: show it at the point.
        BandPrevious() = point;
        SetFirstBand(FALSE);
        DrawBandOnClient(view, kRubberBandErase);
    }
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CFixEllipseDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CFixEllipseDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    if (CurrentStep() == Step::idle) {
        return;
    }
    if (!IsFirstBand()) {
        DrawBandOnClient(view, kRubberBandErase);
    }
    // Awaiting a direction, the right click only gives up the centre. The ellipse is shown
    // unturned at the mouse straight away, and the flag is cleared to match, so the next move
    // erases it.
    if (CurrentStep() == Step::placement && !m_bFixedRotAngle) {
        SetDrawStep(static_cast<DRAWSTEP>(Step::centre));
        Pick1() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        DrawBandOnClient(view, kRubberBandMode2);
        SetFirstBand(FALSE);
        ShowFirstPrompt(view);
        ChangeStateDatumPoint(FALSE);
        return;
    }
    // The band was taken off above, so nothing may be erased until the mouse shows a new one.
    SetFirstBand(TRUE);
    ShowPrompt(view, CoreStrings::kPromptCondition, FixEllipseToolName(), QStringLiteral("楕円"));
    StartDialog(view);
}

void CFixEllipseDraw::OnRButtonUp(ToolView*, UINT, const CDPoint&) {}
