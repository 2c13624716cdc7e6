#pragma once
// Base of every interactive tool: the idle cross cursor, the selection tool
// and the drawing, editing and insert tools. Tools are long-lived prototypes;
// the view makes one current and feeds it events in drawing millimetres.
// Class-wide statics hold the interaction state that the view and all tools
// share (one set of values for the whole program); each tool keeps its own
// grid, snap settings, snap marker and working points. A tool owns its grid.

#include "core/view/CVrdGrid.h"
#include "core/view/PointType.h"
#include "figures/geometry/CDPoint.h"
#include "figures/geometry/CDRect.h"
#include "platform/CArray.h"
#include "platform/CMap.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <array>
#include <memory>

class CDArc;
class CDC;
class CDCircle;
class CDCline;
class CDSline;
class CDotMarker;
class CFigureData;
class CVrdDoc;
class ToolView;

// Candidates of one snap search, keyed by candidate number (from 1).
using SnapPointMap = CMap<UINT, UINT, CDPoint, const CDPoint&>;
using SnapKindMap = CMap<UINT, UINT, POINTTYPE, POINTTYPE>;

class CCadFunc : public CObject {
    VRD_DECLARE_DYNCREATE(CCadFunc)
public:
    // Key flags of the mouse messages.
    static constexpr UINT kShiftKey = 4;
    static constexpr UINT kControlKey = 8;
    // The hit-test code of a view's client area.
    static constexpr UINT kHitClient = 1;
    // Rubber-band modes: erase the previous figure and draw the new one,
    // erase only, draw only.
    static constexpr int kRubberBandRedraw = 1;
    static constexpr int kRubberBandErase = 4;
    static constexpr int kRubberBandDraw = 7;

    // --- Class-wide state (read and written directly by the view and tools) ---
    // Logical units of the drawing views per drawing millimetre.
    static int c_nWndScale;
    // Drawing scale of the default grid's extent.
    static int c_nDrwScale;
    // The cross cursor is shown and mouse points are filtered.
    static BOOL c_bCrsCursor;
    // Points adhere to the grid; excludes snapping to shapes.
    static BOOL c_bOnGrid;
    // Orthogonal mode; acts only while a datum point exists.
    static BOOL c_bRectangular;
    static BOOL c_bDatumOn;
    static CDPoint c_ptDatum;
    // Snapping to shapes.
    static BOOL c_bSnapOn;
    // Puts every class-wide value back to its start value.
    static void ResetClassState();

    // Reads the default grid from the profile once an application object exists.
    CCadFunc();
    ~CCadFunc() override;
    CCadFunc(const CCadFunc&) = delete;
    CCadFunc& operator=(const CCadFunc&) = delete;

