/*
 * Two clicks give a rectangle: the first starts the lent rectangle tool as rubber band, the second
 * passes both corners to SetEnvelopeElement, then runs EnvelopeProc and starts the tool over.
 * SetEnvelopeElement fills m_mapAreaLine with scaled copies of lines under their document IDs, and
 * the later stages work on these copies together with m_rcArea. EnvelopeProc merges and extends
 * them, gathers points, has the triangulation yield an outline, trims the lines to it and lets
 * WriteBack store the result. The order matters, since each stage reads what the one before left
 * in the map.
 */
#include "core/edit_tools/CEnvelope.h"

#include "core/document/CVrdDoc.h"
#include "core/draw_tools/CDataDraw.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/geometry/CGeoLine.h"

#include <vector>

VRD_IMPLEMENT_DYNCREATE(CEnvelope, CGeomEdit)

namespace {

// The rectangle tool, lent as the rubber band.
constexpr int kEnvelopeBand = 6;
// Both scalings, into view millimetres and back into the layer, are taken about this one point;
// two different centres would shift the lines on the way back.
const CDPoint kEnvelopeOrigin(0.0, 0.0);

// Collinear and sharing more than an end point.
bool EnvelopeOverlap(const CDSline& a, const CDSline& b)
{
    const CGeoLine geo;
    return geo.IsDuplicate(a, b) && !geo.IsJoinLine(a, b);
}

// The start and end of two collinear lines can only be matched when both run the same way, so
// trimming and joining work on such copies.
CDSline NormalCopy(const CDSline& line)
{
    CDSline copy(line);
    copy.NormalizeSline();
    return copy;
}

// The first point of the list on the line, or null.
const CDPoint* FirstPointOn(const CDSline& line, const CDPointArray& points)
{
    // The returned pointer refers into the list, so the list must not change while it is in use;
    // EnvelopeProc no longer alters edgePoints by then.
    for (const CDPoint& point : points) {
        if (line.PtOnLine(point)) {
            return &point;
        }
    }
    return nullptr;
}

bool EnvelopeLayerOpen(const CVrdDoc& doc, UINT layerCode)
{
    CDrawLayer layer;
    // A layer code the document does not find is judged by a default-built layer; the assignment
    // discards whatever the failed search may have written.
    if (!doc.SearchLayerData(layerCode, layer)) {
        layer = CDrawLayer();
    }
    return layer.IsLayerShow() && !layer.IsLayerLock();
}

}  // namespace

CEnvelope::CEnvelope() : m_pmapTriangle(std::make_unique<TriangleMap>())
{
    m_rcArea.SetDRectEmpty();
}

CEnvelope::CEnvelope(EDITTYPE type) : CGeomEdit(type), m_pmapTriangle(std::make_unique<TriangleMap>())
{
    m_rcArea.SetDRectEmpty();
}

CEnvelope::~CEnvelope() = default;

// ----- Steps -----------------------------------------------------------------

void CEnvelope::InitializeFunc(ToolView* view)
{
    CGeomEdit::InitializeFunc(view);
    m_rcArea.SetDRectEmpty();
    m_mapAreaLine.RemoveAll();
}

void CEnvelope::RedrawTmpData(ToolView* view, CDC* pDC)
{
    // The flag alone is not enough, because m_pDrawFunc is already null while the band is being
    // ended.
    if (m_bTmpDraw && m_pDrawFunc) {
        m_pDrawFunc->RedrawTmpData(view, pDC);
    }
}

void CEnvelope::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (CurrentStep() == Step::idle) {
        m_edStep = static_cast<EDITSTEP>(Step::secondCorner);
        m_bTmpDraw = TRUE;
        m_workingPoints[0] = point;
        m_pDrawFunc = CDataDraw::SelectDrawType(kEnvelopeBand);
        // Guards against having no band and against getting this tool itself, where forwarding the
        // click would re-enter this method.
        if (m_pDrawFunc && m_pDrawFunc != this) {
            // A step left over from the rectangle command would store a
            // rectangle at this click.
            m_pDrawFunc->InitializeFunc(view);
            m_pDrawFunc->OnLButtonDown(view, flags, point);
        }
        return;
    }
    m_workingPoints[2] = point;
    // The member is cleared before the band ends, so a redraw or mouse move arriving meanwhile
    // finds nothing to forward to. The band is ended by a right click because a second left click
    // would make it store a rectangle.
    CCadFunc* band = m_pDrawFunc;
    m_pDrawFunc = nullptr;
    if (band && band != this) {
        band->OnRButtonDown(view, flags, point);
        band->OnRButtonUp(view, flags, point);
    }
    SetEnvelopeElement(view, m_workingPoints[0], m_workingPoints[2]);
    EnvelopeProc(view);
    InitializeFunc(view);
    view->Invalidate();
}

