/*
 * Stretches or shortens a picked element in one of two modes chosen by ClassType(). In kToDatum
 * mode two clicks set a datum line, with the line tool borrowed for the rubber band, and later
 * clicks bring the picked element to that line. Otherwise one click picks the element and the end
 * to move, mouse moves show a preview, and a second click commits the change. ElasticStep()
 * decides what each event means. Mouse points are in document scale and elements in their layer's
 * scale, so commits convert the points with ElementPoint, while previews scale a copy of the
 * element with ViewPerLayer.
 */
#include "core/edit_tools/CElasticEdit.h"

#include "core/document/CVrdDoc.h"
#include "core/draw_tools/CArcDraw.h"
#include "core/draw_tools/CClineDraw.h"
#include "core/draw_tools/CDataDraw.h"
#include "core/draw_tools/CSlineDraw.h"
#include "core/view/CSelectData.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"
#include "figures/elements/CDrawerLine.h"
#include "figures/elements/CLineMeasure.h"
#include "figures/geometry/CGeoArc.h"
#include "figures/geometry/CGeoLine.h"
#include "platform/CDC.h"

#include <cmath>
#include <numbers>

VRD_IMPLEMENT_DYNCREATE(CElasticEdit, CGeomEdit)

namespace {

constexpr DRAWTYPE kStretchBandType = 4;
constexpr DRAWTYPE kStretchNoToolType = 0;
// Kinds a pick takes: lines, polylines and arcs to a datum line; also
// linear dimensions and leaders when stretched freely.
constexpr DWORD kDatumPickKinds = CDataEdit::kPickSline | CDataEdit::kPickCline | CDataEdit::kPickArc;
constexpr DWORD kFreePickKinds = kDatumPickKinds | CDataEdit::kPickLineMeasure | CDataEdit::kPickDrawerLine;
const QString kStretchDatumName = QStringLiteral("基準線");

double StretchRadians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The result lies between -180 and 180 degrees, so straight down is -90 and not 270. Code that
// derives a sweep from it must bring the difference back into range.
double StretchDegrees(const CDPoint& from, const CDPoint& to)
{
    return std::atan2(to.Y() - from.Y(), to.X() - from.X()) * 180.0 / std::numbers::pi;
}

// The polyline segment index names a segment of the polyline.
bool StretchSegmentExists(const CDCline& polyline, int index)
{
    // Segment i joins points i and i + 1, so three points have segments 0 and 1 only.
    return index >= 0 && index + 1 < polyline.GetNumber();
}

}  // namespace

CElasticEdit::CElasticEdit() = default;

CElasticEdit::CElasticEdit(EDITTYPE type) : CGeomEdit(type) {}

CElasticEdit::~CElasticEdit() = default;

QString CElasticEdit::ToolName() const
{
    return ClassType() == kToDatum ? QStringLiteral("伸縮：基準線") : QStringLiteral("伸縮：任意");
}

// Clears what this class adds to the base state. m_bStartSide is not reset here; OnFreeClick sets
// it with each stretchable pick.
void CElasticEdit::InitializeFunc(ToolView* view)
{
    CGeomEdit::InitializeFunc(view);
    m_nSegment = 0;
    m_nMeasureLine = 0;
    m_bDrawerLine = FALSE;
    m_DatumLine.SetDSlineEmpty();
}

// Inverts the document-to-layer ratio: a ratio of 50 gives 0.02. Without a document, or with a
// ratio that is not positive, the factor is 1, which also avoids a division by zero.
double CElasticEdit::ViewPerLayer(ToolView* view, UINT layerCode) const
{
    const CVrdDoc* doc = view->GetDocument();
    const double layerPerView = doc ? ToolScales::DocumentToLayerRatio(*doc, layerCode) : 1.0;
    return layerPerView > 0.0 ? 1.0 / layerPerView : 1.0;
}

// ----- The borrowed line tool ---------------------------------------------

