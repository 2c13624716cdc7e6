/*
 * Builds a leader that starts on a picked line, turns at one bend and ends at a third point, with
 * the line's length as its value. The steps run idle, bend, end, and m_aLeaderPoints holds just
 * the points fixed so far. For each preview and for the final click, BuildTo adds the moving point
 * to a copy of them and rebuilds m_drawLeader. The band is erased by drawing it again, so it must
 * be erased before the fixed points change.
 */
#include "core/draw_tools/CDrawerLineDraw.h"

#include "core/view/ToolView.h"
#include "figures/elements/CJChar.h"
#include "figures/geometry/CGeoLine.h"

VRD_IMPLEMENT_DYNCREATE(CDrawerLineDraw, CMeasureDraw)

namespace {

// IsSelectedData: one line.
constexpr UINT kLeaderPickedLine = 1;

const QString& LeaderPickMessage()
{
    static const QString text = QStringLiteral("１つの線分を選択してください。");
    return text;
}

// The free text of a leader: fixed sizes, bottom centre, horizontal writing.
constexpr double kFreeTextHeight = 5.0;
// Used only for leaders with free text; the length value gets its form from SetMeasureValue.
constexpr double kFreeTextWidth = 3.0;
constexpr UINT kFreeTextBasePoint = 2;
constexpr UINT kFreeTextDirection = 1;

}  // namespace

// ----- Working leader -----------------------------------------------------

CDCline CDrawerLineDraw::PathThrough(const CDPointArray& points) const
{
    CDCline path;
    path.SetDCline(points, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    return path;
}

CDSline CDrawerLineDraw::LastSegment(const CDPointArray& points)
{
    const qsizetype count = points.GetSize();
    // With fewer than two points there is no segment, and a default line is returned.
    if (count < 2) {
        return CDSline();
    }
    return CDSline(points[count - 2], points[count - 1]);
}

void CDrawerLineDraw::SetDrawDrawerLineData(const CDSline& line, const CDPointArray& points)
{
    // Too few points leave the previous leader as it was; it is not emptied.
    if (points.GetSize() < 2) {
        return;
    }
    CJChar value;
    // The number is the length of the picked line, while the last segment of the leader only
    // decides where the text goes.
    SetMeasureValue(line.Length(), LastSegment(points), value);
    m_drawLeader.SetDrawerLine(PathThrough(points), GetDrawArrowCode1(), GetDrawArrowMag1(), IsDrawValue(), value,
                               LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), MeasureFontCode(), 0);
}

void CDrawerLineDraw::SetDrawDrawerLineData(const QString& text, const CDPointArray& points)
{
    if (points.GetSize() < 2) {
        return;
    }
    CJChar value;
    SetDrawerValue(text, LastSegment(points), value);
    m_drawLeader.SetDrawerLine(PathThrough(points), GetDrawArrowCode1(), GetDrawArrowMag1(), IsDrawValue(), value,
                               LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), MeasureFontCode(), 0);
}

void CDrawerLineDraw::SetDrawerValue(const QString& text, const CDSline& segment, CJChar& value) const
{
    const CDPoint start = segment.StartPt();
    const CDPoint end = segment.EndPt();
    // A segment of no length has no direction to turn the text to, so the value is emptied just as
    // for an empty text.
    if (text.isEmpty() || start == end) {
        value.SetCharEmpty();
        return;
    }
    // The text is anchored at the middle of the segment and turned to its angle: (0,0)-(10,4) puts
    // it at (5,2).
    const CDPoint middle((start.X() + end.X()) / 2.0, (start.Y() + end.Y()) / 2.0);
    value.SetChar(text, middle, kFreeTextHeight, kFreeTextWidth, 0.0, 0.0, CGeometry().GetLineAngle(start, end), 0.0,
                  kFreeTextBasePoint, kFreeTextDirection, FALSE, FALSE, FALSE, FALSE);
}

BOOL CDrawerLineDraw::IsEmptyDrawData() const
{
    return m_drawLeader.IsDrawerLineEmpty();
}

void CDrawerLineDraw::BuildTo(const CDPoint& point)
{
    // Works on a copy so that cursor positions never enter m_aLeaderPoints. In the bend step one
    // fixed point gives a path of two, in the end step two give three.
    CDPointArray points;
    for (qsizetype i = 0; i < m_aLeaderPoints.GetSize(); ++i) {
        points.Add(m_aLeaderPoints[i]);
    }
    points.Add(point);
    SetDrawDrawerLineData(DatumSline1(), points);
}

