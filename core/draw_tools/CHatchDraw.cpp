/*
 * Collects the outlines of a hatch: first the frames, then the areas to be hollowed out of them.
 * The drawing itself is left to an area tool chosen in a dialog; events are passed on to it, and
 * after each click, key or double click its finished outline, if there is one, is collected by id
 * and the tool is reset. A right click while the area tool is idle leads from frames to hollow
 * areas and then to the end. Frames that overlap are rewritten in the document as they arrive,
 * whereas hollow areas are only recorded.
 */
#include "core/draw_tools/CHatchDraw.h"

#include "core/dialogs/CHatchAreaDlg.h"
#include "core/document/CVrdDoc.h"
#include "core/view/ToolView.h"
#include "figures/geometry/CGeoArc.h"
#include "figures/geometry/CGeometry.h"

VRD_IMPLEMENT_DYNCREATE(CHatchDraw, CDataDraw)

namespace {

// The area tool whose keys and double clicks close a polygon.
constexpr DRAWTYPE kPolygonArea = 48;

enum class OutlineKind { none, polyline, circle, arc, other };

// Only the figure that matches the answer is filled; the other arguments must not be read. Curves
// made of several pieces, ellipses and splines come out as other.
OutlineKind KindOf(const CCompoundCurve& outline, CDCline& polyline, CDCircle& circle, CDArc& arc)
{
    if (outline.IsCompoundCurveEmpty()) {
        return OutlineKind::none;
    }
    if (outline.GetCompoundCurve(polyline)) {
        return OutlineKind::polyline;
    }
    if (outline.GetCompoundCurve(circle)) {
        return OutlineKind::circle;
    }
    if (outline.GetCompoundCurve(arc)) {
        return OutlineKind::arc;
    }
    return OutlineKind::other;
}

// Both ends are included: from 1 to 4 copies four points.
CDCline PartOf(const CDPointArray& points, int from, int to)
{
    CDPointArray part;
    for (int k = from; k <= to; ++k) {
        part.Add(points[k]);
    }
    CDCline polyline;
    polyline.SetDCline(part);
    return polyline;
}

}  // namespace

// ----- Hatch region ---------------------------------------------------------

void CHatchDraw::SetHatchingFrame(const CCompoundCurve& outline)
{
    // A single polyline, circle or arc is tried first. A curve of several pieces is taken only
    // when all of them are arcs; a mixture adds nothing to the region.
    CDCline polyline;
    CDCircle circle;
    CDArc arc;
    if (outline.GetCompoundCurve(polyline)) {
        m_hatchRgn.AddFrame(polyline);
    } else if (outline.GetCompoundCurve(circle)) {
        m_hatchRgn.AddFrame(circle);
    } else if (outline.GetCompoundCurve(arc)) {
        m_hatchRgn.AddFrame(arc);
    } else {
        CDEllipse ellipse;
        CDSpline spline;
        // A lone ellipse or spline adds no frame.
        if (outline.GetCompoundCurve(ellipse) || outline.GetCompoundCurve(spline)) {
            return;
        }
        CDClineArray polylines;
        CDArcArray arcs;
        CDEllipseArcArray ellipseArcs;
        CDSplineArray splines;
        outline.GetCompoundCurve(polylines, arcs, ellipseArcs, splines);
        if (polylines.IsEmpty() && ellipseArcs.IsEmpty() && splines.IsEmpty() && !arcs.IsEmpty()) {
            m_hatchRgn.AddFrame(arcs);
        }
    }
}

void CHatchDraw::SetHollowOutArea(const CCompoundCurve& outline)
{
    // An island needs a frame to lie in, so the frames must be set before the hollow areas.
    if (m_hatchRgn.IsEmpty()) {
        return;
    }
    CDCline polyline;
    CDCircle circle;
    CDArc arc;
    if (outline.GetCompoundCurve(polyline)) {
        m_hatchRgn.XorIsland(polyline);
    } else if (outline.GetCompoundCurve(circle)) {
        m_hatchRgn.XorIsland(circle);
    } else if (outline.GetCompoundCurve(arc)) {
        m_hatchRgn.XorIsland(arc);
    }
}

// ----- Frames ---------------------------------------------------------------