void CEnvelope::OnMouseMove(ToolView* view, UINT flags, const CDPoint& point)
{
    if (m_bTmpDraw && m_pDrawFunc) {
        m_pDrawFunc->OnMouseMove(view, flags, point);
    }
}

void CEnvelope::OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point)
{
    if (m_bTmpDraw && m_pDrawFunc) {
        m_pDrawFunc->OnMouseWheel(view, flags, delta, point);
    }
}

// Between the two corners a right click drops the band and starts over with the document
// untouched; with nothing begun it leaves the tool through the view's default command.
void CEnvelope::OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    if (CurrentStep() == Step::idle) {
        view->DefaultCommand();
        return;
    }
    CCadFunc* band = m_pDrawFunc;
    m_pDrawFunc = nullptr;
    if (band && band != this) {
        band->OnRButtonDown(view, flags, point);
        band->OnRButtonUp(view, flags, point);
    }
    InitializeFunc(view);
    view->Invalidate();
}

// ----- Area lines ------------------------------------------------------------

void CEnvelope::SetEnvelopeElement(ToolView* view, const CDPoint& first, const CDPoint& second)
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    ElementMap<CDSline> lines;
    if (!doc || !doc->GetDrawDataMap(lines)) {
        return;
    }
    m_mapAreaLine.RemoveAll();
    // One rectangle in the view's millimetres for every line: each line is
    // brought to the view's scale instead, so lines on layers of other
    // scales are tested and cut where they show.
    m_rcArea.SetDRect(first, second);
    m_rcArea.NormalizeDRect();
    // The map has just been emptied, so after this return EnvelopeProc stops before it opens an
    // undo step.
    if (m_rcArea.IsDRectEmpty()) {
        return;
    }
    lines.ForEach([&](UINT id, const CDSline& line) {
        if (!EnvelopeLayerOpen(*doc, line.LayerCode())) {
            return;
        }
        // At a ratio of 0.5, a line from (100, 0) to (200, 0) in its layer is tested as (50, 0) to
        // (100, 0). The scaled copy goes into the map, so the document's own line keeps its layer
        // coordinates.
        CDSline shown(line);
        shown.ModifySize(kEnvelopeOrigin, ToolScales::LayerToDocumentRatio(*doc, line.LayerCode()));
        if (shown.LineOnRect(m_rcArea)) {
            m_mapAreaLine.SetAt(id, shown);
        }
    });
}

