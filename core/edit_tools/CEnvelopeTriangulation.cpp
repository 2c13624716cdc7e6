// The envelope's outline: a Delaunay triangulation of its points (insert
// point after point, replace the triangles whose circumcircle holds it by
// a fan from it), neighbours linked, outer triangles carved until each
// rests on a drawn line, and the open edges merged into segments.
#include "core/edit_tools/CEnvelope.h"

#include "figures/elements/CDCircle.h"
#include "figures/geometry/CGeoLine.h"

#include <cmath>
#include <deque>
#include <vector>

namespace {

// The super triangle's size over the distance from the rectangle's centre
// to its corner.
constexpr double kSuperTriangleScale = 5.0;
// Keys of the triangle map: the super triangle's, and the first handed out.
constexpr UINT kSuperTriangleKey = 1;
constexpr UINT kFirstTriangleKey = 2;

// Touching end to end does not count: along one straight line, 0 to 4 and 4 to 9 do not overlap, 0
// to 4 and 3 to 9 do. Otherwise an edge would pass as drawn merely because a drawn line ends where
// it starts.
bool TriangleEdgesOverlap(const CDSline& a, const CDSline& b)
{
    const CGeoLine geo;
    return geo.IsDuplicate(a, b) && !geo.IsJoinLine(a, b);
}

}  // namespace

// Begins with one large triangle around the rectangle, inserts the points one by one and finally
// drops every triangle that still uses a corner of the large one. One or two points, or points all
// on one straight line, leave the map empty although the result is TRUE.
BOOL CEnvelope::DelaunayTriangulation(const CDPointArray& points)
{
    TriangleMap& triangles = *m_pmapTriangle;
    triangles.RemoveAll();
    if (points.IsEmpty()) {
        return FALSE;
    }
    const CGeometry geo;
    const CDPoint centre = m_rcArea.CenterPoint();
    // Example: a rectangle of 6 by 8 has its corners 5 from the centre, so height is 25 and
    // halfWidth about 43.3. The triangle must enclose all points with room to spare, since each
    // insertion needs existing triangles around the point.
    const double height = kSuperTriangleScale * geo.GetLineLength(centre, m_rcArea.TopLeft());
    const double halfWidth = height / std::tan(std::acos(-1.0) / 180.0 * 30.0);
    CDTriangle super;
    super.SetDTriangle(CDPoint(centre.X() - halfWidth, centre.Y() - height),
                       CDPoint(centre.X() + halfWidth, centre.Y() - height), CDPoint(centre.X(), centre.Y() + height));
    triangles.SetAt(kSuperTriangleKey, super);
    UINT nextKey = kFirstTriangleKey;

    for (const CDPoint& point : points) {
        // The hit triangles are gathered in a map of their own, so the main map does not change
        // while it is walked. SubdivideTriangle swaps them for the fan, and storing that
        // overwrites the old triangles under their keys.
        TriangleMap bad;
        triangles.ForEach([&](UINT key, const CDTriangle& triangle) {
            CDCircle circumcircle;
            if (triangle.GetCircumcircle(&circumcircle) && circumcircle.PtInCircle(point)) {
                bad.SetAt(key, triangle);
            }
        });
        SubdivideTriangle(point, nextKey, bad);
        bad.ForEach([&triangles](UINT key, const CDTriangle& triangle) { triangles.SetAt(key, triangle); });
    }

    CArray<CDPoint, const CDPoint&> superVertexes;
    super.GetVertexes(superVertexes);
    for (const CDPoint& vertex : superVertexes) {
        DeleteTriangleIncPt(vertex);
    }
    return TRUE;
}

