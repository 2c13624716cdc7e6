/*
 * Builds the outline of an arc area from three clicks and previews it with the band of CAreaDraw.
 * ArcTo computes the arc for both the preview and the final click, so the stored shape follows the
 * same rule as the one shown. The last click runs SetAreaArcData, SetAreaData and StoreArea in
 * that order, as each uses the result of the one before. A right press goes back one step, or
 * leaves the tool when it is idle.
 */
#include "core/draw_tools/CAreaArcDraw.h"

#include "core/view/ToolView.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CGeometry.h"

#include <cmath>

VRD_IMPLEMENT_DYNCREATE(CAreaArcDraw, CAreaDraw)

namespace {

constexpr double kFullTurn = 360.0;

}  // namespace

CDArc CAreaArcDraw::ArcTo(const CDPoint& c, const CDPoint& s, const CDPoint& e) const
{
    const CGeometry geometry;
    const double radius = std::hypot(s.X() - c.X(), s.Y() - c.Y());
    const double startAngle = geometry.GetLineAngle(c, s);
    const double endAngle = geometry.GetLineAngle(c, e);
    // An end angle below the start angle gains a full turn: from 300 to 60 degrees the sweep is 60
    // + 360 - 300 = 120, while from 60 to 300 it is 240. Equal angles give 0. The result stays
    // below 360 only if both angles come from the same range of one turn.
    const double sweep = startAngle <= endAngle ? endAngle - startAngle : endAngle + kFullTurn - startAngle;
    CDArc arc;
    arc.SetDArc(c, radius, 0, startAngle, sweep, LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    return arc;
}

void CAreaArcDraw::SetAreaArcData(const CDPoint& c, const CDPoint& s, const CDPoint& e)
{
    m_areaArc.SetDArc(ArcTo(c, s, e));
}

void CAreaArcDraw::SetAreaData()
{
    WorkingCurve().SetCompoundCurve(m_areaArc, 1);
}

BOOL CAreaArcDraw::IsEmptyDrawData() const
{
    // The outline stays empty until SetAreaData has copied the arc into it, so a filled working
    // arc alone does not count as data.
    return m_areaArc.IsArcEmpty() ? TRUE : CAreaDraw::IsEmptyDrawData();
}

void CAreaArcDraw::InitializeFunc(ToolView* view)
{
    CAreaDraw::InitializeFunc(view);
    m_areaArc.SetDArcEmpty();
}

CAreaDraw::BandFigures CAreaArcDraw::BandFiguresAt(const CDPoint& point)
{
    BandFigures figures;
    switch (CurrentStep()) {
    case Step::startPoint:
        if (!(point == Pick1())) {
            auto radiusLine = std::make_unique<CDSline>(Pick1(), point, LayerCode(), ColorCode(), PenTypeCode(),
                                                        PenWidthCode(), FALSE);
            radiusLine->NormalizeSline();
            figures.push_back(std::move(radiusLine));
        }
        break;
    case Step::endAngle: {
        CDArc arc = ArcTo(Pick1(), Pick2(), point);
        // The chord ends on the arc and not at the cursor, which gives only a direction. With the
        // centre at (0, 0), the start at (10, 0) and the cursor at (0, 50), the arc ends at (0,
        // 10) and the chord runs there from (10, 0).
        auto chord = std::make_unique<CDSline>(Pick2(), arc.EndPt(), LayerCode(), ColorCode(), PenTypeCode(),
                                               PenWidthCode(), FALSE);
        chord->NormalizeSline();
        figures.push_back(std::move(chord));
        figures.push_back(std::make_unique<CDArc>(arc));
        break;
    }
    case Step::idle:
        break;
    }
    return figures;
}

void CAreaArcDraw::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::idle:
        StartFigure(view, point, static_cast<DRAWSTEP>(Step::startPoint));
        // Must follow StartFigure, which fetches the codes used here.
        m_areaArc.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
        break;
    case Step::startPoint:
        if (point == Pick1()) {
            return;
        }
        Pick2() = point;
        // The figures shown are kept as objects, so this removes the right ones whatever the step
        // or picks are. The next move then has nothing to remove and only draws the chord and arc.
        EraseBand(view);
        SetDrawStep(static_cast<DRAWSTEP>(Step::endAngle));
        BandPrevious() = point;
        BandCurrent() = point;
        break;
    case Step::endAngle:
        BandCurrent() = point;
        // Only the start point itself is refused here. Another point in the same direction goes on
        // to StoreArea, which stores nothing if the document declines the outline.
        if (point == Pick2()) {
            return;
        }
        SetAreaArcData(Pick1(), Pick2(), point);
        SetAreaData();
        StoreArea(view);
        break;
    }
}

void CAreaArcDraw::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    if (!IsRubberBandOn()) {
        return;
    }
    BandCurrent() = point;
    ShowBandAt(view, point);
}

void CAreaArcDraw::OnMouseWheel(ToolView* view, UINT flags, short, const CDPoint& point)
{
    OnMouseMove(view, flags, point);
}

void CAreaArcDraw::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    switch (CurrentStep()) {
    case Step::endAngle:
        EraseBand(view);
        SetDrawStep(static_cast<DRAWSTEP>(Step::startPoint));
        BandPrevious() = point;
        BandCurrent() = point;
        // The step is already startPoint, so this shows the radius line to the cursor again.
        ShowBandAt(view, point);
        break;
    case Step::startPoint:
        EraseBand(view);
        InitializeFunc(view);
        view->Invalidate();
        break;
    case Step::idle:
        view->DefaultCommand();
        break;
    }
}
