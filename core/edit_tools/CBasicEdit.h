#pragma once
// Base of the tools that transform the whole selection as one block, and
// itself the parallel copy (type 16) and parallel move (type 19). At the
// base point the selected elements are copied, kind by kind, into working
// maps keyed by their data IDs; mouse moves shift only the copies and draw
// them not-XOR; a click writes the copies back under their IDs (move) or
// adds them under new IDs (copy), after one undo snapshot. Rounded
// polylines, pictures and OLE elements have no working map and stay put.

#include "core/document/ElementStores.h"
#include "core/edit_tools/CDataEdit.h"

// The working maps, one per kind in the stores' order, rounded polylines left out.
using EditCopyStores =
    ElementStoreSet<CDotMarker, CDSline, CDCline, CDCircle, CDArc, CDEllipse, CDEllipseArc, CDSpline, CJChar,
                    CCompFigure, CLineMeasure, CAngleMeasure, CRadiusMeasure, CDiametMeasure, CDrawerLine, CHatchPaint,
                    CHatchValue, CCompoundCurve>;

class CBasicEdit : public CDataEdit {
    VRD_DECLARE_DYNCREATE(CBasicEdit)
public:
    static constexpr EDITTYPE kParallelCopy = 16;
    static constexpr EDITTYPE kParallelMove = 19;
    // The steps of the parallel tools: waiting for the base point, placing.
    enum class Step : EDITSTEP { basePoint = 0, place = 5 };
    // Mouse moves before the copies first show.
    static constexpr UINT kPreviewDelay = 10;

    // Counts mouse moves towards the first drawing of the copies; shared by
    // every instance, so an interrupted count shortens the next one.
    static UINT c_previewDelay;

    CBasicEdit();
    explicit CBasicEdit(EDITTYPE type);
    ~CBasicEdit() override;

    // CDataEdit's start, no preview shown, base (0, 0), no copies.
    void InitializeFunc(ToolView* view) override;
    // The copies drawn once again after a repaint while they are shown.
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

    // --- The block ---
    // Copies of the selected elements, select flags cleared.
    virtual void SaveSelectedData(ToolView* view);
    // Adds every copy under a new ID (see m_mapNewID) and empties the maps.
    virtual void CopySelectedData(ToolView* view);
    // Writes every copy back over its source and empties the maps.
    virtual void MoveSelectedData(ToolView* view);
    // Shifts every copy but the solid fills by to - from, in its layer space.
    virtual void DataShiftParallel(ToolView* view, const CDPoint& from, const CDPoint& to);
    // The preview for the drawing mode: 1 erase, shift to the point and
    // draw; 7 draw once.
    virtual void DrawTempData(ToolView* view, CDC* pDC, const CDPoint& point);
    void ClearTemporaryData();
    // Draws every copy once in the colour on a prepared context.
    void DrawingProcEdit(ToolView* view, CDC* pDC, COLORREF color);
    // Draws every element of the maps once in the colour on a prepared
    // context, each where its layer shows it (outlines and compound
    // figures have no drawing of their own).
    static void DrawCopies(ToolView* view, CDC* pDC, EditCopyStores& copies, COLORREF color);

    const EditCopyStores& TemporaryData() const { return m_copies; }
    // Source data ID -> data ID of its latest stored copy.
    const CMap<UINT, UINT, UINT, UINT>& NewIds() const { return m_mapNewID; }
    BOOL IsTmpShown() const { return m_bTmpShown; }

protected:
    // The name the prompts carry; each family of block tools has its own.
    virtual QString ToolName() const;
    Step CurrentStep() const { return static_cast<Step>(m_edStep); }
    void SetStep(Step step) { m_edStep = static_cast<EDITSTEP>(step); }
    // The prompt of a step; the selection's while selecting.
    void ShowStepPrompt(ToolView* view, Step step) const;
    void ShowSelectPrompt(ToolView* view) const;
    BOOL m_bTmpShown = FALSE;
    CDPoint m_ptBase;
    EditCopyStores m_copies;
    CMap<UINT, UINT, UINT, UINT> m_mapNewID;

private:
    // Draws the preview in a mode on a client context of the view.
    void DrawOnClient(ToolView* view, int mode);
};
