/*
 * Splits drawing elements where a line drawn by the user crosses them, and routes the clicks of
 * the equal division to its own routines. For the cut, the first click stores the start point and
 * fills the snapshot maps, mouse moves toggle a preview against them, and the second click hands
 * the line to ElementCut, which reads the elements from the document again and runs one pass per
 * kind. The preview scales elements to the view, while the cut scales the line into the element's
 * layer, so pieces can be stored without converting them back.
 */
#include "core/edit_tools/CDivideEdit.h"

#include "core/document/CVrdDoc.h"
#include "core/edit_tools/SplitElementWriter.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/geometry/CGeoArc.h"
#include "platform/CDC.h"
#include "platform/CPen.h"

#include <algorithm>
#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CDivideEdit, CGeomEdit)

namespace {

// In degrees. Angles closer than this count as equal, which absorbs rounding when a crossing falls
// on an arc's end.
constexpr double kCutAngleTolerance = 0.0001;
// Half the size of a crossing mark of the cut preview, in pixels.
constexpr int kCutMarkHalf = 5;

// An angle difference snapped to 0 near 0 and brought into [0, 360).
double CutSweep(double value)
{
    // The snap has to come before the wrap: a difference of -0.00005 gives 0, whereas wrapping it
    // first would give nearly a full turn. A real negative difference such as -30 becomes 330. The
    // input must lie above -360, because 360 is added once at most.
    if (std::fabs(value) < kCutAngleTolerance) {
        return 0.0;
    }
    return value < 0.0 ? value + 360.0 : value;
}

// Only elements on shown, unlocked layers are cut.
bool IsCuttableLayer(const CVrdDoc& doc, UINT layerCode)
{
    CDrawLayer layer;
    // An element whose layer code is not found in the document is judged by the show and lock
    // state of a default-built layer.
    if (!doc.SearchLayerData(layerCode, layer)) {
        layer = CDrawLayer();
    }
    return layer.IsLayerShow() && !layer.IsLayerLock();
}

// A copy of the view's cutting line in the element layer's coordinates.
CDSline CutterInLayer(const CVrdDoc& doc, UINT layerCode, const CDSline& cutter)
{
    CDSline copy(cutter);
    copy.ModifySize(CDPoint(0, 0), ToolScales::DocumentToLayerRatio(doc, layerCode));
    return copy;
}

// CutArcs passes an arc as the source too. Its centre, radius and codes are taken over, while the
// angles come from the arguments alone.
CDArc CutArcPiece(const CDCircle& source, double start, double sweep)
{
    return CDArc(source.CenterPt(), source.Radius(), 0, start, sweep, source.LayerCode(), source.ColorCode(),
                 source.TypeCode(), source.WidthCode(), 0);
}

}  // namespace

CDivideEdit::CDivideEdit() = default;

CDivideEdit::CDivideEdit(EDITTYPE type) : CGeomEdit(type) {}

CDivideEdit::~CDivideEdit() = default;

QString CDivideEdit::ToolName() const
{
    return ClassType() == kDivideType ? QStringLiteral("線切断：等分割") : QStringLiteral("線切断：任意");
}

void CDivideEdit::ShowStepPrompt(ToolView* view, Step step) const
{
    const bool first = step == Step::first;
    if (ClassType() == kDivideType) {
        if (first) {
            ShowPrompt(view, CoreStrings::kPromptSelectElement, ToolName());
        } else {
            ShowPrompt(view, CoreStrings::kPromptConfirm, ToolName(), QStringLiteral("指定の分割数で分割します"));
        }
        return;
    }
    ShowPrompt(view, first ? CoreStrings::kPromptStartPointOf : CoreStrings::kPromptEndPointOf, ToolName(),
               QStringLiteral("基準線"));
}

void CDivideEdit::InitializeFunc(ToolView* view)
{
    CGeomEdit::InitializeFunc(view);
    m_SlineMap.RemoveAll();
    m_ClineMap.RemoveAll();
    m_CircleMap.RemoveAll();
    m_ArcMap.RemoveAll();
}

// Fills the maps once per cut. The preview is erased by drawing it a second time, so the crossing
// marks must be computed from the same elements both times.
void CDivideEdit::SetTemporaryData(ToolView* view)
{
    const CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    doc->GetDrawDataMap(m_SlineMap);
    doc->GetDrawDataMap(m_ClineMap);
    doc->GetDrawDataMap(m_CircleMap);
    doc->GetDrawDataMap(m_ArcMap);
}

// ----- Events -------------------------------------------------------------

