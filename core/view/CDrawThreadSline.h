#pragma once
// The drawing worker for straight lines: draws every line that is not
// selected, with its arrow heads, into its buffer and copies the buffer to
// the target. The lines are a copy made by the constructor.

#include "core/view/CDrawThread.h"
#include "figures/elements/CDSline.h"
#include "platform/CMap.h"

class CDrawThreadSline : public CDrawThread {
    VRD_DECLARE_DYNCREATE(CDrawThreadSline)
public:
    using LineMap = CMap<UINT, UINT, CDSline, const CDSline&>;

    CDrawThreadSline(QMutex* lock, CDC* target, const LineMap& lines, COLORREF paperColor);
    ~CDrawThreadSline() override;

    // 0 when done, also without a target or with an empty clip box.
    UINT MainThreadProcess() override;

protected:
    CDrawThreadSline() = default;
    // The heads at the start (end 0) and the end (end 1) of the line with
    // the ID, by the own arrow codes.
    void DrawArrowData(CDC* dc, UINT id);

private:
    LineMap m_mapSline;
};