void CEnvelope::EnvelopeProc(ToolView* view)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (m_mapAreaLine.IsEmpty() || !doc) {
        return;
    }
    // Called before OptimizeElements, which already deletes absorbed lines from the document;
    // those deletions have to belong to the same undo step as the write-back.
    doc->SetUndoList();
    OptimizeElements(view);

    CDPointArray edgePoints;
    // Edge points come first because finding them lengthens lines in the map, and only then do
    // lines that meet by extension count as crossing. They are appended last because
    // FindIntersectPoints empties the list it fills.
    FindEdgePointsEx(edgePoints);
    CDPointArray points;
    FindIntersectPoints(points);
    points.Append(edgePoints);
    // Three lines through one point give three equal crossings, one for each pair; a single copy
    // goes on to the triangulation. Scanning from the back keeps a removal from shifting entries
    // still to be compared.
    for (qsizetype i = 0; i < points.GetSize(); ++i) {
        for (qsizetype j = points.GetSize() - 1; j > i; --j) {
            if (points[j] == points[i]) {
                points.RemoveAt(j);
            }
        }
    }

    // Carving needs the neighbour links, and the outline is read from the edges that carving
    // leaves open, so these steps cannot change places. If no triangle remains, the boundary stays
    // empty and the lines are written back merged and extended but untrimmed.
    DelaunayTriangulation(points);
    TriangleValidateAdjacent();
    CarvedTriangleBoundary();
    CDSlineArray boundary;
    ExtractBoundary(boundary);

    // Each area line is trimmed to at most one boundary segment.
    CDSlineArray leftovers;
    for (auto* assoc = m_mapAreaLine.PGetFirstAssoc(); assoc; assoc = m_mapAreaLine.PGetNextAssoc(assoc)) {
        CDSline line = NormalCopy(assoc->value);
        // An edge point on the line marks the side where it passes the border; CombineElementLine
        // leaves that side attached and cuts only the other.
        const CDPoint* edge = FirstPointOn(line, edgePoints);
        for (qsizetype i = boundary.GetSize() - 1; i >= 0; --i) {
            const CDSline segment = NormalCopy(boundary[i]);
            if (CombineElementLine(segment, line, leftovers, edge)) {
                assoc->value = line;
                // A used segment is taken out, so that no other line or leftover is trimmed to it
                // as well.
                boundary.RemoveAt(i);
                break;
            }
        }
    }

    // The cut-off parts stay where they leave the rectangle or lie on
    // another boundary segment; parts they shed in turn are not visited.
    CDSlineArray added;
    for (qsizetype e = leftovers.GetSize() - 1; e >= 0; --e) {
        // Has to be a copy, since CombineElementLine below may append to the very array it comes
        // from.
        CDSline piece = NormalCopy(leftovers[e]);
        if (IsOutOfRectLine(piece)) {
            added.Add(piece);
            continue;
        }
        const CDPoint* edge = FirstPointOn(piece, edgePoints);
        // A piece that matches none of the remaining segments is not added, and so disappears from
        // the drawing.
        for (qsizetype i = boundary.GetSize() - 1; i >= 0; --i) {
            const CDSline segment = NormalCopy(boundary[i]);
            if (CombineElementLine(segment, piece, leftovers, edge)) {
                added.Add(piece);
                boundary.RemoveAt(i);
                break;
            }
        }
    }

    // Pieces that continue an area line straight are taken back into it here, so only the rest
    // become new elements.
    OptimizeLineElements(m_mapAreaLine, added);
    WriteBack(*doc, added);
}

void CEnvelope::WriteBack(CVrdDoc& doc, const CDSlineArray& added) const
{
    // Takes the line by value: the map keeps its view millimetres while the copy is scaled by the
    // ratio of its own layer.
    const auto inLayer = [&doc](CDSline line) {
        line.ModifySize(kEnvelopeOrigin, ToolScales::DocumentToLayerRatio(doc, line.LayerCode()));
        line.ChangeSelectState(0);
        return line;
    };
    m_mapAreaLine.ForEach([&](UINT id, const CDSline& line) { doc.ChangeDrawData(id, inLayer(line)); });
    for (const CDSline& line : added) {
        doc.AddDrawData(inLayer(line));
    }
}

void CEnvelope::OptimizeElements(ToolView* view)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    std::vector<UINT> ids;
    m_mapAreaLine.ForEach([&ids](UINT id, const CDSline&) { ids.push_back(id); });
    // The IDs were collected first because entries are removed during the comparison; one absorbed
    // earlier is simply not found by PLookup. A surviving line meets the later ones in its already
    // lengthened form.
    for (size_t first = 0; first < ids.size(); ++first) {
        const UINT a = ids[first];
        CDSline* lineA = m_mapAreaLine.PLookup(a);
        for (size_t other = first + 1; lineA && other < ids.size(); ++other) {
            const UINT c = ids[other];
            const CDSline* lineB = m_mapAreaLine.PLookup(c);
            if (!lineB || !EnvelopeOverlap(*lineA, *lineB)) {
                continue;
            }
            // Example with positions along one straight line: A from 0 to 6, B from 4 to 10. A's
            // end lies on B and B's start on A, so farEnd is 10, A becomes 0 to 10 and B is
            // removed. If B lies strictly within A, neither end of A is on B, and B is removed
            // without moving A.
            const bool startOnB = lineB->PtOnLine(lineA->StartPt()) != FALSE;
            const bool endOnB = lineB->PtOnLine(lineA->EndPt()) != FALSE;
            const bool bStartOnA = lineA->PtOnLine(lineB->StartPt()) != FALSE;
            if (startOnB && endOnB) {
                // A lies within B: B stays.
                m_mapAreaLine.RemoveKey(a);
                lineA = nullptr;
                if (doc) {
                    doc->DelDrawData(a);
                }
                break;
            }
            const CDPoint farEnd = bStartOnA ? lineB->EndPt() : lineB->StartPt();
            if (startOnB) {
                lineA->MoveStartPt(farEnd);
            } else if (endOnB) {
                lineA->MoveEndPt(farEnd);
            }
            m_mapAreaLine.RemoveKey(c);
            if (doc) {
                doc->DelDrawData(c);
            }
        }
    }
}

