/*
 * Turns the frames gathered by the base class into solid fills stored in the document, once the
 * area dialog has been decided. One working fill is refilled for each frame and handed to the
 * document.
 */
#include "core/draw_tools/CHatchPaintDraw.h"

#include "core/document/CVrdDoc.h"
#include "core/view/ToolView.h"

VRD_IMPLEMENT_DYNCREATE(CHatchPaintDraw, CHatchDraw)

void CHatchPaintDraw::SetDrawHatchPaintData(UINT frameId, UINT hollowOutCount, const CUIntArray& hollowOutIds)
{
    m_hatchPaint.SetHatchingPaint(frameId, hollowOutCount, hollowOutIds, LayerCode(), ColorCode(), FALSE);
}

BOOL CHatchPaintDraw::IsEmptyDrawData() const
{
    return m_hatchPaint.IsHatchingPaintEmpty();
}

void CHatchPaintDraw::StartDialog(ToolView* view)
{
    CHatchDraw::StartDialog(view);
    if (!IsAreaDecide()) {
        return;
    }
    InitializeDrawCode(view);
    m_hatchPaint.SetAllAttribute(LayerCode(), ColorCode(), 1, 1, 1, FALSE);
    CVrdDoc* doc = view->GetDocument();
    if (doc && !FrameShapeIDs().IsEmpty()) {
        // The snapshot has to precede the first AddDrawData, or undo would keep that fill.
        TakeUndoStep(*doc);
        for (const UINT frameId : FrameShapeIDs()) {
            SetDrawHatchPaintData(frameId, HollowOutCount(), HollowOutShapeIDs());
            doc->AddDrawData(m_hatchPaint);
        }
    }
    view->Invalidate();
    InitializeFunc(view);
}
