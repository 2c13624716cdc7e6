#pragma once
// The rotation of the whole selection, as a copy (type 17) or in place
// (type 20). Four points: the base point, a reference direction from it,
// the placement of the base point and a new direction from there; the
// block turns by the new direction's angle less the reference angle. The
// working copies of CBasicEdit are carried with the mouse while the
// placement is chosen and turned about it while the direction is chosen;
// a click on the direction commits, and the tool goes on placing.

#include "core/edit_tools/CBasicEdit.h"

class CRotation : public CBasicEdit {
    VRD_DECLARE_DYNCREATE(CRotation)
public:
    static constexpr EDITTYPE kRotateCopy = 17;
    static constexpr EDITTYPE kRotateMove = 20;
    // Base point, reference direction, placement, new direction.
    enum class Step : EDITSTEP { basePoint = 0, reference = 1, place = 4, direction = 5 };

    // Counts mouse moves towards the first drawing of the copies while
    // placing; the rotation's own, apart from the parallel tools' counter.
    static UINT c_rotationDelay;

    CRotation();
    explicit CRotation(EDITTYPE type);
    ~CRotation() override;

    // CBasicEdit's start, both angles 0.
    void InitializeFunc(ToolView* view) override;
    // After a repaint draws what the next mouse move erases: the direction
    // line of steps 1 and 5 and the copies once shown.
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonDblClk(ToolView*, UINT, const CDPoint&) override {}
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

    // Turns every copy but the groups and solid fills about the centre by
    // the angle in degrees, in each copy's layer space.
    virtual void DataShiftRotation(ToolView* view, const CDPoint& centre, double angle);
    // The preview for the drawing mode (below).
    void DrawTempData(ToolView* view, CDC* pDC, const CDPoint& point) override;

    double RotationAngle() const { return m_dRotAngle; }
    double ReferenceAngle() const { return m_dBaseAngle; }

protected:
    QString ToolName() const override;

private:
    // Drawing modes beyond CCadFunc's: turn the copies back by the current
    // angle, and carry them to the point.
    static constexpr int kTurnBack = 2;
    static constexpr int kCarry = 3;

    Step RotationStep() const { return static_cast<Step>(m_edStep); }
    void SetRotationStep(Step step) { m_edStep = static_cast<EDITSTEP>(step); }
    void ShowRotationPrompt(ToolView* view, Step step) const;
    // The preview in a mode on a client context of the view.
    void DrawRotationOnClient(ToolView* view, int mode);
    // The rubber line from the current centre to the point, not-XOR.
    void DrawDirectionLine(ToolView* view, CDC* pDC, const CDPoint& to) const;
    // Fresh copies of the selection placed at the point and turned back by
    // the reference angle, so that what is committed never depends on the
    // history of the preview.
    void PlaceCopies(ToolView* view, const CDPoint& placement);
    void CommitRound(ToolView* view);

    double m_dRotAngle = 0.0;
    double m_dBaseAngle = 0.0;
};
