#pragma once
// The corner tools: fillet (type 24), chamfer along a drawn segment (25),
// chamfer by two lengths (26) and join of end points (27). The user picks
// two lines or polylines (arcs too for the join), shows the side of the
// corner to keep when the picks leave it open, and gives a radius, two
// lengths or a chamfer segment; the edited elements are written back under
// their IDs in one undo step. With one polyline picked, the right button
// switches to a chamfer segment drawn across its corners. While the side
// is asked for, a small arc at the corner (the side mark) follows the
// mouse and extension lines or arcs show how far each element must grow.
//
// Every computation runs in the coordinates of one layer: the first
// element's (the arc's for the joins with an arc); the other element is
// brought into them first and each result goes back into the coordinates
// of the layer it belongs to, so that elements on layers of different
// scales meet where the screen shows them.

#include "core/edit_tools/CGeomEdit.h"

#include <memory>

class CSlineDraw;

class CJoinEdit : public CGeomEdit {
    VRD_DECLARE_DYNCREATE(CJoinEdit)
public:
    static constexpr EDITTYPE kCornerRound = 24;
    static constexpr EDITTYPE kChamferLine = 25;
    static constexpr EDITTYPE kChamferValue = 26;
    static constexpr EDITTYPE kJoinPoint = 27;
    // Waiting for: the first element, the start and the end of a chamfer
    // segment, the second element, the side of the corner.
    enum class Step : EDITSTEP { firstElement = 0, segmentStart = 1, secondElement = 2, segmentEnd = 4, side = 5 };

    CJoinEdit();
    explicit CJoinEdit(EDITTYPE type);
    ~CJoinEdit() override;

    // CGeomEdit's start; the largest radius and the two line lengths 0.
    // The radius and the chamfer lengths last accepted stay.
    void InitializeFunc(ToolView* view) override;
    // The radius dialog (type 24) or the lengths dialog (type 26) until a
    // value in range or a cancel; a cancel starts the tool again with
    // nothing selected. Other types show nothing.
    void StartDialog(ToolView* view) override;
    // The borrowed line tool's band, then the extension picture and the
    // side mark at the direction point while a side is shown.
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

    // --- The edits (side point in the view; TRUE when the document changed) ---
    BOOL CornerRound(ToolView* view, double radius, const CDPoint& side);
    virtual BOOL ChamferLine(ToolView* view, const CDSline& segment, const CDPoint& side);
    virtual BOOL ChamferValue(ToolView* view, double length1, double length2, const CDPoint& side);
    virtual BOOL JoinPointLineToLine(ToolView* view, const CDPoint& side);
    // The arc and the line are the picked copies; they are edited in place
    // and written back whatever the crossing side (nothing when the line
    // misses the arc's circle).
    virtual void JoinPointArcToLine(ToolView* view, CDArc& arc, CDSline& line, CDPoint side);
    virtual void JoinPointArcToArc(ToolView* view, CDArc& arc1, CDArc& arc2, CDPoint side);

    // Whether two lines leave the side of their corner open, so that a
    // side click is needed: they cross, one ends on the middle of the
    // other, or one reaches the other only when prolonged past its end.
    BOOL IsDrawArcShape(const CDSline& line1, const CDSline& line2) const;
    // Distance of the point from the infinite line through the segment.
    double GetLengthPtToLine(const CDSline& line, const CDPoint& point) const;

    // --- Previews (elements and mouse point in the view's coordinates) ---
    // The side mark: an arc of 15 pixels' radius about the corner over the
    // angle that is kept, drawn not-XOR.
    void DrawJoinSide(ToolView* view, CDC* pDC, const CDSline& line1, const CDSline& line2, const CDPoint& mouse);
    void DrawJoinSide(ToolView* view, CDC* pDC, const CDCline& cline1, const CDCline& cline2, const CDPoint& mouse);
    void DrawJoinSide(ToolView* view, CDC* pDC, const CDCline& cline, const CDSline& line, const CDPoint& mouse);
    void DrawJoinSide(ToolView* view, CDC* pDC, const CDArc& arc, const CDSline& line, const CDPoint& mouse);
    void DrawJoinSide(ToolView* view, CDC* pDC, const CDArc& arc1, const CDArc& arc2, const CDPoint& mouse);
    // Extension lines from the corner to the nearer end of each line that
    // does not reach it; the line pair in the context's raster operation,
    // the polyline pairs not-XOR.
    void DrawAssistLine(ToolView* view, CDC* pDC, const CDSline& line1, const CDSline& line2);
    void DrawAssistLine(ToolView* view, CDC* pDC, const CDCline& cline1, const CDCline& cline2, const CDPoint& mouse);
    void DrawAssistLine(ToolView* view, CDC* pDC, const CDCline& cline, const CDSline& line, const CDPoint& mouse);
    // Extension lines and arcs up to the corner with an arc, not-XOR.
    void DrawAssistArc(ToolView* view, CDC* pDC, const CDArc& arc, const CDSline& line, const CDPoint& mouse);
    void DrawAssistArc(ToolView* view, CDC* pDC, const CDArc& arc1, const CDArc& arc2, const CDPoint& mouse);
    // The length that 15 device pixels have at the point, at the zoom of the context.
    double GetRadiusSideArc(CDC* pDC, const CDPoint& point) const;

