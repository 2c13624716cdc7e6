#pragma once
// The selection tool: turns picks, dragged rectangles and two-click
// rectangles in a drawing view into changes of the document's selection
// set, kind by kind, compound figures and hatchings as wholes. One
// prototype (type 1) serves every view; editing tools may own private ones.
// Hit tests never change a stored element: a scaled copy is tested.
// Compound figures that contain themselves are walked with each ID once.

#include "core/view/CCadFunc.h"
#include "core/view/ToolPrototypeList.h"

class CCompFigure;
class CHatching;

// Key of a selection prototype in CSelectData::c_selList.
using SELTYPE = int;

// The selection modes.
enum SELECTDATA : int {
    SELECT_NONE = 0,        // inactive: the view does not call the tool
    SELECT_POINT = 1,       // pick; a drag to the right is a window, else crossing
    SELECT_POINTCROSS = 2,  // pick; a drag is always crossing
    SELECT_CROSS = 3,       // crossing rectangle (touching)
    SELECT_WINDOW = 4,      // window rectangle (inside), two clicks
    SELECT_ALL = 5,         // window over the client area, no mouse handling
    SELECT_SLINE = 6,       // 6 to 20: a pick among one kind only
    SELECT_CLINE = 7,
    SELECT_CIRCLE = 8,
    SELECT_ARC = 9,
    SELECT_ELLIPSE = 10,
    SELECT_ELLIPSEARC = 11,
    SELECT_SPLINE = 12,
    SELECT_JCHAR = 13,
    SELECT_COMPOUND = 14,
    SELECT_LINEMEASURE = 15,
    SELECT_ANGLEMEASURE = 16,
    SELECT_RADIUSMEASURE = 17,
    SELECT_DIAMETMEASURE = 18,
    SELECT_DRAWERLINE = 19,
    SELECT_HATCHING = 20,
};

class CSelectData : public CCadFunc {
    VRD_DECLARE_DYNCREATE(CSelectData)
public:
    // Half the side of the pick square, device pixels.
    static constexpr int kPickHalfSize = 2;

    // --- Prototypes ---
    static ToolPrototypeList<CSelectData> c_selList;
    // The selection tool the views use.
    static SELTYPE c_selType;
    // The first prototype of the type from the head of c_selList, or null.
    static CSelectData* SelectClassType(SELTYPE type);

    // Not registered (type 0).
    CSelectData();
    // Registered in c_selList under the type.
    explicit CSelectData(SELTYPE type);
    // Leaves c_selList, so that the list never names a destroyed tool.
    ~CSelectData() override;
    SELTYPE ClassType() const { return m_classType; }

    // --- Mode and filters ---
    void SetSelectDataType(SELECTDATA mode) { m_mode = mode; }
    SELECTDATA GetSelectDataType() const { return m_mode; }
    // Re-reads "LineSelect", "StringSelect" and "OtherSelect" of the
    // profile section "SelectElementType" (default 1 each).
    void InitSelectElementType();
    BOOL IsLineFilterOn() const { return m_lineFilter; }
    BOOL IsTextFilterOn() const { return m_textFilter; }
    BOOL IsOtherFilterOn() const { return m_otherFilter; }

    // --- Events (points in drawing millimetres; Ctrl is kControlKey) ---
    // Clears the one-element flag and the rectangle in progress and
    // re-reads the filters; the mode stays.
    void InitializeFunc(ToolView* view) override;
    // Draws an open two-click rectangle again after a repaint.
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnNcHitTest(ToolView* view, const CDPoint& point) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

    // --- Bulk operations ---
    // Runs the passes the filters allow over the area, compound figures
    // last; rebuilds the property pane when any pass returned nonzero.
    virtual BOOL SelectAllData(ToolView* view, UINT flags, const CDRect& area);
    // Releases every kind; rebuilds the property pane when anything was
    // released and empties what is left in the selection set.
    virtual BOOL CancelAllData(ToolView* view) const;

    // --- Passes by kind (the area in drawing millimetres at the document's
    //     scale); 1 after a walk over a non-empty store ---
    BOOL SelectDotMarkerData(ToolView* view, UINT flags, const CDRect& area);
    BOOL SelectSlineData(ToolView* view, UINT flags, const CDRect& area);
    BOOL SelectClineData(ToolView* view, UINT flags, const CDRect& area);
    BOOL SelectCircleData(ToolView* view, UINT flags, const CDRect& area);
    BOOL SelectArcData(ToolView* view, UINT flags, const CDRect& area);
    BOOL SelectEllipseData(ToolView* view, UINT flags, const CDRect& area);
    BOOL SelectEllipseArcData(ToolView* view, UINT flags, const CDRect& area);
    BOOL SelectSplineData(ToolView* view, UINT flags, const CDRect& area);
    BOOL SelectJCharData(ToolView* view, UINT flags, const CDRect& area);
    BOOL SelectLineMeasureData(ToolView* view, UINT flags, const CDRect& area);
    BOOL SelectAngleMeasureData(ToolView* view, UINT flags, const CDRect& area);
    BOOL SelectRadiusMeasureData(ToolView* view, UINT flags, const CDRect& area);
    BOOL SelectDiametMeasureData(ToolView* view, UINT flags, const CDRect& area);
    BOOL SelectDrawerLineData(ToolView* view, UINT flags, const CDRect& area);
    BOOL SelectHatchingData(ToolView* view, UINT flags, const CDRect& area);
    BOOL SelectPictureData(ToolView* view, UINT flags, const CDRect& area);
    BOOL SelectCompoundData(ToolView* view, UINT flags, const CDRect& area);