void CDivideEdit::RedrawTmpData(ToolView* view, CDC* pDC)
{
    if (!m_bTmpDraw || CurrentStep() != Step::second || !pDC) {
        return;
    }
    if (ClassType() == kDivideType) {
        DrawDivisionPreview(view, pDC);
        return;
    }
    // Slot 3 holds the line end drawn last. Restoring the preview there after a repaint keeps the
    // screen in step with what the next mouse move erases.
    DrawAssistPoint(view, pDC, CDSline(m_workingPoints[0], m_workingPoints[3]));
}

void CDivideEdit::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (ClassType() == kDivideType) {
        if (CurrentStep() == Step::first) {
            PickForDivision(view, flags, point);
            return;
        }
        // One of the three flags tells which kind was picked. The division has to run before
        // InitializeFunc, which resets the tool for the next pick.
        if (m_bSline1) {
            EqualDivideLine(view, m_nDivideNum);
        } else if (m_bCircle1) {
            EqualDivideCircle(view, m_nDivideNum);
        } else if (m_bArc1) {
            EqualDivideArc(view, m_nDivideNum);
        }
        ShowStepPrompt(view, Step::first);
        InitializeFunc(view);
        view->Invalidate();
        return;
    }
    if (CurrentStep() == Step::first) {
        SetStep(Step::second);
        m_bTmpDraw = TRUE;
        m_workingPoints[0] = point;
        m_workingPoints[3] = point;
        SetTemporaryData(view);
        ShowStepPrompt(view, Step::second);
        return;
    }
    CDSline cutter(m_workingPoints[0], point);
    cutter.NormalizeSline();
    ElementCut(view, cutter);
    ShowStepPrompt(view, Step::first);
    InitializeFunc(view);
    view->Invalidate();
}

void CDivideEdit::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (ClassType() != kCutType || CurrentStep() != Step::second || !m_bTmpDraw) {
        return;
    }
    m_workingPoints[4] = point;
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (dc) {
        view->OnPrepareDC(dc.get());
        // Drawing the old line again removes it together with its marks; the new line follows.
        // Slot 3 is updated after that, because until then it is the only record of what is on
        // screen.
        DrawAssistPoint(view, dc.get(), CDSline(m_workingPoints[0], m_workingPoints[3]));
        DrawAssistPoint(view, dc.get(), CDSline(m_workingPoints[0], point));
    }
    m_workingPoints[3] = point;
}

void CDivideEdit::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    if (CurrentStep() == Step::first) {
        InitializeFunc(view);
        view->DefaultCommand();
        return;
    }
    // For the division, a right click in the second step asks for the count again instead of
    // dropping the pick; the pick is lost if the dialog is cancelled.
    if (ClassType() == kDivideType) {
        ShowPrompt(view, CoreStrings::kPromptDivisions, ToolName());
        if (RunCountDialog(view)) {
            ShowStepPrompt(view, Step::second);
        } else {
            ShowStepPrompt(view, Step::first);
        }
        return;
    }
    InitializeFunc(view);
    ShowStepPrompt(view, Step::first);
    view->Invalidate();
}

// ----- Cutting ------------------------------------------------------------

void CDivideEdit::ElementCut(ToolView* view, const CDSline& cutter)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    // The undo step must come before the first pass changes an element. The null check above also
    // covers the four passes, which dereference the document without testing it.
    doc->SetUndoList();
    CutLines(view, cutter);
    CutPolylines(view, cutter);
    CutCircles(view, cutter);
    CutArcs(view, cutter);
}

void CDivideEdit::CutLines(ToolView* view, const CDSline& cutter)
{
    CVrdDoc& doc = *view->GetDocument();
    ElementMap<CDSline> lines;
    doc.GetDrawDataMap(lines);
    const CGeoLine geo;
    // The loop walks a local map filled before the first write, so pieces added to the document
    // are not visited in this pass. A return inside the lambda skips one element, not the rest of
    // the pass.
    lines.ForEach([&](UINT id, const CDSline& line) {
        if (!IsCuttableLayer(doc, line.LayerCode())) {
            return;
        }
        CArray<CDSline> pieces;
        if (!geo.ElementCut(CutterInLayer(doc, line.LayerCode(), cutter), line, pieces) || pieces.IsEmpty()) {
            return;
        }
        SplitElementWriter writer(doc, id, true);
        writer.Replace(pieces[0]);
        for (qsizetype i = 1; i < pieces.GetSize(); ++i) {
            writer.Add(pieces[i]);
        }
    });
}