void CElasticEdit::BorrowLineTool(ToolView* view, UINT flags, const CDPoint& point)
{
    m_pDrawFunc = CDataDraw::SelectDrawType(kStretchBandType);
    if (!m_pDrawFunc) {
        return;
    }
    // The selected tool may be this object itself, which has no grid state to copy from another.
    if (m_pDrawFunc != this) {
        m_pDrawFunc->CopyGridState(*this);
    }
    // At its second step the prototype would store a line of its own.
    m_pDrawFunc->InitializeFunc(view);
    // The click is replayed into the tool, so its band starts at the datum line's first point.
    m_pDrawFunc->OnLButtonDown(view, flags, point);
}

// Ends the loan with a right click, down and up. A second left click would make the line tool
// store a line in the document.
void CElasticEdit::ReleaseLineTool(ToolView* view, UINT flags, const CDPoint& point)
{
    // Kept in a local because the member is replaced before the tool gets its last events.
    CCadFunc* lineTool = m_pDrawFunc;
    m_pDrawFunc = CDataDraw::SelectDrawType(kStretchNoToolType);
    if (lineTool) {
        lineTool->OnRButtonDown(view, flags, point);
        lineTool->OnRButtonUp(view, flags, point);
    }
}

// ----- Changes ------------------------------------------------------------

BOOL CElasticEdit::ExtendOrShortenLine(ToolView* view, const CDSline& datum, const CDPoint& pick)
{
    // Needed for the layer conversion alone. It falls back to the polyline even when none is
    // picked; that case is refused further down, before anything is written.
    const CFigureData* element = m_bSline1 ? static_cast<const CFigureData*>(&m_Sline1) : &m_Cline1;
    const CDPoint point = ElementPoint(view, *element, pick);
    // Both ends of the datum line are brought into the element's layer scale, so that the
    // boundary, the pick and the element share one coordinate system.
    const CDSline boundary(ElementPoint(view, *element, datum.StartPt()), ElementPoint(view, *element, datum.EndPt()));
    const CGeoLine geo;
    if (m_bSline1) {
        CDSline line = m_Sline1;
        // The geometry works on a copy. If it fails, the function leaves before BeginCommit and
        // the document is unchanged.
        if (!geo.ExtendOrShorten(boundary, point, line)) {
            return FALSE;
        }
        BeginCommit(view);
        UpdateSlineData(view, m_nDataID1, line);
        return TRUE;
    }
    if (!m_bCline1) {
        return FALSE;
    }
    CDCline polyline = m_Cline1;
    if (!geo.ExtendOrShorten(boundary, point, polyline)) {
        return FALSE;
    }
    BeginCommit(view);
    UpdateClineData(view, m_nDataID1, polyline);
    return TRUE;
}

// Follows the same order as ExtendOrShortenLine: convert to the arc's layer, change a copy, and
// commit only on success.
BOOL CElasticEdit::ExtendOrShortenArc(ToolView* view, const CDSline& datum, const CDPoint& pick)
{
    if (!m_bArc1) {
        return FALSE;
    }
    const CDSline boundary(ElementPoint(view, m_Arc1, datum.StartPt()), ElementPoint(view, m_Arc1, datum.EndPt()));
    CDArc arc = m_Arc1;
    if (!CGeoArc().ExtendOrShorten(boundary, ElementPoint(view, m_Arc1, pick), arc)) {
        return FALSE;
    }
    BeginCommit(view);
    UpdateArcData(view, m_nDataID1, arc);
    return TRUE;
}

