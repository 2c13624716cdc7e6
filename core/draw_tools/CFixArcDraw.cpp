/*
 * Draws arcs of a preset angle from two clicks, a centre and then a direction, with one class
 * serving two tool types. The dialog fills the angle, and for one type also an optional radius,
 * and each band drawing or final click turns these values and the pick into the working arc. The
 * band draws through that same working arc, so its content changes with every mouse move and is
 * set again from the click before it is stored. A right click goes back one stage: from the
 * direction to the centre, from the centre to the dialog.
 */
#include "core/draw_tools/CFixArcDraw.h"

#include "core/dialogs/CFixArcDL.h"
#include "core/dialogs/COneElement.h"
#include "core/dialogs/RangeWarning.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CGeometry.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CFixArcDraw, CArcDraw)

namespace {

// Only this type is tested for; a tool of any other type behaves as the fixed-length one.
constexpr DRAWTYPE kAngleArcType = 17;

const QString& FixArcWord()
{
    static const QString word = QStringLiteral("円弧");
    return word;
}

const QString& AngleFieldName()
{
    static const QString name = QStringLiteral("角度");
    return name;
}

// An angle of the angle tool: above 0 and at most a full turn.
bool IsAngleOfAngleTool(double angle)
{
    return angle > 0.0 && angle <= 360.0;
}

// An angle of the fixed tool: a turn either way, but not 0.
bool IsAngleOfFixedTool(double angle)
{
    // Zero is refused because it has no sweep, while the sign is kept as the turning direction:
    // -360.0 and 360.0 both pass, 360.5 does not.
    return angle != 0.0 && angle >= -360.0 && angle <= 360.0;
}

}  // namespace

bool CFixArcDraw::IsAngleTool() const
{
    return GetDrawType() == kAngleArcType;
}

QString CFixArcDraw::ToolName() const
{
    return IsAngleTool() ? QStringLiteral("円弧：角度固定") : QStringLiteral("円弧：固定長");
}

// ----- Working arc --------------------------------------------------------

void CFixArcDraw::SetDrawFixArcData(const CDPoint& centre, const CDPoint& point, double angle)
{
    // The arc is stored with a positive sweep whatever the sign of the angle. For direction 30 and
    // angle -90 the start becomes -60, is raised to 300, and the sweep is 90, so the stored arc
    // ends in the direction of the point and the reverse flag records that it was drawn from
    // there.
    const CGeometry geometry;
    const double radius = std::hypot(point.X() - centre.X(), point.Y() - centre.Y());
    const double direction = geometry.GetLineAngle(centre, point);
    double start = direction;
    double sweep = angle;
    m_bArcReverse = FALSE;
    if (angle < 0.0) {
        start = direction + angle;
        // One added turn is enough for the angles the dialogs accept, since they are never below
        // -360.
        if (geometry.DiscrimSub(start, 0.0) < 0.0) {
            start += 360.0;
        }
        sweep = -angle;
        m_bArcReverse = TRUE;
    }
    m_drawArc.SetDArc(centre, radius, 0, start, sweep, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(),
                      FALSE);
}

void CFixArcDraw::SetDrawFixArcData(const CDPoint& centre, double radius, double startAngle, double angle)
{
    // Here the sign goes into the third argument and the sweep is passed without it. NormalizeArc
    // then brings the arc into its stored form, and its result becomes the reverse flag, so the
    // flag must be taken from this call and not from the sign.
    m_drawArc.SetDArc(centre, radius, angle < 0.0 ? 1 : 0, startAngle, std::fabs(angle), LayerCode(), ColorCode(),
                      PenTypeCode(), PenWidthCode(), FALSE);
    m_bArcReverse = m_drawArc.NormalizeArc();
}

void CFixArcDraw::SetArcFromPick(const CDPoint& pick)
{
    // With a fixed radius the pick gives only the direction: a pick 500 away from the centre still
    // yields the default radius of 5000. Otherwise the distance counts too, so centre (0, 0) and
    // pick (300, 400) give radius 500.
    if (!IsAngleTool() && m_bFixedRadius) {
        SetDrawFixArcData(Pick1(), m_dFixedArcRadius, CGeometry().GetLineAngle(Pick1(), pick), m_dFixedArcAngle);
    } else {
        SetDrawFixArcData(Pick1(), pick, m_dFixedArcAngle);
    }
}