void CDivideEdit::CutPolylines(ToolView* view, const CDSline& cutter)
{
    CVrdDoc& doc = *view->GetDocument();
    ElementMap<CDCline> polylines;
    doc.GetDrawDataMap(polylines);
    const CGeoLine geo;
    polylines.ForEach([&](UINT id, const CDCline& polyline) {
        if (!IsCuttableLayer(doc, polyline.LayerCode())) {
            return;
        }
        const CDSline localCutter = CutterInLayer(doc, polyline.LayerCode(), cutter);
        CArray<CDCline> pieces;
        if (!geo.IsIntersected(polyline, localCutter) || !geo.ElementCut(localCutter, polyline, pieces)) {
            return;
        }
        SplitElementWriter writer(doc, id, true);
        // The polyline's data ID goes to the first piece with more than two points. A two-point
        // piece is stored as a line and cannot take it, so if all pieces are such lines, the
        // polyline is deleted at the end.
        bool idTaken = false;
        for (qsizetype i = 0; i < pieces.GetSize(); ++i) {
            const CDCline& piece = pieces[i];
            if (piece.GetNumber() == 2) {
                writer.Add(CDSline(piece.StartPt(), piece.EndPt(), piece.LayerCode(), piece.ColorCode(),
                                   piece.TypeCode(), piece.WidthCode(), 0));
            } else if (!idTaken) {
                idTaken = writer.Replace(piece) != FALSE;
            } else {
                writer.Add(piece);
            }
        }
        if (!idTaken) {
            writer.Delete();
        }
    });
}

void CDivideEdit::CutCircles(ToolView* view, const CDSline& cutter)
{
    CVrdDoc& doc = *view->GetDocument();
    ElementMap<CDCircle> circles;
    doc.GetDrawDataMap(circles);
    const CGeoArc geo;
    circles.ForEach([&](UINT id, const CDCircle& circle) {
        if (!IsCuttableLayer(doc, circle.LayerCode())) {
            return;
        }
        const CDSline localCutter = CutterInLayer(doc, circle.LayerCode(), cutter);
        CArray<CDPoint> crossings;
        if (!geo.IsIntersected(circle, localCutter) || !geo.PtIntersectRgn(circle, localCutter, crossings)) {
            return;
        }
        SplitElementWriter writer(doc, id, false);
        if (crossings.GetSize() == 1) {
            // A single crossing opens the circle without dividing it: touched at 90 degrees, it
            // becomes one arc that starts at 90 and sweeps 360.
            writer.Add(CutArcPiece(circle, geo.GetLineAngle(circle.CenterPt(), crossings[0]), 360.0));
            writer.Delete();
        } else if (crossings.GetSize() == 2) {
            const double a1 = geo.GetLineAngle(circle.CenterPt(), crossings[0]);
            const double a2 = geo.GetLineAngle(circle.CenterPt(), crossings[1]);
            // The two sweeps run from a1 to a2 and from a2 on to a1, whichever crossing is
            // reported first. With a1 = 30 and a2 = 150 they are 120 and 240; with a1 = 150 and a2
            // = 30, s1 is -120 and wraps to 240, and s2 is 480 and drops to 120.
            double s1 = a2 - a1;
            if (std::fabs(s1) < kCutAngleTolerance) {
                s1 = 360.0;
            } else if (s1 <= 0.0) {
                s1 += 360.0;
            }
            double s2 = a1 + 360.0 - a2;
            if (std::fabs(s2 - 360.0) < kCutAngleTolerance) {
                s2 = 360.0;
            } else if (s2 > 360.0) {
                s2 -= 360.0;
            }
            writer.Add(CutArcPiece(circle, a1, s1));
            writer.Add(CutArcPiece(circle, a2, s2));
            writer.Delete();
        }
    });
}

void CDivideEdit::CutArcs(ToolView* view, const CDSline& cutter)
{
    CVrdDoc& doc = *view->GetDocument();
    ElementMap<CDArc> arcs;
    doc.GetDrawDataMap(arcs);
    const CGeoArc geo;
    arcs.ForEach([&](UINT id, const CDArc& arc) {
        if (!IsCuttableLayer(doc, arc.LayerCode())) {
            return;
        }
        const CDSline localCutter = CutterInLayer(doc, arc.LayerCode(), cutter);
        CArray<CDPoint> crossings;
        if (!geo.IsIntersected(arc, localCutter) || !geo.PtIntersectArc(arc, localCutter, crossings)) {
            return;
        }
        const double start = arc.StartAngle();
        const double end = arc.EndAngle();
        const auto piece = [&](double from, double sweep) { return CutArcPiece(arc, from, sweep); };
        SplitElementWriter writer(doc, id, true);
        if (crossings.GetSize() == 1) {
            // A full-turn arc crossed just at its start point is already open there and stays as
            // it is. The arc that CutCircles makes from a single crossing has this shape.
            if (std::fabs(arc.SweepAngle() - 360.0) < kCutAngleTolerance && crossings[0] == arc.StartPt()) {
                return;
            }
            const double a = geo.GetLineAngle(arc.CenterPt(), crossings[0]);
            // Both sweeps are differences brought into range, so an arc may pass 0 degrees: start
            // 350, end 40 and a crossing at 10 give sweeps of 20 and 30.
            const CDArc first = piece(start, CutSweep(a - start));
            const CDArc second = piece(a, CutSweep(end - a));
            // A crossing at the arc's start leaves an empty first piece, so the second piece takes
            // over the data ID.
            if (first.IsArcEmpty()) {
                writer.Replace(second);
            } else {
                writer.Replace(first);
                writer.Add(second);
            }
        } else if (crossings.GetSize() == 2) {
            double b1 = geo.GetLineAngle(arc.CenterPt(), crossings[0]);
            double b2 = geo.GetLineAngle(arc.CenterPt(), crossings[1]);
            // Crossings are ordered by their distance along the arc from its start, not by angle.
            // For an arc from 300 to 60 crossed at 30 and 330, the distances are 90 and 30, so
            // they are swapped and the sweeps become 30, 60 and 30.
            if (CutSweep(b2 - start) < CutSweep(b1 - start)) {
                std::swap(b1, b2);
            }
            const CDArc first = piece(start, CutSweep(b1 - start));
            const CDArc middle = piece(b1, CutSweep(b2 - b1));
            const CDArc last = piece(b2, CutSweep(end - b2));
            if (first.IsArcEmpty()) {
                writer.Replace(middle);
            } else {
                writer.Replace(first);
                writer.Add(middle);
            }
            writer.Add(last);
        }
    });
}

