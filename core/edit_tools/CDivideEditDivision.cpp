// The equal division of CDivideEdit (type 31): the count dialog, the
// division of the picked line, circle or arc, and its tick preview.
#include "core/dialogs/COneElement.h"
#include "core/dialogs/RangeWarning.h"
#include "core/document/CVrdDoc.h"
#include "core/draw_tools/CArcDraw.h"
#include "core/draw_tools/CDataDraw.h"
#include "core/draw_tools/CSlineDraw.h"
#include "core/edit_tools/CDivideEdit.h"
#include "core/edit_tools/SplitElementWriter.h"
#include "core/view/CSelectData.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"
#include "figures/geometry/CGeoArc.h"
#include "platform/CDC.h"

#include <cmath>

namespace {

// The drawing tools that draw the preview's lines and arcs.
constexpr int kDivisionLineTool = 4;
constexpr int kDivisionArcTool = 15;
// Half the length of a division tick, in drawing units.
constexpr double kDivisionTickHalf = 100.0;
const char16_t kDivisionCountName[] = u"分割数";

}  // namespace

// Acts only for kDivideType. RunCountDialog's result is dropped here, so a caller learns of a
// cancel from m_bDlgCancel.
void CDivideEdit::StartDialog(ToolView* view)
{
    if (ClassType() == kDivideType) {
        RunCountDialog(view);
    }
}

// Reopens the dialog until the count is valid or the user cancels. A refused entry puts back the
// count shown at the start, and m_nDivideNum is written only after both range checks pass. An
// entry of 2.5 is stored as 3.
BOOL CDivideEdit::RunCountDialog(ToolView* view)
{
    const QString countName = QString::fromUtf16(kDivisionCountName);
    const UINT shownFirst = m_nDivideNum;
    COneElement dialog;
    dialog.SetOneElTitle(QStringLiteral("線切断：等分割"));
    dialog.SetOneElDataTitle(countName);
    dialog.SetOneElDataUnit(QStringLiteral("分割"));
    dialog.SetOneElData(shownFirst);
    while (dialog.DoModal() == IDOK) {
        const double value = dialog.OneElementData();
        // The finite test is needed because NaN compares false with 1.0 and would pass. The raw
        // value is tested before rounding, so 0.7 is refused and not rounded up to 1.
        if (!std::isfinite(value) || value < 1.0) {
            RangeWarning::Show(countName, QStringLiteral("1 以上の"));
            dialog.SetOneElData(shownFirst);
            continue;
        }
        // Each piece is an element of its own: a count beyond the bound
        // would exhaust memory and data IDs.
        const double rounded = std::floor(value + 0.5);
        // Compared as a double, before the cast: converting a value too large for UINT would be
        // undefined.
        if (rounded > kMaxDivideNum) {
            RangeWarning::Show(countName, QStringLiteral("1 ～ %1 の範囲の").arg(kMaxDivideNum));
            dialog.SetOneElData(shownFirst);
            continue;
        }
        m_nDivideNum = static_cast<UINT>(rounded);
        m_bDlgCancel = FALSE;
        return TRUE;
    }
    // Reached on cancel: the tool restarts and its picks are dropped, so callers have only their
    // prompt left to show.
    InitializeFunc(view);
    ClearPicks(view);
    view->Invalidate();
    m_bDlgCancel = TRUE;
    return FALSE;
}

// Picks the element, asks for the count, then draws the ticks. On success the tool stays at the
// second step with the pick held; the document is not divided here.
void CDivideEdit::PickForDivision(ToolView* view, UINT flags, const CDPoint& point)
{
    if (!SelectFirstElement(view, flags, point, kPickSline | kPickCircle | kPickArc)) {
        ClearPicks(view);
    }
    switch (GetPickedElements(view)) {
    case kPickedNone: ShowStepPrompt(view, Step::first); break;
    case kPickedLine:
    case kPickedCircle:
    case kPickedArc: {
        CrossCursorOn();
        SetAdhereGridState(view->IsViewOnGrid());
        SetStep(Step::second);
        m_bTmpDraw = TRUE;
        ShowPrompt(view, CoreStrings::kPromptDivisions, ToolName());
        // A cancel has already reset the tool and cleared the picks, so only the first prompt is
        // restored.
        if (!RunCountDialog(view)) {
            ShowStepPrompt(view, Step::first);
            return;
        }
        ShowStepPrompt(view, Step::second);
        // Drawn straight onto the client area, without waiting for a repaint.
        if (const std::unique_ptr<CDC> dc = view->GetClientDC()) {
            view->OnPrepareDC(dc.get());
            DrawDivisionPreview(view, dc.get());
        }
        break;
    }
    default:
        InitializeFunc(view);
        ClearPicks(view);
        ShowStepPrompt(view, Step::first);
        view->Invalidate();
        break;
    }
}

