#pragma once
// Base of the drawing tools, the tools that create elements. A tool built
// with a type number is a prototype in the class-wide list c_drawList,
// where the view finds it by type; a tool built without one is a private
// drawing aid of another tool. The base holds what every drawing tool
// shares: its step, the five codes new elements take (read at the first
// pick), a private selection tool with six datum figures for picking
// existing elements, the rubber-band frame and the one way of storing.

#include "core/draw_tools/ElementBatch.h"
#include "core/view/CCadFunc.h"
#include "core/view/ToolPrototypeList.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

class CSelectData;

// Type number of a drawing command, 1 to 52 (51 has no tool).
using DRAWTYPE = int;
// Step of a drawing tool; 0 is idle (no point picked), every other value
// is a step of the tool itself.
using DRAWSTEP = int;

class CDataDraw : public CCadFunc {
    VRD_DECLARE_DYNCREATE(CDataDraw)
public:
    static constexpr DRAWSTEP kStepIdle = 0;

    // --- Prototypes ---
    static ToolPrototypeList<CDataDraw> c_drawList;
    // The type of the drawing command started last; 0 for none.
    static DRAWTYPE c_drType;
    // The first prototype of the type from the head of c_drawList, or null.
    static CDataDraw* SelectDrawType(DRAWTYPE type);

    // A tool that is not registered.
    CDataDraw();
    // A prototype, appended to c_drawList.
    explicit CDataDraw(DRAWTYPE type);
    // Leaves c_drawList, so that the list never names a destroyed tool.
    ~CDataDraw() override;
    DRAWTYPE ClassType() const { return m_classType; }
    DRAWTYPE GetDrawType() const { return m_classType; }

    // --- State ---
    // The base start of every tool: the frame's start (snap modes, band
    // colour, working points), the document's current codes, the idle
    // step and the four flags. Selection and datum figures stay.
    void InitializeFunc(ToolView* view) override;
    void SetDrawStep(DRAWSTEP step) { m_drStep = step; }
    DRAWSTEP GetDrawStep() const { return m_drStep; }
    BOOL IsInitializeDraw() const { return m_bInitializeDraw; }
    BOOL IsUpdateDrawState() const { return m_bUpdateDrawState; }

protected:
    // Band modes beside CCadFunc's redraw (1), erase (4) and draw (7):
    // commit draws the figure at the previous and at the current point
    // without moving on (a vertex was added); 2, 5 and 6 mean what the
    // tool that uses them says.
    static constexpr int kRubberBandMode2 = 2;
    static constexpr int kRubberBandCommit = 3;
    static constexpr int kRubberBandMode5 = 5;
    static constexpr int kRubberBandMode6 = 6;

    // --- Codes ---
    // The document's current layer, colour, pen type, pen width and font;
    // the codes stay as they are without a document.
    void InitializeDrawCode(ToolView* view);
    UINT LayerCode() const { return m_nLayCode; }
    UINT ColorCode() const { return m_nColCode; }
    UINT PenTypeCode() const { return m_nTypCode; }
    UINT PenWidthCode() const { return m_nWdtCode; }
    UINT FontCode() const { return m_nFonCode; }

    // --- Working points ---
    CDPoint& Pick1() { return m_workingPoints[0]; }
    CDPoint& Pick2() { return m_workingPoints[1]; }
    CDPoint& Pick3() { return m_workingPoints[2]; }
    // Where the band was drawn last, and the latest point handed to the tool.
    CDPoint& BandPrevious() { return m_workingPoints[3]; }
    CDPoint& BandCurrent() { return m_workingPoints[4]; }
    const CDPoint& Pick1() const { return m_workingPoints[0]; }
    const CDPoint& BandPrevious() const { return m_workingPoints[3]; }
    const CDPoint& BandCurrent() const { return m_workingPoints[4]; }
    int RubberBandMode() const { return m_rubberBandMode; }
    void SetRubberBandMode(int mode) { m_rubberBandMode = mode; }

    // --- Flags ---
    BOOL IsFirstBand() const { return m_bFirstBand; }
    void SetFirstBand(BOOL first) { m_bFirstBand = first; }
    // The band follows the mouse: the move and wheel handlers draw only then.
    BOOL IsRubberBandOn() const { return m_bRubberBand; }
    void SetRubberBandOn(BOOL on) { m_bRubberBand = on; }

