/*
 * Draws regular polygons, either about a clicked centre or on a clicked side, and stores them as
 * separate lines. The mouse handlers recompute the vertex list m_aClinePoints, RubberBand copies
 * that list into m_drawCline to show it, and StorePolygon turns it into elements. Each
 * recomputation first saves the polygon in m_drawCline to m_prevPolygon, because the band removes
 * a polygon by drawing it a second time. A handler that changes the polygon must therefore
 * recompute before it asks for the redraw.
 */
#include "core/draw_tools/CPolygonDraw.h"

#include "core/dialogs/COneElement.h"
#include "core/dialogs/RangeWarning.h"
#include "core/draw_tools/PlainPenBand.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CGeoLine.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CPolygonDraw, CClineDraw)

namespace {

const QString& InscribedName()
{
    static const QString name = QStringLiteral("多角形：円");
    return name;
}

const QString& OneSideName()
{
    static const QString name = QStringLiteral("多角形：一辺");
    return name;
}

const QString& SideWord()
{
    static const QString word = QStringLiteral("多角形の一辺");
    return word;
}

}  // namespace

// ----- Polygons -----------------------------------------------------------

const QString& CPolygonDraw::ToolName() const
{
    // Both names are function-local statics, so the returned reference stays valid after the call.
    return IsInscribed() ? InscribedName() : OneSideName();
}

void CPolygonDraw::SetInscribedPolygon(const CDPoint& vertex)
{
    // m_drawCline still holds the polygon the band drew last. It has to be saved here, before the
    // next band call overwrites it from the new list.
    m_prevPolygon.SetDCline(m_drawCline);
    m_aClinePoints.RemoveAll();
    m_aClinePoints.Add(vertex);
    const double step = 360.0 / static_cast<double>(m_nCornerNum);
    CDSline radius(Pick1(), vertex);
    for (UINT i = 1; i < m_nCornerNum; ++i) {
        // Rotating the radius about the centre moves only its end. With 4 corners the step is 90
        // degrees, so centre (0,0) and vertex (1,0) give (0,1), (-1,0) and (0,-1) in three turns.
        radius.RotatePoint(Pick1(), step);
        const CDPoint next = radius.EndPt();
        m_aClinePoints.Add(next);
        // The radius is rebuilt from the exact centre, so its start cannot drift over many turns.
        radius.SetDSline(Pick1(), next);
    }
    // The given vertex closes the list rather than one more rotated point, so rounding leaves no
    // gap. The list holds one point more than the polygon has corners.
    m_aClinePoints.Add(vertex);
}

int CPolygonDraw::SetOneSidePolygon(const CDPoint& point)
{
    const CDPoint sideStart = Pick1();
    // BandCurrent is the fixed end of the side here. OnMouseMove must not change it in the last
    // step of this kind, or the side would move with the mouse.
    const CDPoint sideEnd = BandCurrent();
    const BOOL side = CGeoLine().IsSideOfLine(CDSline(sideStart, sideEnd), point) ? TRUE : FALSE;
    const BOOL justFixed = IsFirstBand();
    if (justFixed) {
        // The vertex list holds the side's two ends.
        m_bPolySide = side;
    } else if (side == m_bPolySide) {
        // The polygon depends only on which side of the line the mouse is, so nothing is
        // recomputed and the caller skips the redraw.
        return 0;
    } else {
        m_bPolySide = side;
        m_prevPolygon.SetDCline(m_drawCline);
        m_aClinePoints.RemoveAll();
        m_aClinePoints.Add(sideStart);
        m_aClinePoints.Add(sideEnd);
    }
    const double corners = static_cast<double>(m_nCornerNum);
    // The interior angle in degrees: 4 corners give (720 - 360) / 4 = 90, and 6 corners give 120.
    // Its sign decides on which side of the line the polygon grows.
    double interior = (corners * 180.0 - 360.0) / corners;
    if (side) {
        interior = -interior;
    }
    CDPoint pivot = sideEnd;
    CDSline edge(sideStart, sideEnd);
    for (UINT i = 2; i < m_nCornerNum; ++i) {
        // The edge's start turns about its end to give the next vertex, which becomes the new
        // pivot. For the side (0,0) to (1,0), 4 corners and an angle of -90, the vertices are
        // (1,1) and then (0,1).
        edge.RotatePoint(pivot, interior);
        const CDPoint next = edge.StartPt();
        m_aClinePoints.Add(next);
        edge.SetDSline(pivot, next);
        pivot = next;
    }
    m_aClinePoints.Add(sideStart);
    if (justFixed) {
        m_prevPolygon.SetDCline(m_drawCline);
        // From now on a call recomputes only when the mouse changes sides.
        SetFirstBand(FALSE);
    }
    return 1;
}