void CHatchDraw::ChangeFrameShape(ToolView* view)
{
    // Compares every pair of frames and rewrites those that overlap. Only circle with circle and
    // polyline with polyline are handled; a circle and a polyline stay as they are. The outlines
    // are worked on in memory, at the same positions as their ids, and written back together at
    // the end.
    CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    std::vector<CCompoundCurve> outlines;
    outlines.reserve(static_cast<size_t>(m_aFrameShapeID.GetSize()));
    for (const UINT id : m_aFrameShapeID) {
        CCompoundCurve outline;
        if (!doc->GetDrawData(id, outline)) {
            // An unreadable frame keeps its place as an empty outline, so that positions and ids
            // still match; its kind is none and no pair changes it.
            outline.SetCompoundCurveEmpty();
        }
        outlines.push_back(outline);
    }
    const CGeoArc arcGeometry;
    const CDEllipseArcArray noEllipseArcs;
    const CDSplineArray noSplines;
    const CDClineArray noPolylines;
    for (size_t c = 0; c + 1 < outlines.size(); ++c) {
        // The size is read anew on each pass, because splitting below can append outlines, which
        // then take part in the comparison too.
        for (size_t f = c + 1; f < outlines.size(); ++f) {
            CDCline polylineC;
            CDCline polylineF;
            CDCircle circleC;
            CDCircle circleF;
            CDArc arcC;
            CDArc arcF;
            // Determined again for every pair, since an earlier pair may have changed either
            // outline.
            const OutlineKind kindC = KindOf(outlines[c], polylineC, circleC, arcC);
            const OutlineKind kindF = KindOf(outlines[f], polylineF, circleF, arcF);
            if (kindC == OutlineKind::circle && kindF == OutlineKind::circle) {
                CArray<CDArc> arcsC;
                CArray<CDArc> arcsF;
                if (!arcGeometry.CircleXorCircle(circleC, circleF, arcsC, arcsF)) {
                    continue;
                }
                // The geometry delivers its arcs in one array type and the compound curve takes
                // another, so they are copied across.
                CDArcArray chainC;
                CDArcArray chainF;
                for (const CDArc& arc : arcsC) {
                    chainC.Add(arc);
                }
                for (const CDArc& arc : arcsF) {
                    chainF.Add(arc);
                }
                outlines[c].SetCompoundCurve(noPolylines, chainC, noEllipseArcs, noSplines, 0, ColorCode(),
                                             PenTypeCode(), PenWidthCode(), FALSE);
                outlines[f].SetCompoundCurve(noPolylines, chainF, noEllipseArcs, noSplines, 0, ColorCode(),
                                             PenTypeCode(), PenWidthCode(), FALSE);
            } else if (kindC == OutlineKind::polyline && kindF == OutlineKind::polyline) {
                if (!ChangeFramePolygon(polylineC, polylineF)) {
                    continue;
                }
                // Combining two polygons can leave one that touches itself, which is split into
                // simple ones. The first part stays under the old id and each further part becomes
                // a new element: three parts mean one kept id and two new ones.
                for (CDCline* polyline : {&polylineC, &polylineF}) {
                    CArray<CDCline> parts;
                    if (!SeparateCrossPolygon(*polyline, parts)) {
                        continue;
                    }
                    polyline->SetDCline(parts[0]);
                    for (qsizetype k = 1; k < parts.GetSize(); ++k) {
                        CCompoundCurve part;
                        part.SetCompoundCurve(parts[k], 0);
                        const UINT id = doc->AddDrawData(part);
                        m_aFrameShapeID.Add(id);
                        // Id and outline are appended together to keep the positions equal. This
                        // may move the vector's storage, which is why the loop works on copies of
                        // the polylines and stores them only afterwards.
                        outlines.push_back(part);
                    }
                }
                outlines[c].SetCompoundCurve(polylineC, 0);
                outlines[f].SetCompoundCurve(polylineF, 0);
            }
        }
    }
    for (qsizetype i = 0; i < m_aFrameShapeID.GetSize(); ++i) {
        // The parts added above are written again as well, because a later pair may have changed
        // them since.
        doc->ChangeDrawData(m_aFrameShapeID[i], outlines[static_cast<size_t>(i)]);
    }
}

BOOL CHatchDraw::ChangeFramePolygon(CDCline& a, CDCline& b)
{
    if (a.IsClineEmpty() || b.IsClineEmpty()) {
        return FALSE;
    }
    CDPointArray pointsA;
    CDPointArray pointsB;
    a.LinePts(pointsA);
    b.LinePts(pointsB);
    CArray<CDPoint> listA;
    CArray<CDPoint> listB;
    for (const CDPoint& p : pointsA) {
        listA.Add(p);
    }
    for (const CDPoint& p : pointsB) {
        listB.Add(p);
    }
    // The lists are replaced by the call, so they are copies; when it fails, both polylines are
    // left as they were.
    if (!CGeometry().PolygonXorPolygon(listA, listB)) {
        return FALSE;
    }
    CDPointArray newA;
    CDPointArray newB;
    for (const CDPoint& p : listA) {
        newA.Add(p);
    }
    for (const CDPoint& p : listB) {
        newB.Add(p);
    }
    a.SetDCline(newA);
    b.SetDCline(newB);
    return TRUE;
}