// ----- Division -----------------------------------------------------------

BOOL CDivideEdit::EqualDivideLine(ToolView* view, UINT n)
{
    CVrdDoc* doc = view->GetDocument();
    // All refusals come before SetUndoList, so a failed call opens no undo step and leaves the
    // element as it was.
    if (!doc || !m_bSline1 || m_Sline1.IsSlineEmpty() || n == 0) {
        return FALSE;
    }
    GetSelecter()->CancelSlineData(view);
    doc->SetUndoList();
    SplitElementWriter writer(*doc, m_nDataID1, true);
    const CDSline& line = m_Sline1;
    CDPoint previous = line.StartPt();
    for (UINT i = 1; i <= n; ++i) {
        // The last piece takes the exact end point, so rounding cannot move the end of the line.
        // The casts keep the division real: with n = 4 the first point is at 0.25, where integer
        // division would give 0.
        const CDPoint next = i == n ? line.EndPt() : line.PtProportSline(double(i) / double(n));
        const CDSline piece(previous, next, line.LayerCode(), line.ColorCode(), line.TypeCode(), line.WidthCode(), 0);
        // The first piece takes the place of the picked line and the others are new elements. A
        // count of 4 gives one Replace and three Add calls; a count of 1 rewrites the line as a
        // single piece.
        if (i == 1) {
            writer.Replace(piece);
        } else {
            writer.Add(piece);
        }
        previous = next;
    }
    return TRUE;
}

// A circle cannot be rewritten as its first piece, because the pieces are arcs. It is deleted and
// n arcs are added, starting from angle 0.
BOOL CDivideEdit::EqualDivideCircle(ToolView* view, UINT n)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc || !m_bCircle1 || m_Circle1.IsCircleEmpty() || n == 0) {
        return FALSE;
    }
    GetSelecter()->CancelCircleData(view);
    doc->SetUndoList();
    SplitElementWriter writer(*doc, m_nDataID1, false);
    writer.Delete();
    const CDCircle& circle = m_Circle1;
    for (UINT i = 1; i <= n; ++i) {
        // With n = 3 the arcs run 0 to 120, 120 to 240 and 240 to 360 degrees. As i starts at 1,
        // the unsigned i - 1 does not wrap.
        const double from = (i - 1) * 360.0 / n;
        const double to = i * 360.0 / n;
        writer.Add(CDArc(circle.CenterPt(), circle.Radius(), 0, from, to - from, circle.LayerCode(),
                         circle.ColorCode(), circle.TypeCode(), circle.WidthCode(), 0));
    }
    return TRUE;
}

BOOL CDivideEdit::EqualDivideArc(ToolView* view, UINT n)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc || !m_bArc1 || m_Arc1.IsArcEmpty() || n == 0) {
        return FALSE;
    }
    GetSelecter()->CancelArcData(view);
    doc->SetUndoList();
    SplitElementWriter writer(*doc, m_nDataID1, true);
    const CDArc& arc = m_Arc1;
    double previous = arc.StartAngle();
    for (UINT i = 1; i <= n; ++i) {
        // Angles are measured from the arc's start each time, so rounding does not build up. An
        // arc from 300 sweeping 120, cut in 2, gives 360, brought back to 0, then 420, brought
        // back to 60.
        double next = arc.StartAngle() + i * arc.SweepAngle() / n;
        if (next >= 360.0) {
            next -= 360.0;
        }
        double sweep = next - previous;
        // A piece that crosses 0 degrees comes out negative: 0 - 300 becomes 60. Zero is included
        // for a full turn with n = 1, where next equals previous and the sweep must be 360.
        if (sweep <= 0.0) {
            sweep += 360.0;
        }
        const CDArc piece(arc.CenterPt(), arc.Radius(), 0, previous, sweep, arc.LayerCode(), arc.ColorCode(),
                          arc.TypeCode(), arc.WidthCode(), 0);
        if (i == 1) {
            writer.Replace(piece);
        } else {
            writer.Add(piece);
        }
        previous = next;
    }
    return TRUE;
}