void CPolygonDraw::StorePolygon(ToolView* view)
{
    // The list is copied again so that the stored sides come from the latest points, even if the
    // band has not drawn them yet.
    SetDrawClineData(m_aClinePoints);
    CDSlineArray sides;
    m_drawCline.ElementSlines(sides);
    ElementBatch batch;
    for (const CDSline& sideLine : sides) {
        batch.Add(sideLine, ElementBatch::Arrows::Fixed(kNoArrowCode));
    }
    StoreElements(view, batch);
}

// ----- Band and prompts ---------------------------------------------------

void CPolygonDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (CurrentStep() == Step::idle) {
        return;
    }
    const auto sideTo = [this](const CDPoint& end) {
        CDSline line(Pick1(), end, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        line.NormalizeSline();
        return line;
    };
    const auto circleThrough = [this](const CDPoint& point) {
        return CDCircle(Pick1(), std::hypot(point.X() - Pick1().X(), point.Y() - Pick1().Y()), LayerCode(),
                        ColorCode(), 1, 1, FALSE);
    };
    CDSline previousSide = sideTo(BandPrevious());
    CDSline currentSide = sideTo(BandCurrent());
    CDCircle previousCircle = circleThrough(BandPrevious());
    CDCircle currentCircle = circleThrough(BandCurrent());
    CDCline previousPolygon(m_prevPolygon);
    CDCline currentPolygon;
    // Only in the last step can the list hold a whole polygon; while a side is being drawn it
    // holds just the side's start. The copy also leaves m_drawCline as the shown polygon, which
    // the next recomputation saves.
    if (CurrentStep() == Step::lastPoint) {
        SetDrawClineData(m_aClinePoints);
        currentPolygon.SetDCline(m_drawCline);
    }
    const bool inscribed = IsInscribed();
    switch (RubberBandMode()) {
    case kRubberBandRedraw:
        if (inscribed) {
            PlainPenBand::Draw(view, pDC, LayerCode(), m_rubberBandColor, {&previousCircle, &currentCircle});
            // The circle just drawn becomes the one the next redraw removes. The other kind shows
            // no circle and relies on m_prevPolygon alone.
            BandPrevious() = BandCurrent();
        }
        DrawShownBandFigures(view, pDC, {&previousPolygon, &currentPolygon});
        break;
    case kRubberBandCommit:
        // This mode swaps the old side line for the new one, so the old one must be on the screen
        // when it is called.
        DrawShownBandFigures(view, pDC, {&previousSide, &currentSide});
        BandPrevious() = BandCurrent();
        break;
    case kRubberBandErase:
        if (inscribed) {
            PlainPenBand::Draw(view, pDC, LayerCode(), m_rubberBandColor, {&previousCircle});
            // This draws the saved polygon, not the current one, so the caller has to run
            // SetInscribedPolygon first to move the shown polygon into m_prevPolygon.
            DrawShownBandFigures(view, pDC, {&previousPolygon});
        } else {
            // Drawing the current polygon shows it after the side is fixed and removes it on a
            // right click, since the list is the same both times.
            DrawShownBandFigures(view, pDC, {&currentPolygon});
        }
        break;
    case kRubberBandMode5:
        DrawShownBandFigures(view, pDC, {&previousSide});
        break;
    case kRubberBandDraw:
        if (inscribed) {
            PlainPenBand::Draw(view, pDC, LayerCode(), m_rubberBandColor, {&currentCircle});
            DrawShownBandFigures(view, pDC, {&currentPolygon});
        } else if (CurrentStep() == Step::sideEnd) {
            DrawShownBandFigures(view, pDC, {&currentSide});
        } else {
            DrawShownBandFigures(view, pDC, {&currentPolygon});
        }
        break;
    default:
        break;
    }
}

