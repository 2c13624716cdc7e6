#pragma once
// The angle marker tool (type 2) places one marker at the first point,
// turned towards the second; the dividing marker tool (type 3) places
// markers at both ends of a segment and between them, dividing it into the
// count of equal parts asked in its dialog. Shape and scale come from the
// profile as for the plain marker; the datum point stays off, so the
// orthogonal mode does not act on the second point.

#include "core/draw_tools/CDotMarkDraw.h"
#include "platform/CArray.h"

using CDotMarkerArray = CArray<CDotMarker, const CDotMarker&>;

class CAngleDotDraw : public CDotMarkDraw {
    VRD_DECLARE_DYNCREATE(CAngleDotDraw)
public:
    // The division counts the dialog accepts.
    static constexpr UINT kFewestDivisions = 1;
    static constexpr UINT kMostDivisions = 10000;

    CAngleDotDraw() = default;
    explicit CAngleDotDraw(DRAWTYPE type) : CDotMarkDraw(type) {}

    // --- Working markers (profile code and scale, tool's layer and colour) ---
    // The working marker at the point turned by the angle (degrees).
    void SetDrawAngleDotData(const CDPoint& point, double angle);
    // The working marker at the point turned towards the direction point.
    void SetDrawAngleDotData(const CDPoint& point, const CDPoint& direction);
    // count + 1 markers from the start to the end at equal spacing, each
    // turned in the segment's direction.
    void SetDrawAngleDotData(const CDPoint& start, const CDPoint& end, UINT count);
    // FALSE when no dividing markers are held; else a copy of them.
    BOOL GetDrawAngleDotArray(CDotMarkerArray& markers) const;
    UINT DivideNumber() const { return m_nDivideNum; }
    BOOL IsEmptyDrawData() const override;

    // --- Drawing (raster operation and pen of the context left as they are) ---
    void DrawAngleDot(ToolView* view, CDC* pDC, const CDPoint& point, double angle, COLORREF color);
    void DrawAngleDot(ToolView* view, CDC* pDC, const CDPoint& point, const CDPoint& direction, COLORREF color);
    void DrawAngleDot(ToolView* view, CDC* pDC, const CDPoint& start, const CDPoint& end, UINT count,
                      COLORREF color);

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    // The division count dialog (type 3); Cancel ends the tool.
    void StartDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // The guide line from the first point to the band point in the
    // context's current pen and the marker(s) for that segment in the band
    // colour, not-XOR: mode 1 moves them, 4 erases, 7 draws.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    enum class Step : DRAWSTEP { idle = kStepIdle, secondPoint = 5 };
    static constexpr DRAWTYPE kAngleType = 2;

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    bool IsDividing() const { return GetDrawType() != kAngleType; }
    const QString& ToolName() const;
    // The dialog until a valid count or Cancel; TRUE for OK.
    BOOL RunCountDialog();
    // Draws the band's figure for the segment from the first point to the
    // band point. A dividing figure of a segment of no length is not drawn:
    // its markers would lie on each other.
    void DrawBandFigure(ToolView* view, CDC* pDC, const CDPoint& bandPoint);
    void DrawGuideLine(ToolView* view, CDC* pDC, const CDPoint& bandPoint) const;
    void DrawBandMarkers(ToolView* view, CDC* pDC, const CDPoint& bandPoint);

    UINT m_nDivideNum = 1;
    CDotMarkerArray m_aDivideDots;
};
