/*
 * Builds circular arcs from three points and runs the two tools that use them, one through three
 * clicked points and one over a chord with a bulge. Clicks fill Pick1 and Pick2, and SetBandArc
 * turns those and a band point into three points for SetDrawTreArcData, which solves the circle
 * and its direction. Band drawing and the final click share this path and the one working arc, so
 * each call replaces the arc of the call before. The reverse flag is only raised while building
 * and has to be cleared before the arc that is stored.
 */
#include "core/draw_tools/CTreArcDraw.h"

#include "core/dialogs/CProArcDL.h"
#include "core/dialogs/RangeWarning.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/draw_tools/PlainPenBand.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/CGeometry.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CTreArcDraw, CArcDraw)

namespace {

const QString& ThreePointArcName()
{
    // The static keeps the string alive after the call, which ToolName relies on because it
    // returns a reference.
    static const QString name = QStringLiteral("円弧：３点指示");
    return name;
}

const QString& BulgeArcName()
{
    static const QString name = QStringLiteral("円弧：張出");
    return name;
}

const QString& ChordWord()
{
    static const QString word = QStringLiteral("弦");
    return word;
}

CDPoint ChordMiddlePoint(const CDPoint& a, const CDPoint& b)
{
    return CDPoint((a.X() + b.X()) / 2.0, (a.Y() + b.Y()) / 2.0);
}

// A construction line of the band: the plain pen's codes, running towards
// +X (or +Y), so that it is drawn the same way whichever end came first.
CDSline BandLine(const CDPoint& from, const CDPoint& to)
{
    CDSline line(from, to);
    line.NormalizeSline();
    return line;
}

}  // namespace

// ----- Working arc --------------------------------------------------------

void CTreArcDraw::SetDrawTreArcData(const CDPoint& first, const CDPoint& passing, const CDPoint& last)
{
    // Solves the circle through the three points in closed form, then finds which of its two arcs
    // between first and last contains the passing point. The area divides both the centre and the
    // radius term, so it is tested first.
    const CGeometry geometry;
    const double x1 = first.X(), y1 = first.Y();
    const double x2 = passing.X(), y2 = passing.Y();
    const double x3 = last.X(), y3 = last.Y();
    // Twice the signed area of the triangle: 0 for collinear or equal points.
    const double twiceArea = x1 * y2 + x2 * y3 + x3 * y1 - x1 * y3 - x2 * y1 - x3 * y2;
    if (geometry.DiscrimSub(twiceArea, 0.0) == 0.0) {
        m_drawArc.SetDArcEmpty();
        return;
    }
    // Squared distances from the origin. For (2,0), (0,0), (0,2) they are 4, 0 and 4, twiceArea is
    // -4, the centre (1,1) and the radius the square root of 2. The negative area means a
    // clockwise order; its sign cancels in the quotients.
    const double s1 = x1 * x1 + y1 * y1;
    const double s2 = x2 * x2 + y2 * y2;
    const double s3 = x3 * x3 + y3 * y3;
    const CDPoint centre((s1 * y2 + s2 * y3 + s3 * y1 - s1 * y3 - s2 * y1 - s3 * y2) / (2.0 * twiceArea),
                         (s1 * x3 + s2 * x1 + s3 * x2 - s1 * x2 - s2 * x3 - s3 * x1) / (2.0 * twiceArea));
    const double radius = std::sqrt(centre.X() * centre.X() + centre.Y() * centre.Y()
                                    + (x1 * y2 * s3 + x2 * y3 * s1 + x3 * y1 * s2 - x1 * y3 * s2 - x2 * y1 * s3
                                       - x3 * y2 * s1)
                                          / twiceArea);
    // Points far out and nearly in line cancel to a negative radicand.
    if (!std::isfinite(radius) || !std::isfinite(centre.X()) || !std::isfinite(centre.Y())) {
        m_drawArc.SetDArcEmpty();
        return;
    }
    const double firstAngle = geometry.GetLineAngle(centre, first);
    const double lastAngle = geometry.GetLineAngle(centre, last);
    double sweep = lastAngle - firstAngle;
    // The counter-clockwise way may cross 0 degrees: from 350 to 20 the difference is -330, and
    // the sweep becomes 30.
    if (geometry.DiscrimSub(lastAngle, firstAngle) < 0.0) {
        sweep += 360.0;
    }
    m_drawArc.SetDArc(centre, radius, 0, firstAngle, sweep, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(),
                      FALSE);
    // The sweep so far is right only if the passing point lies on it; otherwise the rest of the
    // circle is the wanted arc.
    if (!m_drawArc.PtOnArc(passing)) {
        // The other way round: counter-clockwise from the last point.
        const double otherSweep = 360.0 - sweep;
        // Going back from the first angle by the remaining sweep lands on the last point. In the
        // example above the angles are 315 and 135 and the sweep 180, which misses (0,0); the new
        // start is 315 - 180 = 135, the angle of (0,2).
        double otherStart = firstAngle - otherSweep;
        if (geometry.DiscrimSub(otherStart, 0.0) < 0.0) {
            otherStart += 360.0;
        }
        m_drawArc.SetDArcEmpty();
        m_drawArc.SetDArc(centre, radius, 0, otherStart, otherSweep, LayerCode(), ColorCode(), PenTypeCode(),
                          PenWidthCode(), FALSE);
    }
    // An arc that begins at the other end was turned round, and the flag records that for the
    // arrows.
    if (first != m_drawArc.StartPt()) {
        m_bArcReverse = TRUE;
    }
}