// ----- Drawing for other tools --------------------------------------------

void CDrawerLineDraw::DrawDrawerLine(ToolView* view, CDC* pDC, const CDrawerLine& leader)
{
    // Takes over the working leader, so one being built in this object is replaced.
    m_drawLeader.SetDrawerLine(leader);
    DrawAtLayerScale(view, pDC, m_drawLeader);
}

// ----- Band ---------------------------------------------------------------

void CDrawerLineDraw::RubberBand(ToolView* view, CDC* pDC)
{
    if (CurrentStep() == Step::idle) {
        return;
    }
    // The leader is rebuilt for each point the band asks for. Returning its address is sound
    // because it is a member and outlives the call.
    DrawBandAt(view, pDC, [this](const CDPoint& point) {
        BuildTo(point);
        return &m_drawLeader;
    });
}

// ----- Events -------------------------------------------------------------

void CDrawerLineDraw::InitializeFunc(ToolView* view)
{
    CMeasureDraw::InitializeFunc(view);
    m_drawLeader.SetDrawerLineEmpty();
    m_aLeaderPoints.RemoveAll();
    CancelSelectedData(view);
}

void CDrawerLineDraw::StartDialog(ToolView*)
{
    PickWithPlainCursor();
}

void CDrawerLineDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    // Mode 6 is set while the finished leader is being stored; a repaint in that time must not
    // draw the band.
    if (RubberBandMode() != kRubberBandMode6) {
        RedrawBand(view, pDC);
    }
}

void CDrawerLineDraw::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle: {
        // Nothing usable was picked, so the tool stays idle and no point is recorded.
        if (PickDimensionDatum(view, flags, point, 0, m_drawLeader, {kLeaderPickedLine}, LeaderPickMessage()) == 0) {
            return;
        }
        CDPoint start = point;
        // Moves the start from the click to the foot of the perpendicular on the picked line: for
        // a line (0,0)-(10,0), a click at (4,1) starts the leader at (4,0).
        CGeoLine().PtPerpendicToLine(DatumSline1(), point, start);
        SetStep(Step::bend);
        SetRubberBandOn(TRUE);
        Pick1() = start;
        BandPrevious() = start;
        BandCurrent() = start;
        m_aLeaderPoints.Add(start);
        TakePointsWithCrossCursor(view);
        view->Invalidate();
        break;
    }
    case Step::bend:
        Pick2() = point;
        // A bend on the start point would give a segment of no length, so the click is ignored and
        // the band stays as it is.
        if (point == Pick1()) {
            return;
        }
        // The old band has to go while m_aLeaderPoints still holds only the start. Once the bend
        // is added, BuildTo would give a different path and the old one would remain on the
        // screen.
        DrawBandOnClient(view, kRubberBandErase);
        SetStep(Step::end);
        BandPrevious() = point;
        BandCurrent() = point;
        m_aLeaderPoints.Add(point);
        DrawBandOnClient(view, kRubberBandDraw);
        break;
    case Step::end:
        // Set before storing, so that RedrawTmpData leaves the band out of any repaint this
        // causes.
        SetRubberBandMode(kRubberBandMode6);
        StoreDimensionAt(view, point, m_drawLeader, [this](const CDPoint& end) { BuildTo(end); });
        PickWithPlainCursor();
        break;
    }
}

void CDrawerLineDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (CurrentStep() == Step::idle) {
        return;
    }
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CDrawerLineDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    // A wheel turn is treated as a move, so that the band follows the position passed with it.
    OnMouseMove(view, flags, point);
}

void CDrawerLineDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    // A right click goes back by one stage: from the end to the bend, from the bend to picking a
    // line, and from there out of the command.
    switch (CurrentStep()) {
    case Step::idle:
        InitializeFunc(view);
        view->DefaultCommand();
        break;
    case Step::bend:
        DrawBandOnClient(view, kRubberBandErase);
        InitializeFunc(view);
        PickWithPlainCursor();
        view->Invalidate();
        break;
    case Step::end:
        SetStep(Step::bend);
        // The erase rebuilds the band from the fixed points, so it must come before the bend is
        // removed. The step may change earlier, since RubberBand tests it only for idle.
        DrawBandOnClient(view, kRubberBandErase);
        // Drops the bend and keeps the start, taking the array from two points to one.
        m_aLeaderPoints.SetSize(m_aLeaderPoints.GetSize() - 1);
        BandPrevious() = point;
        BandCurrent() = point;
        DrawBandOnClient(view, kRubberBandDraw);
        break;
    }
}