// ----- Drawing for other tools --------------------------------------------

void CFixArcDraw::DrawFixArc(ToolView* view, CDC* pDC, const CDPoint& centre, const CDPoint& point, double angle,
                             COLORREF color)
{
    // The working arc is replaced even when nothing can be drawn afterwards, so a caller must not
    // count on its earlier content.
    SetDrawFixArcData(centre, point, angle);
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!pDC || !doc) {
        return;
    }
    CDrawLayer layer;
    if (!doc->SearchLayerData(m_drawArc.LayerCode(), layer)) {
        return;
    }
    // A negative scale is turned into 0 before the cast, which would otherwise make it a huge
    // unsigned number.
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    m_drawArc.InitializeDrawElements(windowScale, layerScale, layer);
    m_drawArc.DrawShape(pDC, windowScale, layerScale, layerScale, 0, color, 0, 0);
}

// ----- Band and prompts ---------------------------------------------------

void CFixArcDraw::RubberBand(ToolView* view, CDC* pDC)
{
    // Without a centre there is nothing to build the figures from, so callers must set the step
    // before they ask for the band.
    if (CurrentStep() == Step::idle) {
        return;
    }
    const auto directionLine = [this](const CDPoint& point) {
        CDSline line(Pick1(), point, LayerCode(), ColorCode(), 1, 1, FALSE);
        line.NormalizeSline();
        return line;
    };
    CDSline previousLine = directionLine(BandPrevious());
    CDSline currentLine = directionLine(BandCurrent());
    // The new arc is built last, so that it stays in the working arc.
    SetArcFromPick(BandPrevious());
    CDArc previousArc = m_drawArc;
    SetArcFromPick(BandCurrent());
    CDArc currentArc = m_drawArc;
    switch (RubberBandMode()) {
    case kRubberBandRedraw:
        // The same drawing call shows figures and takes them off, so the old pair is drawn again
        // together with the new one. The previous point moves on only afterwards, as it must name
        // what is on the screen for the next move.
        DrawShownBandFigures(view, pDC, {&previousLine, &previousArc, &currentLine, &currentArc});
        BandPrevious() = BandCurrent();
        break;
    case kRubberBandErase:
        DrawShownBandFigures(view, pDC, {&previousLine, &previousArc});
        break;
    case kRubberBandDraw:
        DrawShownBandFigures(view, pDC, {&currentLine, &currentArc});
        break;
    default:
        break;
    }
}

void CFixArcDraw::ShowFirstPrompt(ToolView* view)
{
    ShowPrompt(view, CoreStrings::kPromptCentrePoint, ToolName());
}

// ----- Dialogs ------------------------------------------------------------

BOOL CFixArcDraw::RunAngleDialog()
{
    COneElement dialog;
    dialog.SetOneElTitle(ToolName());
    dialog.SetOneElDataTitle(AngleFieldName());
    dialog.SetOneElDataUnit(QStringLiteral("度"));
    dialog.SetOneElData(m_dFixedArcAngle);
    // DoModal answers only OK or Cancel (Cancel when nobody presents it).
    while (dialog.DoModal() == IDOK) {
        const double angle = dialog.OneElementData();
        // Written so that a value that is not a number is refused too.
        if (!IsAngleOfAngleTool(angle)) {
            RangeWarning::Show(AngleFieldName(), QStringLiteral("0.0 より大きく 360.0 以下の範囲の"));
            // The field goes back to the last accepted angle before the dialog opens again.
            dialog.SetOneElData(m_dFixedArcAngle);
            continue;
        }
        m_dFixedArcAngle = angle;
        return TRUE;
    }
    return FALSE;
}