CDPoint CTreArcDraw::BulgePoint(const CDPoint& mouse)
{
    const CDPoint middle = ChordMiddlePoint(Pick1(), Pick2());
    if (!m_bFixedProjection) {
        // Half the chord, turned by 90 degrees about the middle, gives the bisector. For picks
        // (0,0) and (10,0) it runs through (5,0) upright, and a mouse at (8,3) gives the bulge
        // point (5,3).
        CDSline bisector(middle, Pick2());
        bisector.RotatePoint(middle, 90.0);
        CDPoint foot = middle;
        CGeoLine().PtPerpendicToLine(bisector, mouse, foot);
        return foot;
    }
    const CDSline chord(Pick1(), Pick2());
    const double length = chord.Length();
    // A piece of the chord's line as long as the fixed distance, starting at the middle. With a
    // chord of 10 and a distance of 3 the ratio is (5 + 3) / 10 = 0.8, so it runs from (5,0) to
    // (8,0). The ratio may exceed 1. The length is not zero, because the second click refuses a
    // point equal to the first.
    CDSline offset(middle, chord.PtProportSline((length / 2.0 + m_dFixedProjection) / length));
    // The side is tested while the piece still lies along the chord; after the turn it would no
    // longer separate the two sides.
    const bool left = CGeoLine().IsSideOfLine(offset, mouse) != FALSE;
    offset.RotatePoint(middle, left ? 90.0 : -90.0);
    return offset.EndPt();
}

void CTreArcDraw::SetBandArc(const CDPoint& bandPoint)
{
    if (IsBulgeType()) {
        // The bulge is the middle point of the three and the picks are the ends. In the other tool
        // the second pick is the passing point and the band point is the end.
        SetDrawTreArcData(Pick1(), BulgePoint(bandPoint), Pick2());
    } else {
        SetDrawTreArcData(Pick1(), Pick2(), bandPoint);
    }
}

// ----- Drawing for other tools --------------------------------------------

void CTreArcDraw::DrawTreArc(ToolView* view, CDC* pDC, const CDPoint& first, const CDPoint& passing,
                             const CDPoint& last, DWORD color)
{
    // The working arc is replaced even when nothing can be drawn afterwards. It has to be set
    // first, since the layer is looked up by its layer code.
    SetDrawTreArcData(first, passing, last);
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDrawLayer layer;
    if (!pDC || !doc || !doc->SearchLayerData(m_drawArc.LayerCode(), layer)) {
        return;
    }
    // A negative scale would turn into a huge number in the unsigned cast, so it counts as 0.
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    m_drawArc.InitializeDrawElements(windowScale, layerScale, layer);
    m_drawArc.DrawShape(pDC, windowScale, layerScale, layerScale, 0, color, 0, 0);
}

// ----- Band and prompts ---------------------------------------------------

const QString& CTreArcDraw::ToolName() const
{
    return IsBulgeType() ? BulgeArcName() : ThreePointArcName();
}