    // --- Rubber band ---
    // The tool's figures for the current band mode; the base draws none.
    virtual void RubberBand(ToolView* view, CDC* pDC);
    // Sets the mode and draws the band on a client context of the view
    // prepared with its mapping.
    void DrawBandOnClient(ToolView* view, int mode);
    // After a repaint: the band drawn once at the current point (mode 7
    // for one call) while the tool is not idle.
    void RedrawBand(ToolView* view, CDC* pDC);
    // Draws figures on a context in the band's not-XOR way: the tool's pen
    // type and width in the band colour, at the size the layer shows them.
    // Each figure is drawn as given; drawing it twice erases it. Nothing
    // when the context is null or the layer or the pen is missing.
    void DrawBandFigures(ToolView* view, CDC* pDC, std::initializer_list<CFigureData*> figures) const;
    // The same, leaving out empty figures (a radius line of length 0, a
    // circle of radius 0): a device may show such a figure as a dot, and a
    // band that starts at its own first point would leave that dot behind.
    void DrawShownBandFigures(ToolView* view, CDC* pDC, std::initializer_list<CFigureData*> figures) const;

    // --- Prompts ---
    // Prompt `id` of the string table, "%1" the tool's name and "%2" the
    // sub-step text, into the view's status bar.
    void ShowPrompt(ToolView* view, UINT id, const QString& name, const QString& second = QString()) const;
    // The prompt of the tool's first step (after a start and every store).
    virtual void ShowFirstPrompt(ToolView* view);

    // --- Storing ---
    // Stores the command's elements (see ElementBatch: nothing stored takes
    // no undo step), then returns the tool to its start: InitializeFunc,
    // first prompt, repaint, datum point off. The IDs stored, in order.
    std::vector<UINT> StoreElements(ToolView* view, const ElementBatch& batch);

    // --- Cursor ---
    // Picking elements: cross cursor and grid adherence off.
    static void PickWithPlainCursor();
    // Taking points: cross cursor on, grid adherence as the view has it.
    static void TakePointsWithCrossCursor(ToolView* view);

    // --- Datum elements ---
    // Picks lines, polylines, circles and arcs at the point (each kind's
    // elements under the pick square become selected); FALSE, nothing
    // picked, while anything is selected.
    BOOL SelectOneDatumData(ToolView* view, UINT flags, const CDPoint& point);
    // The same for lines, circles and arcs while exactly one element is selected.
    BOOL SelectSndDatumData(ToolView* view, UINT flags, const CDPoint& point);
    // Classifies the selection and copies the datum figures out: 0 none,
    // 1 a line (or a line and a polyline), 2 two lines, 3 a polyline,
    // 5 a circle, 6 two circles, 7 an arc, 11 anything else of one or two
    // elements, 12 three or more.
    UINT IsSelectedData(ToolView* view);
    // Deselects everything and empties the datum figures but the polyline;
    // TRUE when anything was deselected.
    BOOL CancelSelectedData(ToolView* view);
    const CDSline& DatumSline1() const { return m_datumSline1; }
    const CDSline& DatumSline2() const { return m_datumSline2; }
    const CDCline& DatumCline() const { return m_datumCline; }
    const CDCircle& DatumCircle1() const { return m_datumCircle1; }
    const CDCircle& DatumCircle2() const { return m_datumCircle2; }
    const CDArc& DatumArc() const { return m_datumArc; }

    // An elliptic arc as one polyline of points every 4 degrees of the
    // parameter between the start and the end (logical units; degrees),
    // turned by the rotation about the centre, with the null brush.
    BOOL EllipseArcCurve(CDC* pDC, long cx, long cy, long rx, long ry, double rotation, double startAngle,
                         double sweepAngle) const;

private:
    std::unique_ptr<CSelectData> m_selecter;
    CDSline m_datumSline1;
    CDSline m_datumSline2;
    CDCline m_datumCline;
    CDCircle m_datumCircle1;
    CDCircle m_datumCircle2;
    CDArc m_datumArc;
    UINT m_nLayCode = 1;
    UINT m_nColCode = 1;
    UINT m_nTypCode = 1;
    UINT m_nWdtCode = 1;
    UINT m_nFonCode = 1;
    DRAWTYPE m_classType = 0;
    DRAWSTEP m_drStep = kStepIdle;
    // Set by no operation; read by the tools that report them.
    BOOL m_bInitializeDraw = FALSE;
    BOOL m_bUpdateDrawState = FALSE;
    BOOL m_bFirstBand = TRUE;
    BOOL m_bRubberBand = FALSE;
};
