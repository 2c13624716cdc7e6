/*
 * Gives the shared circle tool its diameter-based parts: the names and prompt chosen by draw type,
 * and a circle built either from a centre with the stored diameter or between two picked points.
 */
#include "core/draw_tools/CDiaCircleDraw.h"

#include "core/view/CoreStrings.h"

VRD_IMPLEMENT_DYNCREATE(CDiaCircleDraw, CCircleDraw)

namespace {

constexpr DRAWTYPE kPresetDiameterType = 12;

}  // namespace

CCircleDraw::Kind CDiaCircleDraw::ToolKind() const
{
    if (GetDrawType() == kPresetDiameterType) {
        return {u"円：直径寸法", u"直径", CoreStrings::kPromptDiameter};
    }
    return {u"円：直径任意", nullptr, CoreStrings::kPromptStartPoint};
}

void CDiaCircleDraw::SetPresetCircle(const CDPoint& centre)
{
    SetDrawDiaCircleData(centre, m_dDiameter);
}

void CDiaCircleDraw::SetPickedCircle(const CDPoint& point)
{
    SetDrawDiaCircleData(Pick1(), point);
}
