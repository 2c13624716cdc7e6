/*
 * Turns a picked line or arc and a typed distance into a parallel element, stored whole or cut
 * between two clicked positions. PickDatum or an existing selection fills a datum copy,
 * StartDialog asks for the distance and moves to the side step, the first click fixes the parallel
 * and the second cuts it. Lines and arcs run through twin methods, and m_bDatumSline decides which
 * twin is used. The rubber band keeps no figures: it computes them again from the band points, the
 * current step, the datum and the distance, so a shown band must be erased before these change.
 * StoreAndRestart and a cancelled dialog go through InitializeFunc, which empties the datum and
 * the results.
 */
#include "core/draw_tools/CParallelDraw.h"

#include "core/dialogs/COneElement.h"
#include "core/dialogs/RangeWarning.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/CGeometry.h"
#include "platform/Messages.h"
#include "platform/Profile.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CParallelDraw, CDataDraw)

namespace {

// Codes of IsSelectedData the tool takes as a datum.
constexpr UINT kParallelPickedNothing = 0;
constexpr UINT kParallelPickedLine = 1;
// Accepted only in PickDatum, which needs the clicked point to choose a segment. TakeSelectedDatum
// refuses this code, so a polyline selected before the tool starts does not become a datum.
constexpr UINT kParallelPickedPolyline = 3;
constexpr UINT kParallelPickedArc = 7;

// An arc set again from its own values, so that its line elements follow
// a normalisation.
void NormaliseParallelArc(CDArc& arc)
{
    if (arc.IsArcEmpty()) {
        return;
    }
    if (arc.NormalizeArc()) {
        arc.SetDArc(arc.CenterPt(), arc.Radius(), 0, arc.StartAngle(), arc.SweepAngle());
    }
}

// The part of a parallel line between the feet of two points, normalised;
// TRUE when its ends were swapped. Empty for an empty parallel.
BOOL ParallelVectorLineOf(const CDSline& parallel, const CDPoint& first, const CDPoint& second, CDSline& vector)
{
    // Emptied first so that the early return below leaves no part from an earlier call.
    vector.SetDSlineEmpty();
    const CGeoLine geometry;
    CDPoint firstFoot;
    CDPoint secondFoot;
    if (!geometry.PtPerpendicToLine(parallel, first, firstFoot)
        || !geometry.PtPerpendicToLine(parallel, second, secondFoot)) {
        return FALSE;
    }
    // The part runs from the first foot to the second in the parallel's own codes. On a horizontal
    // parallel, clicks at x = 80 and then x = 20 give a line from 20 to 80 after normalisation,
    // and the result is TRUE because its start is now the foot of the second click.
    vector.SetDSline(firstFoot, secondFoot, parallel.LayerCode(), parallel.ColorCode(), parallel.TypeCode(),
                     parallel.WidthCode(), FALSE);
    return vector.NormalizeSline();
}

// The part of a parallel arc counter-clockwise from the angle of the first
// point about its centre to that of the second.
void ParallelVectorArcOf(const CDArc& parallel, const CDPoint& first, const CDPoint& second, CDArc& vector)
{
    vector.SetDArcEmpty();
    if (parallel.IsArcEmpty()) {
        return;
    }
    const CGeometry geometry;
    const double from = geometry.GetLineAngle(parallel.CenterPt(), first);
    const double to = geometry.GetLineAngle(parallel.CenterPt(), second);
    double sweep = geometry.DiscrimSub(to, from);
    // A negative difference means that the way passes angle 0. From 350 to 20 degrees the
    // difference is -330, and adding 360 gives a sweep of 30. The click order matters: 30 then 90
    // gives a sweep of 60, while 90 then 30 gives 300.
    if (sweep < 0.0) {
        sweep += 360.0;
    }
    vector.SetDArc(parallel.CenterPt(), parallel.Radius(), 0, from, sweep, parallel.LayerCode(), parallel.ColorCode(),
                   parallel.TypeCode(), parallel.WidthCode(), FALSE);
}

}  // namespace

