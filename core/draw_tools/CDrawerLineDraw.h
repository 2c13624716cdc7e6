#pragma once
// The leader tool (types 41 and 42, which behave alike): a picked line,
// then a bend point and an end point. The leader starts on the picked line
// at the foot of the first click, runs through the bend to the end, has an
// arrow at its start and shows the picked line's length as text on its
// last segment. Elements are picked with the plain cursor; the bend and
// the end come with the cross cursor.

#include "core/draw_tools/CMeasureDraw.h"
#include "figures/elements/CDrawerLine.h"

class CDrawerLineDraw : public CMeasureDraw {
    VRD_DECLARE_DYNCREATE(CDrawerLineDraw)
public:
    CDrawerLineDraw() = default;
    explicit CDrawerLineDraw(DRAWTYPE type) : CMeasureDraw(type) {}

    // --- Working leader (the point lists hold at least two points) ---
    // The path through the points labelled with the line's length.
    void SetDrawDrawerLineData(const CDSline& line, const CDPointArray& points);
    // The path through the points labelled with a free text of fixed size.
    void SetDrawDrawerLineData(const QString& text, const CDPointArray& points);
    void SetDrawDrawerLineData(const CDrawerLine& leader) { m_drawLeader.SetDrawerLine(leader); }
    const CDrawerLine& GetDrawDrawerLineData() const { return m_drawLeader; }
    BOOL IsEmptyDrawData() const override;

    // --- Drawing for other tools (pen and raster operation as the caller set them) ---
    // A copy of the leader in its own colours at the scale of its layer;
    // nothing when the document lacks that layer.
    void DrawDrawerLine(ToolView* view, CDC* pDC, const CDrawerLine& leader);

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    // No dialog: the first click picks a line with the plain cursor.
    void StartDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // The leader through the fixed points and the cursor; modes 1, 4 and 7
    // of the base, 6 builds without drawing.
    void RubberBand(ToolView* view, CDC* pDC) override;

private:
    enum class Step : DRAWSTEP { idle = kStepIdle, bend = 4, end = 5 };

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    void SetStep(Step step) { SetDrawStep(static_cast<DRAWSTEP>(step)); }
    // The free text on the last segment: height 5, width 3, bottom centre
    // on the midpoint; emptied for an empty text or segment.
    void SetDrawerValue(const QString& text, const CDSline& segment, CJChar& value) const;
    // The path through the points; the last segment of the points.
    CDCline PathThrough(const CDPointArray& points) const;
    static CDSline LastSegment(const CDPointArray& points);
    // The leader through the fixed points and the point.
    void BuildTo(const CDPoint& point);

    CDrawerLine m_drawLeader;
    // The start point on the picked line, then the bend point.
    CDPointArray m_aLeaderPoints;
};