void CPolygonDraw::ShowIdlePrompt(ToolView* view) const
{
    if (IsInscribed()) {
        ShowPrompt(view, CoreStrings::kPromptCentrePoint, InscribedName());
    } else {
        ShowPrompt(view, CoreStrings::kPromptStartPointOf, OneSideName(), SideWord());
    }
}

void CPolygonDraw::ShowSideEndPrompt(ToolView* view) const
{
    ShowPrompt(view, CoreStrings::kPromptEndPointOf, OneSideName(), SideWord());
}

void CPolygonDraw::ShowFirstPrompt(ToolView* view)
{
    ShowIdlePrompt(view);
}

void CPolygonDraw::Abandon(ToolView* view)
{
    InitializeFunc(view);
    ShowIdlePrompt(view);
    view->Invalidate();
    ChangeStateDatumPoint(FALSE);
}

// ----- Count dialog -------------------------------------------------------

BOOL CPolygonDraw::RunCountDialog()
{
    const QString fieldName = QStringLiteral("角数");
    COneElement dialog;
    dialog.SetOneElTitle(ToolName());
    dialog.SetOneElDataTitle(fieldName);
    dialog.SetOneElDataUnit(QStringLiteral("個"));
    dialog.SetOneElData(m_nCornerNum);
    // DoModal answers only OK or Cancel (Cancel when nobody presents the
    // dialog), so the loop ends at the first Cancel.
    while (dialog.DoModal() == IDOK) {
        const double value = dialog.OneElementData();
        // The test comes before rounding, so 2.6 is refused although it would round to 3. At the
        // upper end 10000.4 is accepted as 10000, and 10000.5 is refused.
        if (value < kFewestCorners) {
            RangeWarning::Show(fieldName, QStringLiteral("3 以上の"));
            dialog.SetOneElData(m_nCornerNum);
            continue;
        }
        // Halves round up. A count past the bound (or a value that is not a
        // number) would not fit the count or would build millions of sides.
        const double rounded = std::floor(value + 0.5);
        if (!(rounded <= kMostCorners)) {
            RangeWarning::Show(fieldName, QStringLiteral("3 以上 10000 以下の"));
            dialog.SetOneElData(m_nCornerNum);
            continue;
        }
        m_nCornerNum = static_cast<UINT>(rounded);
        return TRUE;
    }
    return FALSE;
}

// ----- Events -------------------------------------------------------------

void CPolygonDraw::InitializeFunc(ToolView* view)
{
    // The corner count is left alone here, so it outlasts a reset and is offered again by the next
    // dialog.
    CClineDraw::InitializeFunc(view);
    m_bPolySide = TRUE;
    m_prevPolygon.SetDClineEmpty();
    CancelSelectedData(view);
}

void CPolygonDraw::StartDialog(ToolView* view)
{
    if (!RunCountDialog()) {
        InitializeFunc(view);
        view->DefaultCommand();
        return;
    }
    ShowIdlePrompt(view);
}

void CPolygonDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    RedrawBand(view, pDC);
}

// These empty overrides keep the inherited handling of keys, double clicks and the right button's
// release out of this tool; right clicks are dealt with on the press.
void CPolygonDraw::OnKeyDown(ToolView*, UINT, UINT, UINT) {}

void CPolygonDraw::OnLButtonDblClk(ToolView*, UINT, const CDPoint&) {}

void CPolygonDraw::OnRButtonUp(ToolView*, UINT, const CDPoint&) {}

void CPolygonDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        InitializeDrawCode(view);
        m_drawCline.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        m_prevPolygon.SetDCline(m_drawCline);
        ChangeStateDatumPoint(TRUE);
        SetRubberBandOn(TRUE);
        Pick1() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        if (IsInscribed()) {
            SetDrawStep(static_cast<DRAWSTEP>(Step::lastPoint));
        } else {
            SetDrawStep(static_cast<DRAWSTEP>(Step::sideEnd));
            // The side's start goes in now and its end at the next click; SetOneSidePolygon
            // expects exactly these two points on its first call.
            m_aClinePoints.Add(point);
        }
        if (IsInscribed()) {
            ShowPrompt(view, CoreStrings::kPromptVertex, InscribedName());
        } else {
            ShowSideEndPrompt(view);
        }
        break;
    case Step::sideEnd:
        BandCurrent() = point;
        // A side without length has no direction to build on, so the click is ignored and the step
        // stays.
        if (point == Pick1()) {
            return;
        }
        // The loose side line is removed while BandPrevious still tells where it was drawn; the
        // polygon drawn below contains the fixed side.
        DrawBandOnClient(view, kRubberBandMode5);
        SetDrawStep(static_cast<DRAWSTEP>(Step::lastPoint));
        m_aClinePoints.Add(point);
        // The click lies on the side, so the first polygon lies on its left.
        SetOneSidePolygon(point);
        DrawBandOnClient(view, kRubberBandErase);
        ShowPrompt(view, CoreStrings::kPromptVertex, OneSideName());
        ChangeStateDatumPoint(FALSE);
        break;
    case Step::lastPoint:
        if (!IsInscribed()) {
            // The polygon last shown; where the click lies does not matter.
            StorePolygon(view);
            return;
        }
        BandCurrent() = point;
        if (point == Pick1()) {
            return;
        }
        // The polygon is rebuilt from the click itself, so what is stored does not depend on the
        // last mouse move.
        SetInscribedPolygon(point);
        StorePolygon(view);
        break;
    }
}

void CPolygonDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        break;
    case Step::sideEnd:
        BandCurrent() = point;
        DrawBandOnClient(view, kRubberBandCommit);
        break;
    case Step::lastPoint:
        if (IsInscribed()) {
            BandCurrent() = point;
            SetInscribedPolygon(point);
            DrawBandOnClient(view, kRubberBandRedraw);
        } else if (SetOneSidePolygon(point) != 0) {
            DrawBandOnClient(view, kRubberBandRedraw);
        }
        break;
    }
}

void CPolygonDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CPolygonDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        ShowPrompt(view, CoreStrings::kPromptCorners, ToolName());
        // Cancel in this dialog ends the tool, while OK returns to the idle prompt with the new
        // count.
        StartDialog(view);
        break;
    case Step::sideEnd:
        DrawBandOnClient(view, kRubberBandMode5);
        Abandon(view);
        break;
    case Step::lastPoint:
        if (IsInscribed()) {
            BandCurrent() = point;
            // The new polygon is not wanted here. The call is made because it moves the shown
            // polygon into m_prevPolygon, which the erase draws.
            SetInscribedPolygon(point);
            DrawBandOnClient(view, kRubberBandErase);
            Abandon(view);
            return;
        }
        // Back to the side's end: the polygon goes, the side line follows
        // the mouse again from the side's start.
        DrawBandOnClient(view, kRubberBandErase);
        {
            CDPoint last;
            // The closed list has one point more than the corner count, so this many removals
            // leave the side's start alone. With 5 corners, 5 of the 6 points go.
            for (UINT i = 0; i < m_nCornerNum && m_aClinePoints.GetSize() > 1; ++i) {
                CancelClinePoints(last);
            }
        }
        SetDrawStep(static_cast<DRAWSTEP>(Step::sideEnd));
        // Makes the next SetOneSidePolygon call build a polygon whatever the side, instead of
        // comparing with the side of the abandoned one.
        SetFirstBand(TRUE);
        BandCurrent() = point;
        // The old side line is not on the screen now, but the swap in the next call draws it once
        // more. Drawing it here first makes that second drawing remove it.
        DrawBandOnClient(view, kRubberBandMode5);
        DrawBandOnClient(view, kRubberBandCommit);
        ShowSideEndPrompt(view);
        ChangeStateDatumPoint(TRUE);
        if (IsShowCrossCursor()) {
            SetDatumPoint(Pick1());
        }
        break;
    }
}
