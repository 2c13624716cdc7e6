#pragma once
// The line hatching tool (type 46): at the area dialog's decide button the
// values dialog gives pitch and angle (a pitch not above 0 is refused and
// the dialog shown again); then one line hatching per frame of the command,
// each with all its hollow-outs and one line family whose base line runs
// along the lower edge of the box of the hatch region.

#include "core/draw_tools/CHatchDraw.h"
#include "figures/elements/CHatchValue.h"

class CHatchValueDraw : public CHatchDraw {
    VRD_DECLARE_DYNCREATE(CHatchValueDraw)
public:
    CHatchValueDraw() = default;
    explicit CHatchValueDraw(DRAWTYPE type) : CHatchDraw(type) {}

    // The base line from the region of the frames and hollow-outs: from
    // (left, top) to (right, top) of its box (top the smaller y) with the
    // tool's line codes. The list is emptied first and stays empty when
    // the region holds nothing.
    void SetFirstHatchLine(ToolView* view, const CUIntArray& frames, const CUIntArray& hollowOuts);
    // FALSE (lines untouched) when there is no base line.
    BOOL GetFirstHatchLine(CDSlineArray& lines) const;
    void SetDrawHatchValueData(UINT frameId, UINT hollowOutCount, const CUIntArray& hollowOutIds,
                               const CDSlineArray& baseLines, const CHatchSpaceArray& spaces,
                               const CHatchSpaceArray& angles);
    void SetDrawHatchValueData(const CHatchValue& hatching);
    const CHatchValue& HatchValue() const { return m_hatchValue; }

    BOOL IsEmptyDrawData() const override;
    void InitializeFunc(ToolView* view) override;
    void StartDialog(ToolView* view) override;

private:
    // The values dialog until OK with a pitch above 0; FALSE for Cancel.
    BOOL AskPitchAndAngle(double& pitch, double& angle) const;

    CDSlineArray m_aFirstHatchLine;
    CHatchSpaceArray m_aHatchSpace;
    CHatchSpaceArray m_aHatchAngle;
    CHatchValue m_hatchValue;
};
