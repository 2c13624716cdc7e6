#pragma once
// The fixed arc tools: type 17 draws arcs of the angle typed in its dialog
// from a centre and a start point (which fixes the radius); type 19 takes
// the angle (negative runs clockwise) and either a fixed radius or the
// radius of the mouse from its dialog, then a centre and a direction. The
// angle and radius stay in the prototype for the next use; the tool ends
// only through Cancel in its dialog.

#include "core/draw_tools/CArcDraw.h"

class CFixArcDraw : public CArcDraw {
    VRD_DECLARE_DYNCREATE(CFixArcDraw)
public:
    CFixArcDraw() = default;
    explicit CFixArcDraw(DRAWTYPE type) : CArcDraw(type) {}

    // --- Working arc ---
    // About the centre through the point, starting in the point's
    // direction; a negative angle runs clockwise and is stored turned
    // round with the reverse flag set.
    void SetDrawFixArcData(const CDPoint& centre, const CDPoint& point, double angle);
    // Of the radius from the start angle through the angle, the same way.
    void SetDrawFixArcData(const CDPoint& centre, double radius, double startAngle, double angle);

    // --- Drawing for other tools: the first form's arc in the pen selected
    // in the context, at the size its layer shows; nothing when the layer
    // is missing ---
    void DrawFixArc(ToolView* view, CDC* pDC, const CDPoint& centre, const CDPoint& point, double angle,
                    COLORREF color);

    BOOL IsFixedRadius() const { return m_bFixedRadius; }
    double FixedArcRadius() const { return m_dFixedArcRadius; }
    double FixedArcAngle() const { return m_dFixedArcAngle; }

    // --- Events ---
    void StartDialog(ToolView* view) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // Modes: 1 moves the direction line and the arc, 4 erases them, 7
    // draws them after a repaint.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    enum class Step : DRAWSTEP { idle = kStepIdle, direction = 5 };

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    bool IsAngleTool() const;
    QString ToolName() const;
    // The arc of the tool's construction for the pick into the working arc.
    void SetArcFromPick(const CDPoint& pick);
    // The dialog of the type until valid values or Cancel; TRUE for OK.
    BOOL RunAngleDialog();
    BOOL RunFixArcDialog();

    BOOL m_bFixedRadius = FALSE;
    double m_dFixedArcRadius = 5000.0;
    double m_dFixedArcAngle = 45.0;
};