    // --- Releases by kind: TRUE when any element was deselected ---
    BOOL CancelDotMarkerData(ToolView* view) const;
    BOOL CancelSlineData(ToolView* view) const;
    BOOL CancelClineData(ToolView* view) const;
    BOOL CancelCircleData(ToolView* view) const;
    BOOL CancelArcData(ToolView* view) const;
    BOOL CancelEllipseData(ToolView* view) const;
    BOOL CancelEllipseArcData(ToolView* view) const;
    BOOL CancelSplineData(ToolView* view) const;
    BOOL CancelJCharData(ToolView* view) const;
    BOOL CancelLineMeasureData(ToolView* view) const;
    BOOL CancelAngleMeasureData(ToolView* view) const;
    BOOL CancelRadiusMeasureData(ToolView* view) const;
    BOOL CancelDiametMeasureData(ToolView* view) const;
    BOOL CancelDrawerLineData(ToolView* view) const;
    BOOL CancelHatchingData(ToolView* view) const;
    BOOL CancelPictureData(ToolView* view) const;
    BOOL CancelCompoundData(ToolView* view) const;
    // Deselects the dot marker selected last (in set order); FALSE when
    // nothing is selected or there is no dot marker.
    BOOL CancelDotMarkerOneData(ToolView* view) const;

protected:
    // Decisions of one element.
    enum SelectDecision : int { kKeep = 0, kDeselect = 1, kSelect = 2 };

    // --- Areas ---
    // Working points 1 and 3 become the corners of the pick square
    // (kPickHalfSize pixels each way on the view's screen) around the point,
    // which the single pick measures its distances from.
    void SetPointHitArea(ToolView* view, const CDPoint& point);
    // Whether the window between the points fits in the pick square on the
    // view's screen (the points coincide when the view has no screen).
    bool FitsPickSquare(ToolView* view, const CDPoint& corner, const CDPoint& opposite) const;
    // The rectangle of working points 1 and 3, normalised; FALSE when empty.
    BOOL GetRectSelectArea(CDRect& area) const;

    // --- Hit tests (stored elements are never changed) ---
    // Inside in modes 4 and 5, touching otherwise.
    BOOL IsSelectedElement(const CFigureData* element, const CDRect& area) const;
    // Any member hit, nested figures followed, each ID once.
    BOOL IsSelectedElement(ToolView* view, UINT figureId, const CCompFigure& figure, const CDRect& area) const;
    // The frame or an island outline hit.
    BOOL IsSelectedElement(ToolView* view, const CHatching* hatching, const CDRect& area) const;

    // --- Decisions: kKeep, kDeselect or kSelect ---
    template <class T>
    int DataSelectProcess(ToolView* view, const T& element, UINT flags, const CDRect& area) const;
    // Carries the decision out on the figure and its members; the caller
    // adds or removes the figure's own ID.
    int DataSelectProcComp(ToolView* view, UINT figureId, const CCompFigure& figure, UINT flags,
                           const CDRect& area) const;
    // Carries the decision out on the outlines; the caller adds or removes
    // the hatching's own ID.
    int DataSelectProcHatch(ToolView* view, const CHatching& hatching, UINT flags, const CDRect& area) const;
    // Gives every member, nested members included, the select state; each
    // ID is visited once.
    void ChangeCompDataState(ToolView* view, UINT figureId, const CUIntArray& members, BOOL state) const;
    // TRUE when compound figures take part (other filter on); otherwise
    // deselects the figure's selected line, polyline and text members that
    // the line and text filters let through.
    BOOL InitializeCompDataElement(ToolView* view, const CCompFigure& figure);

    // Draws the band rectangles as the rubber-band mode says, not-XOR.
    void RubberBand(ToolView* view, CDC* pDC);

    BOOL IsOneElementSelected() const { return m_oneElement; }
    BOOL IsButtonDown() const { return m_step != Step::idle; }
    // 2 while mode 4 waits for the second corner, else 0.
    int RectangleStep() const { return m_step == Step::secondCorner ? 2 : 0; }

private:
    // Where the mouse handling stands.
    enum class Step {
        idle,          // no button pressed
        dragging,      // pressed in mode 1 or 2: a pick or a drag
        secondCorner,  // mode 4: the first corner is fixed
    };

    // The prompt of the two-click rectangle for a step.
    void ShowStepPrompt(ToolView* view, Step step) const;
    // Draws the band in one mode on a fresh client context.
    void DrawBandOnClient(ToolView* view, int mode);
    // The pass of a kind mode (6 to 20).
    BOOL RunKindPass(ToolView* view, UINT flags, const CDRect& area);
    // Whether a newly selected element of a pass with that own mode (0 for
    // none) sets the one-element flag.
    bool SetsOneElement(int ownMode) const;
    template <class T>
    BOOL SelectSimpleData(ToolView* view, UINT flags, const CDRect& area, int ownMode);
    template <class T>
    BOOL CancelSimpleData(ToolView* view) const;
    template <class T>
    BOOL SelectHatchStore(ToolView* view, UINT flags, const CDRect& area);
    template <class T>
    BOOL CancelHatchStore(ToolView* view) const;

    SELTYPE m_classType = 0;
    BOOL m_oneElement = FALSE;
    // The point of the last pick square.
    CDPoint m_pickPoint;
    Step m_step = Step::idle;
    SELECTDATA m_mode = SELECT_NONE;
    BOOL m_lineFilter = TRUE;
    BOOL m_textFilter = TRUE;
    BOOL m_otherFilter = TRUE;
};
