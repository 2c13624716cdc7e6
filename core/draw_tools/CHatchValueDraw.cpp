/*
 * Turns the frames and hollow-outs chosen in the area dialog into stored line hatchings.
 * StartDialog drives it: once the area is decided it asks for pitch and angle, derives one base
 * line from the box of the combined region, then fills m_hatchValue for each frame and adds it to
 * the document. InitializeDrawCode has to run before the base line is made, since that line takes
 * the tool's codes, and InitializeFunc comes last because it empties m_hatchValue.
 */
#include "core/draw_tools/CHatchValueDraw.h"

#include "core/dialogs/CHatchingDlg.h"
#include "core/dialogs/RangeWarning.h"
#include "core/document/CVrdDoc.h"
#include "core/view/ToolView.h"

VRD_IMPLEMENT_DYNCREATE(CHatchValueDraw, CHatchDraw)

namespace {

// What the values dialog shows every time.
constexpr double kShownPitch = 500.0;
constexpr double kShownAngle = 45.0;
constexpr unsigned kShownNumber = 1;
constexpr double kShownSpace = 10.0;

}  // namespace

void CHatchValueDraw::SetFirstHatchLine(ToolView* view, const CUIntArray& frames, const CUIntArray& hollowOuts)
{
    // Emptied ahead of the document check, so a call that finds no document or no region leaves no
    // base line from an earlier command.
    m_aFirstHatchLine.RemoveAll();
    ClearHatchRegion();
    const CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    CCompoundCurve outline;
    for (const UINT id : frames) {
        if (doc->GetDrawData(id, outline)) {
            SetHatchingFrame(outline);
        }
    }
    for (const UINT id : hollowOuts) {
        if (doc->GetDrawData(id, outline)) {
            SetHollowOutArea(outline);
        }
    }
    if (HatchingRegion().IsEmpty()) {
        return;
    }
    const CDRect box = HatchingRegion().BoundingBox();
    // A box from (10, 20) to (110, 70) gives the base line (10, 20) to (110, 20).
    CDSline baseLine(CDPoint(box.Left(), box.Top()), CDPoint(box.Right(), box.Top()));
    baseLine.SetLineAttribute(LayerCode(), ColorCode(), PenTypeCode(), PenWidthCode(), FALSE);
    m_aFirstHatchLine.Add(baseLine);
    // The region was needed just for its box; clearing it keeps these outlines out of the next
    // region built.
    ClearHatchRegion();
}

BOOL CHatchValueDraw::GetFirstHatchLine(CDSlineArray& lines) const
{
    if (m_aFirstHatchLine.IsEmpty()) {
        return FALSE;
    }
    lines.RemoveAll();
    for (const CDSline& line : m_aFirstHatchLine) {
        lines.Add(line);
    }
    return TRUE;
}

void CHatchValueDraw::SetDrawHatchValueData(UINT frameId, UINT hollowOutCount, const CUIntArray& hollowOutIds,
                                            const CDSlineArray& baseLines, const CHatchSpaceArray& spaces,
                                            const CHatchSpaceArray& angles)
{
    m_hatchValue.SetHatchingValue(frameId, hollowOutCount, hollowOutIds, LayerCode(),
                                  static_cast<UINT>(baseLines.GetSize()), baseLines, spaces, angles, FALSE);
}

void CHatchValueDraw::SetDrawHatchValueData(const CHatchValue& hatching)
{
    m_hatchValue.SetHatchingValue(hatching);
}

BOOL CHatchValueDraw::IsEmptyDrawData() const
{
    return m_hatchValue.IsHatchingValueEmpty();
}

void CHatchValueDraw::InitializeFunc(ToolView* view)
{
    CHatchDraw::InitializeFunc(view);
    m_hatchValue.SetHatchingValueEmpty();
}

BOOL CHatchValueDraw::AskPitchAndAngle(double& pitch, double& angle) const
{
    for (;;) {
        CHatchingDlg dialog;
        dialog.SetHatchingPitch(kShownPitch);
        dialog.SetHatchingAngle(kShownAngle);
        dialog.SetHatchingNumber(kShownNumber);
        dialog.SetHatchingSpace(kShownSpace);
        if (dialog.DoModal() != IDOK) {
            return FALSE;
        }
        // A family of pitch 0 would never end; a negative one is no pitch.
        if (!(dialog.GetHatchingPitch() > 0.0)) {
            // NaN also fails the test above and lands here. The dialog is built anew on the next
            // pass, so an angle typed along with a refused pitch is dropped and the shown values
            // return.
            RangeWarning::Show(QStringLiteral("配置ピッチ"), QStringLiteral("0.0 より大きな"));
            continue;
        }
        pitch = dialog.GetHatchingPitch();
        angle = dialog.GetHatchingAngle();
        return TRUE;
    }
}

void CHatchValueDraw::StartDialog(ToolView* view)
{
    CHatchDraw::StartDialog(view);
    if (!IsAreaDecide()) {
        return;
    }
    m_aHatchSpace.RemoveAll();
    m_aHatchAngle.RemoveAll();
    double pitch = 0.0;
    double angle = 0.0;
    if (!AskPitchAndAngle(pitch, angle)) {
        // Cancel stores nothing and takes no undo step.
        InitializeFunc(view);
        view->DefaultCommand();
        return;
    }
    m_aHatchSpace.Add(pitch);
    m_aHatchAngle.Add(angle);
    InitializeDrawCode(view);
    m_hatchValue.SetAllAttribute(LayerCode(), 1, 1, 1, 1, FALSE);
    CVrdDoc* doc = view->GetDocument();
    if (doc && !FrameShapeIDs().IsEmpty()) {
        // Taken once ahead of the loop, so the hatchings of several frames share one step.
        TakeUndoStep(*doc);
        SetFirstHatchLine(view, FrameShapeIDs(), HollowOutShapeIDs());
        if (!m_aFirstHatchLine.IsEmpty()) {
            // The same m_hatchValue is refilled on each pass. Base line, pitch and angle do not
            // change between passes, so the lines of neighbouring frames continue one another.
            for (const UINT frameId : FrameShapeIDs()) {
                SetDrawHatchValueData(frameId, HollowOutCount(), HollowOutShapeIDs(), m_aFirstHatchLine,
                                      m_aHatchSpace, m_aHatchAngle);
                doc->AddDrawData(m_hatchValue);
            }
        }
    }
    InitializeFunc(view);
    view->Invalidate();
}
