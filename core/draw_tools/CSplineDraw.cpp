/*
 * Builds a spline anchor by anchor: a press sets an anchor, dragging pulls out its handle, and the
 * release adds the segment. The point list holds the start point and then three points per
 * segment: two control points and the anchor. The handle end is kept as the pending control point,
 * which opens the next segment, while its mirror image closes the current one, so the curve passes
 * smoothly through the anchor. Band, handles and markers are drawn by inversion, so each change of
 * state has to be framed by drawing the old figures again and then the new ones.
 */
#include "core/draw_tools/CSplineDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "platform/CDC.h"
#include "platform/CPen.h"

VRD_IMPLEMENT_DYNCREATE(CSplineDraw, CDataDraw)

namespace {

const QString& SplineName()
{
    static const QString name = QStringLiteral("スプライン");
    return name;
}

// Reflects the point through the centre: with centre (10, 10), the point (13, 12) gives (7, 8).
CDPoint Mirror(const CDPoint& centre, const CDPoint& point)
{
    return CDPoint(2.0 * centre.X() - point.X(), 2.0 * centre.Y() - point.Y());
}

// The codes of 1 only fill the arguments. DrawToolFigures takes the layer from the tool and the
// pen from its own parameters.
CDSline LineBetween(const CDPoint& a, const CDPoint& b)
{
    CDSline line;
    line.SetDSline(a, b, 1, 1, 1, 1, FALSE);
    return line;
}

}  // namespace

// ----- Working spline -----------------------------------------------------

void CSplineDraw::SetDrawSplineData(const CDSpline& spline)
{
    m_drawSpline.SetDSpline(spline);
}

// Each device point is converted to real size before the spline is built, and the result carries
// the tool's current codes.
void CSplineDraw::SetDrawSplineData(const CArray<CPoint>& points)
{
    CDPointArray real;
    for (qsizetype i = 0; i < points.GetSize(); ++i) {
        real.Add(ScaleSizeToRealSize(points[i]));
    }
    m_drawSpline.SetDSpline(real, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
}

BOOL CSplineDraw::IsEmptyDrawData() const
{
    return m_drawSpline.IsSplineEmpty();
}

CDPoint CSplineDraw::GetContSymPoint(const CDPoint& point) const
{
    return Mirror(Pick1(), point);
}

void CSplineDraw::RectangleMarker(const CDPoint& point, CDCline& marker)
{
    const double x = point.X();
    const double y = point.Y();
    CDPointArray corners;
    corners.Add(CDPoint(x - kMarkerSize, y - kMarkerSize));
    corners.Add(CDPoint(x + kMarkerSize, y - kMarkerSize));
    corners.Add(CDPoint(x + kMarkerSize, y + kMarkerSize));
    corners.Add(CDPoint(x - kMarkerSize, y + kMarkerSize));
    // The first corner is repeated to close the square, whose sides are twice kMarkerSize.
    corners.Add(CDPoint(x - kMarkerSize, y - kMarkerSize));
    marker.SetDCline(corners);
}

void CSplineDraw::CircleMarker(const CDPoint& point, CDCircle& marker)
{
    marker.SetDCircle(point, kMarkerSize);
}

// ----- Drawing ------------------------------------------------------------

BOOL CSplineDraw::HasToolLayer(ToolView* view) const
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDrawLayer layer;
    return doc && doc->SearchLayerData(LayerCode(), layer) ? TRUE : FALSE;
}

// Draws the figures with R2_NOTXORPEN, under which drawing the same figure twice restores the
// pixels. Callers rely on this to erase, so the second call needs the same figures, pen and scale.
// The figures are passed by pointer and prepared in place, so they must be modifiable and outlive
// the call. Without a context, document, layer or pen nothing is drawn.
void CSplineDraw::DrawToolFigures(ToolView* view, CDC* pDC, UINT penType, UINT penWidth, BOOL geometric,
                                  std::initializer_list<CFigureData*> figures) const
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!pDC || !doc) {
        return;
    }
    CDrawLayer layer;
    if (!doc->SearchLayerData(LayerCode(), layer)) {
        return;
    }
    CPen* pen = doc->SelectDrawPen(0, 1, penType, penWidth, geometric, m_rubberBandColor);
    if (!pen) {
        return;
    }
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    CPen* previousPen = pDC->SelectObject(pen);
    for (CFigureData* figure : figures) {
        figure->InitializeDrawElements(windowScale, layerScale, layer);
        figure->DrawShape(pDC, windowScale, layerScale, layerScale, 0, m_rubberBandColor, 0, 0);
    }
    // Pen and raster operation are both put back; a leftover inverting mode would spoil whatever
    // is drawn next in this context.
    pDC->SelectObject(previousPen);
    pDC->SetROP2(previousRop);
}

