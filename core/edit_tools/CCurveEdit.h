#pragma once
// The curve edit (type 39): reshapes one spline by dragging its control
// points. A click picks a spline; the tool then shows its control polygon
// with markers, and each drag of a control point writes the spline back in
// one undo step. On-curve points carry their handles along; a dragged
// handle turns its partner to the mirrored position. The working points
// are in the spline's layer coordinates; the search square and the markers
// have fixed sizes in screen pixels on every layer.

#include "core/edit_tools/CDataEdit.h"
#include "figures/elements/CDSpline.h"

class CDrawLayer;

class CCurveEdit : public CDataEdit {
    VRD_DECLARE_DYNCREATE(CCurveEdit)
public:
    static constexpr EDITTYPE kCurveEdit = 39;
    // Waiting for a spline (and its pick until the release), or editing it.
    enum class Step : EDITSTEP { pick = 0, edit = 5 };
    // The colour of the handle lines and markers.
    static constexpr COLORREF kMarkerColor = RGB(192, 0, 128);
    // Half sides in screen pixels: the search square, the circles of the
    // on-curve points (their radius) and the squares of the handles.
    static constexpr int kSearchHalf = 10;
    static constexpr int kOnCurveRadius = 6;
    static constexpr int kHandleHalf = 5;

    CCurveEdit();
    explicit CCurveEdit(EDITTYPE type);
    ~CCurveEdit() override;

    // CDataEdit's start, then no spline, no points, no control point.
    void InitializeFunc(ToolView* view) override;
    // The spline and its control polygon once more while editing.
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    // While editing back to picking; otherwise the command ends.
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

    // --- Control points ---
    // The first control point, in index order, within the search square
    // around the view point; `found` its position in the view. Sets the
    // dragged index (-1 when none is found).
    BOOL SearchCtrlPoint(ToolView* view, const CDPoint& point, CDPoint& found);
    // The working points with the dragged one at the view point and the
    // points that depend on it moved along; unchanged without a dragged
    // index in range.
    CDPointArray MovedCtrlPoints(ToolView* view, const CDPoint& point) const;
    // Handle lines and markers of control points (layer coordinates) in the
    // context's raster operation.
    void DrawCtrlPoints(ToolView* view, CDC* pDC, const CDPointArray& points) const;
    // The preview by the drawing mode: 1 erases the figures at the previous
    // mouse point and draws them at the last one; 7 draws them once.
    void RubberBand(ToolView* view, CDC* pDC);

    Step CurrentStep() const { return static_cast<Step>(m_edStep); }
    UINT SplineId() const { return m_nSplineID; }
    const CDPointArray& ControlPoints() const { return m_aCtrlPts; }
    int CtrlIndex() const { return m_nCtrlIndex; }

private:
    void SetStep(Step step) { m_edStep = static_cast<EDITSTEP>(step); }
    // Spline layer scale over the document's scale denominator.
    double LayerFactor(ToolView* view) const;
    // Draws the working spline with other control points in the rubber-band colour.
    void DrawSpline(ToolView* view, CDC* pDC, const CDrawLayer& layer, const CDPointArray& points) const;
    void DrawOnClient(ToolView* view, int mode);

    UINT m_nSplineID = 0;
    CDSpline m_spline;
    CDPointArray m_aCtrlPts;
    int m_nCtrlIndex = -1;
};