// ----- Cut preview --------------------------------------------------------

void CDivideEdit::DrawAssistPoint(ToolView* view, CDC* pDC, const CDSline& cutter) const
{
    const CVrdDoc* doc = view->GetDocument();
    if (!doc || !pDC) {
        return;
    }
    CPen pen(PS_SOLID, 1, m_rubberBandColor);
    CPen* previousPen = pDC->SelectObject(&pen);
    // Without a brush the marks stay hollow; a filled ellipse would also invert the drawing inside
    // it.
    CGdiObject* previousBrush = pDC->SelectStockObject(NULL_BRUSH);
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    pDC->MoveTo(RealSizeToScaleSize(cutter.StartPt()));
    pDC->LineTo(RealSizeToScaleSize(cutter.EndPt()));

    const CGeoArc geo;
    // Takes the element by value, so scaling it to the view leaves the snapshot in layer
    // coordinates for the next drawing.
    const auto toView = [&](auto element) {
        element.ModifySize(CDPoint(0, 0), ToolScales::LayerToDocumentRatio(*doc, element.LayerCode()));
        return element;
    };
    const auto markAll = [&](const CArray<CDPoint>& points) {
        for (qsizetype i = 0; i < points.GetSize(); ++i) {
            DrawPointMark(pDC, points[i]);
        }
    };
    m_SlineMap.ForEach([&](UINT, const CDSline& stored) {
        const CDSline line = toView(stored);
        CDPoint cross;
        if (geo.IsIntersected(line, cutter) && geo.PtIntersection(line, cutter, cross)) {
            DrawPointMark(pDC, cross);
        }
    });
    m_ClineMap.ForEach([&](UINT, const CDCline& stored) {
        const CDCline polyline = toView(stored);
        CArray<CDPoint> points;
        if (geo.IsIntersected(polyline, cutter) && geo.PtIntersection(polyline, cutter, points)) {
            markAll(points);
        }
    });
    m_CircleMap.ForEach([&](UINT, const CDCircle& stored) {
        const CDCircle circle = toView(stored);
        CArray<CDPoint> points;
        if (geo.IsIntersected(circle, cutter) && geo.PtIntersectRgn(circle, cutter, points)) {
            markAll(points);
        }
    });
    m_ArcMap.ForEach([&](UINT, const CDArc& stored) {
        const CDArc arc = toView(stored);
        CArray<CDPoint> points;
        if (geo.IsIntersected(arc, cutter) && geo.PtIntersectArc(arc, cutter, points)) {
            markAll(points);
        }
    });

    // The previous objects go back before the local pen is destroyed, as a pen must not be deleted
    // while a device context still has it selected.
    pDC->SetROP2(previousRop);
    if (previousBrush) {
        pDC->SelectObject(static_cast<CBrush*>(previousBrush));
    }
    pDC->SelectObject(previousPen);
}

void CDivideEdit::DrawPointMark(CDC* pDC, const CDPoint& point) const
{
    // The box is built in device pixels and converted back, so a mark keeps its size at any zoom:
    // a centre at pixel (100, 80) gives a box from (95, 75) to (105, 85).
    CPoint device = RealSizeToScaleSize(point);
    pDC->LPtoDP(&device);
    CRect box(device.x - kCutMarkHalf, device.y - kCutMarkHalf, device.x + kCutMarkHalf, device.y + kCutMarkHalf);
    pDC->DPtoLP(&box);
    pDC->Ellipse(&box);
}