// Commits a free stretch of four kinds of element. A plain line and one line of a dimension both
// arrive in m_Sline1; a polyline and a leader's polyline both arrive in m_Cline1. m_nMeasureLine
// and m_bDrawerLine tell them apart and decide which element is written back.
BOOL CElasticEdit::ElasticLine(ToolView* view, const CDPoint& target)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return FALSE;
    }
    const CGeoLine geo;
    if (m_bSline1) {
        CDSline line = m_Sline1;
        if (!geo.ElasticElement(ElementPoint(view, m_Sline1, target), m_bStartSide, line)) {
            return FALSE;
        }
        // Here m_nDataID1 names the whole dimension, of which m_Sline1 is one line. The dimension
        // is read again, that line is replaced and the dimension is stored; UpdateSlineData would
        // treat the ID as a plain line.
        if (m_nMeasureLine != 0) {
            CLineMeasure measure;
            if (!doc->GetDrawData(m_nDataID1, measure)) {
                return FALSE;
            }
            BeginCommit(view);
            if (m_nMeasureLine == 1) {
                measure.ChangeMeasureLine(line);
            } else if (m_nMeasureLine == 2) {
                measure.ChangeAssistLine1(line);
            } else {
                measure.ChangeAssistLine2(line);
            }
            doc->ChangeDrawData(m_nDataID1, measure);
            return TRUE;
        }
        BeginCommit(view);
        // The codes go by the full data ID, so that a line above 65535
        // never reads or rewrites another line's entries.
        const UINT startCode = doc->GetArrowCodeOfDrawData(m_nDataID1, CVrdDoc::kStartArrow);
        const UINT endCode = doc->GetArrowCodeOfDrawData(m_nDataID1, CVrdDoc::kEndArrow);
        // Normalizing may exchange the start and end points. Both arrow codes are read before
        // this, since the swap below needs the old pair: start 2 and end 5 become start 5 and end
        // 2.
        const BOOL swapped = line.NormalizeSline();
        UpdateSlineData(view, m_nDataID1, line);
        if (swapped) {
            // Each arrow stays at its physical end; only entries that exist change.
            doc->ChangeDrawData(m_nDataID1, startCode, CVrdDoc::kEndArrow);
            doc->ChangeDrawData(m_nDataID1, endCode, CVrdDoc::kStartArrow);
        }
        return TRUE;
    }
    // Checked before the segment index is used on the points.
    if (!m_bCline1 || !StretchSegmentExists(m_Cline1, m_nSegment)) {
        return FALSE;
    }
    CDCline polyline = m_Cline1;
    CDrawerLine leader;
    if (m_bDrawerLine && !doc->GetDrawData(m_nDataID1, leader)) {
        return FALSE;
    }
    // For a leader, the target is converted by the leader element itself and not by the polyline
    // taken out of it, as OnFreeClick does for the pick.
    const CFigureData& owner = m_bDrawerLine ? static_cast<const CFigureData&>(leader) : m_Cline1;
    if (!geo.ElasticElement(ElementPoint(view, owner, target), m_nSegment, m_bStartSide, polyline)) {
        return FALSE;
    }
    BeginCommit(view);
    // A leader is stored whole with its new polyline, because the data ID belongs to the leader.
    if (m_bDrawerLine) {
        leader.ChangeDrawerLine(polyline);
        doc->ChangeDrawData(m_nDataID1, leader);
    } else {
        UpdateClineData(view, m_nDataID1, polyline);
    }
    return TRUE;
}

// Moves the end chosen at the pick and leaves the document unchanged if the geometry refuses the
// target.
BOOL CElasticEdit::ElasticArc(ToolView* view, const CDPoint& target)
{
    if (!m_bArc1) {
        return FALSE;
    }
    CDArc arc = m_Arc1;
    if (!CGeoArc().ElasticElement(ElementPoint(view, m_Arc1, target), m_bStartSide, arc)) {
        return FALSE;
    }
    BeginCommit(view);
    UpdateArcData(view, m_nDataID1, arc);
    return TRUE;
}

// ----- Previews -----------------------------------------------------------

void CElasticEdit::DrawBandLine(ToolView* view, CDC* pDC, const CDPoint& start, const CDPoint& end) const
{
    const CVrdDoc* doc = view->GetDocument();
    // A stroke without length is skipped.
    if (!pDC || !doc || start == end) {
        return;
    }
    CSlineDraw drawer;
    drawer.DrawSingleLine(view, pDC, CDSline(start, end, doc->LayerCode(), 0, 1, 1, 0), m_rubberBandColor);
}

void CElasticEdit::DrawDatumLine(ToolView* view, CDC* pDC, const CDSline& line)
{
    if (!pDC || line.IsSlineEmpty()) {
        return;
    }
    CSlineDraw drawer;
    CDSline drawn(line.StartPt(), line.EndPt(), line.LayerCode(), 0, 1, 1, 0);
    drawer.DrawSingleLine(view, pDC, drawn, m_rubberBandColor);
}