// Each value is checked and kept on its own. With radius 0 and angle 90 the radius warning
// appears, 90 is stored, and the dialog opens again because the radius was refused.
BOOL CFixArcDraw::RunFixArcDialog()
{
    CFixArcDL dialog;
    dialog.SpecifyFixedRad(m_bFixedRadius);
    dialog.SetFixedArcRadius(m_dFixedArcRadius);
    dialog.SetFixedArcAngle(m_dFixedArcAngle);
    while (dialog.DoModal() == IDOK) {
        m_bFixedRadius = dialog.IsSpecifiedFixRad();
        bool accepted = true;
        // The radius is neither read nor checked when the mouse is to give it, so an unusable
        // value in that field cannot hold up the dialog.
        if (m_bFixedRadius) {
            const double radius = dialog.FixedArcRadius();
            // The negated comparison also refuses a value that is not a number, and the second
            // test refuses infinity, which is above 0.
            if (!(radius > 0.0) || !std::isfinite(radius)) {
                RangeWarning::Show(QStringLiteral("半径"), QStringLiteral("0.0 より大きな"));
                dialog.SetFixedArcRadius(m_dFixedArcRadius);
                accepted = false;
            } else {
                m_dFixedArcRadius = radius;
            }
        }
        const double angle = dialog.FixedArcAngle();
        if (!IsAngleOfFixedTool(angle)) {
            RangeWarning::Show(AngleFieldName(), QStringLiteral("0.0 以外で -360.0 ～ 360.0 の範囲の"));
            dialog.SetFixedArcAngle(m_dFixedArcAngle);
            continue;
        }
        m_dFixedArcAngle = angle;
        if (accepted) {
            return TRUE;
        }
    }
    return FALSE;
}

// ----- Events -------------------------------------------------------------

void CFixArcDraw::StartDialog(ToolView* view)
{
    // Cancel is the way out of the tool: its state is reset first, then the view returns to its
    // default command.
    const BOOL accepted = IsAngleTool() ? RunAngleDialog() : RunFixArcDialog();
    if (!accepted) {
        InitializeFunc(view);
        view->DefaultCommand();
        return;
    }
    ShowFirstPrompt(view);
}

void CFixArcDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        // The codes are fetched before the working arc takes them over as its line attributes.
        InitializeDrawCode(view);
        m_drawArc.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        ChangeStateDatumPoint(TRUE);
        // The step has to leave idle before the band is drawn below, since RubberBand does nothing
        // while idle.
        SetDrawStep(static_cast<DRAWSTEP>(Step::direction));
        SetRubberBandOn(TRUE);
        Pick1() = point;
        // Both band points start on the centre, so the first mouse move has a defined previous
        // figure to take off.
        BandPrevious() = point;
        BandCurrent() = point;
        // Without a fixed radius nothing is drawn yet, because an arc through its own centre has
        // radius 0.
        if (!IsAngleTool() && m_bFixedRadius) {
            // The arc of the fixed radius shows at once, starting at angle 0.
            DrawBandOnClient(view, kRubberBandErase);
        }
        ShowPrompt(view, CoreStrings::kPromptStartPointOf, ToolName(), FixArcWord());
        break;
    case Step::direction:
        BandCurrent() = point;
        // A second click on the centre gives neither direction nor radius; it is ignored and the
        // tool keeps waiting.
        if (point == Pick1()) {
            return;
        }
        // The arc is built again from the click itself, as the working arc may still hold the one
        // of the last mouse move.
        SetArcFromPick(point);
        StoreArc(view);
        break;
    }
}

void CFixArcDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn() || CurrentStep() == Step::idle) {
        return;
    }
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CFixArcDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    // The wheel counts as a move to its point, so that the band follows; the amount turned is not
    // used.
    OnMouseMove(view, flags, point);
}

void CFixArcDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle:
        if (IsAngleTool()) {
            ShowPrompt(view, CoreStrings::kPromptAngle, ToolName());
        } else {
            ShowPrompt(view, CoreStrings::kPromptCondition, ToolName(), FixArcWord());
        }
        StartDialog(view);
        break;
    case Step::direction:
        // The band is erased while the step and the centre it was drawn from still stand; after
        // the reset it could not be rebuilt.
        DrawBandOnClient(view, kRubberBandErase);
        InitializeFunc(view);
        ShowFirstPrompt(view);
        view->Invalidate();
        ChangeStateDatumPoint(FALSE);
        break;
    }
}

// Everything is done on the press, so the release is deliberately left without effect.
void CFixArcDraw::OnRButtonUp(ToolView*, UINT, const CDPoint&) {}