    // --- Events (the view's side calls them in this order of slots) ---
    // A tool's own snap candidates, added after the shapes'; the base adds none.
    virtual BOOL SearchOtherPoint(ToolView* view, const CDRect& aperture, UINT& counter, SnapPointMap& points,
                                  SnapKindMap& kinds);
    virtual BOOL IsEmptyDrawData() const;
    // Re-reads the snap modes, takes the rubber-band colour of the view's
    // document and clears the working state.
    virtual void InitializeFunc(ToolView* view);
    virtual void StartDialog(ToolView* view);
    virtual void CloseDialog(ToolView* view);
    // Draws the tool's temporary figures again after a repaint.
    virtual void RedrawTmpData(ToolView* view, CDC* pDC);
    virtual void OnNcHitTest(ToolView* view, const CDPoint& point);
    // TRUE over the client area while the cross cursor is shown: the caller
    // then shows no cursor image, only the drawn cross hair.
    virtual BOOL OnSetCursor(ToolView* view, UINT hitTest, UINT message);
    virtual void OnKeyDown(ToolView* view, UINT key, UINT repeatCount, UINT flags);
    virtual void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point);
    virtual void OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point);
    virtual void OnLButtonDblClk(ToolView* view, UINT flags, const CDPoint& point);
    virtual void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point);
    virtual void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point);
    virtual void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point);
    virtual void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point);

    // --- Keys: a tool that consumed a key sets the flag; the view then skips its own handling ---
    void ChangeKeyCancel(BOOL cancel) { m_keyCancel = cancel; }
    BOOL IsKeyCancel() const { return m_keyCancel; }

    // --- Class-wide state by call ---
    static void CrossCursorOn() { c_bCrsCursor = TRUE; }
    static void CrossCursorOff() { c_bCrsCursor = FALSE; }
    static void SetAdhereGridState(BOOL onGrid) { c_bOnGrid = onGrid; }
    static void ChangeModeRectangular(BOOL rectangular) { c_bRectangular = rectangular; }
    static void ChangeStateDatumPoint(BOOL datumOn) { c_bDatumOn = datumOn; }
    static void SetDatumPoint(const CDPoint& point) { c_ptDatum = point; }
    static BOOL IsStateAdhereGrid() { return c_bOnGrid; }
    static BOOL IsShowCrossCursor() { return c_bCrsCursor; }
    static BOOL IsModeRectangular() { return c_bRectangular; }

    // --- Grid (pitches in drawing millimetres; divisions are snap steps per pitch) ---
    void SetGridState(double pitchX, double pitchY, UINT divisionsX, UINT divisionsY);
    // Directions of the two grid axes, degrees.
    void SetGridAngle(double angle1, double angle2);
    // Pitches and divisions of the other tool; the grid object stays.
    void CopyGridState(const CCadFunc& other);

    // Brings the snap marker on the screen up to the current snap kind and
    // point: erases the drawn one and draws the new one (not-XOR).
    void RubberBandPoint(CDC* pDC);

    // --- Size conversions ("scale": view logical units; "paper": at a layer scale) ---
    // Halves round towards positive infinity; rectangles come out normalised.
    LONG RealSizeToScaleSize(double size) const;
    CPoint RealSizeToScaleSize(const CDPoint& point) const;
    CRect RealSizeToScaleSize(const CDRect& rect) const;
    double ScaleSizeToRealSize(LONG size) const;
    CDPoint ScaleSizeToRealSize(const CPoint& point) const;
    CDRect ScaleSizeToRealSize(const CRect* rect) const;
    // A scale of 0 counts as 1.
    LONG RealSizeToPaperSize(const UINT& scale, double size) const;
    CPoint RealSizeToPaperSize(const UINT& scale, const CDPoint& point) const;
    CRect RealSizeToPaperSize(const UINT& scale, const CDRect& rect) const;
    double PaperSizeToRealSize(const UINT& scale, LONG size) const;
    CDPoint PaperSizeToRealSize(const UINT& scale, const CPoint& point) const;
    CDRect PaperSizeToRealSize(const UINT& scale, const CRect* rect) const;

