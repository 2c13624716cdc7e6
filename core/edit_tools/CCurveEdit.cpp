/*
 * Reshapes one spline of the document by dragging its control points. A press in the pick step
 * selects and copies the spline, and the release of that press moves on to the edit step. There a
 * press finds a control point, mouse moves preview the result, and the release writes it to the
 * document. The point array stays as it was at the press throughout a drag; preview and final
 * result are both worked out from it, the dragged index and a view point. Mouse points are in view
 * coordinates, control points in the spline's layer coordinates.
 */
#include "core/edit_tools/CCurveEdit.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/MarkerFrame.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "platform/CBrush.h"
#include "platform/CDC.h"
#include "platform/CPen.h"

#include <vector>

VRD_IMPLEMENT_DYNCREATE(CCurveEdit, CDataEdit)

namespace {

// The mirror of a point through a centre.
CDPoint MirroredThrough(const CDPoint& centre, const CDPoint& point)
{
    // Centre (5, 5) and point (7, 6) give (3, 4). The result lies as far from the centre as the
    // point does, so a mirrored handle takes on the length of the dragged one.
    return CDPoint(2.0 * centre.X() - point.X(), 2.0 * centre.Y() - point.Y());
}

}  // namespace

CCurveEdit::CCurveEdit() = default;

CCurveEdit::CCurveEdit(EDITTYPE type) : CDataEdit(type) {}

CCurveEdit::~CCurveEdit() = default;

void CCurveEdit::InitializeFunc(ToolView* view)
{
    // The base call sets the step to 0, which is Step::pick, and clears m_bTmpDraw, so mouse moves
    // and left releases do nothing until a spline is picked.
    CDataEdit::InitializeFunc(view);
    m_nSplineID = 0;
    m_spline.SetDSplineEmpty();
    m_aCtrlPts.RemoveAll();
    m_nCtrlIndex = -1;
}

double CCurveEdit::LayerFactor(ToolView* view) const
{
    const CVrdDoc* doc = view->GetDocument();
    // A view coordinate times this factor is a layer coordinate, and dividing goes back. With a
    // factor of 0.5, view x 100 is layer x 50. Without a document the two count as equal.
    return doc ? ToolScales::DocumentToLayerRatio(*doc, m_spline.LayerCode()) : 1.0;
}

// ----- Control points -----------------------------------------------------

BOOL CCurveEdit::SearchCtrlPoint(ToolView* view, const CDPoint& point, CDPoint& found)
{
    // Cleared first, so that leaving without a hit also leaves no point to drag.
    m_nCtrlIndex = -1;
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (!dc) {
        return FALSE;
    }
    view->OnPrepareDC(dc.get());
    // The square is taken around the view point and the control points are
    // brought into the view, so that it is 10 pixels on the screen whatever
    // the spline layer's scale.
    const CRect box = MarkerFrame(dc.get(), RealSizeToScaleSize(point)).Box(kSearchHalf);
    const CDRect square = ScaleSizeToRealSize(&box);
    const double factor = LayerFactor(view);
    for (qsizetype i = 0; i < m_aCtrlPts.GetSize(); ++i) {
        const CDPoint onScreen(m_aCtrlPts[i].X() / factor, m_aCtrlPts[i].Y() / factor);
        if (square.PtInDRect(onScreen)) {
            m_nCtrlIndex = static_cast<int>(i);
            // This is the control point's own position, not the mouse's. Where several points lie
            // in the square, the lowest index wins.
            found = onScreen;
            return TRUE;
        }
    }
    return FALSE;
}

CDPointArray CCurveEdit::MovedCtrlPoints(ToolView* view, const CDPoint& point) const
{
    // The work is done on a copy, so that repeated previews during a drag do not add up their
    // shifts.
    CDPointArray points = m_aCtrlPts;
    const qsizetype count = points.GetSize();
    const qsizetype k = m_nCtrlIndex;
    if (k < 0 || k >= count) {
        return points;
    }
    const double factor = LayerFactor(view);
    const CDPoint target(point.X() * factor, point.Y() * factor);
    // The order is on-curve point, handle, handle, on-curve point, so the remainder by 3 gives the
    // role. With 7 points, dragging 3 also shifts 2 and 4, dragging 4 mirrors 2 through 3, and
    // dragging 2 mirrors 4 through 3. Handles 1 and 5 have no partner and move alone.
    switch (k % 3) {
    case 0: {
        // An on-curve point: its handles travel with it.
        const CDSize shift = target - points[k];
        if (k > 0) {
            points[k - 1] += shift;
        }
        if (k + 1 < count) {
            points[k + 1] += shift;
        }
        break;
    }
    case 1:
        // The handle after the on-curve point k - 1; its partner before that
        // point turns to the mirrored position.
        if (k >= 2) {
            points[k - 2] = MirroredThrough(points[k - 1], target);
        }
        break;
    default:
        // The handle before the on-curve point k + 1, and its partner after it.
        if (k + 2 < count) {
            points[k + 2] = MirroredThrough(points[k + 1], target);
        }
        break;
    }
    // Assigned last, because the on-curve case needs the old position to work out the shift.
    points[k] = target;
    return points;
}

