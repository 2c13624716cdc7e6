/*
 * Collects the region to cut out from mouse input and hands it to the cutting methods. A rectangle
 * or circle takes two presses; a polygon takes a press per vertex and ends with a double click.
 * Meanwhile the events are passed on to a drawing tool borrowed as rubber band, so the band and
 * the points kept here must advance and step back together. After a cut the band is dropped and
 * InitializeFunc prepares the tool for the next region.
 */
#include "core/edit_tools/CClipping.h"

#include "core/draw_tools/CCircleDraw.h"
#include "core/draw_tools/CClineDraw.h"
#include "core/draw_tools/CDataDraw.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"

VRD_IMPLEMENT_DYNCREATE(CClipping, CGeomEdit)

namespace {

// The drawing tools lent as rubber bands.
constexpr int kClipRectangleBand = 6;
constexpr int kClipPolylineBand = 5;
constexpr int kClipCircleBand = 11;

}  // namespace

CClipping::CClipping() = default;

CClipping::CClipping(EDITTYPE type) : CGeomEdit(type) {}

CClipping::~CClipping() = default;

int CClipping::BandType() const
{
    switch (ClassType()) {
    case kRectType: return kClipRectangleBand;
    case kPolygonType: return kClipPolylineBand;
    default: return kClipCircleBand;
    }
}

QString CClipping::ToolName() const
{
    switch (ClassType()) {
    case kRectType: return QStringLiteral("切り抜き：矩形");
    case kCircleType: return QStringLiteral("切り抜き：円");
    default: return QString();
    }
}

void CClipping::InitializeFunc(ToolView* view)
{
    CGeomEdit::InitializeFunc(view);
    m_aryVertex.RemoveAll();
}

void CClipping::RedrawTmpData(ToolView* view, CDC* pDC)
{
    // The band is drawn again after a repaint, so that the next move, which
    // erases it where it was, does not leave a copy behind.
    if (m_bTmpDraw && m_pDrawFunc) {
        m_pDrawFunc->RedrawTmpData(view, pDC);
    }
}

void CClipping::BorrowBand(ToolView* view, UINT flags, const CDPoint& point)
{
    m_pDrawFunc = CDataDraw::SelectDrawType(BandType());
    // Should the lookup hand back this very tool, forwarding events to it would recurse without
    // end.
    if (!m_pDrawFunc || m_pDrawFunc == this) {
        return;
    }
    m_pDrawFunc->CopyGridState(*this);
    // The prototype keeps its step between uses: a step left over from the
    // drawing command would store a figure of its own at this click.
    m_pDrawFunc->InitializeFunc(view);
    m_pDrawFunc->OnLButtonDown(view, flags, point);
}

void CClipping::ReleaseBand(ToolView* view, UINT flags, const CDPoint& point)
{
    CCadFunc* band = m_pDrawFunc;
    // Cleared first, so that a redraw or mouse move arriving while the band resets finds nothing
    // to forward to.
    m_pDrawFunc = nullptr;
    if (band && band != this) {
        band->OnRButtonDown(view, flags, point);
        band->OnRButtonUp(view, flags, point);
    }
}

void CClipping::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (ClassType() == kPolygonType) {
        AddPolygonVertex(view, flags, point);
        return;
    }
    if (CurrentStep() != Step::idle) {
        FinishRegion(view, flags, point);
        return;
    }
    SetStep(Step::secondPoint);
    m_bTmpDraw = TRUE;
    // Slot 0 holds the first corner or the centre; FinishRegion puts the second point in slot 2.
    m_workingPoints[0] = point;
    ShowPrompt(view, CoreStrings::kPromptEndPoint, ToolName());
    BorrowBand(view, flags, point);
    view->Invalidate();
}

void CClipping::FinishRegion(ToolView* view, UINT flags, const CDPoint& point)
{
    m_workingPoints[2] = point;
    // The band goes before the cut, while the drawing beneath it is still the one it was drawn
    // over.
    ReleaseBand(view, flags, point);
    if (ClassType() == kRectType) {
        CDRect rect;
        rect.SetDRect(m_workingPoints[0], m_workingPoints[2]);
        // The second corner may lie on either side of the first: presses at (50, 10) and (20, 40)
        // must give x from 20 to 50.
        rect.NormalizeDRect();
        ClippingRect(view, rect);
        ShowPrompt(view, CoreStrings::kPromptStartPoint, ToolName());
    } else {
        CCircleDraw circleTool;
        circleTool.SetDrawCircleData(m_workingPoints[0], m_workingPoints[2]);
        const CDCircle circle = circleTool.GetDrawCircleData();
        ClippingCircl(view, circle);
        ShowPrompt(view, CoreStrings::kPromptCentrePoint, ToolName());
    }
    InitializeFunc(view);
    view->Invalidate();
}

