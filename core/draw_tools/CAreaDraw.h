#pragma once
// Base of the drawing tools that give the area of a hatching (polygon,
// rectangle, circle and arc areas). The hatching area dialog hands the
// hatching tool only prototypes of this kind. A finished figure is stored
// at once as an outline (shown) and reported through IsAreaFixed and
// AreaShapeID until the next InitializeFunc. The band is kept as the
// figures last drawn, so erasing it draws exactly those again.

#include "core/draw_tools/CDataDraw.h"
#include "figures/elements/CCompoundCurve.h"

#include <memory>
#include <vector>

class CAreaDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CAreaDraw)
public:
    // The one undo snapshot of the command the outlines belong to: taken
    // before its first outline is stored, never twice.
    struct UndoStep {
        BOOL taken = FALSE;
        void TakeOnce(CVrdDoc& doc);
    };

    // A tool that is not registered.
    CAreaDraw();
    // A prototype, appended to c_drawList.
    explicit CAreaDraw(DRAWTYPE type);
    ~CAreaDraw() override;

    // --- What a driver reads after each event ---
    BOOL IsAreaFixed() const { return m_bAreaFixed; }
    UINT AreaShapeID() const { return m_nAreaShapeID; }
    const CCompoundCurve& AreaCurve() const { return m_areaCurve; }
    // The snapshot the stored outlines join (not owned); null takes none.
    void SetUndoStep(UndoStep* step) { m_undoStep = step; }

    BOOL IsEmptyDrawData() const override;
    // The base start, nothing reported, the working outline and band emptied.
    void InitializeFunc(ToolView* view) override;
    // After a repaint: the band figures drawn once more.
    void RedrawTmpData(ToolView* view, CDC* pDC) override;

protected:
    using BandFigures = std::vector<std::unique_ptr<CFigureData>>;

    // The figures the band shows at the point; none by default.
    virtual BandFigures BandFiguresAt(const CDPoint& point);
    // Erases the band shown and shows the figures at the point.
    void ShowBandAt(ToolView* view, const CDPoint& point);
    // Erases the band shown; nothing when none is.
    void EraseBand(ToolView* view);
    // The first click: the current codes, the band on, the pick and band points.
    void StartFigure(ToolView* view, const CDPoint& point, DRAWSTEP nextStep);
    // Stores the working outline made from the figure (shown), reports it
    // and repaints. The step stays: the driver's InitializeFunc resets it.
    void StoreArea(ToolView* view);
    CCompoundCurve& WorkingCurve() { return m_areaCurve; }

private:
    void DrawFigures(ToolView* view, CDC* pDC, const BandFigures& figures) const;

    BOOL m_bAreaFixed = FALSE;
    UINT m_nAreaShapeID = 0;
    CCompoundCurve m_areaCurve;
    UndoStep* m_undoStep = nullptr;
    BandFigures m_shownBand;
};