void CCurveEdit::DrawCtrlPoints(ToolView* view, CDC* pDC, const CDPointArray& points) const
{
    const qsizetype count = points.GetSize();
    const double factor = LayerFactor(view);
    std::vector<CPoint> logical;
    logical.reserve(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        logical.push_back(RealSizeToScaleSize(CDPoint(points[i].X() / factor, points[i].Y() / factor)));
    }
    CPen pen(PS_SOLID, 1, kMarkerColor);
    CBrush brush(kMarkerColor);
    CPen* previousPen = pDC->SelectObject(&pen);
    CBrush* previousBrush = pDC->SelectObject(&brush);
    const auto line = [&](qsizetype from, qsizetype to) {
        pDC->MoveTo(logical[static_cast<size_t>(from)]);
        pDC->LineTo(logical[static_cast<size_t>(to)]);
    };
    // The handle lines: the first handle to the start, each inner on-curve
    // point's two handles through it, the last handle to the end.
    if (count >= 2) {
        line(0, 1);
    }
    // With 7 points this joins 2 to 4; then, at i = 5, i + 2 equals the count and the line ends at
    // the last point, 6. With 4 points the single pass joins 2 to 3.
    for (qsizetype i = 2; i < count - 1; i += 3) {
        line(i, i + 2 == count ? i + 1 : i + 2);
    }
    for (qsizetype i = 0; i < count; ++i) {
        const MarkerFrame frame(pDC, logical[static_cast<size_t>(i)]);
        if (i % 3 == 0) {
            const CRect circle = frame.Box(kOnCurveRadius);
            pDC->Ellipse(&circle);
        } else {
            const CRect square = frame.Box(kHandleHalf);
            pDC->Rectangle(&square);
        }
    }
    // The previous objects go back before the local pen and brush are destroyed, since a GDI
    // object must not be deleted while it is selected into a context.
    pDC->SelectObject(previousBrush);
    pDC->SelectObject(previousPen);
}

// ----- Preview ------------------------------------------------------------

void CCurveEdit::DrawSpline(ToolView* view, CDC* pDC, const CDrawLayer& layer, const CDPointArray& points) const
{
    CVrdDoc* doc = view->GetDocument();
    // The copy takes the preview's points, so m_spline keeps its shape until the release. A
    // document is required here; RubberBand has checked for one before it calls.
    CDSpline spline(m_spline);
    spline.ChangeLinePts(points);
    const UINT windowScale = CVrdDoc::kWindowScale;
    const UINT drawScale = DocumentPainting::DeviceDrawScale(doc->DrawScale());
    spline.InitializeDrawElements(windowScale, drawScale, layer);
    CPen* pen = doc->SelectDrawPen(0, 1, spline.TypeCode(), spline.WidthCode(), TRUE, m_rubberBandColor);
    CPen* previous = pen ? pDC->SelectObject(pen) : nullptr;
    spline.DrawShape(pDC, windowScale, drawScale, DocumentPainting::TruncatedLayerScale(layer.LayerScale()), 0,
                     m_rubberBandColor, 0, 0);
    if (previous) {
        pDC->SelectObject(previous);
    }
}

void CCurveEdit::RubberBand(ToolView* view, CDC* pDC)
{
    const CVrdDoc* doc = view->GetDocument();
    CDrawLayer layer;
    if (!pDC || !doc || !doc->SearchLayerData(m_spline.LayerCode(), layer)) {
        return;
    }
    // With R2_NOTXORPEN, drawing the same figure twice restores the pixels beneath, so a redraw
    // can erase without repainting the view. The erasing pass must therefore repeat the earlier
    // figure exactly.
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    const CDPointArray last = MovedCtrlPoints(view, m_workingPoints[4]);
    switch (m_rubberBandMode) {
    case kRubberBandRedraw: {
        const CDPointArray previous = MovedCtrlPoints(view, m_workingPoints[3]);
        DrawSpline(view, pDC, layer, previous);
        DrawSpline(view, pDC, layer, last);
        DrawCtrlPoints(view, pDC, previous);
        DrawCtrlPoints(view, pDC, last);
        // The figure just drawn becomes the one to erase at the next move.
        m_workingPoints[3] = m_workingPoints[4];
        break;
    }
    case kRubberBandDraw:
        DrawSpline(view, pDC, layer, last);
        DrawCtrlPoints(view, pDC, last);
        break;
    default:
        break;
    }
    pDC->SetROP2(previousRop);
}