// Prepares the band twice, for the previous and the current band point, and lets the mode choose
// what to draw. Drawing a shown figure again removes it, so a move draws the old and the new one
// together. The second line and the arc exist only in the last step; before it they stay
// default-constructed.
void CTreArcDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (CurrentStep() == Step::idle) {
        return;
    }
    const bool lastStep = CurrentStep() == Step::lastPoint;
    // In the last step the first line is fixed between the two picks, so its old and new versions
    // are equal and a move that draws both leaves it on the screen.
    CDSline previousFirst = BandLine(Pick1(), lastStep ? Pick2() : BandPrevious());
    CDSline currentFirst = BandLine(Pick1(), lastStep ? Pick2() : BandCurrent());
    CDSline previousSecond;
    CDSline currentSecond;
    CDArc previousArc;
    CDArc currentArc;
    if (lastStep) {
        if (IsBulgeType()) {
            const CDPoint middle = ChordMiddlePoint(Pick1(), Pick2());
            previousSecond = BandLine(middle, BulgePoint(BandPrevious()));
            currentSecond = BandLine(middle, BulgePoint(BandCurrent()));
        } else {
            previousSecond = BandLine(Pick2(), BandPrevious());
            currentSecond = BandLine(Pick2(), BandCurrent());
        }
        // The new arc is built last, so that it stays in the working arc.
        SetBandArc(BandPrevious());
        // A copy is needed, because the next SetBandArc overwrites the working arc.
        previousArc = m_drawArc;
        SetBandArc(BandCurrent());
        currentArc = m_drawArc;
    }
    const auto drawLines = [&](std::initializer_list<CFigureData*> lines) {
        PlainPenBand::Draw(view, pDC, LayerCode(), m_rubberBandColor, lines);
    };
    switch (RubberBandMode()) {
    case kRubberBandRedraw:
        drawLines({&previousFirst, &currentFirst, &previousSecond, &currentSecond});
        DrawShownBandFigures(view, pDC, {&previousArc, &currentArc});
        // What was just drawn is the old band of the next move; without this the next erase would
        // miss it.
        BandPrevious() = BandCurrent();
        break;
    case kRubberBandMode2:
        drawLines({&currentFirst});
        break;
    case kRubberBandCommit:
        // The first line is left out here, as it is already on the screen from the step before.
        drawLines({&currentSecond});
        DrawShownBandFigures(view, pDC, {&currentArc});
        BandPrevious() = BandCurrent();
        break;
    case kRubberBandErase:
        drawLines({&previousFirst, &previousSecond});
        DrawShownBandFigures(view, pDC, {&previousArc});
        break;
    case kRubberBandDraw:
        drawLines({&currentFirst, &currentSecond});
        DrawShownBandFigures(view, pDC, {&currentArc});
        break;
    default:
        break;
    }
}

void CTreArcDraw::ShowStepPrompt(ToolView* view, Step step) const
{
    if (!IsBulgeType()) {
        static constexpr UINT kPrompts[] = {CoreStrings::kPromptFirstPoint, CoreStrings::kPromptSecondPoint,
                                            CoreStrings::kPromptThirdPoint};
        // The index follows the order of the prompts: idle 0, second point 1, last point 2. The
        // step comes in as an argument, since a prompt may be shown for a step other than the
        // current one.
        const size_t index = step == Step::idle ? 0 : step == Step::secondPoint ? 1 : 2;
        ShowPrompt(view, kPrompts[index], ThreePointArcName());
        return;
    }
    switch (step) {
    case Step::idle:
        ShowPrompt(view, CoreStrings::kPromptStartPointOf, BulgeArcName(), ChordWord());
        break;
    case Step::secondPoint:
        ShowPrompt(view, CoreStrings::kPromptEndPointOf, BulgeArcName(), ChordWord());
        break;
    case Step::lastPoint:
        // With a fixed bulge the distance is known and the mouse only chooses the side, so the
        // prompt asks for a direction.
        ShowPrompt(view, m_bFixedProjection ? CoreStrings::kPromptDirection : CoreStrings::kPromptPassPoint,
                   BulgeArcName());
        break;
    }
}

void CTreArcDraw::ShowFirstPrompt(ToolView* view)
{
    ShowStepPrompt(view, Step::idle);
}

// ----- Bulge dialog -------------------------------------------------------

BOOL CTreArcDraw::RunBulgeDialog()
{
    CProArcDL dialog;
    // The dialog opens with the setting of the last use.
    dialog.SpecifyFixedPro(m_bFixedProjection ? 1 : 0);
    dialog.SetFixedProjection(m_dFixedProjection);
    // DoModal answers only OK or Cancel (Cancel when nobody presents the
    // dialog), so the loop ends at the first Cancel.
    while (dialog.DoModal() == IDOK) {
        m_bFixedProjection = dialog.IsSpecifiedFixPro() != 0 ? TRUE : FALSE;
        // A free bulge needs no distance; the stored one is kept and offered again the next time.
        if (!m_bFixedProjection) {
            return TRUE;
        }
        const double projection = dialog.FixedProjection();
        // NaN passes a plain "<= 0" test; it must not become a bulge.
        if (!std::isfinite(projection) || projection <= 0.0) {
            RangeWarning::Show(QStringLiteral("張出値"), QStringLiteral("0.0 より大きな"));
            // The refused value is replaced by the last valid one before the dialog opens again.
            // After an entry of -5 with 1000 stored, it shows 1000.
            dialog.SetFixedProjection(m_dFixedProjection);
            continue;
        }
        m_dFixedProjection = projection;
        return TRUE;
    }
    return FALSE;
}

// ----- Events -------------------------------------------------------------

void CTreArcDraw::StartDialog(ToolView* view)
{
    // Only the bulge tool has a setting to ask for; the three-point tool goes straight to its
    // first click.
    if (!IsBulgeType()) {
        return;
    }
    if (!RunBulgeDialog()) {
        InitializeFunc(view);
        view->DefaultCommand();
        return;
    }
    ShowStepPrompt(view, Step::idle);
}

void CTreArcDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

// Each accepted click moves the tool one step on; a refused one returns early and keeps the step,
// so the user can click again.
void CTreArcDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        InitializeDrawCode(view);
        m_drawArc.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        ChangeStateDatumPoint(TRUE);
        SetDrawStep(static_cast<DRAWSTEP>(Step::secondPoint));
        SetRubberBandOn(TRUE);
        Pick1() = point;
        // Both band points start at the click, so the first mouse move has a defined old line to
        // remove.
        BandPrevious() = point;
        BandCurrent() = point;
        ShowStepPrompt(view, Step::secondPoint);
        break;
    case Step::secondPoint:
        // Equal picks would give a chord of length zero, by which BulgePoint divides, and no arc
        // in either tool.
        if (point == Pick1()) {
            return;
        }
        Pick2() = point;
        SetDrawStep(static_cast<DRAWSTEP>(Step::lastPoint));
        BandPrevious() = point;
        BandCurrent() = point;
        if (IsBulgeType() && m_bFixedProjection) {
            // The fixed bulge shows at once, on the left of the chord.
            DrawBandOnClient(view, kRubberBandCommit);
            ChangeStateDatumPoint(FALSE);
        } else if (IsBulgeType() && IsShowCrossCursor()) {
            // The orthogonal mode then works about the chord's middle.
            SetDatumPoint(ChordMiddlePoint(Pick1(), Pick2()));
        }
        ShowStepPrompt(view, Step::lastPoint);
        break;
    case Step::lastPoint:
        BandCurrent() = point;
        if (point == Pick2()) {
            return;
        }
        // Band arcs built during mouse moves may have raised the flag, and building does not clear
        // it. It is reset here so that it describes only the arc built next.
        m_bArcReverse = FALSE;
        SetBandArc(point);
        // A click in line with the picks gives no arc; the step stays and the next click tries
        // again.
        if (IsEmptyDrawData()) {
            return;
        }
        StoreArc(view);
        break;
    }
}

void CTreArcDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    // With the band switched off by a right press, moves draw nothing until a new start.
    if (!IsRubberBandOn() || CurrentStep() == Step::idle) {
        return;
    }
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CTreArcDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    // The wheel event brings a pointer position too, so the band follows it as it would a move.
    OnMouseMove(view, flags, point);
}

void CTreArcDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        if (IsBulgeType()) {
            ShowPrompt(view, CoreStrings::kPromptCondition, BulgeArcName(), QStringLiteral("張出値"));
            // Before the first click the right button opens the bulge dialog again, so the setting
            // can be changed without leaving the tool.
            StartDialog(view);
        } else {
            CrossCursorOff();
            SetAdhereGridState(FALSE);
        }
        break;
    case Step::secondPoint:
        // A band already erased by an earlier press is not drawn back.
        if (IsRubberBandOn()) {
            DrawBandOnClient(view, kRubberBandErase);
        }
        // The step is not changed here: the band being off is the sign by which the button's
        // release starts the tool over.
        SetRubberBandOn(FALSE);
        ShowStepPrompt(view, Step::idle);
        ChangeStateDatumPoint(FALSE);
        break;
    case Step::lastPoint:
        // Back to the second point: the line from the first follows the mouse.
        DrawBandOnClient(view, kRubberBandErase);
        // The band had to be erased before this change, because RubberBand chooses its figures by
        // the step; in the second-point step the old arc and second line would stay on the screen.
        SetDrawStep(static_cast<DRAWSTEP>(Step::secondPoint));
        BandCurrent() = point;
        DrawBandOnClient(view, kRubberBandMode2);
        // Set only after the drawing, so that the next move removes exactly the line just drawn to
        // this point.
        BandPrevious() = point;
        InitializeDrawCode(view);
        // The arc of the abandoned last step is dropped, and the codes are set afresh for the next
        // one.
        m_drawArc.SetDArcEmpty();
        m_drawArc.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        ShowStepPrompt(view, Step::secondPoint);
        ChangeStateDatumPoint(TRUE);
        if (IsShowCrossCursor()) {
            SetDatumPoint(Pick1());
        }
        break;
    }
}

void CTreArcDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    switch (CurrentStep()) {
    case Step::idle:
        // The three-point tool ends on the release; the bulge tool already answered the press with
        // its dialog.
        if (!IsBulgeType()) {
            view->DefaultCommand();
        }
        break;
    case Step::secondPoint:
        // A press in the last step has stepped back to this one with the band still on, and its
        // release must not end the input. Only a press made in this step turns the band off and
        // leads to the restart.
        if (!IsRubberBandOn()) {
            InitializeFunc(view);
            view->Invalidate();
        }
        break;
    case Step::lastPoint:
        break;
    }
}
