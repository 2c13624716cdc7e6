#pragma once
// The tool that removes one span from a single line, polyline, circle or
// arc and leaves the rest in place. Type 32 removes the span between two
// points the user gives on the picked element, marking with hourglass
// marks where the pointer projects onto it; type 33 removes, at one pick,
// the span around the pick bounded by the nearest crossings with other
// elements on shown, unlocked layers, or by the element's ends. A
// remaining part of a line, polyline or arc keeps the data ID, the other
// gets a new ID and the element's arrow codes; a circle becomes a new arc.

#include "core/edit_tools/CGeomEdit.h"

class CHollowOut : public CGeomEdit {
    VRD_DECLARE_DYNCREATE(CHollowOut)
public:
    static constexpr EDITTYPE kSpecifyType = 32;
    static constexpr EDITTYPE kAutoType = 33;
    // The steps: waiting for the element, its first point, its second point.
    enum class Step : EDITSTEP { element = 0, firstPoint = 2, secondPoint = 5 };

    CHollowOut();
    explicit CHollowOut(EDITTYPE type);
    ~CHollowOut() override;

    void InitializeFunc(ToolView* view) override;
    // The position marks once more after a repaint while points are given.
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

    // Remove the span between two points (angles on circles and arcs) of
    // the element picked under m_nDataID1, after one undo step. Points are
    // in the element's coordinates; arc angles as NormalizeAngle leaves them.
    void HollowOutSpecify(ToolView* view, const CDSline& line, const CDPoint& p1, const CDPoint& p2);
    void HollowOutSpecify(ToolView* view, const CDCline& polyline, const CDPoint& p1, const CDPoint& p2);
    void HollowOutSpecify(ToolView* view, const CDCircle& circle, double a1, double a2);
    void HollowOutSpecify(ToolView* view, const CDArc& arc, double a1, double a2);
    // The span around a point of the picked element removed; no span, no
    // change and no undo step.
    void HollowOutAuto(ToolView* view, const CDPoint& point);
    // The position marks of the pointer and the first point, by the drawing mode.
    void RubberBand(ToolView* view, CDC* pDC);

protected:
    // The point of the picked element nearest to a view point, in the
    // element's coordinates; FALSE without a pick or a projection.
    BOOL GetPointOnLine(ToolView* view, const CDPoint& point, CDPoint& result) const;
    // Two angles on an arc made ready for HollowOutSpecify: snapped to its
    // ends, past 360 where the arc passes 0 degrees, ascending.
    void NormalizeAngle(const CDArc& arc, double& a1, double& a2) const;
    // The span search around a point on the element (its coordinates);
    // empty when there is none. Other elements are brought into the
    // element layer's coordinates first.
    CDSline LineOfHollowOut(ToolView* view, const CDSline& line, const CDPoint& point) const;
    CDSline LineOfHollowOut(ToolView* view, const CDCline& polyline, const CDPoint& point) const;
    CDArc ArcOfHollowOut(ToolView* view, const CDCircle& circle, const CDPoint& point) const;
    CDArc ArcOfHollowOut(ToolView* view, const CDArc& arc, const CDPoint& point) const;
    // One hourglass mark across the direction line at a logical point.
    void DrawAssistShape(CDC* pDC, const CDSline& direction, const CPoint& centre) const;

private:
    QString ToolName() const;
    Step CurrentStep() const { return static_cast<Step>(m_edStep); }
    void SetStep(Step step) { m_edStep = static_cast<EDITSTEP>(step); }
    // The prompt of a step.
    void ShowStepPrompt(ToolView* view, Step step) const;
    void PickElement(ToolView* view, UINT flags, const CDPoint& point);
    void FinishSpecify(ToolView* view, const CDPoint& point);
    // Every crossing of another element on a shown, unlocked layer with
    // the picked element.
    template <class Picked>
    void CollectCrossings(ToolView* view, const Picked& picked, CArray<CDPoint>& crossings) const;
    // The element's direction at a point on it; FALSE when there is none.
    BOOL DirectionAt(const CDPoint& point, CDSline& direction) const;
    // A point projected onto the element, with the direction there, in the
    // view's logical units; FALSE when either cannot be had.
    BOOL MarkAt(ToolView* view, const CDPoint& viewPoint, CPoint& centre, CDSline& direction) const;
};