BOOL CEnvelope::SubdivideTriangle(const CDPoint& point, UINT& nextKey, TriangleMap& bad) const
{
    if (bad.IsEmpty()) {
        return FALSE;
    }
    // The bad triangles' keys at the head, requests for fresh keys (0) at
    // the tail, so removals from the tail keep the old keys in use.
    std::vector<CDTriangle> fan;
    std::deque<UINT> keys;
    bad.ForEach([&](UINT key, const CDTriangle& triangle) {
        CArray<CDPoint, const CDPoint&> v;
        if (!triangle.GetVertexes(v)) {
            return;
        }
        const CDPoint corners[3][2] = {{v[0], v[1]}, {v[1], v[2]}, {v[2], v[0]}};
        bool first = true;
        for (const auto& edge : corners) {
            CDTriangle candidate;
            candidate.SetDTriangle(point, edge[0], edge[1]);
            // A point lying on this edge spans no triangle with it. The old key therefore goes to
            // the first usable edge, which need not be the first one listed.
            if (candidate.IsEmpty()) {
                continue;
            }
            fan.push_back(candidate);
            if (first) {
                keys.push_front(key);
                first = false;
            } else {
                keys.push_back(0);
            }
        }
    });
    // An edge two bad triangles share gives two equal candidates: both go.
    for (size_t i = 0; i < fan.size();) {
        // Example: two bad triangles sharing an edge give six candidates, two old keys and four
        // zeros. The equal pair goes together with two zeros, leaving four triangles for two old
        // and two fresh keys. If an old key went unused, its bad triangle would survive in the
        // main map.
        bool twin = false;
        for (size_t j = fan.size() - 1; j > i; --j) {
            if (fan[j] == fan[i]) {
                fan.erase(fan.begin() + static_cast<std::ptrdiff_t>(j));
                keys.pop_back();
                twin = true;
            }
        }
        if (twin) {
            fan.erase(fan.begin() + static_cast<std::ptrdiff_t>(i));
            keys.pop_back();
        } else {
            ++i;
        }
    }
    bad.RemoveAll();
    for (const CDTriangle& triangle : fan) {
        UINT key = keys.front();
        keys.pop_front();
        // The counter belongs to the caller and runs on from point to point, so a fresh key does
        // not overwrite a stored triangle.
        if (key == 0) {
            key = nextKey++;
        }
        bad.SetAt(key, triangle);
    }
    return TRUE;
}

void CEnvelope::DeleteTriangleIncPt(const CDPoint& point)
{
    std::vector<UINT> touching;
    m_pmapTriangle->ForEach([&](UINT key, const CDTriangle& triangle) {
        if (triangle.IsVertex(point)) {
            touching.push_back(key);
        }
    });
    for (UINT key : touching) {
        m_pmapTriangle->RemoveKey(key);
    }
}

// Each pair is offered once, so four triangles give six calls. The links are addresses of the
// values in the map, which is why this runs only after the triangulation has stored and removed
// its last triangle.
void CEnvelope::TriangleValidateAdjacent()
{
    std::vector<CDTriangle*> triangles;
    m_pmapTriangle->ForEach([&triangles](UINT, CDTriangle& triangle) { triangles.push_back(&triangle); });
    for (size_t j = 0; j < triangles.size(); ++j) {
        for (size_t i = triangles.size() - 1; i > j; --i) {
            triangles[j]->ValidateAdjacent(*triangles[i]);
        }
    }
}

// One triangle goes per round and the scan starts again, because its removal opens edges of its
// neighbours and can change their verdict. The loop ends when a full scan removes nothing; a
// triangle without neighbours stays whatever its verdict.
void CEnvelope::CarvedTriangleBoundary()
{
    TriangleMap& triangles = *m_pmapTriangle;
    bool removed = true;
    while (removed) {
        removed = false;
        for (auto* assoc = triangles.PGetFirstAssoc(); assoc; assoc = triangles.PGetNextAssoc(assoc)) {
            CDTriangle& triangle = assoc->value;
            CArray<int, int> inner;
            if (IsBoundaryElementLine(triangle) != 0 || !triangle.HasAdjacent(inner)) {
                continue;
            }
            // The neighbours' links back are cut before the removal: this turns the shared edge
            // into an open one for the next round, and a link left in place would point at a
            // removed triangle.
            for (int edge : inner) {
                CDTriangle* neighbour = triangle.GetAdjacentTriangle(edge);
                for (int slot = 0; neighbour && slot < 3; ++slot) {
                    if (neighbour->GetAdjacentTriangle(slot) == &triangle) {
                        neighbour->RemoveAdjacentTriangle(slot);
                    }
                }
            }
            triangles.RemoveKey(assoc->key);
            removed = true;
            break;
        }
    }
}

int CEnvelope::IsBoundaryElementLine(const CDTriangle& triangle)
{
    CArray<int, int> open;
    if (triangle.IsEmpty() || !triangle.HasBoundary(open)) {
        return -1;
    }
    int onElement = 0;
    int onArea = 0;
    for (int index : open) {
        CDSline edge;
        triangle.GetEdge(index, &edge);
        // A drawn line is tested first, so one running along the border counts as drawn and not as
        // border.
        if (IsElementLine(edge)) {
            ++onElement;
        } else if (IsAreaLine(edge) || IsJoinLineOfEdge(edge)) {
            ++onArea;
        }
    }
    int traversing = 0;
    int innerOnElement = 0;
    CArray<int, int> inner;
    triangle.HasAdjacent(inner);
    for (int index : inner) {
        CDSline edge;
        triangle.GetEdge(index, &edge);
        // Tested before IsElementLine because a line crossing the border satisfies both;
        // innerOnElement thus counts only edges on lines that do not cross it.
        if (IsElementTraverse(edge)) {
            ++traversing;
        } else if (IsElementLine(edge)) {
            ++innerOnElement;
        }
    }
    // A single open edge on a drawn line keeps the triangle. With open edges on the border only,
    // one inner edge on a crossing line and the other on no line gives 1; two inner edges on
    // crossing lines, or a further one on a line that stays inside, give 0.
    return onElement > 0 || (onArea > 0 && traversing == 1 && innerOnElement == 0) ? 1 : 0;
}