QString CParallelDraw::ToolName() const
{
    return QStringLiteral("平行線");
}

QString CParallelDraw::SelectAttrEntry() const
{
    // InitializeFunc reads the switch under this key and RunDistanceDialog writes it, so a derived
    // tool that overrides this method keeps a switch of its own.
    return QStringLiteral("SelectAttrPara");
}

// ----- Offsets ------------------------------------------------------------

BOOL CParallelDraw::OffsetPoint(const CDSline& line, const CDPoint& point, double distance, CDPoint& moved) const
{
    if (line.IsSlineEmpty()) {
        return FALSE;
    }
    const double pi = std::acos(-1.0);
    // GetLineAngle works in degrees, the sine and cosine below in radians.
    const double angle = CGeometry().GetLineAngle(line.StartPt(), line.EndPt()) * pi / 180.0;
    // The left normal of a direction is (-sin, cos). With a distance of 5, the point (10, 10)
    // moves to (10, 15) beside a line pointing right and to (5, 10) beside a line pointing up.
    moved.SetDPoint(point.X() - distance * std::sin(angle), point.Y() + distance * std::cos(angle));
    return TRUE;
}

BOOL CParallelDraw::OffsetDatumArc(const CDArc& arc, const CDPoint& point, double distance, CDArc& out) const
{
    if (arc.IsArcEmpty()) {
        return FALSE;
    }
    // With a radius of 50 and a distance of 10, a point inside gives 40 and a point outside gives
    // 60.
    const double radius = arc.PtInCircle(point) ? arc.Radius() - distance : arc.Radius() + distance;
    // Reached from inside when the distance is at least the radius: 50 less 60 leaves no circle to
    // draw. The caller has to deal with the untouched output.
    if (radius <= 0.0) {
        return FALSE;
    }
    out.SetDArc(arc.CenterPt(), radius, arc.GetDirection(), arc.StartAngle(), arc.SweepAngle(), arc.LayerCode(),
                arc.ColorCode(), arc.TypeCode(), arc.WidthCode(), FALSE);
    return TRUE;
}

int CParallelDraw::LineSideOf(const CDSline& datum, const CDPoint& point) const
{
    return CGeoLine().IsSideOfLine(datum, point) ? kLeftOrInside : kRightOrOutside;
}

int CParallelDraw::ArcSideOf(const CDArc& datum, const CDPoint& point, double distance) const
{
    CDArc candidate;
    OffsetDatumArc(datum, point, distance, candidate);
    // The side is read from the radius that the offset produced, so it follows the same inside
    // test as the drawn arc. With a distance of 0 both sides give the datum's own radius, and the
    // >= makes every point count as inside, so the side does not change.
    return datum.Radius() >= candidate.Radius() ? kLeftOrInside : kRightOrOutside;
}

void CParallelDraw::TakeNewCodes(const CFigureData& datum, CFigureData& element) const
{
    if (m_bSelectAttr) {
        // This overwrites whatever codes the offset left on the element, so it has to run after
        // the geometry is set.
        element.SetLineAttribute(datum.LayerCode(), datum.ColorCode(), datum.TypeCode(), datum.WidthCode(), FALSE);
    } else {
        element.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    }
}

void CParallelDraw::ParallelLineOfSide(const CDSline& datum, int side, double distance, CDSline& parallel) const
{
    parallel.SetDSlineEmpty();
    if (datum.IsSlineEmpty()) {
        return;
    }
    // The sign carries the side. For a datum from (0, 0) to (100, 0) and a distance of 10, the
    // left parallel lies at y = 10 and the right one at y = -10.
    CGeoLine().OffsetLine(datum, side == kLeftOrInside ? distance : -distance, parallel);
    TakeNewCodes(datum, parallel);
}

