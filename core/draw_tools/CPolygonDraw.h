#pragma once
// The regular polygon tools: type 8 inscribes the polygon in the circle
// about a centre through a picked vertex; type 9 builds it on a picked side,
// on the side of that line where the mouse was last. The vertex count comes
// from a dialog and stays in the prototype for the next use. A polygon is
// stored as its sides, each with no arrow at either end. A right click
// never ends the tools; Cancel in the dialog, which a right click in the
// idle step opens, does.

#include "core/draw_tools/CClineDraw.h"

class CPolygonDraw : public CClineDraw {
    VRD_DECLARE_DYNCREATE(CPolygonDraw)
public:
    // The arrow code "なし" that every side takes at both ends.
    static constexpr UINT kNoArrowCode = 14;
    // The vertex counts the dialog accepts.
    static constexpr UINT kFewestCorners = 3;
    static constexpr UINT kMostCorners = 10000;

    CPolygonDraw() = default;
    explicit CPolygonDraw(DRAWTYPE type) : CClineDraw(type) {}

    UINT CornerNumber() const { return m_nCornerNum; }

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    // The vertex-count dialog; Cancel ends the tool.
    void StartDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnKeyDown(ToolView* view, UINT key, UINT repeatCount, UINT flags) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonDblClk(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // Type 8: mode 1 moves circle and polygon, 4 erases them, 7 draws them.
    // Type 9: mode 1 swaps the old polygon for the new, 3 moves the side
    // line, 4 draws the polygon (erasing it when shown), 5 draws the old
    // side line, 7 draws the step's figure.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    // Type 8: centre picked, vertex next. Type 9: side start picked (4),
    // side fixed and the polygon following the mouse's side (5).
    enum class Step : DRAWSTEP { idle = kStepIdle, sideEnd = 4, lastPoint = 5 };
    static constexpr DRAWTYPE kInscribedType = 8;

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    bool IsInscribed() const { return GetDrawType() == kInscribedType; }
    const QString& ToolName() const;
    // The vertex list of the polygon about the centre (first pick) with its
    // first vertex at the point, counter-clockwise, closed.
    void SetInscribedPolygon(const CDPoint& vertex);
    // The vertex list of the polygon on the side first pick -> band point,
    // on the side of the point; 0 when it stays on the same side.
    int SetOneSidePolygon(const CDPoint& point);
    // The dialog until a valid count or Cancel; TRUE for OK.
    BOOL RunCountDialog();
    // Stores the vertex list as sides without arrows and starts again.
    void StorePolygon(ToolView* view);
    // Prompt after the start, after a store and after an abandoned polygon.
    void ShowIdlePrompt(ToolView* view) const;
    void ShowSideEndPrompt(ToolView* view) const;
    // Abandons the figure: start again, first prompt, repaint, datum off.
    void Abandon(ToolView* view);

    BOOL m_bPolySide = TRUE;
    UINT m_nCornerNum = kFewestCorners;
    // The polygon shown before the last recomputation, which the band erases.
    CDCline m_prevPolygon;
};