protected:
    // The point a tool works with: the grid node (then the orthogonal
    // correction), or the orthogonal correction, or the snapped point, by
    // the class-wide switches; the raw point while the cross cursor is hidden.
    CDPoint DrawingMousePoint(ToolView* view, const CDPoint& point);
    // Empties the snap-kind table and fills it from the profile, with c_bSnapOn.
    void InitializeSnapMode();
    BOOL IsSnapKindOn(POINTTYPE kind) const;

    // Scales a figure about the origin from its layer's scale into the
    // document's scale, and back.
    void ResizeCurrentScale(CVrdDoc* doc, CFigureData* figure);
    void ResizeDataScale(CVrdDoc* doc, CFigureData* figure);

    // --- The nine snap markers, in the rubber-band colour, at fixed pixel sizes ---
    void DrawProcessPointDot(CDC* pDC, const CDPoint& point);
    void DrawProcessPointTip(CDC* pDC, const CDPoint& point);
    void DrawProcessPointMid(CDC* pDC, const CDPoint& point);
    void DrawProcessPointCent(CDC* pDC, const CDPoint& point);
    void DrawProcessPointQuart(CDC* pDC, const CDPoint& point);
    void DrawProcessPointInter(CDC* pDC, const CDPoint& point);
    void DrawProcessPointTang(CDC* pDC, const CDPoint& point);
    void DrawProcessPointOnlin(CDC* pDC, const CDPoint& point);
    void DrawProcessPointPerp(CDC* pDC, const CDPoint& point);
    // The marker of a kind; nothing for 0.
    void DrawProcessPoint(CDC* pDC, int kind, const CDPoint& point);

    double GridPitchX() const { return m_gridPitchX; }
    double GridPitchY() const { return m_gridPitchY; }
    UINT GridDivisionsX() const { return m_gridDivisionsX; }
    UINT GridDivisionsY() const { return m_gridDivisionsY; }
    const CVrdGrid& Grid() const { return *m_grid; }

    // --- Working state of the tool ---
    // Kind (0 for none) and point that the last snap search chose.
    int m_currentSnapKind = 0;
    CDPoint m_currentSnapPoint;
    // Kind and point of the snap marker on the screen.
    int m_drawnSnapKind = 0;
    CDPoint m_drawnSnapPoint;
    // How the next rubber-band drawing draws (kRubberBandRedraw and sisters).
    int m_rubberBandMode = 0;
    COLORREF m_rubberBandColor = kMagenta;
    // Picked points and rubber-band positions; each tool gives them its meaning.
    std::array<CDPoint, 5> m_workingPoints;
    // The layer scale the tool's working figure is sized for.
    int m_workingScale = 100;

private:
    static constexpr COLORREF kMagenta = 0xFF00FF;

    // --- Grid and orthogonal mode ---
    void CreateDefaultGrid();
    // The nearest grid node; an axis whose step is unusable stays as it is.
    CDPoint GetGridPoint(ToolView* view, const CDPoint& point) const;
    // The point moved onto the horizontal or the vertical through the datum.
    CDPoint GetFixPoint(ToolView* view, const CDPoint& point) const;

    // --- Snap search ---
    CDPoint GetShapePoint(ToolView* view, const CDPoint& point);
    BOOL SearchDotMarkPoint(const CDRect& aperture, const CDotMarker& marker, CDPoint& found);
    BOOL SearchSlinePoint(const CDRect& aperture, const CDSline& line, UINT& counter, SnapPointMap& points,
                          SnapKindMap& kinds);
    BOOL SearchClinePoint(const CDRect& aperture, const CDCline& polyline, UINT& counter, SnapPointMap& points,
                          SnapKindMap& kinds);
    BOOL SearchCirclePoint(const CDRect& aperture, const CDCircle& circle, UINT& counter, SnapPointMap& points,
                           SnapKindMap& kinds);
    BOOL SearchArcPoint(const CDRect& aperture, const CDArc& arc, UINT& counter, SnapPointMap& points,
                        SnapKindMap& kinds);
    BOOL SearchIntersectPoint(ToolView* view, const CDPoint& point, CArray<CDPoint>& found);
    // Adds a candidate when it lies in the aperture and its kind is enabled.
    void AddCandidate(const CDRect& aperture, const CDPoint& candidate, POINTTYPE kind, UINT& counter,
                      SnapPointMap& points, SnapKindMap& kinds) const;

    // Pitches in drawing millimetres and snap steps per pitch.
    double m_gridPitchX = 0.0;
    double m_gridPitchY = 0.0;
    UINT m_gridDivisionsX = 0;
    UINT m_gridDivisionsY = 0;
    // Enabled flag per snap kind 1 to 9.
    CMap<POINTTYPE, POINTTYPE, int, int> m_snapKinds;
    std::unique_ptr<CVrdGrid> m_grid;
    BOOL m_keyCancel = FALSE;
};
