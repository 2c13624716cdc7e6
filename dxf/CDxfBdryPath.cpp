/*
 * Holds one hatch boundary path and makes deep copies and comparisons of it. The edges are owned
 * through base class pointers, so both jobs pick the concrete class from GetEdgeType and confirm
 * it with a dynamic_cast. Copy rebuilds the edge list through CloneEdge and AddEdge, and Equals
 * walks two lists with SameEdges. The three numbers from SetBdryPath are carried and compared as
 * given and are not adjusted to the lists.
 */
#include "dxf/CDxfBdryPath.h"

#include "dxf/CDxfEdgeArc.h"
#include "dxf/CDxfEdgeEllipse.h"
#include "dxf/CDxfEdgeLine.h"
#include "dxf/CDxfEdgeSpline.h"

VRD_IMPLEMENT_DYNCREATE(CDxfBdryPath, CObject)

namespace {

// The cast guards against an edge whose type number does not match its class: such an edge gives
// null instead of a copy.
template <class Edge>
std::unique_ptr<CDxfEdge> CloneAs(const CDxfEdge& source)
{
    if (const auto* typed = dynamic_cast<const Edge*>(&source)) {
        return std::make_unique<Edge>(*typed);
    }
    return nullptr;
}

// Both edges must really be of the class Edge; a failed cast on either side means not equal.
template <class Edge>
bool EqualAs(const CDxfEdge& a, const CDxfEdge& b)
{
    const auto* typedA = dynamic_cast<const Edge*>(&a);
    const auto* typedB = dynamic_cast<const Edge*>(&b);
    return typedA != nullptr && typedB != nullptr && typedA->Equals(*typedB);
}

// An edge with a type outside 1 to 4 equals no edge, not even one with the same fields.
bool SameEdges(const CDxfEdge& a, const CDxfEdge& b)
{
    if (a.GetEdgeType() != b.GetEdgeType()) {
        return false;
    }
    switch (a.GetEdgeType()) {
    case CDxfEdge::kLineEdge:
        return EqualAs<CDxfEdgeLine>(a, b);
    case CDxfEdge::kArcEdge:
        return EqualAs<CDxfEdgeArc>(a, b);
    case CDxfEdge::kEllipseEdge:
        return EqualAs<CDxfEdgeEllipse>(a, b);
    case CDxfEdge::kSplineEdge:
        return EqualAs<CDxfEdgeSpline>(a, b);
    default:
        return false;
    }
}

}  // namespace

CDxfBdryPath::CDxfBdryPath(const CDxfBdryPath& source) : CObject()
{
    Copy(source);
}

CDxfBdryPath& CDxfBdryPath::operator=(const CDxfBdryPath& source)
{
    Copy(source);
    return *this;
}

BOOL CDxfBdryPath::Copy(const CDxfBdryPath& source)
{
    // Without this return, a path copied onto itself would lose its edges and handles, as the
    // resets below would clear the source too.
    if (&source == this) {
        return 1;
    }
    m_typeFlag = source.m_typeFlag;
    m_edgeCount = source.m_edgeCount;
    m_sourceCount = source.m_sourceCount;
    if (source.m_polyline) {
        SetPolyline(*source.m_polyline);
    } else {
        m_polyline.reset();
    }
    // Absent parts stay absent, so that the copy compares equal to a source
    // whose edges and handles all survive the copy.
    m_edges.reset();
    if (source.m_edges) {
        m_edges.emplace();
        for (const auto& edge : *source.m_edges) {
            // CloneEdge may return null, which AddEdge drops. Of three edges with one of type 5,
            // two are copied while m_edgeCount keeps its value, and the copy then compares unequal
            // by list size.
            AddEdge(CloneEdge(edge.get()));
        }
    }
    m_handles.reset();
    if (source.m_handles) {
        m_handles.emplace();
        for (const QString& handle : *source.m_handles) {
            // AddHandle accepts empty handles, so they are filtered here. A list holding only
            // empty ones becomes a present but empty list.
            if (!handle.isEmpty()) {
                m_handles->append(handle);
            }
        }
    }
    return 1;
}

BOOL CDxfBdryPath::IsDataEmpty() const
{
    return 0;
}

BOOL CDxfBdryPath::Equals(const CDxfBdryPath& other) const
{
    if (this == &other) {
        return 1;
    }
    if (m_typeFlag != other.m_typeFlag || m_edgeCount != other.m_edgeCount || m_sourceCount != other.m_sourceCount) {
        return 0;
    }
    // The polylines must be both absent or both present before the second test may dereference
    // them.
    if (bool(m_polyline) != bool(other.m_polyline) || (m_polyline && !m_polyline->Equals(*other.m_polyline))) {
        return 0;
    }
    if (m_edges.has_value() != other.m_edges.has_value()) {
        return 0;
    }
    if (m_edges) {
        if (m_edges->size() != other.m_edges->size()) {
            return 0;
        }
        for (size_t i = 0; i < m_edges->size(); ++i) {
            // The sizes match by now and AddEdge stores no null pointer, so both edges can be
            // dereferenced.
            if (!SameEdges(*(*m_edges)[i], *(*other.m_edges)[i])) {
                return 0;
            }
        }
    }
    // Two absent lists are equal, but an absent list differs from a present empty one.
    return m_handles == other.m_handles;
}

BOOL CDxfBdryPath::ReadDxfData(CDxfFile* file)
{
    return file != nullptr;
}

BOOL CDxfBdryPath::WriteDxfData(CDxfFile* file)
{
    return 1;
}

std::unique_ptr<CDxfEdge> CDxfBdryPath::CloneEdge(const CDxfEdge* source)
{
    if (source == nullptr) {
        return nullptr;
    }
    switch (source->GetEdgeType()) {
    case CDxfEdge::kLineEdge:
        return CloneAs<CDxfEdgeLine>(*source);
    case CDxfEdge::kArcEdge:
        return CloneAs<CDxfEdgeArc>(*source);
    case CDxfEdge::kEllipseEdge:
        return CloneAs<CDxfEdgeEllipse>(*source);
    case CDxfEdge::kSplineEdge:
        return CloneAs<CDxfEdgeSpline>(*source);
    default:
        return nullptr;
    }
}

void CDxfBdryPath::SetBdryPath(LONG typeFlag, LONG edgeCount, LONG sourceCount)
{
    m_typeFlag = typeFlag;
    m_edgeCount = edgeCount;
    m_sourceCount = sourceCount;
}

void CDxfBdryPath::SetPolyline(const CDxfBdryPolyline& polyline)
{
    // An existing polyline object is kept and overwritten; one is created only when the path has
    // none.
    if (m_polyline) {
        m_polyline->Copy(polyline);
    } else {
        m_polyline = std::make_unique<CDxfBdryPolyline>(polyline);
    }
}

void CDxfBdryPath::AddEdge(std::unique_ptr<CDxfEdge> edge)
{
    // The list is created even when the edge is null, so a refused edge still leaves the path with
    // a present, empty list.
    if (!m_edges) {
        m_edges.emplace();
    }
    if (edge) {
        m_edges->push_back(std::move(edge));
    }
}

void CDxfBdryPath::AddHandle(const QString& handle)
{
    if (!m_handles) {
        m_handles.emplace();
    }
    m_handles->append(handle);
}