void CParallelDraw::ParallelArcFor(const CDArc& datum, const CDPoint& point, double distance, CDArc& parallel) const
{
    parallel.SetDArcEmpty();
    // A refused offset ends as an empty arc instead of an error. The codes are still set on it,
    // and NormaliseParallelArc returns early for it.
    if (!OffsetDatumArc(datum, point, distance, parallel)) {
        parallel.SetDArcEmpty();
    }
    TakeNewCodes(datum, parallel);
    NormaliseParallelArc(parallel);
}

// ----- Constructions ------------------------------------------------------

BOOL CParallelDraw::SetDrawParallelLine(const CDSline& datum, const CDPoint& point, double distance)
{
    if (datum.IsSlineEmpty()) {
        m_parallelSline.SetDSlineEmpty();
        return FALSE;
    }
    const int side = LineSideOf(datum, point);
    // The first call computes whatever the side is, because m_nDatumSide then holds only its start
    // value and could match by chance. Later calls compare nothing but the side, so a changed
    // datum or distance on the same side needs a fresh start to take effect.
    if (IsFirstBand()) {
        SetFirstBand(FALSE);
    } else if (side == m_nDatumSide) {
        return FALSE;
    }
    m_nDatumSide = side;
    ParallelLineOfSide(datum, side, distance, m_parallelSline);
    return TRUE;
}

BOOL CParallelDraw::SetDrawParallelArc(const CDArc& datum, const CDPoint& point, double distance)
{
    if (datum.IsArcEmpty()) {
        m_parallelArc.SetDArcEmpty();
        return FALSE;
    }
    const int side = ArcSideOf(datum, point, distance);
    // Same rule as for lines: the first call always computes, later ones only when the point
    // crosses the circle.
    if (IsFirstBand()) {
        SetFirstBand(FALSE);
    } else if (side == m_nDatumSide) {
        return FALSE;
    }
    m_nDatumSide = side;
    ParallelArcFor(datum, point, distance, m_parallelArc);
    return TRUE;
}

void CParallelDraw::SetDrawVectorLine(const CDSline& parallel, const CDPoint& first, const CDPoint& second)
{
    m_bVectorReverse = ParallelVectorLineOf(parallel, first, second, m_vectorSline);
}

void CParallelDraw::SetDrawVectorArc(const CDArc& parallel, const CDPoint& first, const CDPoint& second)
{
    ParallelVectorArcOf(parallel, first, second, m_vectorArc);
    // The part of an arc always runs counter-clockwise from the first point, so its ends are not
    // swapped as those of a line can be.
    m_bVectorReverse = FALSE;
}

BOOL CParallelDraw::IsEmptyDrawData() const
{
    return m_parallelSline.IsSlineEmpty() && m_parallelArc.IsArcEmpty();
}

// ----- Drawing for other tools --------------------------------------------

void CParallelDraw::DrawParallelLine(ToolView* view, CDC* pDC, const CDSline& datum, const CDPoint& point,
                                     double distance, COLORREF color)
{
    // This replaces the tool's own parallel but leaves the side memory alone. A later
    // SetDrawParallelLine on the remembered side returns FALSE and keeps the line set here.
    ParallelLineOfSide(datum, LineSideOf(datum, point), distance, m_parallelSline);
    DrawElement(view, pDC, m_parallelSline, color);
}

void CParallelDraw::DrawParallelArc(ToolView* view, CDC* pDC, const CDArc& datum, const CDPoint& point,
                                    double distance, COLORREF color)
{
    ParallelArcFor(datum, point, distance, m_parallelArc);
    DrawElement(view, pDC, m_parallelArc, color);
}

void CParallelDraw::DrawElement(ToolView* view, CDC* pDC, CFigureData& element, COLORREF color) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDrawLayer layer;
    // The layer is looked up because its scale is needed below, so an element whose layer the
    // document does not have is not drawn.
    if (!pDC || !doc || element.IsDataEmpty() || !doc->SearchLayerData(element.LayerCode(), layer)) {
        return;
    }
    // Clamped before use, as a negative scale would become a huge number in an unsigned type.
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    element.InitializeDrawElements(windowScale, layerScale, layer);
    element.DrawShape(pDC, windowScale, layerScale, layerScale, 0, color, 0, 0);
}