BOOL CHatchDraw::ChangeFrameCircle(const CDCircle& a, const CDCircle& b, CArray<CDArc>& arcsA,
                                   CArray<CDArc>& arcsB)
{
    if (a.IsCircleEmpty() || b.IsCircleEmpty()) {
        return FALSE;
    }
    return CGeoArc().CircleXorCircle(a, b, arcsA, arcsB);
}

// Looks for two vertices at the same place. In A B C D B E A the pair of first and last point only
// closes the polygon and is skipped, so the result is i = 1 and j = 4. The lowest i is taken, with
// the highest j that matches it.
BOOL CHatchDraw::IsSamePointPolygon(const CDCline& polyline, int& i, int& j)
{
    if (polyline.IsClineEmpty() || !polyline.IsClineCross()) {
        return FALSE;
    }
    CDPointArray points;
    polyline.LinePts(points);
    const int last = static_cast<int>(points.GetSize()) - 1;
    i = last;
    j = 0;
    for (int a = 0; a <= last; ++a) {
        for (int b = last; b > a; --b) {
            if (a == 0 && b == last) {
                continue;
            }
            if (points[a] == points[b]) {
                i = a;
                j = b;
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CHatchDraw::SeparateCrossPolygon(const CDCline& polyline, CArray<CDCline>& parts)
{
    // Cuts a polygon at a repeated vertex until no part crosses itself. A B C D B E A with i = 1
    // and j = 4 gives A B E A and B C D B. On failure the result is left empty, so callers keep
    // the polygon whole.
    parts.RemoveAll();
    if (polyline.IsClineEmpty() || !polyline.IsClineCross()) {
        return FALSE;
    }
    CDCline working(polyline);
    // Every split leaves both parts shorter than the polyline split, so the
    // vertex count bounds the splits.
    for (int splits = 0; splits <= polyline.GetNumber(); ++splits) {
        int i = 0;
        int j = 0;
        // A polygon that crosses itself without a shared vertex cannot be cut here, and the parts
        // found so far are dropped.
        if (!IsSamePointPolygon(working, i, j)) {
            parts.RemoveAll();
            return FALSE;
        }
        CDPointArray points;
        working.LinePts(points);
        const int last = static_cast<int>(points.GetSize()) - 1;
        CDPointArray outer;
        for (int k = 0; k <= i; ++k) {
            outer.Add(points[k]);
        }
        // Starts after j, because the vertex at j is the one at i, already copied.
        for (int k = j + 1; k <= last; ++k) {
            outer.Add(points[k]);
        }
        CDCline partA;
        partA.SetDCline(outer);
        parts.Add(partA);
        parts.Add(PartOf(points, i, j));
        qsizetype crossing = -1;
        for (qsizetype k = 0; k < parts.GetSize(); ++k) {
            if (parts[k].IsClineCross()) {
                crossing = k;
                break;
            }
        }
        if (crossing < 0) {
            return TRUE;
        }
        // The crossing part leaves the result and is cut in the next round, which puts its two
        // halves in its place at the end.
        working = parts[crossing];
        parts.RemoveAt(crossing);
    }
    parts.RemoveAll();
    return FALSE;
}

// ----- Events ---------------------------------------------------------------

void CHatchDraw::InitializeFunc(ToolView* view)
{
    CDataDraw::InitializeFunc(view);
    m_bHollowOut = FALSE;
    m_bHollowOutEnd = FALSE;
    m_bAreaDecide = FALSE;
    m_nHollowOutCount = 0;
    m_aFrameShapeID.RemoveAll();
    m_aHollowOutShapeID.RemoveAll();
    m_undoStep = {};
    if (m_pAreaMethod) {
        // The area tool was given the address of this tool's undo step and must let go of it on a
        // reset.
        m_pAreaMethod->SetUndoStep(nullptr);
    }
}

void CHatchDraw::StartDialog(ToolView* view)
{
    CHatchAreaDlg dialog;
    // The dialog is told which stage is running, so the hollow-out flag has to be set before this
    // is called.
    dialog.SetAreaSelState(m_bHollowOut ? 0 : 1);
    if (dialog.DoModal() != IDOK) {
        // The reset comes before the pointer is cleared, as it still needs the area tool to detach
        // the undo step.
        InitializeFunc(view);
        m_pAreaMethod = nullptr;
        view->DefaultCommand();
        return;
    }
    // May be null even after OK; the event handlers test for that before passing anything on.
    m_pAreaMethod = dialog.GetAreaMethod();
    m_bAreaDecide = dialog.IsAreaDecide();
    if (m_pAreaMethod) {
        // A tool left half drawn by an earlier command starts afresh.
        m_pAreaMethod->InitializeFunc(view);
        m_pAreaMethod->SetUndoStep(&m_undoStep);
    }
}

void CHatchDraw::AppendFrameShapeID(ToolView* view, UINT id)
{
    m_aFrameShapeID.Add(id);
    // A single frame has nothing to overlap with; from the second on all pairs are gone through
    // again.
    if (m_aFrameShapeID.GetSize() > 1) {
        ChangeFrameShape(view);
    }
}

BOOL CHatchDraw::PassesKeys() const
{
    return m_pAreaMethod && m_pAreaMethod->GetDrawType() == kPolygonArea;
}

void CHatchDraw::CollectOutline(ToolView* view, Input input)
{
    // Called after every input passed on, most of which leave the outline unfinished.
    if (!m_pAreaMethod->IsAreaFixed()) {
        return;
    }
    // Read before the area tool is reset, which happens in each branch below.
    const UINT id = m_pAreaMethod->AreaShapeID();
    if (!m_bHollowOut) {
        AppendFrameShapeID(view, id);
        m_pAreaMethod->InitializeFunc(view);
        return;
    }
    m_aHollowOutShapeID.Add(id);
    ++m_nHollowOutCount;
    if (input == Input::doubleClick) {
        m_pAreaMethod->InitializeFunc(view);
        view->Invalidate();
    } else {
        view->Invalidate();
        m_pAreaMethod->InitializeFunc(view);
    }
}

void CHatchDraw::RedrawTmpData(ToolView* view, CDC* pDC)
{
    if (m_pAreaMethod) {
        m_pAreaMethod->RedrawTmpData(view, pDC);
    }
}

void CHatchDraw::OnKeyDown(ToolView* view, UINT key, UINT repeatCount, UINT flags)
{
    // Once the hollow areas are ended, input no longer reaches the area tool, so no outline can be
    // added.
    if (!PassesKeys() || (m_bHollowOut && m_bHollowOutEnd)) {
        return;
    }
    m_pAreaMethod->OnKeyDown(view, key, repeatCount, flags);
    CollectOutline(view, Input::key);
}

void CHatchDraw::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (!m_pAreaMethod || (m_bHollowOut && m_bHollowOutEnd)) {
        return;
    }
    // The area tool is an object with a grid state of its own, so this tool's state is handed over
    // before the click; copying it onto itself is avoided.
    if (c_bOnGrid && m_pAreaMethod != static_cast<CCadFunc*>(this)) {
        m_pAreaMethod->CopyGridState(*this);
    }
    m_pAreaMethod->OnLButtonDown(view, flags, point);
    CollectOutline(view, Input::click);
}

void CHatchDraw::OnLButtonDblClk(ToolView* view, UINT flags, const CDPoint& point)
{
    if (!PassesKeys() || (m_bHollowOut && m_bHollowOutEnd)) {
        return;
    }
    m_pAreaMethod->OnLButtonDblClk(view, flags, point);
    CollectOutline(view, Input::doubleClick);
}

void CHatchDraw::OnMouseMove(ToolView* view, UINT flags, const CDPoint& point)
{
    if (m_pAreaMethod) {
        m_pAreaMethod->OnMouseMove(view, flags, point);
    }
}

void CHatchDraw::OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point)
{
    if (m_pAreaMethod) {
        m_pAreaMethod->OnMouseWheel(view, flags, delta, point);
    }
}

void CHatchDraw::OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (!m_pAreaMethod || (m_bHollowOut && m_bHollowOutEnd)) {
        return;
    }
    // While an outline is half drawn the right click belongs to the area tool and does not change
    // the stage.
    if (m_pAreaMethod->GetDrawStep() != kStepIdle) {
        m_pAreaMethod->OnRButtonDown(view, flags, point);
        return;
    }
    if (!m_bHollowOut) {
        // The stage moves on only when it has collected something: with no frame yet, the dialog
        // opens again for a frame.
        if (!m_aFrameShapeID.IsEmpty()) {
            m_bHollowOut = TRUE;
        }
    } else if (!m_aHollowOutShapeID.IsEmpty()) {
        m_bHollowOutEnd = TRUE;
    }
    StartDialog(view);
}