void CElasticEdit::DrawArrowMark(ToolView* view, CDC* pDC, const CDPoint& point, double angle, BOOL atStart)
{
    if (!pDC) {
        return;
    }
    // The length of kArrowPixels device pixels in drawing millimetres here.
    CPoint pixel = RealSizeToScaleSize(point);
    pDC->LPtoDP(&pixel);
    CPoint origin = pixel;
    // The pixel position is converted back together with its neighbour, so both ends of the
    // measured length share the same rounding. The mark then keeps its size on screen at different
    // zooms.
    CPoint across(pixel.x + kArrowPixels, pixel.y);
    pDC->DPtoLP(&origin);
    pDC->DPtoLP(&across);
    const CDPoint from = ScaleSizeToRealSize(origin);
    const CDPoint to = ScaleSizeToRealSize(across);
    const double length = std::hypot(to.X() - from.X(), to.Y() - from.Y());
    // At a start the strokes open along the angle, so the head points
    // back; at an end they open against it, so the head points on.
    const double base = atStart ? angle : angle + 180.0;
    // Two strokes, one turned to each side of the base direction. With angle 0 at an end the base
    // is 180, so both tails lie to the left of the point.
    for (double turn : {kArrowAngle, -kArrowAngle}) {
        const double radians = StretchRadians(base + turn);
        const CDPoint tail(point.X() + length * std::cos(radians), point.Y() + length * std::sin(radians));
        if (atStart) {
            DrawBandLine(view, pDC, point, tail);
        } else {
            DrawBandLine(view, pDC, tail, point);
        }
    }
}

// Shows the line from its fixed end to the foot of the perpendicular from the mouse. The result
// depends only on the pick and the mouse point, so a second call with the same point draws the
// same pixels and erases the first.
void CElasticEdit::DrawAssistSLine(ToolView* view, CDC* pDC, const CDPoint& mouse)
{
    if (!pDC || !m_bSline1 || m_Sline1.IsSlineEmpty()) {
        return;
    }
    CDSline line = m_Sline1;
    line.ModifySize(CDPoint(0.0, 0.0), ViewPerLayer(view, m_Sline1.LayerCode()));
    CDPoint foot;
    if (!CGeoLine().PtPerpendicToLine(line, mouse, foot)) {
        return;
    }
    // The end that is not being moved: with m_bStartSide set the start follows the mouse and the
    // end stays.
    const CDPoint fixed = m_bStartSide ? line.EndPt() : line.StartPt();
    if (fixed == foot) {
        return;
    }
    // With R2_NOTXORPEN, drawing the same stroke twice restores the background. The earlier mode
    // is put back at the end because the context belongs to the caller.
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    DrawBandLine(view, pDC, fixed, foot);
    const double angle = StretchDegrees(fixed, foot);
    DrawArrowMark(view, pDC, fixed, angle, TRUE);
    DrawArrowMark(view, pDC, foot, angle, FALSE);
    pDC->SetROP2(previousRop);
}

void CElasticEdit::DrawAssistCLine(ToolView* view, CDC* pDC, const CDPoint& mouse)
{
    const CVrdDoc* doc = view->GetDocument();
    if (!pDC || !doc || !m_bCline1 || !StretchSegmentExists(m_Cline1, m_nSegment)) {
        return;
    }
    CDCline polyline = m_Cline1;
    polyline.ModifySize(CDPoint(0.0, 0.0), ViewPerLayer(view, m_Cline1.LayerCode()));
    // Uses the same geometry call as the commit in ElasticLine, so the preview shows the whole
    // polyline as it would become. The copy is already in document scale, so the mouse point needs
    // no conversion.
    if (!CGeoLine().ElasticElement(mouse, m_nSegment, m_bStartSide, polyline)) {
        return;
    }
    polyline.SetLineAttribute(doc->LayerCode(), 0, 1, 1, 0);
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    CClineDraw drawer;
    drawer.DrawContinuousLine(view, pDC, polyline, m_rubberBandColor, FALSE, 0);
    const CDPointArray& points = polyline.Points();
    // Arrow marks go on the stretched segment only, not on the ends of the polyline.
    const CDPoint start = points[m_nSegment];
    const CDPoint end = points[m_nSegment + 1];
    const double angle = StretchDegrees(start, end);
    DrawArrowMark(view, pDC, start, angle, TRUE);
    DrawArrowMark(view, pDC, end, angle, FALSE);
    pDC->SetROP2(previousRop);
}