void CSplineDraw::DrawCurve(ToolView* view, CDC* pDC, CDSpline& curve) const
{
    DrawToolFigures(view, pDC, PenTypeCode(), PenWidthCode(), TRUE, {&curve});
}

// Returns a copy of the spline with the open segment added, leaving the working spline as it is.
// With Pick1 and the anchor at (100, 0), the pending control at (30, 40) and the mouse at (120,
// 10), the segment is (30, 40), (80, -10), (100, 0).
CDSpline CSplineDraw::CurveTo(const CDPoint& point)
{
    CDSpline curve(m_drawSpline);
    CDPointArray segment;
    segment.Add(PendingControl());
    segment.Add(GetContSymPoint(point));
    segment.Add(Anchor());
    curve.AddElement(segment);
    return curve;
}

void CSplineDraw::DrawHandle(ToolView* view, CDC* pDC, const CDPoint& point)
{
    const CDPoint mirrored = GetContSymPoint(point);
    CDSline handle = LineBetween(mirrored, point);
    handle.NormalizeSline();
    // With the mouse still on the anchor the three markers would lie on top of each other, so only
    // the line is drawn.
    if (point == Pick1()) {
        DrawToolFigures(view, pDC, 1, 1, FALSE, {&handle});
        return;
    }
    CDCircle anchorMarker;
    anchorMarker.SetDCircle(Pick1(), kMarkerSize);
    CDCline pointMarker;
    CDCline mirrorMarker;
    RectangleMarker(point, pointMarker);
    RectangleMarker(mirrored, mirrorMarker);
    DrawToolFigures(view, pDC, 1, 1, FALSE, {&handle, &anchorMarker, &pointMarker, &mirrorMarker});
}

void CSplineDraw::DrawingControlLine(ToolView* view, CDC* pDC)
{
    const qsizetype count = m_drawSpline.GetNumber();
    CDPointArray points;
    if (count < 1 || !m_drawSpline.LinePts(points) || points.GetSize() < 1) {
        return;
    }
    // Each pass handles one segment and marks only its first anchor, since an anchor marked twice
    // would vanish by inversion. With 7 points, k takes 0 and 3 and marks points 0 and 3; point 6
    // is marked after the loop.
    for (qsizetype k = 0; k + 3 < points.GetSize(); k += 3) {
        CDSline first = LineBetween(points[k], points[k + 1]);
        CDSline second = LineBetween(points[k + 3], points[k + 2]);
        CDCircle anchorMarker;
        anchorMarker.SetDCircle(points[k], kMarkerSize);
        CDCline firstMarker;
        CDCline secondMarker;
        RectangleMarker(points[k + 1], firstMarker);
        RectangleMarker(points[k + 2], secondMarker);
        DrawToolFigures(view, pDC, 1, 1, FALSE, {&first, &anchorMarker, &firstMarker, &second, &secondMarker});
    }
    // The last anchor has no following segment yet, so its outgoing handle comes from Pick2 and
    // not from the point list. Changing Pick2 between two calls therefore leaves the old handle on
    // the screen.
    const CDPoint last = points[points.GetSize() - 1];
    CDSline outgoing = LineBetween(last, Pick2());
    CDCircle lastMarker;
    lastMarker.SetDCircle(last, kMarkerSize);
    CDCline controlMarker;
    RectangleMarker(Pick2(), controlMarker);
    DrawToolFigures(view, pDC, 1, 1, FALSE, {&outgoing, &lastMarker, &controlMarker});
}

void CSplineDraw::RubberBand(ToolView* view, CDC* pDC)
{
    // Outside a drag no mode draws anything, so callers must set m_bDragging before asking for a
    // band and clear it only afterwards.
    if (!m_bDragging || !HasToolLayer(view)) {
        return;
    }
    switch (RubberBandMode()) {
    case kRubberBandRedraw: {
        // Old and new figures are each drawn once: the old ones disappear and the new ones appear.
        // Recording the current point as previous keeps the next move in step with the screen.
        DrawHandle(view, pDC, BandPrevious());
        DrawHandle(view, pDC, BandCurrent());
        CDSpline previous = CurveTo(BandPrevious());
        CDSpline current = CurveTo(BandCurrent());
        DrawCurve(view, pDC, previous);
        DrawCurve(view, pDC, current);
        BandPrevious() = BandCurrent();
        break;
    }
    case kRubberBandShortened:
    case kRubberBandErase: {
        // Both modes invert the stored curve once. The right button uses the first before it
        // removes a segment and the second after, which takes the long curve away and shows the
        // short one.
        CDSpline curve(m_drawSpline);
        DrawCurve(view, pDC, curve);
        break;
    }
    case kRubberBandRelease:
        // Only the handle is removed here; the curve drawn by the last move stays on the screen.
        DrawHandle(view, pDC, BandPrevious());
        break;
    default:
        break;
    }
}

void CSplineDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    if (CurrentStep() == Step::idle || !HasToolLayer(view)) {
        return;
    }
    if (m_bDragging && !(BandCurrent() == Pick1())) {
        DrawHandle(view, pDC, BandCurrent());
    }
    // After a repaint the figures are drawn once each, with the open segment included only during
    // a drag. The idle step is skipped above, so the drag of the very first anchor is not
    // restored.
    CDSpline curve = m_bDragging ? CurveTo(BandCurrent()) : m_drawSpline;
    DrawCurve(view, pDC, curve);
    DrawingControlLine(view, pDC);
}

void CSplineDraw::DrawSpline(ToolView* view, CDC* pDC, const CDSpline& spline, COLORREF color)
{
    SetDrawSplineData(spline);
    DrawSplineWithOwnPen(view, pDC, color);
}

void CSplineDraw::DrawSpline(ToolView* view, CDC* pDC, const CArray<CPoint>& points, COLORREF color)
{
    SetDrawSplineData(points);
    DrawSplineWithOwnPen(view, pDC, color);
}

// Unlike the band, this uses the spline's own layer, pen type and width, and leaves the raster
// operation as the caller set it.
void CSplineDraw::DrawSplineWithOwnPen(ToolView* view, CDC* pDC, COLORREF color)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (!pDC || !doc) {
        return;
    }
    CDrawLayer layer;
    if (!doc->SearchLayerData(m_drawSpline.LayerCode(), layer)) {
        return;
    }
    // Colour code 0 is in no table: the pen then takes the colour given.
    const UINT colorCode = color == 0 ? m_drawSpline.ColorCode() : 0;
    CPen* pen = doc->SelectDrawPen(colorCode, 1, m_drawSpline.TypeCode(), m_drawSpline.WidthCode(), FALSE, color);
    if (!pen) {
        return;
    }
    const UINT windowScale = static_cast<UINT>(c_nWndScale > 0 ? c_nWndScale : 0);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    CPen* previousPen = pDC->SelectObject(pen);
    m_drawSpline.InitializeDrawElements(windowScale, layerScale, layer);
    m_drawSpline.DrawShape(pDC, windowScale, layerScale, layerScale, 0, color, 0, 0);
    pDC->SelectObject(previousPen);
}

// ----- Storing and prompts ------------------------------------------------

void CSplineDraw::StoreSpline(ToolView* view)
{
    ElementBatch batch;
    // A spline is not normalised, so its ends are never swapped and the arrows are passed as not
    // reversed.
    batch.Add(m_drawSpline, ElementBatch::Arrows::Current(FALSE));
    StoreElements(view, batch);
}

void CSplineDraw::ShowFirstPrompt(ToolView* view)
{
    ShowPrompt(view, CoreStrings::kPromptSplineStart, SplineName());
}

// ----- Events -------------------------------------------------------------

void CSplineDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    m_bDragging = FALSE;
    m_drawSpline.SetDSplineEmpty();
    CancelSelectedData(view);
}

void CSplineDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        InitializeDrawCode(view);
        m_drawSpline.SetDSplineEmpty();
        m_drawSpline.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        ChangeStateDatumPoint(TRUE);
        SetRubberBandOn(TRUE);
        m_bDragging = TRUE;
        Anchor() = point;
        PendingControl() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        // The step stays idle until the release, which is how OnLButtonUp recognises the first
        // anchor and adds no segment for it.
        m_drawSpline.AddStartPoint(point);
        break;
    case Step::anchors:
        ChangeStateDatumPoint(TRUE);
        m_bDragging = TRUE;
        // The pending control point is deliberately not touched: it still holds the handle of the
        // previous anchor, which the new segment needs as its first control point.
        Anchor() = point;
        BandPrevious() = point;
        BandCurrent() = point;
        break;
    }
}