// ----- Points ----------------------------------------------------------------

CDCline CEnvelope::BorderPolyline() const
{
    // The first corner is repeated at the end: five points give four sides, and without the fifth
    // the left side would be missing.
    CDPointArray corners;
    corners.Add(m_rcArea.TopLeft());
    corners.Add(CDPoint(m_rcArea.Right(), m_rcArea.Top()));
    corners.Add(m_rcArea.BottomRight());
    corners.Add(CDPoint(m_rcArea.Left(), m_rcArea.Bottom()));
    corners.Add(m_rcArea.TopLeft());
    CDCline border;
    border.SetDCline(corners);
    return border;
}

// FALSE leaves the list as it was. TRUE only says that the search was made; the list is empty if
// no line crosses the border.
BOOL CEnvelope::FindEdgePoints(CDPointArray& points)
{
    if (m_rcArea.IsDRectEmpty() || m_mapAreaLine.IsEmpty()) {
        return FALSE;
    }
    points.RemoveAll();
    const CGeoLine geo;
    m_mapAreaLine.ForEach([&](UINT, const CDSline& line) {
        CDPointArray crossings;
        geo.PtIntersectRgn(m_rcArea, line, crossings);
        points.Append(crossings);
    });
    return TRUE;
}

// Example: in a rectangle from (0, 0) to (10, 10), a line from (-5, 5) to (3, 5) and one from (6,
// -5) to (6, 2) do not touch, but their extensions meet at (6, 5). Both start outside, so both end
// points move there, while the border crossings stay (0, 5) and (6, 0).
BOOL CEnvelope::FindEdgePointsEx(CDPointArray& points)
{
    if (m_rcArea.IsDRectEmpty() || m_mapAreaLine.IsEmpty()) {
        return FALSE;
    }
    const CDCline border = BorderPolyline();
    const CGeoLine geo;
    std::vector<UINT> ids;
    std::vector<CDSline> crossing;
    m_mapAreaLine.ForEach([&](UINT id, const CDSline& line) {
        if (geo.IsIntersected(border, line)) {
            ids.push_back(id);
            crossing.push_back(line);
        }
    });
    // Lines that cross the border towards each other meet where their
    // extensions do.
    const auto extendTo = [this](CDSline& line, const CDPoint& meeting) {
        if (line.PtOnLine(meeting)) {
            return;
        }
        // A start inside the rectangle is the loose end and moves to the meeting point, so the
        // part outside keeps its place.
        if (m_rcArea.PtInDRect(line.StartPt())) {
            line.MoveStartPt(meeting);
        } else {
            line.MoveEndPt(meeting);
        }
    };
    const size_t count = crossing.size();
    for (size_t j = 0; j < count; ++j) {
        for (size_t k = count - 1; k > j; --k) {
            CDPoint meeting;
            // Pairs that already touch are left alone. The copies change at once, so later pairs
            // are tested with the lengthened lines.
            if (geo.PtIntersection(crossing[j], crossing[k], meeting) && !geo.IsIntersected(crossing[j], crossing[k])) {
                extendTo(crossing[j], meeting);
                extendTo(crossing[k], meeting);
            }
        }
    }
    for (size_t j = 0; j < count; ++j) {
        if (CDSline* stored = m_mapAreaLine.PLookup(ids[j])) {
            *stored = crossing[j];
        }
    }
    return FindEdgePoints(points);
}