void CElasticEdit::DrawAssistArc(ToolView* view, CDC* pDC, const CDPoint& mouse)
{
    const CVrdDoc* doc = view->GetDocument();
    if (!pDC || !doc || !m_bArc1) {
        return;
    }
    CDArc arc = m_Arc1;
    arc.ModifySize(CDPoint(0.0, 0.0), ViewPerLayer(view, m_Arc1.LayerCode()));
    CDPoint nearest;
    if (!CGeoArc().PtNormalLine(arc, mouse, nearest)) {
        return;
    }
    double angle = StretchDegrees(arc.CenterPt(), nearest);
    double start = 0.0;
    double sweep = 0.0;
    // The other end stays fixed. For an arc from 30 sweeping 60, moving the start to 0 keeps the
    // end at 90 and gives a sweep of 90.
    if (m_bStartSide) {
        start = angle;
        sweep = arc.StartAngle() + arc.SweepAngle() - angle;
    } else {
        start = arc.StartAngle();
        sweep = angle - arc.StartAngle();
    }
    // The mouse angle may be negative while the start is near 360, so one turn may not be enough:
    // -170 - 350 is -520, which becomes -160 and then 200. A sweep of almost nothing turns into a
    // full circle.
    while (sweep <= 0.0001) {
        sweep += 360.0;
    }
    // The opposite case: an arc from 300 sweeping 120 with its start moved to -100 gives 520,
    // which is reduced to 160.
    while (sweep > 360.0) {
        sweep -= 360.0;
    }
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    CArcDraw drawer;
    drawer.DrawArc(view, pDC, CDArc(arc.CenterPt(), arc.Radius(), 0, start, sweep, doc->LayerCode(), 0, 1, 1, 0),
                   m_rubberBandColor);
    // Built to get the two end points for the arrow marks; it is not drawn itself.
    const CDArc shown(arc.CenterPt(), arc.Radius(), 0, start, sweep);
    DrawArrowMark(view, pDC, shown.StartPt(), start - 90.0, TRUE);
    DrawArrowMark(view, pDC, shown.EndPt(), start + sweep - 90.0, FALSE);
    pDC->SetROP2(previousRop);
}

// Dimension lines and leaders need no case of their own, since OnFreeClick has put their geometry
// into m_Sline1 or m_Cline1.
void CElasticEdit::DrawStretchPreview(ToolView* view, CDC* pDC, const CDPoint& mouse)
{
    if (m_bSline1) {
        DrawAssistSLine(view, pDC, mouse);
    } else if (m_bCline1) {
        DrawAssistCLine(view, pDC, mouse);
    } else if (m_bArc1) {
        DrawAssistArc(view, pDC, mouse);
    }
}

void CElasticEdit::DrawPreviewOnClient(ToolView* view, const CDPoint& from, const CDPoint& to)
{
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (!dc) {
        return;
    }
    view->OnPrepareDC(dc.get());
    // The first call erases the preview at the old point and the second draws it at the new one.
    // This works only if the preview at the old point is still on screen.
    DrawStretchPreview(view, dc.get(), from);
    DrawStretchPreview(view, dc.get(), to);
}

void CElasticEdit::RedrawTmpData(ToolView* view, CDC* pDC)
{
    CDataEdit::RedrawTmpData(view, pDC);
    if (!m_bTmpDraw || ElasticStep() != Step::working) {
        return;
    }
    if (ClassType() == kToDatum) {
        DrawDatumLine(view, pDC, m_DatumLine);
    } else {
        // Draws at the point that the next mouse move will erase. Using another point after a
        // repaint would leave a stray preview behind.
        DrawStretchPreview(view, pDC, m_workingPoints[3]);
    }
}

// ----- Events -------------------------------------------------------------