    // --- State ---
    Step CurrentStep() const { return static_cast<Step>(m_edStep); }
    double Radius() const { return m_dRadius; }
    double MaxRadius() const { return m_dMaxRadius; }
    double Chamfer1() const { return m_dChamfer1; }
    double Chamfer2() const { return m_dChamfer2; }
    // The point at which the side mark was drawn last.
    const CDPoint& DirectionPoint() const { return m_workingPoints[3]; }

private:
    void SetStep(Step step) { m_edStep = static_cast<EDITSTEP>(step); }
    QString ToolName() const;
    DWORD PickKinds() const;
    void AskForFirstElement(ToolView* view) const;
    void AskForSecondElement(ToolView* view) const;
    // The pick code and the copies of the selection, the element picked
    // first as the first one.
    int ReadPicks(ToolView* view);
    // The picks cleared and the first element picked again at its point.
    void ReselectFirstElement(ToolView* view);
    static void Repaint(ToolView* view);

    // --- Steps of the left button ---
    void PickFirst(ToolView* view, UINT flags, const CDPoint& point);
    void PickSecond(ToolView* view, UINT flags, const CDPoint& point);
    void TakeSide(ToolView* view, const CDPoint& point);
    void StartSegment(ToolView* view, UINT flags, const CDPoint& point);
    void EndSegment(ToolView* view, UINT flags, const CDPoint& point);
    // The fillet, the chamfer by lengths or the join of two lines or
    // polylines at the side point, with the dialog and the failure box;
    // FALSE when the dialog was cancelled.
    BOOL FinishCorner(ToolView* view, const CDPoint& side);
    // Type 25 after the side: the segment is drawn next.
    void BeginSegment(ToolView* view, const CDPoint& side);
    // The largest fitting radius and the two line lengths of the picks.
    void MeasureCorner(ToolView* view, const CDPoint& side);
    BOOL RunRadiusDialog();
    BOOL RunLengthsDialog();

    // --- Layer coordinates ---
    // The picked lines and polylines, the second brought into the
    // coordinates of the first one's layer.
    struct Corner {
        CDSline line1;
        CDSline line2;
        CDCline cline1;
        CDCline cline2;
    };
    Corner WorkingCorner(ToolView* view) const;
    UINT FirstLayer() const;
    // Clears the picks, records the undo step and writes both corner
    // elements back, the second into its own layer's coordinates again.
    void CommitCorner(ToolView* view, Corner& corner);
    enum class PickOrder { first, second };
    // One picked line or polyline of the corner written back under its ID
    // in its own layer's coordinates.
    void WriteCornerElement(ToolView* view, PickOrder pick, CDSline& line, CDCline& polyline);
    // CommitCorner, then the element the edit made (the fillet arc, the
    // chamfer) added in its layer's coordinates.
    template <class Added>
    void CommitCornerWith(ToolView* view, Corner& corner, Added& added);
    // The first pick: its line, or its polyline.
    const CFigureData* FirstCornerElement() const;
    // An edit of two picked lines or polylines: edit(first, second,
    // swapped, point) on the working corner, in the order the geometry
    // takes the pair (a polyline first; swapped when that reversed the
    // picks), the side point in the first pick's layer. FALSE, and the
    // corner unset, for picks that are not two lines or polylines.
    template <class Edit>
    BOOL EditCorner(ToolView* view, const CDPoint& side, Corner& corner, Edit edit);
    // The factor that takes coordinates of one layer into another's.
    static double LayerRatio(ToolView* view, UINT from, UINT to);
    // A figure given in the coordinates of one layer, into another's.
    static void ToLayer(ToolView* view, CFigureData& figure, UINT from, UINT to);
    // A copy of a picked element in the view's coordinates.
    template <class T>
    T InView(ToolView* view, const T& element) const;

    // --- Previews ---
    // Extension picture and side mark of the picks' pairing at the point.
    void DrawPreview(ToolView* view, CDC* pDC, const CDPoint& point, bool withExtension);
    // Draws an arc about a centre in the band colour, not-XOR, with the
    // current layer; nothing for a zero sweep or a missing layer.
    void DrawBandArc(ToolView* view, CDC* pDC, const CDPoint& centre, double radius, double start, double sweep);
    // The mark between two kept directions (degrees) at the corner.
    void DrawSideMark(ToolView* view, CDC* pDC, const CDPoint& corner, double angle1, double angle2);
    void DrawBandLine(ToolView* view, CDC* pDC, const CDPoint& from, const CDPoint& to);
    // The arc's extension up to the corner when the corner is off the arc
    // (or at exactly one of its ends), on the mouse's side of the centre.
    void DrawArcExtension(ToolView* view, CDC* pDC, const CDArc& arc, const CDPoint& corner, const CDPoint& mouse);

    double m_dRadius = 0.0;
    double m_dMaxRadius = 0.0;
    double m_dChamfer1 = 0.0;
    double m_dChamfer2 = 0.0;
    double m_dLength1 = 0.0;
    double m_dLength2 = 0.0;
    // Data ID of the element the first pick took.
    UINT m_firstPickId = 0;
    // A line tool of its own that draws the extension lines, made at its first use.
    std::unique_ptr<CSlineDraw> m_lineDrawer;
};
