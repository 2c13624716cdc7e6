#pragma once
// The stretch tool: lengthens or shortens one end of an element. Type 28
// ("伸縮：基準線") takes a datum line drawn with the line tool's prototype as
// rubber band and extends or shortens each picked line, polyline or arc
// to it, one after another; type 29 ("伸縮：任意") stretches the end of a
// picked line, polyline, arc, linear dimension line or leader path nearest
// the pick towards a point, with a preview carrying 10-pixel arrow heads.

#include "core/edit_tools/CGeomEdit.h"

class CElasticEdit : public CGeomEdit {
    VRD_DECLARE_DYNCREATE(CElasticEdit)
public:
    static constexpr EDITTYPE kToDatum = 28;
    static constexpr EDITTYPE kFree = 29;
    // Nothing yet; the datum line's end (type 28); working: the datum line
    // fixed and elements picked (28), or the element picked and its target
    // point awaited (29).
    enum class Step : EDITSTEP { idle = 0, datumEnd = 1, working = 5 };
    // Arrow heads of the preview: stroke length in device pixels and the
    // angle of each stroke off the element, degrees.
    static constexpr int kArrowPixels = 10;
    static constexpr double kArrowAngle = 30.0;

    CElasticEdit();
    explicit CElasticEdit(EDITTYPE type);
    ~CElasticEdit() override;

    // CGeomEdit's start, segment 0, no datum line.
    void InitializeFunc(ToolView* view) override;
    // The datum line (28) or the stretch preview (29) again after a repaint,
    // and a borrowed line tool's rubber line.
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

    // --- Changes, each one undo step; FALSE, nothing changed, on failure ---
    // The picked line or polyline (arc) to the datum line's infinite line.
    BOOL ExtendOrShortenLine(ToolView* view, const CDSline& datum, const CDPoint& pick);
    BOOL ExtendOrShortenArc(ToolView* view, const CDSline& datum, const CDPoint& pick);
    // The picked end of the line, polyline, dimension line or leader path
    // (of the arc) towards the point.
    BOOL ElasticLine(ToolView* view, const CDPoint& target);
    BOOL ElasticArc(ToolView* view, const CDPoint& target);

    // --- Previews, drawn not-XOR in the rubber-band colour ---
    void DrawDatumLine(ToolView* view, CDC* pDC, const CDSline& line);
    void DrawAssistSLine(ToolView* view, CDC* pDC, const CDPoint& mouse);
    void DrawAssistCLine(ToolView* view, CDC* pDC, const CDPoint& mouse);
    void DrawAssistArc(ToolView* view, CDC* pDC, const CDPoint& mouse);
    // An arrow head of kArrowPixels at the point along the angle (degrees):
    // at a start it points back against the angle, at an end along it.
    void DrawArrowMark(ToolView* view, CDC* pDC, const CDPoint& point, double angle, BOOL atStart);

    UINT MeasureLine() const { return m_nMeasureLine; }
    const CDSline& DatumLine() const { return m_DatumLine; }

protected:
    QString ToolName() const;

private:
    Step ElasticStep() const { return static_cast<Step>(m_edStep); }
    void SetElasticStep(Step step) { m_edStep = static_cast<EDITSTEP>(step); }
    void OnDatumClick(ToolView* view, UINT flags, const CDPoint& point);
    void OnFreeClick(ToolView* view, UINT flags, const CDPoint& point);
    // Borrows the line tool at its first step, its grid as this tool's, and
    // starts its rubber line at the point.
    void BorrowLineTool(ToolView* view, UINT flags, const CDPoint& point);
    void ReleaseLineTool(ToolView* view, UINT flags, const CDPoint& point);
    // The preview of the picked kind towards the mouse point.
    void DrawStretchPreview(ToolView* view, CDC* pDC, const CDPoint& mouse);
    void DrawPreviewOnClient(ToolView* view, const CDPoint& from, const CDPoint& to);
    // Draws a line in view coordinates through a local line tool.
    void DrawBandLine(ToolView* view, CDC* pDC, const CDPoint& start, const CDPoint& end) const;
    // View size over element size for the layer (1 without a document).
    double ViewPerLayer(ToolView* view, UINT layerCode) const;

    UINT m_nMeasureLine = 0;
    BOOL m_bDrawerLine = FALSE;
    int m_nSegment = 0;
    CDSline m_DatumLine;
};