void CSplineDraw::OnLButtonUp(ToolView* view, UINT, const CDPoint& point)
{
    // This has to come before m_bDragging is cleared, or the handle would not be drawn again and
    // would remain on the screen.
    DrawBandOnClient(view, kRubberBandRelease);
    switch (CurrentStep()) {
    case Step::idle:
        // A release without a press of this tool changes nothing.
        if (!IsRubberBandOn()) {
            return;
        }
        SetDrawStep(static_cast<DRAWSTEP>(Step::anchors));
        m_bDragging = FALSE;
        PendingControl() = point;
        break;
    case Step::anchors: {
        const std::unique_ptr<CDC> dc = view->GetClientDC();
        if (dc) {
            view->OnPrepareDC(dc.get());
        }
        // Removes the old control lines while the spline and the pending control point still match
        // what was drawn. The call at the end of the method draws them anew from the changed
        // state.
        DrawingControlLine(view, dc.get());
        m_bDragging = FALSE;
        // Refused when a point repeats the one before it; the release
        // point still becomes the pending control point.
        CDPointArray segment;
        segment.Add(PendingControl());
        segment.Add(GetContSymPoint(point));
        segment.Add(Anchor());
        m_drawSpline.AddElement(segment);
        PendingControl() = point;
        break;
    }
    }
    ShowPrompt(view, CoreStrings::kPromptSplineMiddle, SplineName());
    ChangeStateDatumPoint(FALSE);
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (dc) {
        view->OnPrepareDC(dc.get());
    }
    DrawingControlLine(view, dc.get());
}

void CSplineDraw::OnLButtonDblClk(ToolView* view, UINT, const CDPoint&)
{
    // The press and release of the double click's first click placed an
    // anchor without a handle; its segment was refused, so the curve ends
    // at the anchor before it.
    if (m_drawSpline.IsSplineEmpty() || CurrentStep() != Step::anchors || m_bDragging) {
        return;
    }
    StoreSpline(view);
}

void CSplineDraw::OnKeyDown(ToolView* view, UINT key, UINT, UINT flags)
{
    // Space finishes the spline like a double click. Repeats from a held key are ignored, and so
    // is the key during a drag, when the last segment is still open.
    if (key != kKeySpace || (flags & kKeyRepeatFlag) != 0) {
        return;
    }
    if (m_drawSpline.IsSplineEmpty() || CurrentStep() != Step::anchors || m_bDragging) {
        return;
    }
    StoreSpline(view);
}

void CSplineDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    DrawBandOnClient(view, kRubberBandRedraw);
}

void CSplineDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CSplineDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    if (CurrentStep() != Step::anchors) {
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        return;
    }
    // No drag is going on, but RubberBand draws only while this flag is set; it is cleared again
    // after the shortened curve is shown.
    m_bDragging = TRUE;
    DrawBandOnClient(view, kRubberBandErase);
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (dc) {
        view->OnPrepareDC(dc.get());
    }
    const qsizetype count = m_drawSpline.GetNumber();
    // The count is 1 for a lone start point and grows by 3 with each segment, giving 4, 7, 10.
    // Each right press takes back one segment, or the start point when nothing else is left.
    if (count == 1) {
        DrawingControlLine(view, dc.get());
        m_drawSpline.DelStartPoint();
    } else if (count >= 4) {
        DrawingControlLine(view, dc.get());
        CDPointArray points;
        // The points are copied before DelElement because the anchor and control point to return
        // to are worked out from the old list.
        m_drawSpline.LinePts(points);
        // Removing the only segment leads back to the start point, whose outgoing handle is the
        // first control point of that segment.
        if (count == 4) {
            Anchor() = points[0];
            PendingControl() = points[1];
        }
        m_drawSpline.DelElement();
        // Only the incoming control point of the new last anchor is taken here, and its mirror
        // image gives the outgoing handle. With 7 points, the anchor becomes points[3] and the
        // pending control point is points[2] reflected through it.
        if (count - 3 >= 4) {
            Anchor() = points[count - 4];
            PendingControl() = Mirror(Anchor(), points[count - 5]);
        }
        // Anchor and pending control point are already set back, so this draws the handles that
        // belong to the shortened spline.
        DrawingControlLine(view, dc.get());
    }
    DrawBandOnClient(view, kRubberBandShortened);
    m_bDragging = FALSE;
    if (m_drawSpline.GetNumber() > 0) {
        ShowPrompt(view, CoreStrings::kPromptSplineMiddle, SplineName());
    } else {
        SetRubberBandOn(FALSE);
        ShowFirstPrompt(view);
        ChangeStateDatumPoint(FALSE);
    }
}

void CSplineDraw::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    if (CurrentStep() != Step::anchors) {
        view->DefaultCommand();
        return;
    }
    // The press left the step at anchors, so the release ends up here even when the last point is
    // gone. Only then is the tool reset; with points left, the user goes on drawing from the
    // previous anchor.
    if (m_drawSpline.GetNumber() == 0) {
        InitializeFunc(view);
        view->Invalidate();
    }
}
