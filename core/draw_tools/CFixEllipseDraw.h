#pragma once
// The fixed-size ellipse tool (type 22): the radii typed in its dialog and
// either a typed rotation, with which every click places an ellipse
// centred on it, or a rotation shown with the mouse, a centre click and a
// direction click for each ellipse. The values stay in the prototype for
// the next use; the tool ends only through Cancel in its dialog.

#include "core/draw_tools/CEllipseDraw.h"

class CFixEllipseDraw : public CEllipseDraw {
    VRD_DECLARE_DYNCREATE(CFixEllipseDraw)
public:
    CFixEllipseDraw() = default;
    explicit CFixEllipseDraw(DRAWTYPE type) : CEllipseDraw(type) {}

    BOOL IsFixedRotAngle() const { return m_bFixedRotAngle; }
    double RadiusX() const { return m_dRadiusX; }
    double RadiusY() const { return m_dRadiusY; }
    double RotAngle() const { return m_dRotAngle; }

    // --- Events ---
    void StartDialog(ToolView* view) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // Modes: 1 moves the figures, 2 draws the ellipse of the current
    // point, 4 erases the figures, 7 draws them after a repaint (the
    // ellipse only once the mouse has shown it).
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    // Step 4 waits for a centre (rotation by the mouse), step 5 for the
    // direction, or for the centre with a fixed rotation.
    enum class Step : DRAWSTEP { idle = kStepIdle, centre = 4, placement = 5 };

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    // The dialog until valid values or Cancel; TRUE for OK.
    BOOL RunDialog();
    // The ellipse the point gives in the current step, into the working ellipse.
    void SetEllipseForPoint(const CDPoint& point);
    // Ready for the next ellipse: empty working ellipse with fresh codes,
    // the band waiting for the mouse.
    void WaitForEllipse();

    BOOL m_bFixedRotAngle = FALSE;
    double m_dRadiusX = 10000.0;
    double m_dRadiusY = 5000.0;
    double m_dRotAngle = 0.0;
};