// ----- Preview ------------------------------------------------------------

BOOL CDivideEdit::AssistShape(const CDSline& line, const CDPoint& point, CDSline& tick) const
{
    if (line.IsSlineEmpty()) {
        return FALSE;
    }
    const CGeometry geo;
    // The tick is laid out horizontally around the point, then turned about it to stand square to
    // the line: a line at 30 degrees gets a tick at 120.
    tick.SetDSline(point.X() - kDivisionTickHalf, point.Y(), point.X() + kDivisionTickHalf, point.Y());
    tick.RotatePoint(point, geo.GetLineAngle(line.StartPt(), line.EndPt()) + 90.0);
    tick.NormalizeSline();
    return TRUE;
}

void CDivideEdit::DrawDivisionPreview(ToolView* view, CDC* pDC)
{
    if (m_bSline1) {
        DrawAssistLine(view, pDC, m_Sline1, m_nDivideNum);
    } else if (m_bCircle1) {
        // The circle is copied to an arc so that DrawAssistArc serves both shapes.
        CDArc arc;
        m_Circle1.CopyCircleToArc(arc);
        DrawAssistArc(view, pDC, arc, m_nDivideNum);
    } else if (m_bArc1) {
        DrawAssistArc(view, pDC, m_Arc1, m_nDivideNum);
    }
}

void CDivideEdit::DrawAssistLine(ToolView* view, CDC* pDC, const CDSline& line, UINT n)
{
    const CVrdDoc* doc = view->GetDocument();
    auto* lineTool = dynamic_cast<CSlineDraw*>(CDataDraw::SelectDrawType(kDivisionLineTool));
    if (!doc || !pDC || !lineTool || n == 0) {
        return;
    }
    CDSline copy(line);
    // The ratio must be read while the line still has its own layer code. Scaling comes before the
    // ticks are built, so their length does not depend on the layer's scale.
    copy.ModifySize(CDPoint(0, 0), ToolScales::LayerToDocumentRatio(*doc, line.LayerCode()));
    copy.ChangeLayerCode(doc->LayerCode());
    // Only inner division points get a tick: n = 4 gives three, n = 1 none.
    for (UINT i = 1; i < n; ++i) {
        CDSline tick;
        if (AssistShape(copy, copy.PtProportSline(double(i) / double(n)), tick)) {
            tick.ChangeLayerCode(doc->LayerCode());
            lineTool->DrawSingleLine(view, pDC, tick, m_rubberBandColor);
        }
    }
    lineTool->DrawSingleLine(view, pDC, copy, 0);
}

void CDivideEdit::DrawAssistArc(ToolView* view, CDC* pDC, CDArc arc, UINT n)
{
    const CVrdDoc* doc = view->GetDocument();
    auto* lineTool = dynamic_cast<CSlineDraw*>(CDataDraw::SelectDrawType(kDivisionLineTool));
    auto* arcTool = dynamic_cast<CArcDraw*>(CDataDraw::SelectDrawType(kDivisionArcTool));
    if (!doc || !pDC || !lineTool || !arcTool || n == 0) {
        return;
    }
    arc.ModifySize(CDPoint(0, 0), ToolScales::LayerToDocumentRatio(*doc, arc.LayerCode()));
    arc.ChangeLayerCode(doc->LayerCode());
    const CGeoArc geo;
    for (UINT i = 1; i <= n; ++i) {
        // An open arc has no tick at its end, so n pieces give n - 1 ticks. A full turn also needs
        // one where it closes: with n = 4 from 0 the ticks fall at 90, 180, 270 and 0.
        if (i == n && arc.SweepAngle() != 360.0) {
            break;
        }
        double angle = arc.StartAngle() + i * arc.SweepAngle() / n;
        if (angle >= 360.0) {
            angle -= 360.0;
        }
        const CDPoint point = arc.PtCircumference(angle);
        CDSline tangent;
        CDSline tick;
        // Square to the tangent, the tick lies along the radius.
        if (geo.TangentOfPtArc(arc, point, tangent) && AssistShape(tangent, point, tick)) {
            tick.ChangeLayerCode(doc->LayerCode());
            lineTool->DrawSingleLine(view, pDC, tick, m_rubberBandColor);
        }
    }
    arcTool->DrawArc(view, pDC, arc, 0);
}