void CElasticEdit::OnDatumClick(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (ElasticStep()) {
    case Step::idle:
        SetElasticStep(Step::datumEnd);
        // OnMouseMove and OnMouseWheel pass events to the borrowed tool only while this flag is
        // set.
        m_bTmpDraw = TRUE;
        m_workingPoints[0] = point;
        BorrowLineTool(view, flags, point);
        ShowPrompt(view, CoreStrings::kPromptEndPointOf, ToolName(), kStretchDatumName);
        break;
    case Step::datumEnd: {
        // The borrowed tool is released before the step changes, so its band is ended and the
        // datum line is drawn by RedrawTmpData from then on.
        ReleaseLineTool(view, flags, point);
        SetElasticStep(Step::working);
        m_workingPoints[4] = point;
        const CVrdDoc* doc = view->GetDocument();
        m_DatumLine = CDSline(m_workingPoints[0], point, doc ? doc->LayerCode() : 1, 0, 1, 1, 0);
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        ShowPrompt(view, CoreStrings::kPromptSelectElement, ToolName());
        view->Invalidate();
        break;
    }
    // The step is not changed here, so further clicks can bring more elements to the same datum
    // line.
    case Step::working:
        m_workingPoints[4] = point;
        if (!SelectFirstElement(view, flags, point, kDatumPickKinds)) {
            ClearPicks(view);
        }
        switch (static_cast<UINT>(GetPickedElements(view))) {
        case kPickedLine:
        case kPickedPolyline: ExtendOrShortenLine(view, m_DatumLine, point); break;
        case kPickedArc: ExtendOrShortenArc(view, m_DatumLine, point); break;
        default: break;
        }
        view->Invalidate();
        break;
    }
}

void CElasticEdit::OnFreeClick(ToolView* view, UINT flags, const CDPoint& point)
{
    // This is the second click. The tool restarts whether or not the stretch succeeded, so a
    // refused target also ends the operation and the element must be picked again.
    if (ElasticStep() == Step::working) {
        m_workingPoints[4] = point;
        if (m_bSline1 || m_bCline1) {
            ElasticLine(view, point);
        } else if (m_bArc1) {
            ElasticArc(view, point);
        }
        InitializeFunc(view);
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        ShowPrompt(view, CoreStrings::kPromptSelectLineOrArc, ToolName());
        view->Invalidate();
        return;
    }
    if (!SelectFirstElement(view, flags, point, kFreePickKinds)) {
        ClearPicks(view);
    }
    // Seeds the preview point. The repaint requested below draws the preview here, and the first
    // mouse move erases it from here.
    m_workingPoints[3] = point;
    m_nMeasureLine = 0;
    m_bDrawerLine = FALSE;
    const CVrdDoc* doc = view->GetDocument();
    const UINT picked = static_cast<UINT>(GetPickedElements(view));
    const bool stretchable = picked == kPickedLine || picked == kPickedPolyline || picked == kPickedArc
                             || picked == kPickedLineMeasure || picked == kPickedDrawerLine;
    if (!stretchable || !doc) {
        // An element of an unsuitable kind is dropped from the pick; a click on nothing just shows
        // the prompt again.
        if (picked != kPickedNone) {
            InitializeFunc(view);
            ClearPicks(view);
        }
        ShowPrompt(view, CoreStrings::kPromptSelectLineOrArc, ToolName());
        view->Invalidate();
        return;
    }
    CrossCursorOn();
    SetAdhereGridState(view->IsViewOnGrid());
    SetElasticStep(Step::working);
    m_bTmpDraw = TRUE;
    const CGeoLine geoLine;
    switch (picked) {
    case kPickedLine:
        // The position of the click along the element decides which end will move, so it is tested
        // in the element's own layer scale.
        m_bStartSide = geoLine.IsStartOrEnd(m_Sline1, ElementPoint(view, m_Sline1, point));
        break;
    case kPickedPolyline:
        m_bStartSide = geoLine.IsElementStartOrEnd(m_Cline1, ElementPoint(view, m_Cline1, point), m_nSegment);
        break;
    case kPickedArc:
        m_bStartSide = CGeoArc().IsStartOrEnd(m_Arc1, ElementPoint(view, m_Arc1, point));
        break;
    case kPickedLineMeasure: {
        CLineMeasure measure;
        if (doc->GetDrawData(m_nDataID1, measure)) {
            const CDPoint inLayer = ElementPoint(view, measure, point);
            // Fills in both the number of the nearest line and its geometry. Setting m_bSline1
            // then lets the preview and the commit handle it as a line, while m_nMeasureLine
            // remembers that it belongs to a dimension.
            if (measure.PtNearLine(inLayer, m_nMeasureLine, m_Sline1)) {
                m_bSline1 = TRUE;
                m_bStartSide = geoLine.IsStartOrEnd(m_Sline1, inLayer);
            } else {
                // A tie names no line: nothing is stretched.
                m_nMeasureLine = 0;
                m_Sline1.SetDSlineEmpty();
            }
        }
        break;
    }
    case kPickedDrawerLine: {
        CDrawerLine leader;
        if (doc->GetDrawData(m_nDataID1, leader)) {
            // The leader's polyline stands in for a picked one, and m_bDrawerLine makes
            // ElasticLine write back to the leader.
            m_Cline1 = leader.DrawerLine();
            m_bCline1 = TRUE;
            m_bDrawerLine = TRUE;
            m_bStartSide = geoLine.IsElementStartOrEnd(m_Cline1, ElementPoint(view, leader, point), m_nSegment);
        }
        break;
    }
    default: break;
    }
    ShowPrompt(view, CoreStrings::kPromptDirection, ToolName());
    view->Invalidate();
}

