#pragma once
// The end-point move (type 40): moves the selection by a base point and a
// destination like a parallel move, but the lines that cross the first
// selection window of a cycle keep their ends outside it, so they stretch.
// The user selects with crossing windows (later windows combine with the
// selection as with the control key, their lines move whole), ends the
// selection with the right button, clicks the base point, then the
// destination or types the amounts after Space. Each move is one undo
// step; then a new cycle starts. The window and the offset are converted
// into each element's layer coordinates; compound figures, hatchings,
// outlines, rounded polylines, pictures and embedded objects stay.

#include "core/edit_tools/CBasicEdit.h"
#include "core/edit_tools/CDataEdit.h"

#include <map>
#include <utility>

class CTipMoveEdit : public CDataEdit {
    VRD_DECLARE_DYNCREATE(CTipMoveEdit)
public:
    static constexpr EDITTYPE kTipMove = 40;
    // After the selection: waiting for the base point, then the destination.
    enum class Step : EDITSTEP { basePoint = 0, destination = 5 };
    // Ends of a line: its start and its end point.
    enum class LineEnd : int { start = 1, end = 2 };
    // Half size of the fixed-end marks, screen pixels.
    static constexpr int kMarkHalf = 7;

    // A line end that stays: where it is in the line's layer coordinates,
    // and where it shows in the view.
    struct FixedEnd {
        CDPoint atLayer;
        CDPoint onScreen;
    };
    using FixedEndMap = std::map<std::pair<UINT, LineEnd>, FixedEnd>;

    CTipMoveEdit();
    explicit CTipMoveEdit(EDITTYPE type);
    ~CTipMoveEdit() override;

    // CDataEdit's start, then a new selection cycle: no typed amounts in
    // force, no fixed ends, no copies. The typed amounts stay for next time.
    void InitializeFunc(ToolView* view) override;
    // The selector's band, the fixed-end marks and the preview once more.
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    // Space (not auto-repeated) at the destination: the amounts dialog.
    void OnKeyDown(ToolView* view, UINT key, UINT repeatCount, UINT flags) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

    // --- The selection and the move ---
    // Copies the selected elements of the kinds that move; after the first
    // window of a cycle, records the line ends outside that window.
    virtual void SetSelectedObjPoint(ToolView* view);
    // Stores the selection moved from the base point to the target.
    virtual void MoveTipData(ToolView* view, const CDPoint& target);
    // The copies moved by target - base point, fixed line ends put back:
    // what both the preview and the move use.
    EditCopyStores MovedCopies(ToolView* view, const CDPoint& target) const;
    void InitSelectDataTable();
    // The amounts dialog; FALSE (and the command ended) on Cancel.
    BOOL StartInputDialog(ToolView* view);

    // --- Drawing ---
    // A cross and a diamond around every fixed end, in the rubber-band
    // colour and the context's raster operation; FALSE when there are none.
    BOOL DrawFixedPoint(CDC* pDC) const;
    // The moved copies not-XOR by the drawing mode: 1 erases them at the
    // previous mouse point and draws them at the last; 7 draws them once.
    void RubberBand(ToolView* view, CDC* pDC);

    Step CurrentStep() const { return static_cast<Step>(m_edStep); }
    BOOL IsFirstWindow() const { return m_bFirstWindow; }
    const CDRect& FirstWindow() const { return m_rcFirstWindow; }
    const FixedEndMap& FixedEnds() const { return m_mapFixedPoint; }
    BOOL IsInputMove() const { return m_bInputMove; }
    const CDSize& InputMove() const { return m_sizeInputMove; }

private:
    void SetStep(Step step) { m_edStep = static_cast<EDITSTEP>(step); }
    // Refills the copies from the selection; FALSE, the copies kept, when
    // nothing is selected.
    BOOL CopySelection(ToolView* view);
    // The base point plus the typed amounts while they are in force, else the point.
    CDPoint Destination(const CDPoint& point) const;
    // Draws the marks, and in the destination step the preview by the mode,
    // on a client context of the view.
    void DrawOnClient(ToolView* view, int mode);
    // Ends a move or gives it up: nothing selected, a new cycle, the selection prompt.
    void BackToSelection(ToolView* view);

    BOOL m_bFirstWindow = TRUE;
    CDRect m_rcFirstWindow;
    BOOL m_bInputMove = FALSE;
    CDSize m_sizeInputMove;
    FixedEndMap m_mapFixedPoint;
    // The selected elements of the kinds that move, as before the move.
    EditCopyStores m_copies;
};
