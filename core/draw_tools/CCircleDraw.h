#pragma once
// The circle tools of radius: type 10 places circles of the radius typed
// in its dialog, one a click, until the dialog is cancelled; type 11 takes
// the centre and a point on the circle. The diameter and three-point tools
// build on it; other tools make unregistered instances to turn a centre
// and a point into a circle. The preset radius stays in the prototype.

#include "core/draw_tools/CDataDraw.h"
#include "figures/elements/CDCircle.h"

class CCircleDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CCircleDraw)
public:
    CCircleDraw() = default;
    explicit CCircleDraw(DRAWTYPE type) : CDataDraw(type) {}

    // --- Working circle ---
    // A copy, codes and selection included.
    void SetDrawCircleData(const CDCircle& circle);
    // With the tool's codes; a point on the centre gives an empty circle.
    void SetDrawCircleData(const CDPoint& centre, double radius);
    void SetDrawCircleData(const CDPoint& centre, const CDPoint& point);
    // Centre and diameter; or the two ends of a diameter.
    void SetDrawDiaCircleData(const CDPoint& centre, double diameter);
    void SetDrawDiaCircleData(const CDPoint& p, const CDPoint& q);
    // Through three points; empty when they lie on one line.
    void SetDrawTreCircleData(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3);
    const CDCircle& GetDrawCircleData() const { return m_drawCircle; }
    BOOL IsEmptyDrawData() const override;
    double PresetRadius() const { return m_dRadius; }

    // --- Drawing for other tools: the circle from the setter of the same
    // arguments, at the size its layer shows (nothing when the layer is
    // missing), in the pen selected in the context ---
    void DrawCircle(ToolView* view, CDC* pDC, const CDCircle& circle, COLORREF color, BOOL paint,
                    COLORREF paintColor);
    void DrawCircle(ToolView* view, CDC* pDC, const CDPoint& centre, double radius, COLORREF color, BOOL paint,
                    COLORREF paintColor);
    void DrawDiaCircle(ToolView* view, CDC* pDC, const CDPoint& centre, double diameter, COLORREF color,
                       BOOL paint, COLORREF paintColor);
    void DrawTreCircle(ToolView* view, CDC* pDC, const CDPoint& p1, const CDPoint& p2, const CDPoint& p3,
                       COLORREF color, BOOL paint, COLORREF paintColor);

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void StartDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    enum class Step : DRAWSTEP { idle = kStepIdle, secondPoint = 4, lastPoint = 5 };

    // What a type of this family asks for.
    struct Kind {
        // The tool's name in its prompts.
        const char16_t* name;
        // Dialog value caption and title; null for the types without a dialog.
        const char16_t* valueName;
        // The prompt of the idle step (or, with a dialog, of the dialog).
        UINT firstPrompt;
    };
    virtual Kind ToolKind() const;
    // The preset size as the dialog shows it, and the value accepted.
    virtual double PresetValue() const { return m_dRadius; }
    virtual void SetPresetValue(double value) { m_dRadius = value; }
    // The circle of the preset size about the point, or the circle of the
    // first pick and the point, into the working circle.
    virtual void SetPresetCircle(const CDPoint& centre);
    virtual void SetPickedCircle(const CDPoint& point);

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    bool HasDialog() const { return ToolKind().valueName != nullptr; }
    QString ToolName() const { return QString::fromUtf16(ToolKind().name); }
    // Mode 1 moves the band, 4 erases it, 7 draws it after a repaint.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;
    // The working circle emptied and given the tool's codes.
    void ResetWorkingCircle();
    void DrawWorkingCircle(ToolView* view, CDC* pDC, COLORREF color, BOOL paint, COLORREF paintColor);

    CDCircle m_drawCircle;

private:
    // The dialog until a valid value or Cancel; TRUE for OK.
    BOOL RunSizeDialog();
    // The band's figures for a band point.
    void BandFigures(const CDPoint& bandPoint, CDSline& line, CDCircle& circle);

    double m_dRadius = 5000.0;
};
