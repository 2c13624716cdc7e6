#pragma once
// The compound plot tool (type 52): groups the selected elements into one
// compound figure that refers to them by data ID. While nothing is
// selected the view's own selection tool takes a window of two clicks;
// the first click with a selection fixes the reference point, the next
// stores the figure placed by the reference point minus that point. The
// members stay selected, so two more clicks store another figure of them.

#include "core/draw_tools/CDataDraw.h"
#include "figures/elements/CCompFigure.h"

class CCompPlotDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CCompPlotDraw)
public:
    CCompPlotDraw() = default;
    explicit CCompPlotDraw(DRAWTYPE type) : CDataDraw(type) {}

    // The working figure: the name, the IDs taken from the selection, the
    // tool's layer and the plot point reference minus the point.
    void SetCompPlotData(const QString& name, const CDPoint& point);
    const CCompFigure& GetCompPlotData() const { return m_compFigure; }
    BOOL IsEmptyDrawData() const override { return TRUE; }

    // --- Events ---
    // Takes the view's selection tool into window mode with nothing
    // selected, unless it holds it already.
    void InitializeFunc(ToolView* view) override;
    // Another command starts: the view switches its selection tool off, so
    // the next start takes it again.
    void CloseDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

private:
    enum class Step : DRAWSTEP { idle = kStepIdle, reference = 5 };

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    void SetStep(Step step) { SetDrawStep(static_cast<DRAWSTEP>(step)); }

    CCompFigure m_compFigure;
    CUIntArray m_aElementID;
    // The view's selection tool while the tool works with it; not owned.
    CSelectData* m_pShapeSelecter = nullptr;
};
