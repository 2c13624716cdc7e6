#pragma once
// The parallel line tool (type 28): a line parallel to a picked line, or an
// arc concentric with a picked arc, at the distance typed in its dialog, on
// the side the mouse shows. A second click stores the part between the two
// clicked positions, a double click the whole length. The double line and
// the interval line tools build on its offsets and its side memory. The
// distance stays in the prototype; the attribute switch lives in the profile.

#include "core/draw_tools/CDataDraw.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDSline.h"

#include <QString>

class CParallelDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CParallelDraw)
public:
    CParallelDraw() = default;
    explicit CParallelDraw(DRAWTYPE type) : CDataDraw(type) {}

    // --- Constructions ---
    // The parallel of the datum on the point's side (left of the datum's
    // direction or on it: +distance; right: -distance). Computed afresh on
    // the first call after a start and whenever the point changes side,
    // else FALSE with the parallel unchanged. An empty datum empties it.
    BOOL SetDrawParallelLine(const CDSline& datum, const CDPoint& point, double distance);
    // The concentric arc: inside (or on) the circle the radius shrinks by
    // the distance, outside it grows; side memory as for lines.
    BOOL SetDrawParallelArc(const CDArc& datum, const CDPoint& point, double distance);
    // The part of the parallel between the feet of the two points, from
    // left to right (or upwards); records whether its ends were swapped.
    void SetDrawVectorLine(const CDSline& parallel, const CDPoint& first, const CDPoint& second);
    // Counter-clockwise from the angle of the first point to that of the second.
    void SetDrawVectorArc(const CDArc& parallel, const CDPoint& first, const CDPoint& second);
    const CDSline& GetDrawParallelLine() const { return m_parallelSline; }
    const CDSline& GetDrawVectorLine() const { return m_vectorSline; }
    const CDArc& GetDrawParallelArc() const { return m_parallelArc; }
    const CDArc& GetDrawVectorArc() const { return m_vectorArc; }
    BOOL IsEmptyDrawData() const override;
    double ParallelDistance() const { return m_dParallel; }

    // --- Drawing for other tools: the parallel for the point, at the size
    // its layer shows, in the colour, with the pen selected in the context ---
    void DrawParallelLine(ToolView* view, CDC* pDC, const CDSline& datum, const CDPoint& point, double distance,
                          COLORREF color);
    void DrawParallelArc(ToolView* view, CDC* pDC, const CDArc& datum, const CDPoint& point, double distance,
                         COLORREF color);

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void StartDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonDblClk(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    enum class Step : DRAWSTEP { pick = kStepIdle, side = 4, end = 5 };
    // Datum sides of the side memory.
    static constexpr int kRightOrOutside = 0;
    static constexpr int kLeftOrInside = 1;

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    void SetStep(Step step) { SetDrawStep(static_cast<DRAWSTEP>(step)); }

    // The point moved by the distance along the line's left normal; FALSE
    // for an empty line.
    BOOL OffsetPoint(const CDSline& line, const CDPoint& point, double distance, CDPoint& moved) const;
    // The arc with its radius less the distance when the point lies inside
    // its circle or on it, else plus it; FALSE, out untouched, for an empty
    // arc or a radius that would not stay above 0.
    BOOL OffsetDatumArc(const CDArc& arc, const CDPoint& point, double distance, CDArc& out) const;
    // The datum side of a point, without the memory.
    int LineSideOf(const CDSline& datum, const CDPoint& point) const;
    int ArcSideOf(const CDArc& datum, const CDPoint& point, double distance) const;
    // The parallel of a side, in the codes new elements take.
    void ParallelLineOfSide(const CDSline& datum, int side, double distance, CDSline& parallel) const;
    void ParallelArcFor(const CDArc& datum, const CDPoint& point, double distance, CDArc& parallel) const;
    // Codes of new elements: the datum's with the attribute switch on,
    // else the tool's.
    void TakeNewCodes(const CFigureData& datum, CFigureData& element) const;

    // Element picking: plain cursor, no grid; point input: cross cursor,
    // the view's grid adherence.
    void EnterPickingMode();
    void EnterPointMode(ToolView* view);
    // "１つの線分または円弧を選択してください。"
    static void ShowNotLineOrArc();
    // The tool's name in its prompts.
    virtual QString ToolName() const;
    // The attribute switch of the profile section "ExFunc" of the tool.
    virtual QString SelectAttrEntry() const;
    BOOL SelectAttr() const { return m_bSelectAttr; }
    void SetSelectAttr(BOOL on) { m_bSelectAttr = on; }
    // Reads the selection's line or arc into the datum; FALSE for anything else.
    BOOL TakeSelectedDatum(ToolView* view);
    // The tool's own datum copies take the tool's codes.
    void GiveDatumToolCodes();
    // An element at the size its layer shows, in the colour; nothing for an
    // empty element or a missing layer.
    void DrawElement(ToolView* view, CDC* pDC, CFigureData& element, COLORREF color) const;
    // The datum copies, which take the tool's codes when the switch is off.
    CDSline& DatumLine() { return m_datumLine; }
    CDArc& DatumArcCopy() { return m_datumArcCopy; }

    BOOL m_bVectorReverse = FALSE;
    int m_nDatumSide = kLeftOrInside;
    BOOL m_bDatumSline = FALSE;
    BOOL m_bDatumArc = FALSE;
    // The band figures are on the screen.
    bool m_bandShown = false;

private:
    // The distance dialog until a valid value or Cancel; TRUE for OK.
    BOOL RunDistanceDialog();
    void PickDatum(ToolView* view, UINT flags, const CDPoint& point);
    // The figure the band shows for a point in the current step.
    void BandFigureLine(const CDPoint& point, CDSline& figure) const;
    void BandFigureArc(const CDPoint& point, CDArc& figure) const;
    void RubberBand(ToolView* view, CDC* pDC) override;
    // Stores the element, then back to picking.
    void StoreAndRestart(ToolView* view, const ElementBatch& batch);

    BOOL m_bSelectAttr = TRUE;
    double m_dParallel = 0.0;
    CDSline m_datumLine;
    CDArc m_datumArcCopy;
    CDSline m_parallelSline;
    CDSline m_vectorSline;
    CDArc m_parallelArc;
    CDArc m_vectorArc;
};