// ----- Modes and the datum ------------------------------------------------

void CParallelDraw::EnterPickingMode()
{
    CrossCursorOff();
    SetAdhereGridState(FALSE);
}

void CParallelDraw::EnterPointMode(ToolView* view)
{
    CrossCursorOn();
    SetAdhereGridState(view->IsViewOnGrid());
}

void CParallelDraw::ShowNotLineOrArc()
{
    Messages::ShowMessage(QStringLiteral("１つの線分または円弧を選択してください。"), Messages::Icon::None,
                          Messages::Buttons::Ok);
}

BOOL CParallelDraw::TakeSelectedDatum(ToolView* view)
{
    switch (IsSelectedData(view)) {
    case kParallelPickedLine:
        // The datum is a copy, so giving it the tool's codes later does not touch the selected
        // element.
        m_datumLine = DatumSline1();
        m_bDatumSline = TRUE;
        return TRUE;
    case kParallelPickedArc:
        m_datumArcCopy = DatumArc();
        m_bDatumArc = TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}

void CParallelDraw::GiveDatumToolCodes()
{
    m_datumLine.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    m_datumArcCopy.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
}

// ----- Band ---------------------------------------------------------------

void CParallelDraw::BandFigureLine(const CDPoint& point, CDSline& figure) const
{
    // In the side step the figure is the whole parallel for the point, built without changing
    // m_parallelSline. In the end step it is the part of the fixed m_parallelSline from Pick1 to
    // the point.
    if (CurrentStep() == Step::side) {
        ParallelLineOfSide(m_datumLine, LineSideOf(m_datumLine, point), m_dParallel, figure);
        return;
    }
    ParallelVectorLineOf(m_parallelSline, Pick1(), point, figure);
}

void CParallelDraw::BandFigureArc(const CDPoint& point, CDArc& figure) const
{
    if (CurrentStep() == Step::side) {
        ParallelArcFor(m_datumArcCopy, point, m_dParallel, figure);
        return;
    }
    ParallelVectorArcOf(m_parallelArc, Pick1(), point, figure);
}

void CParallelDraw::RubberBand(ToolView* view, CDC* pDC)
{
    // The two figure helpers treat any step other than side as the end step, so the pick step has
    // to be turned away here.
    if (CurrentStep() == Step::pick || (!m_bDatumSline && !m_bDatumArc)) {
        return;
    }
    CDSline previousLine;
    CDSline currentLine;
    CDArc previousArc;
    CDArc currentArc;
    // Both figures are computed from their points, not remembered. The previous one matches what
    // is on the screen only while the step, the datum and the distance are those it was drawn
    // with.
    if (m_bDatumSline) {
        BandFigureLine(BandPrevious(), previousLine);
        BandFigureLine(BandCurrent(), currentLine);
    } else {
        BandFigureArc(BandPrevious(), previousArc);
        BandFigureArc(BandCurrent(), currentArc);
    }
    switch (RubberBandMode()) {
    case kRubberBandRedraw:
        DrawShownBandFigures(view, pDC, {&previousLine, &previousArc, &currentLine, &currentArc});
        BandPrevious() = BandCurrent();
        m_bandShown = true;
        break;
    case kRubberBandErase:
        // Erasing draws the previous figures a second time, which is why BandPrevious has to yield
        // the figure last shown.
        DrawShownBandFigures(view, pDC, {&previousLine, &previousArc});
        m_bandShown = false;
        break;
    case kRubberBandDraw:
        DrawShownBandFigures(view, pDC, {&currentLine, &currentArc});
        BandPrevious() = BandCurrent();
        m_bandShown = true;
        break;
    default:
        break;
    }
}

// ----- Dialog -------------------------------------------------------------

BOOL CParallelDraw::RunDistanceDialog()
{
    const QString distanceName = QStringLiteral("平行間隔");
    COneElement dialog;
    dialog.SetOneElTitle(ToolName());
    dialog.SetOneElDataTitle(distanceName);
    dialog.SetOneElDataUnit(QStringLiteral("mm"));
    dialog.SetOneElData(m_dParallel);
    dialog.SetOneElExFuncString(QStringLiteral("選択されたデータの属性で作図"));
    dialog.SetOneElExFuncState(m_bSelectAttr ? 1 : 0);
    // A rejected value brings the dialog back with the last valid distance. 0 is accepted and puts
    // the parallel on the datum itself. m_dParallel and the switch change only after a valid OK,
    // so Cancel keeps both.
    while (dialog.DoModal() == IDOK) {
        const double value = dialog.OneElementData();
        // NaN passes a plain "< 0" test and would offset to nowhere.
        if (!std::isfinite(value) || value < 0.0) {
            RangeWarning::Show(distanceName, QStringLiteral("0.0 以上の"));
            dialog.SetOneElData(m_dParallel);
            continue;
        }
        m_dParallel = value;
        m_bSelectAttr = dialog.IsExFuncState() != 0 ? TRUE : FALSE;
        Profile::WriteProfileInt(QStringLiteral("ExFunc"), SelectAttrEntry(), m_bSelectAttr ? 1 : 0);
        return TRUE;
    }
    return FALSE;
}

void CParallelDraw::StartDialog(ToolView* view)
{
    // Without a datum the current selection is tried first. PickDatum calls this method with the
    // datum already set, and then only the dialog part runs.
    if (!m_bDatumSline && !m_bDatumArc) {
        const UINT selected = IsSelectedData(view);
        if (selected == kParallelPickedNothing) {
            // With nothing selected the tool waits for a click, and PickDatum comes back here once
            // it has a datum.
            EnterPickingMode();
            ShowPrompt(view, CoreStrings::kPromptSelectLineOrArc, ToolName());
            return;
        }
        if (!TakeSelectedDatum(view)) {
            EnterPickingMode();
            ShowNotLineOrArc();
            CancelSelectedData(view);
            ShowPrompt(view, CoreStrings::kPromptSelectLineOrArc, ToolName());
            return;
        }
        ShowPrompt(view, CoreStrings::kPromptParallelSpacing, ToolName());
    }
    // Cancel clears the datum and the selection and then leaves the tool.
    if (!RunDistanceDialog()) {
        InitializeFunc(view);
        CancelSelectedData(view);
        view->DefaultCommand();
        return;
    }
    InitializeDrawCode(view);
    if (!m_bSelectAttr) {
        GiveDatumToolCodes();
    }
    // From this step on, mouse moves show the parallel. The step is set before the band is
    // switched on because the band figures depend on it.
    SetStep(Step::side);
    SetRubberBandOn(TRUE);
    EnterPointMode(view);
    ShowPrompt(view, CoreStrings::kPromptDirectionSameLength, ToolName());
}

// ----- Events -------------------------------------------------------------

void CParallelDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    m_bVectorReverse = FALSE;
    m_nDatumSide = kLeftOrInside;
    // With both flags cleared, the next StartDialog looks at the selection again. m_dParallel is
    // left alone, so the dialog proposes the last distance.
    m_bDatumSline = FALSE;
    m_bDatumArc = FALSE;
    m_bandShown = false;
    m_datumLine.SetDSlineEmpty();
    m_datumArcCopy.SetDArcEmpty();
    m_parallelSline.SetDSlineEmpty();
    m_vectorSline.SetDSlineEmpty();
    m_parallelArc.SetDArcEmpty();
    m_vectorArc.SetDArcEmpty();
    // The switch counts as on when the profile has no entry yet.
    m_bSelectAttr = Profile::GetProfileInt(QStringLiteral("ExFunc"), SelectAttrEntry(), 1) != 0 ? TRUE : FALSE;
}

void CParallelDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    // Left set, the flag would make the next mouse move draw the previous figure as if to erase
    // it, although it may no longer be on the screen.
    m_bandShown = false;
    if (RubberBandMode() != kRubberBandMode6) {
        RedrawBand(view, pDC);
    }
}

void CParallelDraw::PickDatum(ToolView* view, UINT flags, const CDPoint& point)
{
    if (!SelectOneDatumData(view, flags, point)) {
        CancelSelectedData(view);
    }
    const UINT selected = IsSelectedData(view);
    if (selected == kParallelPickedNothing) {
        ShowPrompt(view, CoreStrings::kPromptSelectLineOrArc, ToolName());
        return;
    }
    int index = 0;
    CDSline segment;
    // A polyline gives its segment near the click as the datum, which is then handled like a
    // single line. If no segment is found, TakeSelectedDatum refuses the polyline and the message
    // appears.
    if (selected == kParallelPickedPolyline && DatumCline().PtNearLine(point, index, segment)) {
        m_datumLine = segment;
        m_bDatumSline = TRUE;
    } else if (!TakeSelectedDatum(view)) {
        ShowNotLineOrArc();
        InitializeFunc(view);
        CancelSelectedData(view);
        ShowPrompt(view, CoreStrings::kPromptSelectLineOrArc, ToolName());
        view->Invalidate();
        return;
    }
    // Both band points start at the click, so the first band does not use points from an earlier
    // run.
    BandPrevious() = point;
    BandCurrent() = point;
    ShowPrompt(view, CoreStrings::kPromptParallelSpacing, ToolName());
    StartDialog(view);
    view->Invalidate();
}