BOOL CEnvelope::FindIntersectPoints(CDPointArray& points) const
{
    if (m_mapAreaLine.IsEmpty()) {
        return FALSE;
    }
    std::vector<CDSline> lines;
    m_mapAreaLine.ForEach([&lines](UINT, const CDSline& line) { lines.push_back(line); });
    points.RemoveAll();
    const CGeoLine geo;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t j = i + 1; j < lines.size(); ++j) {
            CDPoint crossing;
            // The lines themselves must touch, because PtIntersection alone also yields points on
            // their extensions, which is what FindEdgePointsEx uses it for.
            if (geo.IsIntersected(lines[i], lines[j]) && geo.PtIntersection(lines[i], lines[j], crossing) &&
                m_rcArea.PtInDRect(crossing)) {
                points.Add(crossing);
            }
        }
    }
    return TRUE;
}

// The crossings are computed anew from the area lines as they stand: carving sees the extended
// lines, the sorting of leftovers the trimmed ones.
BOOL CEnvelope::IsEdgePoints(const CDPoint& point)
{
    CDPointArray edges;
    if (!FindEdgePoints(edges)) {
        return FALSE;
    }
    for (const CDPoint& edge : edges) {
        if (edge == point) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CEnvelope::IsOutOfRectLine(const CDSline& line)
{
    if (m_rcArea.IsDRectEmpty() || (m_rcArea.PtInDRect(line.StartPt()) && m_rcArea.PtInDRect(line.EndPt()))) {
        return FALSE;
    }
    return IsEdgePoints(line.StartPt()) || IsEdgePoints(line.EndPt());
}

// ----- Trimming and joining ------------------------------------------------

BOOL CEnvelope::CombineElementLine(const CDSline& segment, CDSline& line, CDSlineArray& leftovers,
                                   const CDPoint* point) const
{
    if (segment.IsSlineEmpty() || line.IsSlineEmpty() || !EnvelopeOverlap(line, segment)) {
        return FALSE;
    }
    const auto keep = [&](const CDPoint& from, const CDPoint& to) {
        // The piece inherits the layer and style codes of its line; WriteBack needs the layer code
        // to choose the scale.
        const CDSline piece(from, to, line.LayerCode(), line.ColorCode(), line.TypeCode(), line.WidthCode(), 0);
        // A piece that would run backwards: the line ends within the segment there.
        CDSline probe(piece);
        if (!piece.IsSlineEmpty() && !probe.NormalizeSline()) {
            leftovers.Add(piece);
        }
    };
    CDPoint start = line.StartPt();
    CDPoint end = line.EndPt();
    if (point) {
        if (*point == segment.StartPt()) {
            keep(segment.EndPt(), end);
            end = segment.EndPt();
        } else if (*point == segment.EndPt()) {
            keep(start, segment.StartPt());
            start = segment.StartPt();
        } else {
            // The edge point is no end of this segment, so the segment is refused before anything
            // is cut and the caller tries the next one.
            return FALSE;
        }
    } else {
        keep(start, segment.StartPt());
        keep(segment.EndPt(), end);
        start = segment.StartPt();
        end = segment.EndPt();
    }
    line.SetDSline(start, end);
    return TRUE;
}

void CEnvelope::OptimizeLineElements(AreaLineMap& lines, CDSlineArray& added) const
{
    if (lines.IsEmpty() || added.IsEmpty()) {
        return;
    }
    for (auto* assoc = lines.PGetFirstAssoc(); assoc; assoc = lines.PGetNextAssoc(assoc)) {
        CDSline line = NormalCopy(assoc->value);
        bool joined = true;
        // Each join lengthens the line, so all remaining pieces are tried again: one that did not
        // touch it before may do so now.
        while (joined) {
            joined = false;
            for (qsizetype i = added.GetSize() - 1; i >= 0; --i) {
                if (!JoinStraight(line, NormalCopy(added[i]))) {
                    continue;
                }
                assoc->value = line;
                added.RemoveAt(i);
                joined = true;
                break;
            }
        }
    }
}
