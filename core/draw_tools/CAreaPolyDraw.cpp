/*
 * Builds a closed polygon from mouse clicks and hands it to the base class for storing. Clicks
 * append vertices to m_areaCline, while mouse moves show a band made from a copy of that polyline
 * plus the pointer position. Until closing, the polyline holds just the clicked vertices, so its
 * point count is the vertex count that the Space, double-click and right-click handlers work with.
 * Closing repeats the first vertex, sets the working curve from the polyline and then stores it,
 * in that order.
 */
#include "core/draw_tools/CAreaPolyDraw.h"

#include "core/view/ToolView.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CAreaPolyDraw, CAreaDraw)

namespace {

constexpr UINT kSpaceKey = 0x20;
// The key-flag bit of a key held down (auto-repeat).
constexpr UINT kKeyAutoRepeat = 0x4000;
// Space closes a polygon of this many vertices; a double click needs one
// more, since its own press added one.
constexpr int kFewestVertices = 3;

}  // namespace

void CAreaPolyDraw::SetAreaPolyData(const CArray<CPoint>& points)
{
    CDPointArray real;
    for (const CPoint& point : points) {
        real.Add(ScaleSizeToRealSize(point));
    }
    m_areaCline.SetDCline(real, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    m_areaCline.NormalizeCloseCline();
}

void CAreaPolyDraw::SetAreaData()
{
    WorkingCurve().SetCompoundCurve(m_areaCline, 1);
}

BOOL CAreaPolyDraw::CancelPolyPoints(CPoint& last)
{
    if (m_areaCline.GetNumber() == 0) {
        return FALSE;
    }
    m_areaCline.DelEndPoint();
    // Taking back the only vertex also answers FALSE and leaves last unset, so a caller may read
    // last only after TRUE.
    if (m_areaCline.GetNumber() == 0) {
        return FALSE;
    }
    last = RealSizeToScaleSize(m_areaCline.EndPt());
    return TRUE;
}

BOOL CAreaPolyDraw::IsEmptyDrawData() const
{
    return m_areaCline.IsClineEmpty() ? TRUE : CAreaDraw::IsEmptyDrawData();
}

void CAreaPolyDraw::InitializeFunc(ToolView* view)
{
    CAreaDraw::InitializeFunc(view);
    m_areaCline.SetDClineEmpty();
}

CAreaDraw::BandFigures CAreaPolyDraw::BandFiguresAt(const CDPoint& point)
{
    BandFigures figures;
    auto band = std::make_unique<CDCline>(m_areaCline);
    band->AddPoint(point);
    // Two points show one open line; from three on, the first vertex is repeated to show the
    // closing side. With A and B clicked and the pointer at P, the band runs A, B, P, A.
    if (band->GetNumber() > 2) {
        band->AddPoint(m_areaCline.StartPt());
    }
    if (band->GetNumber() >= 2) {
        figures.push_back(std::move(band));
    }
    return figures;
}

void CAreaPolyDraw::CloseAndStore(ToolView* view)
{
    EraseBand(view);
    m_areaCline.AddPoint(m_areaCline.StartPt());
    SetAreaData();
    StoreArea(view);
}

void CAreaPolyDraw::OnKeyDown(ToolView* view, UINT key, UINT, UINT flags)
{
    if (CurrentStep() != Step::nextVertex || key != kSpaceKey || (flags & kKeyAutoRepeat) != 0
        || m_areaCline.GetNumber() < kFewestVertices) {
        return;
    }
    CloseAndStore(view);
}

void CAreaPolyDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        StartFigure(view, point, static_cast<DRAWSTEP>(Step::nextVertex));
        m_areaCline.SetDClineEmpty();
        m_areaCline.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        m_areaCline.AddPoint(point);
        break;
    case Step::nextVertex:
        BandCurrent() = point;
        if (point == Pick1()) {
            return;
        }
        m_areaCline.AddPoint(point);
        ShowBandAt(view, point);
        break;
    }
}

void CAreaPolyDraw::OnLButtonDblClk(ToolView* view, UINT, const CDPoint&)
{
    // The vertex added by the press is still counted here: four in the polyline leave three once
    // the last is removed, while three would leave two and are refused.
    if (CurrentStep() != Step::nextVertex || m_areaCline.GetNumber() <= kFewestVertices) {
        return;
    }
    EraseBand(view);
    CPoint last;
    CancelPolyPoints(last);
    CloseAndStore(view);
}

void CAreaPolyDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    ShowBandAt(view, point);
}

void CAreaPolyDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CAreaPolyDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    if (CurrentStep() != Step::nextVertex) {
        view->DefaultCommand();
        return;
    }
    BandCurrent() = point;
    EraseBand(view);
    CPoint last;
    // FALSE means the first vertex itself was taken back, so the whole figure is given up;
    // otherwise the band is shown again from the shortened polyline.
    if (!CancelPolyPoints(last)) {
        InitializeFunc(view);
        view->Invalidate();
        return;
    }
    ShowBandAt(view, point);
}