void CParallelDraw::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::pick:
        PickDatum(view, flags, point);
        break;
    case Step::side:
        // The erase has to come before the band points and the step change, since it rebuilds the
        // shown figure from them.
        if (m_bandShown) {
            DrawBandOnClient(view, kRubberBandErase);
        }
        Pick1() = point;
        BandCurrent() = point;
        BandPrevious() = point;
        if (m_bDatumSline) {
            // Computed directly and not through the side memory, so the parallel lies on the side
            // of this click even when no mouse move came before it.
            ParallelLineOfSide(m_datumLine, LineSideOf(m_datumLine, point), m_dParallel, m_parallelSline);
            SetDrawVectorLine(m_parallelSline, point, point);
        } else {
            ParallelArcFor(m_datumArcCopy, point, m_dParallel, m_parallelArc);
            SetDrawVectorArc(m_parallelArc, point, point);
        }
        SetStep(Step::end);
        ShowPrompt(view, CoreStrings::kPromptEndPoint, ToolName());
        break;
    case Step::end: {
        BandCurrent() = point;
        ElementBatch batch;
        if (m_bDatumSline) {
            SetDrawVectorLine(m_parallelSline, Pick1(), point);
            // The flag tells the batch that the stored start is the foot of the second click, not
            // of the first.
            batch.Add(m_vectorSline, ElementBatch::Arrows::Current(m_bVectorReverse));
        } else {
            SetDrawVectorArc(m_parallelArc, Pick1(), point);
            batch.Add(m_vectorArc, ElementBatch::Arrows::Current(FALSE));
        }
        StoreAndRestart(view, batch);
        break;
    }
    }
}

void CParallelDraw::OnLButtonDblClk(ToolView* view, UINT, const CDPoint&)
{
    // The first press of a double click has already set Pick1 and moved on to the end step. If
    // that press was itself the second click of a parallel, it has stored the part and restarted
    // the tool, so the double click is ignored.
    if (CurrentStep() != Step::end) {
        return;
    }
    ElementBatch batch;
    if (m_bDatumSline) {
        // Pick1 gives the side here, so the whole parallel lies where the first press put it.
        ParallelLineOfSide(m_datumLine, LineSideOf(m_datumLine, Pick1()), m_dParallel, m_parallelSline);
        batch.Add(m_parallelSline, ElementBatch::Arrows::Current(FALSE));
    } else {
        ParallelArcFor(m_datumArcCopy, Pick1(), m_dParallel, m_parallelArc);
        batch.Add(m_parallelArc, ElementBatch::Arrows::Current(FALSE));
    }
    StoreAndRestart(view, batch);
}

