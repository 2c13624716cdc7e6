#pragma once
// The envelope tool (type 37): the user picks a rectangle with two clicks
// where lines cross or meet, and the lines on shown, unlocked layers that
// lie in or cross it are reworked along the outline of the figure they
// form: overlapping collinear lines merged, lines crossing the border
// towards each other extended to their meeting point, lines trimmed to
// the outline with the cut-off parts kept only where they lead out of the
// rectangle or lie on the outline. The outline comes from a Delaunay
// triangulation of the crossing and border points, carved from the
// outside. The computation runs in the view's millimetres; every line is
// written back in its own layer's space. One use is one undo step.

#include "core/edit_tools/CGeomEdit.h"
#include "figures/geometry/CDRect.h"
#include "figures/geometry/CDTriangle.h"
#include "platform/CMap.h"

#include <memory>

class CVrdDoc;

class CEnvelope : public CGeomEdit {
    VRD_DECLARE_DYNCREATE(CEnvelope)
public:
    static constexpr EDITTYPE kEnvelopeType = 37;
    // The steps: nothing begun, the first corner given.
    enum class Step : EDITSTEP { idle = 0, secondCorner = 5 };
    using AreaLineMap = CMap<UINT, UINT, CDSline, const CDSline&>;
    using TriangleMap = CMap<UINT, UINT, CDTriangle, const CDTriangle&>;

    CEnvelope();
    explicit CEnvelope(EDITTYPE type);
    ~CEnvelope() override;

    // CGeomEdit's start, then no rectangle and no area lines; the
    // triangles stay until the next triangulation.
    void InitializeFunc(ToolView* view) override;
    // The borrowed rectangle band once more after a repaint.
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

    // The rectangle of two corners (view millimetres) and the lines on
    // shown, unlocked layers that lie in or cross it, scaled into view
    // millimetres, under their IDs. Nothing is touched when the document
    // has no line; an empty rectangle collects none.
    void SetEnvelopeElement(ToolView* view, const CDPoint& first, const CDPoint& second);
    // The whole computation and its write-back; nothing, and no undo
    // step, without area lines.
    void EnvelopeProc(ToolView* view);

protected:
    // --- Preparing lines and points ---
    // Merges overlapping area lines; the absorbed ones leave the document.
    void OptimizeElements(ToolView* view);
    // The crossings of the area lines with the rectangle's border, without
    // and with first extending border-crossing lines to where they meet.
    BOOL FindEdgePoints(CDPointArray& points);
    BOOL FindEdgePointsEx(CDPointArray& points);
    // The crossings of area lines inside the rectangle (duplicates kept).
    BOOL FindIntersectPoints(CDPointArray& points) const;
    // Trims the line to the segment (both normalised), appending the
    // cut-off parts that run forwards; with a point given, only the side
    // away from it. FALSE when they do not overlap.
    BOOL CombineElementLine(const CDSline& segment, CDSline& line, CDSlineArray& leftovers,
                            const CDPoint* point) const;
    // Area lines absorb the new lines that continue them straight.
    void OptimizeLineElements(AreaLineMap& lines, CDSlineArray& added) const;
    // A piece leaving the rectangle through an edge point.
    BOOL IsOutOfRectLine(const CDSline& line);
    BOOL IsEdgePoints(const CDPoint& point);

    // --- Triangulation, carving and outline ---
    BOOL DelaunayTriangulation(const CDPointArray& points);
    BOOL SubdivideTriangle(const CDPoint& point, UINT& nextKey, TriangleMap& bad) const;
    void DeleteTriangleIncPt(const CDPoint& point);
    void TriangleValidateAdjacent();
    void CarvedTriangleBoundary();
    // 1 keep, 0 carve, -1 never carved (empty or without a boundary edge).
    int IsBoundaryElementLine(const CDTriangle& triangle);
    BOOL IsElementLine(const CDSline& segment) const;
    BOOL IsAreaLine(const CDSline& segment) const;
    BOOL IsJoinLineOfEdge(const CDSline& segment);
    BOOL IsElementTraverse(const CDSline& segment) const;
    void ExtractBoundary(CDSlineArray& segments) const;
    // Joins segments that continue each other in a straight line.
    void OptimizeLineElements(CDSlineArray& segments) const;
    // Extends the line (normalised) over the next one (normalised) when it
    // continues the line straight from one of its ends; FALSE otherwise.
    static BOOL JoinStraight(CDSline& line, const CDSline& next);

    CDRect m_rcArea;
    AreaLineMap m_mapAreaLine;
    std::unique_ptr<TriangleMap> m_pmapTriangle;

private:
    Step CurrentStep() const { return static_cast<Step>(m_edStep); }
    // The border as a closed polyline from the top-left corner.
    CDCline BorderPolyline() const;
    // Writes every area line and then the new lines, each in its layer's space.
    void WriteBack(CVrdDoc& doc, const CDSlineArray& added) const;
};