BOOL CEnvelope::IsElementLine(const CDSline& segment) const
{
    BOOL found = FALSE;
    m_mapAreaLine.ForEach([&](UINT, const CDSline& line) { found = found || TriangleEdgesOverlap(segment, line); });
    return found;
}

BOOL CEnvelope::IsAreaLine(const CDSline& segment) const
{
    if (m_rcArea.IsDRectEmpty()) {
        return FALSE;
    }
    CDSlineArray sides;
    BorderPolyline().ElementSlines(sides);
    for (const CDSline& side : sides) {
        if (TriangleEdgesOverlap(segment, side)) {
            return TRUE;
        }
    }
    return FALSE;
}

// Catches outer edges that cut off a corner of the rectangle: with crossings at (0, 5) and (6, 0),
// the edge between them lies on no side, yet it is rated like a piece of the border.
BOOL CEnvelope::IsJoinLineOfEdge(const CDSline& segment)
{
    return IsEdgePoints(segment.StartPt()) && IsEdgePoints(segment.EndPt());
}

BOOL CEnvelope::IsElementTraverse(const CDSline& segment) const
{
    if (m_rcArea.IsDRectEmpty() || m_mapAreaLine.IsEmpty()) {
        return FALSE;
    }
    const CDCline border = BorderPolyline();
    const CGeoLine geo;
    BOOL found = FALSE;
    m_mapAreaLine.ForEach([&](UINT, const CDSline& line) {
        found = found || (geo.IsIntersected(border, line) && TriangleEdgesOverlap(line, segment));
    });
    return found;
}

void CEnvelope::ExtractBoundary(CDSlineArray& segments) const
{
    if (m_pmapTriangle->IsEmpty()) {
        return;
    }
    segments.RemoveAll();
    // An open edge has no neighbour across it, so these edges form the outline, while edges shared
    // by two remaining triangles are left out.
    m_pmapTriangle->ForEach([&segments](UINT, const CDTriangle& triangle) {
        CArray<int, int> open;
        if (!triangle.HasBoundary(open)) {
            return;
        }
        for (int index : open) {
            CDSline edge;
            if (triangle.GetEdge(index, &edge)) {
                segments.Add(edge);
            }
        }
    });
    // Whole sides are needed because EnvelopeProc trims a line to one segment: a side left in two
    // pieces would cut the line down to one of them.
    OptimizeLineElements(segments);
}

BOOL CEnvelope::JoinStraight(CDSline& line, const CDSline& next)
{
    const CGeoLine geo;
    CDPoint meeting;
    if (!geo.IsJoinLine(line, next) || !geo.IsParallel(line, next) || !geo.PtIntersection(line, next, meeting)) {
        return FALSE;
    }
    // Both lines being normalised, the far end of the next one is its start when it lies before
    // this line and its end when it lies behind. Example: 4 to 9 and 1 to 4 meet at 4, giving 1 to
    // 9.
    if (line.StartPt() == meeting) {
        line.SetDSline(next.StartPt(), line.EndPt());
    } else if (line.EndPt() == meeting) {
        line.SetDSline(line.StartPt(), next.EndPt());
    }
    return TRUE;
}

void CEnvelope::OptimizeLineElements(CDSlineArray& segments) const
{
    for (qsizetype i = 0; i < segments.GetSize(); ++i) {
        CDSline merged = segments[i];
        merged.NormalizeSline();
        bool joined = true;
        // Example: for 0 to 2, 2 to 5 and 5 to 9, the scan from the back passes over 5 to 9, joins
        // 2 to 5 and starts again; now 5 to 9 touches and the result is 0 to 9. A segment that
        // joins nothing keeps its original direction, so users of the list normalise it
        // themselves.
        while (joined) {
            joined = false;
            for (qsizetype j = segments.GetSize() - 1; j > i; --j) {
                CDSline next = segments[j];
                next.NormalizeSline();
                if (!JoinStraight(merged, next)) {
                    continue;
                }
                segments[i] = merged;
                segments.RemoveAt(j);
                joined = true;
                break;
            }
        }
    }
}