void CParallelDraw::StoreAndRestart(ToolView* view, const ElementBatch& batch)
{
    if (CVrdDoc* doc = view->GetDocument()) {
        // Storing has to come before InitializeFunc, which empties the very figures the batch was
        // built from. Without a document nothing is stored, but the tool still restarts.
        batch.StoreInto(*doc);
    }
    InitializeFunc(view);
    CancelSelectedData(view);
    ShowPrompt(view, CoreStrings::kPromptSelectLineOrArc, ToolName());
    EnterPickingMode();
    view->Invalidate();
    ChangeStateDatumPoint(FALSE);
}

void CParallelDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    // In the side step the band may not be redrawn on each move. The previous point then still
    // lies on the side that is shown, so it yields the same parallel when the band is erased.
    BandPrevious() = BandCurrent();
    BandCurrent() = point;
    switch (CurrentStep()) {
    case Step::pick:
        break;
    case Step::side: {
        // The parallel only changes when the mouse crosses the datum.
        const BOOL changed = m_bDatumSline ? SetDrawParallelLine(m_datumLine, point, m_dParallel)
                                           : SetDrawParallelArc(m_datumArcCopy, point, m_dParallel);
        // Tested only after the parallel is updated, so the side memory follows the mouse even
        // while the band is off.
        if (!IsRubberBandOn()) {
            break;
        }
        // A hidden band is drawn even when the side is unchanged, for example after a repaint has
        // cleared the flag.
        if (!m_bandShown) {
            DrawBandOnClient(view, kRubberBandDraw);
        } else if (changed) {
            DrawBandOnClient(view, kRubberBandRedraw);
        }
        break;
    }
    case Step::end:
        if (IsRubberBandOn()) {
            // The part follows the cursor along the parallel, so here each move redraws and not
            // just a change of side.
            DrawBandOnClient(view, m_bandShown ? kRubberBandRedraw : kRubberBandDraw);
        }
        break;
    }
}

void CParallelDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CParallelDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    // Erased while the step and the band points are still those of the shown figure.
    if (m_bandShown) {
        DrawBandOnClient(view, kRubberBandErase);
    }
    switch (CurrentStep()) {
    case Step::pick:
        EnterPickingMode();
        break;
    case Step::side:
        // This drops the datum as well, so StartDialog takes it from the selection again before it
        // asks for the distance.
        InitializeFunc(view);
        ShowPrompt(view, CoreStrings::kPromptParallelSpacing, ToolName());
        StartDialog(view);
        BandCurrent() = point;
        BandPrevious() = point;
        break;
    case Step::end:
        SetStep(Step::side);
        BandCurrent() = point;
        BandPrevious() = point;
        if (m_bDatumSline) {
            ParallelLineOfSide(m_datumLine, LineSideOf(m_datumLine, point), m_dParallel, m_parallelSline);
            // The side memory is set by hand to match the parallel just built. Otherwise the next
            // move would be compared with the side of an older one and could skip a needed redraw.
            m_nDatumSide = LineSideOf(m_datumLine, point);
        } else {
            ParallelArcFor(m_datumArcCopy, point, m_dParallel, m_parallelArc);
            m_nDatumSide = ArcSideOf(m_datumArcCopy, point, m_dParallel);
        }
        // A plain draw, since the old band was erased above and there is no previous figure to
        // remove.
        DrawBandOnClient(view, kRubberBandDraw);
        ShowPrompt(view, CoreStrings::kPromptDirection, ToolName());
        break;
    }
}

void CParallelDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    // A press in the end step has only gone back to the side step, so its release does not leave
    // the tool.
    if (CurrentStep() == Step::pick) {
        view->DefaultCommand();
    }
}