void CElasticEdit::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (ClassType() == kToDatum) {
        OnDatumClick(view, flags, point);
    } else {
        OnFreeClick(view, flags, point);
    }
}

void CElasticEdit::OnMouseMove(ToolView* view, UINT flags, const CDPoint& point)
{
    if (!m_bTmpDraw) {
        return;
    }
    if (ClassType() == kToDatum) {
        // While the datum line is being drawn, the borrowed tool moves its own band.
        if (ElasticStep() == Step::datumEnd && m_pDrawFunc) {
            m_pDrawFunc->OnMouseMove(view, flags, point);
        }
        return;
    }
    if (ElasticStep() == Step::working) {
        m_workingPoints[4] = point;
        // The old point is passed first so that its preview is erased, and is replaced only
        // afterwards.
        DrawPreviewOnClient(view, m_workingPoints[3], point);
        m_workingPoints[3] = point;
    }
}

void CElasticEdit::OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point)
{
    if (m_bTmpDraw && ClassType() == kToDatum && ElasticStep() == Step::datumEnd && m_pDrawFunc) {
        m_pDrawFunc->OnMouseWheel(view, flags, delta, point);
        return;
    }
    // Outside the datum band a wheel turn is treated as a mouse move, so the free preview follows
    // the pointer.
    OnMouseMove(view, flags, point);
}

// Steps back by one stage: idle leaves for the default command, an unfinished datum line is given
// up, and a working tool returns to its previous choice.
void CElasticEdit::OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (ElasticStep()) {
    case Step::idle:
        view->DefaultCommand();
        break;
    case Step::datumEnd:
        ReleaseLineTool(view, flags, point);
        InitializeFunc(view);
        ShowPrompt(view, CoreStrings::kPromptStartPointOf, ToolName(), kStretchDatumName);
        break;
    case Step::working:
        if (ClassType() == kToDatum) {
            // A new datum line from the same start point.
            const CDPoint start = m_workingPoints[0];
            // The start point is held in a local across the reset and then put back, since
            // OnDatumClick reads it when the datum line is finished.
            InitializeFunc(view);
            m_workingPoints[0] = start;
            SetElasticStep(Step::datumEnd);
            m_bTmpDraw = TRUE;
            CrossCursorOn();
            SetAdhereGridState(view->IsViewOnGrid());
            // Given the saved start and not the position of the right click, so the new band hangs
            // from the old point.
            BorrowLineTool(view, flags, start);
            ShowPrompt(view, CoreStrings::kPromptEndPointOf, ToolName(), kStretchDatumName);
            view->Invalidate();
            break;
        }
        // In free mode the selection is cancelled only when the document has one; the tool is then
        // reset to wait for a new pick.
        if (const CVrdDoc* doc = view->GetDocument(); doc && doc->SelectDataNumber() > 0) {
            GetSelecter()->CancelAllData(view);
        }
        InitializeFunc(view);
        ShowPrompt(view, CoreStrings::kPromptSelectLineOrArc, ToolName());
        view->Invalidate();
        break;
    }
}