void CCurveEdit::RedrawTmpData(ToolView* view, CDC* pDC)
{
    if (CurrentStep() == Step::pick) {
        return;
    }
    // RubberBand reads its mode from the member. A repaint needs a single drawing: after a move
    // both preview points are equal, and the redraw mode would draw the figure twice and cancel it
    // out.
    const int kept = m_rubberBandMode;
    m_rubberBandMode = kRubberBandDraw;
    RubberBand(view, pDC);
    m_rubberBandMode = kept;
}

void CCurveEdit::DrawOnClient(ToolView* view, int mode)
{
    m_rubberBandMode = mode;
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (!dc) {
        return;
    }
    view->OnPrepareDC(dc.get());
    RubberBand(view, dc.get());
}

// ----- Events -------------------------------------------------------------

void CCurveEdit::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    if (CurrentStep() == Step::edit) {
        // Each drag starts from the spline as the document holds it now, so
        // an undo between two drags is not written back by the next one.
        CDSpline stored;
        if (!doc->GetDrawData(m_nSplineID, stored)) {
            CancelSelectedData(view);
            InitializeFunc(view);
            view->Invalidate();
            return;
        }
        m_spline = stored;
        stored.LinePts(m_aCtrlPts);
        CDPoint found;
        if (SearchCtrlPoint(view, point, found)) {
            // Both preview points start at the same place, so a repaint shows the figure there and
            // the first move erases that same figure. On a miss the index stays -1 and moves are
            // ignored.
            m_workingPoints[3] = found;
            m_workingPoints[4] = found;
            view->Invalidate();
        }
        return;
    }
    // A click while other elements are selected only deselects them.
    if (!SelectOneDatumData(view, flags, point, kPickSpline)) {
        CancelSelectedData(view);
    }
    // The TRUE from SelectOneDatumData means only that the click was tried, so the selection
    // itself has to tell what was hit.
    switch (IsSelectedData(view)) {
    case kPickedNone:
        break;
    case kPickedSpline: {
        UINT id = 0;
        CDSpline spline;
        if (doc->SelectOneData(id, spline)) {
            m_nSplineID = id;
            m_spline = spline;
            spline.LinePts(m_aCtrlPts);
            m_bTmpDraw = TRUE;
        }
        break;
    }
    default:
        CancelSelectedData(view);
        InitializeFunc(view);
        break;
    }
    view->Invalidate();
}

void CCurveEdit::OnLButtonUp(ToolView* view, UINT, const CDPoint& point)
{
    CVrdDoc* doc = view->GetDocument();
    if (!m_bTmpDraw || !doc) {
        return;
    }
    // This release belongs to the picking click. It only changes the step, so that picking a
    // spline is not taken for the end of a drag.
    if (CurrentStep() == Step::pick) {
        SetStep(Step::edit);
        view->Invalidate();
        return;
    }
    doc->SetUndoList();
    m_aCtrlPts = MovedCtrlPoints(view, point);
    m_spline.ChangeLinePts(m_aCtrlPts);
    doc->ChangeDrawData(m_nSplineID, m_spline);
    // Cleared only after MovedCtrlPoints has used it; from here on, moves without a held point
    // preview nothing.
    m_nCtrlIndex = -1;
    view->Invalidate();
}

void CCurveEdit::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!m_bTmpDraw || m_nCtrlIndex < 0) {
        return;
    }
    m_workingPoints[4] = point;
    DrawOnClient(view, kRubberBandRedraw);
}

void CCurveEdit::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    // Turning the wheel during a drag previews it again at the given point; the amount turned
    // plays no part.
    OnMouseMove(view, flags, point);
}

void CCurveEdit::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    // The tool changes the stored spline only on a left release, so leaving in the middle of a
    // drag drops the preview and keeps the spline as it was.
    if (CurrentStep() == Step::edit) {
        CancelSelectedData(view);
        InitializeFunc(view);
        view->Invalidate();
        return;
    }
    view->DefaultCommand();
}
