#pragma once
// The elliptic arc tool (type 23): the reference ellipse as the axis
// ellipse tool takes it (centre, end of the first axis, a point fixing the
// second), then a start and an end point whose directions from the centre
// become the arc's parameter angles. The arc always runs counter-clockwise
// from the start and is stored as built, with the document's start arrow
// at its start and end arrow at its end. The band shows how a point on the
// enclosing circle projects onto the ellipse. A right click steps back.

#include "core/draw_tools/CEllipseDraw.h"
#include "figures/elements/CDEllipseArc.h"

class CEllipseArcDraw : public CEllipseDraw {
    VRD_DECLARE_DYNCREATE(CEllipseArcDraw)
public:
    CEllipseArcDraw() = default;
    explicit CEllipseArcDraw(DRAWTYPE type) : CEllipseDraw(type) {}

    // --- Working arc ---
    // Radii, rotation and parameter angles from the five points, with the
    // tool's codes; the radii are not exchanged.
    void SetDrawEllipseArcData(const CDPoint& centre, const CDPoint& axisPoint, const CDPoint& otherAxisPoint,
                               const CDPoint& startPoint, const CDPoint& endPoint);
    // A copy, then normalised (radius X the larger, counter-clockwise).
    void SetDrawEllipseArcData(const CDEllipseArc& arc);
    // With the tool's codes, then normalised.
    void SetDrawEllipseArcData(const CDPoint& centre, double radiusX, double radiusY, double rotAngle,
                               int direction, double startAngle, double endAngle);
    const CDEllipseArc& GetDrawEllipseArcData() const { return m_drawEllipseArc; }
    BOOL IsEmptyDrawData() const override;

    // --- Drawing for other tools: the arc from the setter of the same
    // arguments in the pen selected in the context, at the size its layer
    // shows; nothing when the layer is missing ---
    void DrawEllipseArc(ToolView* view, CDC* pDC, const CDEllipseArc& arc, COLORREF color);
    void DrawEllipseArc(ToolView* view, CDC* pDC, const CDPoint& centre, double radiusX, double radiusY,
                        double rotAngle, int direction, double startAngle, double endAngle, COLORREF color);

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // Modes: 1 moves the step's figures, 2 and 7 draw them for the current
    // point, 4 erases them at the previous one.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    enum class Step : DRAWSTEP { idle = kStepIdle, axisPoint = 1, otherAxisPoint = 3, startPoint = 4, endPoint = 5 };

    // The figures of the band for one point; those a step does not use stay empty.
    struct Figures {
        CDSline line1;
        CDSline line2;
        CDEllipse ellipse;
        CDEllipseArc arc;
    };

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    void ShowStepPrompt(ToolView* view, Step step) const;
    // The band of the step left erased (while it is shown).
    void LeaveStep(ToolView* view);
    // The step entered at the point: its band drawn there and its prompt.
    void EnterStep(ToolView* view, Step step, const CDPoint& point);
    Figures BandFiguresFor(const CDPoint& point);
    // The line from the centre to the point on the enclosing circle in the
    // point's direction, and from there parallel to the minor axis to the
    // reference ellipse; each empty where it does not exist.
    void ConstructionLines(const CDPoint& point, CDSline& radiusLine, CDSline& projectionLine) const;
    void DrawWorkingArc(ToolView* view, CDC* pDC, COLORREF color);

    CDPoint m_ptOtherAxis;
    CDPoint m_ptStart;
    CDEllipseArc m_drawEllipseArc;
};
