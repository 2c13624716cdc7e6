#pragma once
// Base of the hatching tools (type 44 for itself). It collects the outlines
// of one hatching command through the area tool chosen in the hatching
// area dialog: first frames, after an idle right click hollow-outs, after
// another the decide button. Frames of one command that overlap are cut
// apart by exclusive or and written back. The command's outlines and the
// hatchings stored at decide form one undo step, taken before the first
// outline. The hatch region is built from the outlines' own millimetres,
// so what is measured on it is the same at every zoom.

#include "core/draw_tools/CAreaDraw.h"
#include "core/draw_tools/HatchRegion.h"
#include "figures/elements/CCompoundCurve.h"
#include "platform/CArray.h"

class CHatchDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CHatchDraw)
public:
    CHatchDraw() = default;
    explicit CHatchDraw(DRAWTYPE type) : CDataDraw(type) {}

    // --- Hatch region ---
    // Adds the region of a frame outline: one polyline, circle or arc, or a
    // chain of arcs only; ellipses, splines and mixed outlines add nothing.
    void SetHatchingFrame(const CCompoundCurve& outline);
    // Flips the region inside a hollow-out of one polyline, circle or arc;
    // nothing before a frame.
    void SetHollowOutArea(const CCompoundCurve& outline);
    const HatchRegion& HatchingRegion() const { return m_hatchRgn; }

    // --- Frames ---
    // Cuts the overlapping frames of the command apart (two polygons or
    // two circles) and writes every frame back under its ID.
    void ChangeFrameShape(ToolView* view);
    const CUIntArray& FrameShapeIDs() const { return m_aFrameShapeID; }
    const CUIntArray& HollowOutShapeIDs() const { return m_aHollowOutShapeID; }

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void StartDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnKeyDown(ToolView* view, UINT key, UINT repeatCount, UINT flags) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonDblClk(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

    // --- Polygon helpers ---
    // The first pair i < j of equal vertices of a self-crossing polyline,
    // leaving out the closing pair (0, last); FALSE when there is none.
    static BOOL IsSamePointPolygon(const CDCline& polyline, int& i, int& j);
    // Splits a self-crossing polyline at repeated vertices into parts that
    // do not cross themselves; FALSE (parts empty) when it cannot.
    static BOOL SeparateCrossPolygon(const CDCline& polyline, CArray<CDCline>& parts);
    // Both polygons replaced by a minus b and b minus a; FALSE when they do
    // not cross or either is empty.
    static BOOL ChangeFramePolygon(CDCline& a, CDCline& b);
    // The arc chains of a minus b and b minus a; FALSE for an empty circle
    // or circles that do not cross.
    static BOOL ChangeFrameCircle(const CDCircle& a, const CDCircle& b, CArray<CDArc>& arcsA,
                                  CArray<CDArc>& arcsB);

protected:
    BOOL IsAreaDecide() const { return m_bAreaDecide; }
    UINT HollowOutCount() const { return m_nHollowOutCount; }
    // Takes the command's undo snapshot unless its outlines took it.
    void TakeUndoStep(CVrdDoc& doc) { m_undoStep.TakeOnce(doc); }
    void ClearHatchRegion() { m_hatchRgn.Clear(); }
    // A frame of the command: appended, then frames cut apart from the second on.
    void AppendFrameShapeID(ToolView* view, UINT id);

private:
    enum class Input { click, key, doubleClick };
    // After an event passed to the area tool: takes the outline it stored.
    void CollectOutline(ToolView* view, Input input);
    BOOL PassesKeys() const;

    BOOL m_bHollowOut = FALSE;
    BOOL m_bHollowOutEnd = FALSE;
    BOOL m_bAreaDecide = FALSE;
    UINT m_nHollowOutCount = 0;
    CUIntArray m_aFrameShapeID;
    CUIntArray m_aHollowOutShapeID;
    HatchRegion m_hatchRgn;
    CAreaDraw* m_pAreaMethod = nullptr;
    CAreaDraw::UndoStep m_undoStep;
};