void CClipping::AddPolygonVertex(ToolView* view, UINT flags, const CDPoint& point)
{
    if (CurrentStep() == Step::idle) {
        SetStep(Step::vertexes);
        m_bTmpDraw = TRUE;
        m_workingPoints[0] = point;
        m_aryVertex.Add(point);
        BorrowBand(view, flags, point);
        view->Invalidate();
        return;
    }
    m_workingPoints[4] = point;
    // A repeated press on one spot reaches neither the list nor the band, which keeps the two in
    // step and avoids an edge of zero length.
    if (!m_aryVertex.IsEmpty() && m_aryVertex[m_aryVertex.GetSize() - 1] == point) {
        return;
    }
    m_aryVertex.Add(point);
    if (m_pDrawFunc) {
        m_pDrawFunc->OnLButtonDown(view, flags, point);
    }
}

void CClipping::OnLButtonDblClk(ToolView* view, UINT, const CDPoint&)
{
    if (!m_bTmpDraw || ClassType() != kPolygonType) {
        return;
    }
    if (m_pDrawFunc && m_pDrawFunc != this) {
        // Reset outright instead of through ReleaseBand, because a right press on the polygon band
        // takes back one vertex, as OnRButtonDown relies on.
        m_pDrawFunc->InitializeFunc(view);
    }
    m_pDrawFunc = nullptr;
    // The press that opened the double click added its point; it is no vertex.
    if (!m_aryVertex.IsEmpty()) {
        // Presses at A, B and C and a double click at D leave A, B, C, D in the list; dropping D
        // gives the triangle ABC.
        m_aryVertex.RemoveAt(m_aryVertex.GetSize() - 1);
    }
    const CClineDraw polylineTool;
    // The codes merely fill SetDCline's arguments: the polygon serves as a region and is not added
    // to the drawing.
    const CDCline& codes = polylineTool.GetDrawClineData();
    CDCline polygon;
    polygon.SetDCline(m_aryVertex, codes.LayerCode(), codes.ColorCode(), codes.TypeCode(), codes.WidthCode(), 0);
    if (polygon.OpenClose() != 0) {
        polygon.OpenClineToClose();
    }
    polygon.NormalizeCloseCline();
    ClippingPoint(view, polygon);
    InitializeFunc(view);
    view->Invalidate();
}

void CClipping::OnMouseMove(ToolView* view, UINT flags, const CDPoint& point)
{
    if (m_bTmpDraw && m_pDrawFunc) {
        m_pDrawFunc->OnMouseMove(view, flags, point);
    }
}

void CClipping::OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point)
{
    if (m_bTmpDraw && m_pDrawFunc) {
        m_pDrawFunc->OnMouseWheel(view, flags, delta, point);
    }
}

void CClipping::OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (CurrentStep() == Step::idle) {
        view->DefaultCommand();
        return;
    }
    if (ClassType() == kPolygonType && m_pDrawFunc) {
        if (!m_aryVertex.IsEmpty()) {
            // Takes back the latest vertex here and in the band alike; once none is left, the
            // command ends.
            m_aryVertex.RemoveAt(m_aryVertex.GetSize() - 1);
        }
        if (m_pDrawFunc != this) {
            m_pDrawFunc->OnRButtonDown(view, flags, point);
            m_pDrawFunc->OnRButtonUp(view, flags, point);
        }
        if (m_aryVertex.IsEmpty()) {
            m_pDrawFunc = nullptr;
            view->DefaultCommand();
        }
        return;
    }
    if (ClassType() == kRectType) {
        ShowPrompt(view, CoreStrings::kPromptStartPoint, ToolName());
    } else if (ClassType() == kCircleType) {
        ShowPrompt(view, CoreStrings::kPromptCentrePoint, ToolName());
    }
    // Gives up the first point but keeps the tool current, unlike a right press when idle.
    ReleaseBand(view, flags, point);
    InitializeFunc(view);
    view->Invalidate();
}
